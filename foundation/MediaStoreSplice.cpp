#include "foundation/MediaStoreSplice.h"

#include <QHashFunctions>
#include <QString>

#include <algorithm>

#include "foundation/XML.h"

// Layout: how the program writes the file, and the only one spliced. The line reader takes such a file one
// line at a time, so a line written anew, dropped or added changes that record and no other:
//   the UTF-8 mark (every line is then read as UTF-8, whatever the others hold);
//   blank lines and declarations ("<?...?>"), then the root's start tag alone on its line;
//   lines of one childless element each ("<NAME .../>", no other '<', no line break inside), or blank;
//   the root's end tag alone on its line, and nothing but blanks after it.

namespace {

constexpr char kSpliceUtf8Mark[] = "\xEF\xBB\xBF";

bool IsSpliceBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

bool IsAsciiLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char SpliceUpper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool SameAsciiText(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (SpliceUpper(a[i]) != SpliceUpper(b[i]))
            return false;
    }
    return true;
}

QByteArrayView TrimmedLine(QByteArrayView line) {
    while (!line.isEmpty() && IsSpliceBlank(line.front()))
        line = line.sliced(1);
    while (!line.isEmpty() && IsSpliceBlank(line.back()))
        line.chop(1);
    return line;
}

// A tag alone on its line as the reader takes it: '<' first, no other '<', and no carriage return inside
// (the reader breaks lines there too).
bool IsLoneTag(QByteArrayView tag) {
    return tag.size() >= 3 && tag.front() == '<' && tag.indexOf('<', 1) < 0 && tag.indexOf('\r') < 0;
}

// The element's name: the letters and digits after '<', which must end where the reader's name ends (a
// character from 'A' up, or any byte of a character past ASCII, would be part of it). Empty when it does
// not.
QByteArrayView ElementName(QByteArrayView tag, qsizetype& nameEnd) {
    nameEnd = 1;
    while (nameEnd < tag.size() && IsAsciiLetterOrDigit(tag[nameEnd]))
        ++nameEnd;
    const auto after = static_cast<unsigned char>(nameEnd < tag.size() ? tag[nameEnd] : 0);
    if (nameEnd == 1 || after >= 'A')
        return {};
    return tag.sliced(1, nameEnd - 1);
}

QByteArray UpperKey(QByteArray key) {
    std::transform(key.begin(), key.end(), key.begin(), SpliceUpper);
    return key;
}

// A record's id as the reader reads it, the line parsed alone.
QByteArray ReadKey(QByteArrayView tag) {
    TXMLTree tree;
    tree.LoadFromText(QString::fromUtf8(tag), false);
    return UpperKey(tree.Root ? tree.Root->Attr("id").toUtf8() : QByteArray());
}

// A record's id as the program writes it: the first attribute, of plain letters and digits. Empty when it
// is not written so.
QByteArrayView WrittenId(QByteArrayView tag, qsizetype nameEnd) {
    static constexpr QByteArrayView kIdOpen = " id=\"";
    const QByteArrayView rest = tag.sliced(nameEnd);
    if (!rest.startsWith(kIdOpen))
        return {};
    const qsizetype close = rest.indexOf('"', kIdOpen.size());
    if (close <= kIdOpen.size())
        return {};
    const QByteArrayView id = rest.sliced(kIdOpen.size(), close - kIdOpen.size());
    if (!std::all_of(id.begin(), id.end(), IsAsciiLetterOrDigit))
        return {};
    return id;
}

// The hash a record is found by: of its id in upper case.
size_t KeyHash(QByteArrayView upperKey) {
    return qHash(upperKey, 0);
}

size_t IdHash(QByteArrayView id) {
    constexpr qsizetype kOnStack = 128;
    if (id.size() > kOnStack)
        return KeyHash(UpperKey(id.toByteArray()));
    char upper[kOnStack];
    std::transform(id.begin(), id.end(), upper, SpliceUpper);
    return KeyHash(QByteArrayView(upper, id.size()));
}

class TSpliceReader {
public:
    explicit TSpliceReader(const QByteArray& bytes) : FBytes(bytes) {}

    // The next line (without its LF); false at the end of the bytes.
    bool Next(QByteArrayView& line, qsizetype& start) {
        if (FAt >= FBytes.size())
            return false;
        start = FAt;
        qsizetype end = FBytes.indexOf('\n', FAt);
        FAt = end < 0 ? FBytes.size() : end + 1;
        if (end < 0)
            end = FBytes.size();
        line = QByteArrayView(FBytes).sliced(start, end - start);
        return true;
    }
    qsizetype At() const { return FAt; }
    void MoveTo(qsizetype at) { FAt = at; }

private:
    const QByteArray& FBytes;
    qsizetype FAt = 0;
};

}  // namespace

qsizetype TMediaStoreSplice::TLayout::Find(QByteArrayView key) const {
    const size_t hash = KeyHash(key);
    auto at = std::lower_bound(FByKeyHash.begin(), FByKeyHash.end(), std::make_pair(hash, qsizetype(0)));
    // Of the records whose id has this hash, the first whose id it is, as the reader reads its line.
    for (; at != FByKeyHash.end() && at->first == hash; ++at) {
        const TRecord& record = FRecords[size_t(at->second)];
        const QByteArrayView line = QByteArrayView(FBytes).sliced(record.Start, record.Next - record.Start);
        if (ReadKey(TrimmedLine(line)) == key)
            return at->second;
    }
    return -1;
}

std::shared_ptr<const TMediaStoreSplice::TLayout> TMediaStoreSplice::Scan(QByteArray file) {
    if (!file.startsWith(kSpliceUtf8Mark))
        return nullptr;
    auto layout = std::make_shared<TLayout>();
    layout->FBytes = std::move(file);
    const QByteArray& bytes = layout->FBytes;
    TSpliceReader reader(bytes);
    reader.MoveTo(qsizetype(sizeof(kSpliceUtf8Mark)) - 1);
    QByteArrayView line;
    qsizetype start = 0;

    QByteArrayView rootName;
    while (rootName.isEmpty()) {
        if (!reader.Next(line, start))
            return nullptr;
        const QByteArrayView tag = TrimmedLine(line);
        if (tag.isEmpty() || (tag.startsWith("<?") && tag.endsWith("?>") && IsLoneTag(tag)))
            continue;
        qsizetype nameEnd = 0;
        if (!IsLoneTag(tag) || !tag.endsWith('>') || tag.endsWith("/>"))
            return nullptr;
        rootName = ElementName(tag, nameEnd);
        if (!SameAsciiText(rootName, "MEDIASETTINGS"))
            return nullptr;
    }
    const QByteArray endTag = "</" + rootName.toByteArray() + ">";

    layout->FRecords.reserve(size_t(bytes.size() / 64));
    layout->FByKeyHash.reserve(size_t(bytes.size() / 64));
    for (;;) {
        if (!reader.Next(line, start))
            return nullptr;
        const QByteArrayView tag = TrimmedLine(line);
        if (tag.isEmpty())
            continue;
        if (tag == endTag) {
            layout->FEndTag = start;
            break;
        }
        qsizetype nameEnd = 0;
        if (!IsLoneTag(tag) || !tag.endsWith("/>"))
            return nullptr;
        const QByteArrayView name = ElementName(tag, nameEnd);
        if (name.isEmpty())
            return nullptr;
        if (!SameAsciiText(name, "MEDIA"))
            continue;
        const QByteArrayView written = WrittenId(tag, nameEnd);
        const size_t hash = written.isEmpty() ? KeyHash(ReadKey(tag)) : IdHash(written);
        layout->FByKeyHash.emplace_back(hash, qsizetype(layout->FRecords.size()));
        layout->FRecords.push_back({start, reader.At()});
    }
    while (reader.Next(line, start)) {
        if (!TrimmedLine(line).isEmpty())
            return nullptr;
    }
    std::sort(layout->FByKeyHash.begin(), layout->FByKeyHash.end());
    return layout;
}

TMediaStoreSplice::TResult TMediaStoreSplice::Apply(std::shared_ptr<const TLayout> layout,
                                                    const std::vector<TRecordLine>& records, int maxCount) {
    TResult result;
    std::vector<std::pair<qsizetype, size_t>> replaced;  // (the file's record, the new one)
    std::vector<size_t> appended;
    for (size_t i = 0; i < records.size(); ++i) {
        result.Lines.push_back(records[i].Line);
        const qsizetype at = layout->Find(records[i].Key);
        if (at >= 0)
            replaced.emplace_back(at, i);
        else
            appended.push_back(i);
    }
    std::sort(replaced.begin(), replaced.end());
    const qsizetype inFile = layout->RecordCount();
    const qsizetype total = inFile + qsizetype(appended.size());
    result.Dropped = std::max<qsizetype>(0, total - std::max(0, maxCount));
    const qsizetype droppedInFile = std::min(result.Dropped, inFile);

    // The file's bytes go in runs, broken only where a record is dropped or written anew.
    const QByteArrayView bytes = layout->Bytes();
    qsizetype runFrom = 0;
    const auto cut = [&](qsizetype from, qsizetype to) {
        if (from > runFrom)
            result.Pieces.push_back(bytes.sliced(runFrom, from - runFrom));
        runFrom = to;
    };
    for (qsizetype i = 0; i < droppedInFile; ++i)
        cut(layout->FRecords[size_t(i)].Start, layout->FRecords[size_t(i)].Next);
    for (const auto& [at, i] : replaced) {
        if (at < droppedInFile)
            continue;
        cut(layout->FRecords[size_t(at)].Start, layout->FRecords[size_t(at)].Next);
        result.Pieces.push_back(result.Lines[i]);
        ++result.Replaced;
    }
    cut(layout->FEndTag, layout->FEndTag);
    for (size_t i = size_t(result.Dropped - droppedInFile); i < appended.size(); ++i) {
        result.Pieces.push_back(result.Lines[appended[i]]);
        ++result.Appended;
    }
    cut(bytes.size(), bytes.size());
    result.Source = std::move(layout);
    return result;
}

QByteArray TMediaStoreSplice::TResult::Joined() const {
    QByteArray bytes;
    for (QByteArrayView piece : Pieces)
        bytes += piece;
    return bytes;
}
