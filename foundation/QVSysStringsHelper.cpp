/*
 * Splits, trims, compares and decodes text, keeping no state between calls. Parse trims the ends
 * and then calls FirstRestStr until the text is used up, and GetDirectoryTitle picks from the list
 * Parse builds. QVDecodeText turns file bytes into text by trying a byte-order mark, then UTF-8,
 * then Windows-1252; QVSplitLines cuts text into lines, which QVCapOsdText shortens one by one.
 */
#include "foundation/QVSysStringsHelper.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

// Characters from U+0100 up never match, even when chars lists them.
bool InCharSet(QChar c, QStringView chars) {
    return c.unicode() < 256 && chars.contains(c);
}

bool IsAsciiDigits(QStringView s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

char16_t AsciiUpper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

// Upper case one code unit at a time, so positions in the result match the original.
QString UpperSameLength(const QString& s) {
    QString upper = s;
    for (QChar& c : upper)
        c = c.toUpper();
    return upper;
}

}  // namespace

// Only the first character counts: "false" is true and "01" is false.
bool QVStringToBool(QStringView value) {
    return !value.isEmpty() && value.front() != QLatin1Char('0');
}

QString CheckData(const QString& str, bool checkInt) {
    if (!checkInt)
        return (str.isEmpty() || str == QLatin1String(" ")) ? QStringLiteral("FAIL") : str;
    if (str.isEmpty())
        return QStringLiteral("0");
    if (IsAsciiDigits(str))
        return str;
    for (QChar c : str)
        if (c == QLatin1Char(' ') || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('.'))
            return QStringLiteral("0");
    if (str.size() == 1)
        return str;
    // The last character is not tested, so "12a" is returned as it is while "1a2" gives "0".
    for (qsizetype i = 0; i + 1 < str.size(); ++i)
        if (str[i] >= QLatin1Char('a') && str[i] <= QLatin1Char('z'))
            return QStringLiteral("0");
    return str;
}

int WideTextPos(const QString& subStr, const QString& s) {
    // indexOf counts from 0 and returns -1 for no match; adding 1 gives positions from 1, with 0
    // for not found. "B" in "abc" gives 2.
    return int(UpperSameLength(s).indexOf(UpperSameLength(subStr))) + 1;
}

QString TrimLeftStr(const QString& s, QStringView chars) {
    qsizetype start = 0;
    while (start < s.size() && InCharSet(s[start], chars))
        ++start;
    return s.mid(start);
}

QString TrimRightStr(const QString& s, QStringView chars) {
    qsizetype end = s.size();
    while (end > 0 && InCharSet(s[end - 1], chars))
        --end;
    return s.left(end);
}

QString TrimEndsStr(const QString& s, QStringView chars) {
    return TrimLeftStr(TrimRightStr(s, chars), chars);
}

void FirstRestStr(const QString& s, QString& first, QString& rest, QStringView seps) {
    bool quoted = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Separators between quotes do not split, and the quotes stay in the field. After an
        // unclosed quote the remaining text is all one field.
        if (s[i] == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && InCharSet(s[i], seps)) {
            // Parse passes the same string as s and rest, so first must be taken before rest is
            // written; the other order would read text already overwritten.
            first = s.left(i);
            rest = s.mid(i + 1);
            return;
        }
    }
    first = s;
    rest.clear();
}

void Parse(const QString& s, QStringList& list, QStringView seps) {
    // Separators at the ends make no fields, but two in a row inside make an empty one: ",a,,b,"
    // split at ',' gives "a", "", "b".
    QString text = TrimEndsStr(s, seps);
    QString field;
    while (!text.isEmpty()) {
        FirstRestStr(text, field, text, seps);
        list.append(field);
    }
}

QString QVParseStr(const QString& src, int part, const QString& divd) {
    if (part < 1)
        part = 1;
    // Splitting at an empty string would cut between all the characters, so the whole text counts
    // as part 1 here.
    if (divd.isEmpty())
        return part == 1 ? src : QString();
    const QStringList fields = src.split(divd);
    return part <= fields.size() ? fields[part - 1] : QString();
}

// Unlike Parse it ignores quotes and keeps an empty field for a leading separator; a trailing one
// adds nothing. ",a,,b," gives "", "a", "", "b".
void ParseNew(const QString& s, QStringList& list, QChar sep) {
    QString field;
    for (QChar c : s) {
        if (c == sep) {
            list.append(field);
            field.clear();
        } else {
            field.append(c);
        }
    }
    if (!field.isEmpty())
        list.append(field);
}

bool SearchSpase(const QString& subSt, const QString& st) {
    constexpr int kCounterLimit = 10;
    if (!subSt.contains(QLatin1Char(' ')))
        return false;
    QStringList words(1);
    for (QChar c : subSt) {
        if (c == QLatin1Char(' ')) {
            words.append(QString());
            if (words.size() == kCounterLimit)
                break;
        } else {
            words.last().append(c);
        }
    }
    // The words may occur in st in whatever order, but letter case must match. An empty word, as
    // left by a doubled or trailing space, makes the search fail.
    for (const QString& word : words)
        if (word.isEmpty() || !st.contains(word))
            return false;
    return true;
}

// Pads a single digit, "5" to "05", and a time with a one-digit hour, "1:02:03" to "01:02:03".
// Only the length is tested.
QString Nolik(const QString& s) {
    return (s.size() == 1 || s.size() == 7) ? QStringLiteral("0") + s : s;
}

QString ExtractStringExceptNumbersFromString(const QString& s) {
    QString result;
    result.reserve(s.size());
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            result.append(c);
    return result;
}

QString GetDirectoryTitle(const QString& str, int level, const QString& defaultValue) {
    QStringList parts;
    Parse(str, parts, u"/\\");
    // Levels count from the end: for "/home/user/music/" level 0 is "music" and level 1 is "user".
    // Level 3 gives index -1 and so the default.
    const qsizetype index = parts.size() - 1 - level;
    if (level < 0 || index < 0)
        return defaultValue;
    return parts[index];
}

bool QVSameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Folds only the letters a to z, so "ä" and "Ä" differ here, whereas QVSameName treats them as
// equal.
bool QVSameText(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i].unicode()) != AsciiUpper(b[i].unicode()))
            return false;
    return true;
}

bool QVStartsText(QStringView s, QStringView prefix) {
    // The length test must come first, because first() may not be asked for more characters than
    // the view holds.
    return s.size() >= prefix.size() && QVSameText(s.first(prefix.size()), prefix);
}

namespace {

// The UTF-16 decoder passes unpaired surrogates through; no text we write can hold them (UTF-8 makes
// them U+FFFD), so they become U+FFFD when read and what is read is what a save writes back.
QString WithoutLoneSurrogates(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        // A valid pair is stepped over as a whole; otherwise its second half would be met alone on
        // the next turn and replaced.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// How many bytes at the end begin a UTF-8 character that the text ends before completing (a file cut short
// inside its last character); 0 when the text does not end so.
qsizetype CutUtf8Tail(QByteArrayView bytes) {
    // A UTF-8 character has at most four bytes, so a cut one leaves at most three.
    for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const uchar c = uchar(bytes[bytes.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue;  // a continuation byte: the character began further back
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        // For a tail of E2 82 the lead byte is found at back 2 and announces 3 bytes, so 2 is
        // returned. A complete C3 A9 announces 2 and gives 0. ASCII and bytes that cannot begin a
        // character fail the range test.
        return c >= 0xC2 && c <= 0xF4 && length > back ? back : 0;
    }
    return 0;
}

bool HoldsNonAscii(QByteArrayView bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; });
}

// The bytes as UTF-8 when they are: whole, or cut short inside their last character after other
// characters that only UTF-8 reads (Windows-1252 text would take the whole file's characters wrong).
std::optional<QString> DecodedUtf8(QByteArrayView bytes) {
    // Stateless makes an unfinished character at the end count as an error at once, rather than
    // being held back for a further call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    const QByteArrayView whole = bytes.first(bytes.size() - CutUtf8Tail(bytes));
    // With no cut tail the error lies elsewhere, so this is not UTF-8. With only ASCII before the
    // tail nothing speaks for UTF-8: "Caf" followed by C3 is left to Windows-1252.
    if (whole.size() == bytes.size() || !HoldsNonAscii(whole))
        return std::nullopt;
    QStringDecoder cut(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = cut(whole);
    return cut.hasError() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

qsizetype QVCutUtf8Tail(QByteArrayView bytes) {
    return CutUtf8Tail(bytes);
}

QString QVWithoutLoneSurrogates(QString text) {
    return WithoutLoneSurrogates(std::move(text));
}

QString QVDecodeText(const QByteArray& bytes) {
    // Only the mark itself goes: a second one after it is a character of the text.
    constexpr auto keep = QStringConverter::Flag::ConvertInitialBom;
    // A mark settles the encoding: bytes that are invalid in it are not tried as Windows-1252
    // afterwards.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder decoder(QStringDecoder::Utf8, keep);
        return decoder(QByteArrayView(bytes).sliced(3));
    }
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE, keep);
        return WithoutLoneSurrogates(decoder(QByteArrayView(bytes).sliced(2)));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16BE, keep);
        return WithoutLoneSurrogates(decoder(QByteArrayView(bytes).sliced(2)));
    }
    if (std::optional<QString> text = DecodedUtf8(bytes))
        return *text;
    QStringDecoder ansi("windows-1252");
    // Not every Qt build knows this encoding. Latin-1 reads the bytes alike except for 0x80 to
    // 0x9F.
    if (!ansi.isValid())
        return QString::fromLatin1(bytes);
    return ansi(bytes);
}

QStringList QVSplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // CR followed by LF is one break; without the skip the LF would add an empty line.
        if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A break at the very end adds no empty line: "a\n\nb\n" gives "a", "", "b".
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QString QVCapOsdText(const QString& text) {
    constexpr int kMaxLines = 16;
    QStringList lines = QVSplitLines(text);
    if (lines.size() > kMaxLines)
        lines.resize(kMaxLines);
    // The text had to be split before this, because QVCapOutsideText turns line breaks into
    // spaces.
    for (QString& line : lines)
        line = QVCapOutsideText(line, 2 * kOutsideTextMax);
    return lines.join(QLatin1Char('\n'));
}

QString QVCapOutsideText(const QString& text, int maxChars) {
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    if (out.size() <= maxChars)
        return out;
    // One place is kept for the ellipsis: with maxChars 10, a text of 12 keeps 9 characters and
    // ends up 10 long.
    qsizetype cut = qMax(0, maxChars - 1);
    // A cut between the halves of a surrogate pair would leave a lone half, so the first half goes
    // too.
    if (cut > 0 && out[cut - 1].isHighSurrogate())
        --cut;
    out.truncate(cut);
    out += QChar(0x2026);
    return out;
}
