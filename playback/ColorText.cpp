/*
 * Turns colour texts into numbers and back, with one table of names behind both directions:
 * parsing looks a text up by name, formatting searches the table by value, and the colour list is
 * copied from it in table order. What formatting writes, parsing reads back to the same value.
 */
#include "playback/ColorText.h"

#include <array>
#include <utility>

namespace ColorText {
namespace {

constexpr std::array<std::pair<const char*, quint32>, 20> kNames{{
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
}};

}  // namespace

std::optional<quint32> Parse(const QString& text) {
    const QString t = text.trimmed();
    if (t.startsWith("cl", Qt::CaseInsensitive)) {
        for (const auto& [name, value] : kNames) {
            if (t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return value;
        }
        // A text beginning with "cl" is settled here, so a misspelt name such as "clRedd" gives
        // nothing and is never tried as a number.
        return std::nullopt;
    }
    bool ok = false;
    qint64 value = 0;
    if (t.startsWith('$')) {
        value = t.mid(1).toLongLong(&ok, 16);
    } else {
        value = t.toLongLong(&ok, 10);
    }
    // Negative 32-bit numbers are accepted and wrap: "-1" becomes 0xFFFFFFFF, while 4294967296 is
    // refused.
    if (!ok || value < INT32_MIN || value > UINT32_MAX)
        return std::nullopt;
    return static_cast<quint32>(value);
}

quint32 ParseOr(const QString& text, quint32 fallback) {
    return Parse(text).value_or(fallback);
}

QString Format(quint32 value) {
    for (const auto& [name, named] : kNames) {
        if (named == value)
            return QLatin1String(name);
    }
    return '$' + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

QList<TNamedColor> Named() {
    QList<TNamedColor> list;
    for (const auto& [name, value] : kNames)
        list.append({name, value});
    return list;
}

}  // namespace ColorText
