/*
 * Converts stream formats between MIME types, short names and flag indexes, and turns bit-rate
 * text into numbers. The two tables run in parallel, so an index found in one is valid in the
 * other. Slot 0 holds "?" for an unknown format, which is why the searches start at 1 and fall
 * back to it.
 */
#include "radio/RadioFormats.h"

#include "core/SettingsSnapshot.h"

namespace qv {

namespace {
const char* const kNames[kFormatCount] = {"?", "MP3", "AAC", "AAC+", "OGG"};
const char* const kMimes[kFormatCount] = {"?", "audio/mpeg", "audio/aac", "audio/aacp", "application/ogg"};
}  // namespace

QString FormatName(int index) {
    return index >= 0 && index < kFormatCount ? QString::fromLatin1(kNames[index]) : QStringLiteral("?");
}

QString MimeToString(const QString& mime) {
    for (int i = 1; i < kFormatCount; ++i) {
        if (mime == QLatin1String(kMimes[i]) || mime == QLatin1String(kNames[i]))
            return FormatName(i);
    }
    return QStringLiteral("?");
}

QString CheckMimeToString(const QString& st) {
    const QString upper = st.toUpper();
    // "AAC+" has to be tried before "AAC": "aac+ 64k" contains both names and the first hit wins.
    for (const char* name : {"MP3", "OGG", "AAC+", "AAC"}) {
        if (upper.contains(QLatin1String(name)))
            return QString::fromLatin1(name);
    }
    return QStringLiteral("?");
}

QString StringToMime(const QString& str) {
    const int index = MimeToInt(str);
    return QString::fromLatin1(kMimes[index]);
}

int MimeToInt(const QString& str) {
    for (int i = 1; i < kFormatCount; ++i) {
        if (str == QLatin1String(kNames[i]))
            return i;
    }
    return 0;
}

int CheckStrToBr(const QString& st) {
    qsizetype digits = 0;
    // "128 kbps" stops after three digits and gives 128.
    while (digits < st.size() && st[digits] >= u'0' && st[digits] <= u'9')
        ++digits;
    return RadioNumber(st.left(digits));
}

QString DelS(const QString& st) {
    QString out = st;
    out.remove(u'|');
    return out;
}

int RadioNumber(const QString& text) {
    constexpr int kLimit = 2147483646;
    return MyStrToInt(text, -kLimit, kLimit);
}

}  // namespace qv
