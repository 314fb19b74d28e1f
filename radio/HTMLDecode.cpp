/*
 * Convert walks a text from one ampersand to the next, passes each complete reference to
 * ConvertTag and copies the text in between. ConvertTag looks a name up in a shared map or reads
 * the digits of a numeric form. The map is read from the resource when the first decoder is
 * constructed, and a decoder keeps only a pointer to it.
 */
#include "radio/HTMLDecode.h"

#include <QFile>

#include "foundation/MultiLogEx.h"

namespace qv {

namespace {

// Longest body, in UTF-16 units, between "&" and ";": 35 still counts as a reference, while with
// 36 the ampersand is ordinary text.
constexpr qsizetype kMaxBodyLength = 35;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

// The table "&name;:code &name;:code ..." as a map from name to code; the first entry of a name counts.
std::unique_ptr<QHash<QString, int>> LoadTable() {
    QFile file(QStringLiteral(":/builtin/TagList.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QString text = QString::fromLatin1(file.readAll());
    auto table = std::make_unique<QHash<QString, int>>();
    for (const QString& entry : text.split(u' ', Qt::SkipEmptyParts)) {
        // For "&lt;:60" the last colon is at 4 with the semicolon right before it, so the name is
        // mid(1, 2), "lt". A colon below 3 would leave no name. One malformed entry rejects the
        // whole table.
        const qsizetype colon = entry.lastIndexOf(u':');
        if (!entry.startsWith(u'&') || colon < 3 || entry[colon - 1] != u';')
            return nullptr;
        bool ok = false;
        const int code = entry.mid(colon + 1).toInt(&ok);
        if (!ok)
            return nullptr;
        const QString name = entry.mid(1, colon - 2);
        if (!table->contains(name))
            table->insert(name, code);
    }
    return table->isEmpty() ? nullptr : std::move(table);
}

const QHash<QString, int>* SharedTable() {
    // Initialised once, a failed load included, so the failure is logged a single time and not
    // retried.
    static const std::unique_ptr<QHash<QString, int>> table = [] {
        auto loaded = LoadTable();
        if (!loaded)
            Log("Resource htmldecode.RES not found or corrupt.");
        return loaded;
    }();
    return table.get();
}

// The character of a code point; empty for codes that are no character (0, surrogates, out of range).
QString CharacterOf(qint64 code) {
    if (code <= 0 || code > qint64(kMaxCodePoint) || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    const char32_t c = char32_t(code);
    return QString::fromUcs4(&c, 1);
}

// The characters are checked first because toLongLong by itself would also take signs and
// surrounding blanks. The -1 for empty, malformed or overflowing digits becomes an empty string in
// CharacterOf.
qint64 NumberOf(const QString& digits, int base) {
    if (digits.isEmpty())
        return -1;
    for (QChar c : digits) {
        const bool decimal = c >= u'0' && c <= u'9';
        const bool hex = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!decimal && !(base == 16 && hex))
            return -1;
    }
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, base);
    return ok ? value : -1;
}

}  // namespace

THTMLDecode::THTMLDecode() : Table(SharedTable()) {}

int THTMLDecode::TextToCode(const QString& tag) const {
    return Table ? Table->value(tag, -1) : -1;
}

QString THTMLDecode::ConvertTag(const QString& tag) const {
    const QString unchanged = QLatin1Char('&') + tag + QLatin1Char(';');
    if (tag.isEmpty())
        return unchanged;
    QString character;
    if (!tag.startsWith(u'#')) {
        const int code = TextToCode(tag);
        character = code < 0 ? QString() : CharacterOf(code);
    } else if (tag.size() > 1 && (tag[1] == u'x' || tag[1] == u'X')) {
        character = CharacterOf(NumberOf(tag.mid(2), 16));
    } else {
        character = CharacterOf(NumberOf(tag.mid(1), 10));
    }
    return character.isEmpty() ? unchanged : character;
}

QString THTMLDecode::Convert(const QString& src) const {
    if (!Table || !src.contains(u'&'))
        return src;
    QString out;
    qsizetype keep = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype amp = src.indexOf(u'&', from);
        if (amp < 0)
            break;
        from = amp + 1;
        const qsizetype semicolon = src.indexOf(u';', from);
        if (semicolon < 0)
            break;
        // In "AT&T &amp; Co" the first ampersand meets another one before the semicolon, so it
        // stays text and the search resumes at the second.
        const qsizetype nextAmp = src.indexOf(u'&', from);
        if (nextAmp >= 0 && nextAmp < semicolon)
            continue;
        if (semicolon - from > kMaxBodyLength)
            continue;
        // keep is the first character not yet copied, so ampersands passed over above go out with
        // this run. Decoded output is not scanned again: "&#38;lt;" becomes "&lt;" and stays so.
        out += QStringView(src).mid(keep, amp - keep);
        out += ConvertTag(src.mid(from, semicolon - from));
        keep = semicolon + 1;
    }
    out += QStringView(src).mid(keep);
    return out;
}

}  // namespace qv
