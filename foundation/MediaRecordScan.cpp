#include "foundation/MediaRecordScan.h"

#include <QFile>

#include <algorithm>

#include "foundation/QVSysStringsHelper.h"

namespace {

const char kRecordIndent[] = "  <";  // a record's line as the program writes it: one element, depth one

bool IsAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsAsciiAlnum(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The end of the tag that starts at `from`: its first '>' outside a double-quoted value; -1 if none.
qsizetype TagEnd(QByteArrayView bytes, qsizetype from) {
    bool quoted = false;
    for (qsizetype i = from + 1; i < bytes.size(); ++i) {
        if (bytes[i] == '"')
            quoted = !quoted;
        else if (bytes[i] == '>' && !quoted)
            return i;
    }
    return -1;
}

}  // namespace

TMediaRecordScan TMediaRecordScan::OfFile(const QString& fileName, qint64 maxBytes) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return TMediaRecordScan();
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > maxBytes)
        return TMediaRecordScan();
    return TMediaRecordScan(std::move(bytes));
}

TMediaRecordScan::TMediaRecordScan(QByteArray bytes) : FBytes(std::move(bytes)) {
    CheckLayout();
}

// The program's own layout: UTF-8 (a mark or none), no comment or other markup of '!', the declaration,
// then the root's start tag; an element closed before a record's line is checked at the record.
void TMediaRecordScan::CheckLayout() {
    if (FBytes.startsWith("\xFF\xFE") || FBytes.startsWith("\xFE\xFF"))
        return;
    FUtf8Mark = FBytes.startsWith("\xEF\xBB\xBF");
    qsizetype at = FBytes.indexOf('<');
    while (at >= 0 && at + 1 < FBytes.size() && FBytes[at + 1] == '?') {
        const qsizetype end = FBytes.indexOf('>', at);
        at = end < 0 ? -1 : FBytes.indexOf('<', end);
    }
    static const QByteArray kRoot = "<MEDIASETTINGS";
    if (at < 0 || FBytes.size() < at + kRoot.size() + 1 ||
        !QVSameText(QString::fromLatin1(FBytes.mid(at, kRoot.size())), QString::fromLatin1(kRoot)))
        return;
    const char after = FBytes[at + kRoot.size()];
    if (after != ' ' && after != '>' && after != '\r' && after != '\n' && after != '\t')
        return;
    const qsizetype rootEnd = TagEnd(FBytes, at);
    if (rootEnd < 0 || FBytes[rootEnd - 1] == '/')
        return;
    FRecordsFrom = rootEnd + 1;
    // Hops from tag to tag: a pass of the bytes costs no more than a search.
    for (qsizetype tag = FBytes.indexOf('<', FRecordsFrom); tag >= 0 && tag + 1 < FBytes.size();
         tag = FBytes.indexOf('<', tag + 1)) {
        const char next = FBytes[tag + 1];
        if (next == '/' || next == '!') {
            FFirstOddTag = tag;
            FOddTagEnds = next == '/';
            break;
        }
    }
    FPlain = true;
}

TMediaRecordScan::TFound TMediaRecordScan::Find(const QString& key, std::unique_ptr<TXMLNode>& record) const {
    if (!FPlain || key.isEmpty() || !std::all_of(key.begin(), key.end(), IsAsciiAlnum))
        return TFound::Unsure;
    // The program writes ids in one letter case; an id of mixed case is found by the whole read alone.
    qsizetype upperAt = -1, lowerAt = -1;
    std::unique_ptr<TXMLNode> upper, lower;
    const TFound byUpper = FindWritten(key.toLatin1().toUpper(), key, upperAt, upper);
    const TFound byLower = FindWritten(key.toLatin1().toLower(), key, lowerAt, lower);
    if (byUpper == TFound::Unsure || byLower == TFound::Unsure)
        return TFound::Unsure;
    if (byUpper == TFound::Absent && byLower == TFound::Absent)
        return TFound::Absent;
    const bool upperFirst = byLower == TFound::Absent || (byUpper == TFound::Record && upperAt < lowerAt);
    record = std::move(upperFirst ? upper : lower);
    return TFound::Record;
}

TMediaRecordScan::TFound TMediaRecordScan::FindWritten(const QByteArray& written, const QString& key,
                                                       qsizetype& at,
                                                       std::unique_ptr<TXMLNode>& record) const {
    for (at = FBytes.indexOf(written); at >= 0;) {
        const qsizetype start = FBytes.lastIndexOf('\n', at) + 1;
        qsizetype end = FBytes.indexOf('\n', at);
        if (end < 0)
            end = FBytes.size();
        if (start < FRecordsFrom || (FFirstOddTag >= 0 && end > FFirstOddTag))
            return TFound::Unsure;
        const TFound found = RecordOfLine(start, end, key, record);
        if (found != TFound::Absent)
            return found;
        at = FBytes.indexOf(written, end);
    }
    return TFound::Absent;
}

// Absent: a line of an element of the root that is not the key's record (another record naming the key
// in a value, an element of another name).
TMediaRecordScan::TFound TMediaRecordScan::RecordOfLine(qsizetype start, qsizetype end, const QString& key,
                                                        std::unique_ptr<TXMLNode>& record) const {
    QByteArrayView line = QByteArrayView(FBytes).sliced(start, end - start);
    if (line.endsWith('\r'))
        line.chop(1);
    const qsizetype indent = qsizetype(sizeof(kRecordIndent)) - 1;
    if (!line.startsWith(kRecordIndent) || line.size() <= indent || line[indent] <= ' ' ||
        !line.endsWith("/>") || TagEnd(line, indent - 1) != line.size() - 1)
        return TFound::Unsure;
    const bool ascii = IsAscii(line);
    if (!ascii && !FUtf8Mark)
        return TFound::Unsure;  // decoded as the whole file is: only its whole read knows how
    TXMLTree tree;
    tree.LoadFromText(ascii ? QString::fromLatin1(line) : QString::fromUtf8(line), false);
    if (!tree.Root || !tree.Root->Nodes.empty())
        return TFound::Unsure;
    if (!QVSameText(tree.Root->Tag, u"MEDIA") || !QVSameText(tree.Root->Attr("id"), key))
        return TFound::Absent;
    // No element ends after: the file is cut, and the whole read drops the last record it took.
    if (FFirstOddTag < 0 || !FOddTagEnds)
        return TFound::Unsure;
    record = std::move(tree.Root);
    return TFound::Record;
}
