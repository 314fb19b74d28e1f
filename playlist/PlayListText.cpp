/*
 * Two kinds of work meet here: cleaning and judging text for line-based list files, and moving
 * such files between disk and memory. Reading is left to TTextLineReader, whose results are moved
 * out to the caller. Writing goes the other way: lines are encoded into one byte array, compared
 * with the file on disk, and saved only when they differ. The path and template helpers at the end
 * keep no state, and several of them rest on LastSeparator and IsUrl.
 */
#include "playlist/PlayListText.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

#include "foundation/FileNameBytes.h"
#include "foundation/KeptFiles.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVSysStringsHelper.h"
#include "playlist/TextLineReader.h"

namespace PlayListText {

namespace {

inline char16_t FoldAZ(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}
inline char16_t UpAZ(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

// The -1 for "no separator" is relied on: callers add 1, so a bare name gives position 0, hence an
// empty folder and the whole text as name. For "a/b\c.mp3" the result is 3, which splits it into
// "a/b\" and "c.mp3".
int LastSeparator(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (path[i] == u'/' || path[i] == u'\\')
            return int(i);
    }
    return -1;
}

}  // namespace

QString FoldCase(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && !(s[i] >= u'A' && s[i] <= u'Z'))
        ++i;
    if (i == s.size())
        return s;
    QString out = s;
    // The non-const data() detaches the copy first, so writing through p leaves the caller's
    // string untouched.
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    for (; i < out.size(); ++i)
        p[i] = FoldAZ(p[i]);
    return out;
}

QString UpperAZ(const QString& s) {
    QString out = s;
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < out.size(); ++i)
        p[i] = UpAZ(p[i]);
    return out;
}

bool PathTooLong(const QString& path) {
    // Characters take one to three UTF-8 bytes (four for a pair): only long paths are measured.
    return path.size() * 3 > kMaxPathBytes && path.toUtf8().size() > kMaxPathBytes;
}

namespace {

// Both halves of a proper pair count here too. That only sends the text through LineSafeText's
// loop, which looks at the neighbour and keeps the pair.
bool LineUnsafe(char16_t u) {
    return (u < 0x20 && u != u'\t' && u != u'\f') || QChar::isSurrogate(u);
}

// Where the first character LineSafeText changes stands (the text's size: none).
qsizetype FirstLineUnsafe(QStringView text) {
    const char16_t* units = text.utf16();
    qsizetype i = 0;
    while (i < text.size() && !LineUnsafe(units[i]))
        ++i;
    return i;
}

}  // namespace

bool LineSafe(QStringView text) {
    return FirstLineUnsafe(text) == text.size();
}

QString LineSafeText(const QString& text) {
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    qsizetype i = FirstLineUnsafe(text);
    if (i == size)
        return text;
    QString out;
    out.reserve(size);
    out.append(text.constData(), i);
    for (; i < size; ++i) {
        const char16_t u = units[i];
        // Looking one unit ahead tells a pair from a lone half; the ++i below consumes the low
        // half so that it is not judged again as a lone one.
        if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            out.append(QChar(u));
            out.append(QChar(units[++i]));
        } else if (QChar::isSurrogate(u)) {
            out.append(QChar(QChar::ReplacementCharacter));
        } else if (!LineUnsafe(u)) {
            out.append(QChar(u));
        }
    }
    return out;
}

QString KeepableTitle(const QString& title) {
    return title.size() <= kMaxTitleChars ? LineSafeText(title) : QString();
}

bool ListTitleAsItIs(QStringView title) {
    return title.size() <= kMaxTitleChars && LineSafe(title);
}

// The length is tested before cleaning, so 4097 characters are refused even if dropping control
// characters would have brought them within the limit.
QString ListTitle(const QString& title) {
    if (title.size() <= kMaxTitleChars)
        return LineSafeText(title);
    Log(QString("A title of %1 characters refused, past the limit of %2")
            .arg(title.size())
            .arg(kMaxTitleChars));
    return QString();
}

ReadResult ReadTextLines(const QString& path, QStringList& lines, qint64 maxBytes, int* refused,
                         QStringList* keptByteLines, const TReadControl& control) {
    TTextLineReader reader(path, control);
    const ReadResult result = reader.Read(maxBytes, keptByteLines != nullptr);
    // The lines replace whatever the caller's list held, whatever the result says, so check the
    // result before using them.
    lines = std::move(reader.Lines);
    if (refused)
        *refused = reader.Refused;
    if (keptByteLines)
        *keptByteLines = std::move(reader.KeptByteLines);
    return result;
}

TListLines ReadListLines(const QString& path, const TReadControl& control) {
    TListLines read;
    TTextLineReader reader(path, control);
    read.Result = reader.Read(kMaxListFileBytes, true);
    read.Lines = std::move(reader.Lines);
    read.KeptByteLines = std::move(reader.KeptByteLines);
    read.Stopped = std::move(reader.StoppedRead);
    return read;
}

bool IsPlainText(QStringView text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n' && u != u'\f')
            return false;
    }
    return true;
}

namespace {

// Whether the file at `path` already holds exactly `data` (a large playlist saved at every exit is
// mostly unchanged: rewriting it would cost the exit its time).
bool HoldsAlready(const QString& path, const QByteArray& data) {
    QFile existing(path);
    // Comparing sizes first spares reading a file that must differ. A missing file has size 0 and
    // so passes for empty data, but then fails to open and counts as different, so it still gets
    // written.
    if (existing.size() != data.size() || !existing.open(QIODevice::ReadOnly))
        return false;
    return existing.readAll() == data;
}

}  // namespace

bool WriteLinesUtf8Bom(const QString& path, const QStringList& lines) {
    QByteArray data(kUtf8Bom);
    for (const QString& line : lines)
        AppendUtf8Line(data, line);
    return WriteUtf8Bytes(path, data);
}

// True means the file holds the data, whether or not anything was written.
bool WriteUtf8Bytes(const QString& path, const QByteArray& data) {
    if (HoldsAlready(path, data))
        return true;
    return SaveFileWhole(path, data);
}

void AppendUtf8(QByteArray& out, QStringView text) {
    // Room for the text as ASCII and a line end, at least doubled so that appends stay linear.
    const qsizetype needed = out.size() + text.size() + 2;
    if (out.capacity() < needed)
        out.reserve(std::max(needed, 2 * out.capacity()));
    qsizetype ascii = 0;
    const char16_t* units = text.utf16();
    while (ascii < text.size() && units[ascii] < 0x80)
        ++ascii;
    const qsizetype at = out.size();
    out.resize(at + ascii);
    // The pointer is taken after resize, which may move the buffer.
    char* p = out.data() + at;
    for (qsizetype i = 0; i < ascii; ++i)
        p[i] = char(units[i]);
    // Conversion starts at the first non-ASCII unit: for "Café x", "Caf" is copied directly and "é
    // x" converted. The cut cannot split a pair, since both its halves lie above 0x80.
    if (ascii < text.size())
        out += text.sliced(ascii).toUtf8();
}

void AppendUtf8Line(QByteArray& out, QStringView line) {
    AppendUtf8(out, line);
    out += "\r\n";
}

QString FileNamePart(const QString& path) {
    return path.mid(LastSeparator(path) + 1);
}

QString FolderPart(const QString& path) {
    return path.left(LastSeparator(path) + 1);
}

bool IsUrl(QStringView name) {
    // A search for the colon alone is quick; most lines hold none.
    for (qsizetype colon = name.indexOf(u':'); colon >= 0; colon = name.indexOf(u':', colon + 1)) {
        if (name.sliced(colon + 1).startsWith(u"//"))
            return true;
    }
    return false;
}

bool ListCanKeep(QStringView name) {
    if (name.startsWith(u'>') || name.contains(QChar(0)))
        return false;
    if (!IsUrl(name))  // only a name from "/" has an address form that reads back
        return name.startsWith(u'/') || !qv::NeedsAddressForm(name);
    // An address is written as it stands.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        if (u < 0x20 || u == 0x7F)
            return false;
        // With the loop's own increment this steps over both halves of a pair; a half left alone
        // is refused below.
        if (QChar::isHighSurrogate(u) && i + 1 < name.size() && name[i + 1].isLowSurrogate())
            ++i;
        else if (QChar::isSurrogate(u))
            return false;
    }
    return true;
}

// Searching the name part alone keeps a dot in a folder from counting: "my.dir/song" has no
// extension, "a.tar.GZ" gives ".gz".
QString FileExtLower(const QString& path) {
    const QString name = FileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : FoldCase(name.mid(dot));
}

// The pieces are joined without a blank: "a", CR, LF, "b" becomes "ab".
QString StripLineBreaks(const QString& s) {
    if (!s.contains(u'\r') && !s.contains(u'\n'))
        return s;
    QString out = s;
    out.remove(u'\r');
    out.remove(u'\n');
    return out;
}

QStringList ParseFields(const QString& line, QChar separator) {
    QStringList fields;
    Parse(line, fields, QStringView(&separator, 1));
    return fields;
}

QString FormatText(const QString& templ, const QString& arg) {
    if (templ.contains(QLatin1String("%1")))
        return templ.arg(arg);
    const qsizetype at = templ.indexOf(QLatin1String("%s"));
    // Only the first "%s" is filled, and the inserted text is not searched again, so a name
    // containing "%s" stays intact.
    return at < 0 ? templ : templ.left(at) + arg + templ.mid(at + 2);
}

QString CurrentLoadedText(const QString& templ, const QString& loadedPath) {
    // An address is kept whole because its last part alone, such as "live", would not tell one
    // station from another.
    const QString name = IsUrl(loadedPath) ? loadedPath : FileNamePart(loadedPath);
    if (templ.contains(QLatin1String("%1")) || templ.contains(QLatin1String("%s")))
        return FormatText(templ, name);
    return templ + u' ' + name;
}

int MyStrToInt(const QString& text, int min, int max) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // A number too large for 64 bits fails to convert and counts as 0, not as max. With limits 1
    // and 100, "300" gives 100 and "abc" gives 1. Clamping before narrowing to int keeps
    // "3000000000" from wrapping; min must not exceed max.
    const qlonglong v = ok ? value : 0;
    return int(std::clamp<qlonglong>(v, min, max));
}

}  // namespace PlayListText
