/*
 * Turns one subtitle style record into a list of mpv option names and text values, without
 * touching the core itself. The colour and code page helpers supply single values for that list.
 * Nothing is stored between calls. Numbers out of range are clamped or replaced by a default, and
 * a font name, font size or speed that isn't usable leaves its option out.
 */
#include "renderer/SubtitleStyle.h"

#include <algorithm>

namespace SubtitleStyle {

// The record keeps red in the lowest byte and mpv wants it first, so the outer bytes change
// places: 0x000080FF gives "#FF8000". The top byte is dropped, and zero padding keeps all six
// digits.
QString mpvColor(uint32_t colorRef) {
    const uint32_t r = colorRef & 0xFF;
    const uint32_t g = (colorRef >> 8) & 0xFF;
    const uint32_t b = (colorRef >> 16) & 0xFF;
    return QStringLiteral("#%1").arg((r << 16) | (g << 8) | b, 6, 16, QLatin1Char('0')).toUpper();
}

QString codepageForCharset(int charset) {
    switch (charset) {
        case 204:
            return QStringLiteral("cp1251");
        case 238:
            return QStringLiteral("cp1250");
        case 161:
            return QStringLiteral("cp1253");
        case 162:
            return QStringLiteral("cp1254");
        case 177:
            return QStringLiteral("cp1255");
        case 178:
            return QStringLiteral("cp1256");
        case 186:
            return QStringLiteral("cp1257");
        case 163:
            return QStringLiteral("cp1258");
        case 222:
            return QStringLiteral("cp874");
        case 128:
            return QStringLiteral("shift_jis");
        case 129:
            return QStringLiteral("cp949");
        case 134:
            return QStringLiteral("gb18030");
        case 136:
            return QStringLiteral("big5");
        default:
            return QStringLiteral("auto");
    }
}

QList<Option> toMpvOptions(const TSubsSetup& s) {
    const auto flag = [](bool32 value) { return value ? QStringLiteral("yes") : QStringLiteral("no"); };
    const auto number = [](double value) { return QString::number(value, 'f', 3); };
    QList<Option> options;
    const QString font = QString::fromUtf16(s.font_name ? s.font_name : u"");
    if (!font.isEmpty())
        options.append({"sub-font", font});
    // A size of zero or less adds no option, so mpv's current size stays. Otherwise 20 becomes
    // "50.000".
    if (s.font_size > 0)
        options.append({"sub-font-size", number(std::clamp(s.font_size, 4, 200) * 2.5)});
    options.append({"sub-bold", flag(s.font_weight >= 700)});
    options.append({"sub-italic", flag(s.italic)});
    options.append({"sub-color", mpvColor(uint32_t(s.text_color))});
    options.append({"sub-border-color", mpvColor(uint32_t(s.border_color))});
    options.append({"sub-shadow-color", mpvColor(uint32_t(s.shadow_color))});
    options.append({"sub-border-size", number(std::clamp(s.border_width, 0, 20))});
    options.append({"sub-shadow-offset", number(std::clamp(s.shadow_depth, 0, 20))});
    // Any border style but the outline (0) draws an opaque box behind the text.
    options.append({"sub-back-color",
                    s.border_style != 0 ? mpvColor(uint32_t(s.border_color)) : QStringLiteral("#00000000")});
    // Positions run like a numeric keypad, from 1 at the bottom left to 9 at the top right: 7
    // gives column 0 and row 2, left and top. Anything outside 1 to 9 falls back to 2, bottom
    // centre.
    const int alignment = (s.alignment >= 1 && s.alignment <= 9) ? s.alignment : 2;
    const int column = (alignment - 1) % 3;
    const int row = (alignment - 1) / 3;
    options.append({"sub-align-x", column == 0   ? QStringLiteral("left")
                                   : column == 1 ? QStringLiteral("center")
                                                 : QStringLiteral("right")});
    options.append({"sub-align-y", row == 0   ? QStringLiteral("bottom")
                                   : row == 1 ? QStringLiteral("center")
                                              : QStringLiteral("top")});
    // mpv has one horizontal margin for both sides, so the larger one is used.
    options.append(
        {"sub-margin-x", QString::number(std::clamp(std::max(s.margin.left, s.margin.right), 0, 300))});
    // The top margin counts only for the top row; the middle row takes the bottom one.
    options.append(
        {"sub-margin-y", QString::number(std::clamp(row == 2 ? s.margin.top : s.margin.bottom, 0, 600))});
    // Margins from the picture's edges keep the lines on the picture; from the window's, lines may
    // stand in the black bands around it.
    options.append({"sub-use-margins", flag(!s.relativeTo)});
    const int scaleX = s.font_scale_x > 0 ? s.font_scale_x : 100;
    const int scaleY = s.font_scale_y > 0 ? s.font_scale_y : 100;
    // mpv gets a single scale, the mean of both percentages: 100 and 150 give 1.25.
    options.append({"sub-scale", number(std::clamp((scaleX + scaleY) / 200.0, 0.1, 10.0))});
    options.append({"sub-justify", s.FontLeftAlign ? QStringLiteral("left") : QStringLiteral("auto")});
    // Milliseconds to seconds: 1500 becomes "1.500".
    options.append({"sub-delay", number(s.delay / 1000.0)});
    // Both parts must be positive, which also rules out a division by zero. Six decimals limit
    // drift: 25000/23976 is 1.042709, and rounding it to 1.043 would shift lines by about a second
    // an hour.
    if (s.speedmul > 0 && s.speeddiv > 0)
        options.append({"sub-speed", QString::number(double(s.speedmul) / s.speeddiv, 'f', 6)});
    options.append({"sub-forced-only", flag(s.only_forced_subs)});
    options.append({"sub-ass-override", s.overrideStyles ? QStringLiteral("force") : QStringLiteral("yes")});
    options.append({"sub-codepage", codepageForCharset(s.charset)});
    return options;
}

}  // namespace SubtitleStyle
