/*
 * Carries the subtitle settings between preference texts and a TSubtitleSettings, and holds the
 * stateless rules of their window. Read starts from the struct's own defaults and replaces what
 * the stored texts supply. Invalid then checks the two speeds, which stay text in the struct, and
 * Write turns everything back into text, relying on that check having passed. Write also uses the
 * anchor table, through ButtonOfAnchor, to tell a real anchor from none.
 */
#include "playback/SubtitleSettings.h"

#include <QPoint>
#include <algorithm>
#include <cmath>

#include "playback/ColorText.h"

namespace SubtitleSettings {

namespace {

const QString kPrimary = "Subtitles.View.Colors.Primary";
const QString kOutline = "Subtitles.View.Colors.Outline";
const QString kShadow = "Subtitles.View.Colors.Shadow";
const QString kFontName = "Subtitles.View.Font.Name";
const QString kFontSize = "Subtitles.View.Font.Size";
const QString kCharset = "Subtitles.View.Font.Charset";
const QString kBold = "Subtitles.View.Font.Bold";
const QString kItalic = "Subtitles.View.Font.Italic";
const QString kScaleX = "Subtitles.View.Font.ScaleX";
const QString kScaleY = "Subtitles.View.Font.ScaleY";
const QString kBorderType = "Subtitles.View.Border.Type";
const QString kBorderWidth = "Subtitles.View.Border.BWidth";
const QString kShadowDepth = "Subtitles.View.Border.SDepth";
const QString kAnchor = "Subtitles.View.Align.Pos";
const QString kLeft = "Subtitles.View.Align.Left";
const QString kRight = "Subtitles.View.Align.Right";
const QString kTop = "Subtitles.View.Align.Top";
const QString kBottom = "Subtitles.View.Align.Bottom";
const QString kRelativeTo = "Subtitles.RelativeTo";
const QString kDelay = "Subtitles.View.Timing.Delay";
const QString kSpeedSubs = "Subtitles.View.Timing.SpdSubs";
const QString kSpeedVideo = "Subtitles.View.Timing.SpdVid";
const QString kMediaFPS = "Subtitles.UseMediaFPS";
const QString kOverlap = "Subtitles.View.Overlap";
const QString kLeftAlign = "Subtitles.View.Font.LeftAlign";
const QString kApplyStyles = "Subtitles.ApplyStyles";
const QString kShow = "Subtitles.Show";

// Missing, non-numeric or overflowing text gives the fallback, while a number outside the range
// moves to its nearer end: a font size of "900" reads as 500, "abc" as 18.
int Number(const TPrefRead& read, const QString& key, int fallback, int min, int max) {
    bool ok = false;
    const int value = read(key).trimmed().toInt(&ok);
    return ok ? std::clamp(value, min, max) : fallback;
}

// Text that is not blank counts as on unless it starts with 0 or spells "false", so "1", "-1" and
// "yes" are on and "00" is off.
bool Flag(const TPrefRead& read, const QString& key, bool fallback) {
    const QString text = read(key).trimmed();
    if (text.isEmpty())
        return fallback;
    return !text.startsWith('0') && text.compare("false", Qt::CaseInsensitive) != 0;
}

QString Text(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

QStringList Keys() {
    return {kPrimary,    kOutline,  kShadow,  kFontName,   kFontSize,    kCharset,     kBold,
            kItalic,     kScaleX,   kScaleY,  kBorderType, kBorderWidth, kShadowDepth, kAnchor,
            kLeft,       kRight,    kTop,     kBottom,     kRelativeTo,  kDelay,       kSpeedSubs,
            kSpeedVideo, kMediaFPS, kOverlap, kLeftAlign,  kApplyStyles, kShow};
}

TSubtitleSettings Read(const TPrefRead& read) {
    TSubtitleSettings s;
    s.Primary = ColorText::ParseOr(read(kPrimary), s.Primary);
    s.Outline = ColorText::ParseOr(read(kOutline), s.Outline);
    s.Shadow = ColorText::ParseOr(read(kShadow), s.Shadow);
    const QString name = read(kFontName).trimmed();
    if (!name.isEmpty())
        s.FontName = name;
    s.FontSize = Number(read, kFontSize, s.FontSize, 1, 500);
    s.Charset = Number(read, kCharset, s.Charset, 0, 255);
    s.Bold = Flag(read, kBold, s.Bold);
    s.Italic = Flag(read, kItalic, s.Italic);
    s.ScaleX = Number(read, kScaleX, s.ScaleX, 0, 1000);
    s.ScaleY = Number(read, kScaleY, s.ScaleY, 0, 1000);
    s.Opaque = Flag(read, kBorderType, s.Opaque);
    s.BorderWidth = Number(read, kBorderWidth, s.BorderWidth, 0, 10000);
    s.ShadowDepth = Number(read, kShadowDepth, s.ShadowDepth, 0, 10000);
    // The whole int range is let through, because a clamp to 1..9 would turn a stored 0, which
    // means no anchor, into the bottom-left anchor 1.
    s.Anchor = Number(read, kAnchor, s.Anchor, INT_MIN, INT_MAX);
    s.Left = Number(read, kLeft, s.Left, -10000, 10000);
    s.Right = Number(read, kRight, s.Right, -10000, 10000);
    s.Top = Number(read, kTop, s.Top, -10000, 10000);
    s.Bottom = Number(read, kBottom, s.Bottom, -10000, 10000);
    s.RelativeTo = Flag(read, kRelativeTo, s.RelativeTo);
    const QString delay = read(kDelay);
    s.Delay = delay.isEmpty() ? s.Delay : delay;
    const QString subs = read(kSpeedSubs), video = read(kSpeedVideo);
    s.SpeedSubs = subs.isEmpty() ? s.SpeedSubs : subs;
    s.SpeedVideo = video.isEmpty() ? s.SpeedVideo : video;
    s.UseMediaFPS = Flag(read, kMediaFPS, s.UseMediaFPS);
    s.Overlap = Flag(read, kOverlap, s.Overlap);
    s.LeftAlign = Flag(read, kLeftAlign, s.LeftAlign);
    s.ApplyStyles = Flag(read, kApplyStyles, s.ApplyStyles);
    s.Show = Flag(read, kShow, s.Show);
    return s;
}

// Returns the first bad speed in quotes; zero and negative numbers are refused too. The delay
// needs no check, since DelayValue has a number for every text.
std::optional<QString> Invalid(const TSubtitleSettings& s) {
    for (const QString& speed : {s.SpeedSubs, s.SpeedVideo}) {
        const std::optional<int> value = WholeNumber(speed);
        if (!value || *value <= 0)
            return QStringLiteral("\"%1\"").arg(speed);
    }
    return std::nullopt;
}

void Write(const TPrefWrite& write, const TSubtitleSettings& s, bool withCharset) {
    write(kPrimary, ColorText::Format(s.Primary));
    write(kOutline, ColorText::Format(s.Outline));
    write(kShadow, ColorText::Format(s.Shadow));
    write(kFontName, s.FontName);
    write(kFontSize, QString::number(s.FontSize));
    // Only the low byte is stored, which keeps the value within the 0..255 that Read accepts: 256
    // would be written as 0.
    if (withCharset)
        write(kCharset, QString::number(s.Charset & 0xFF));
    write(kBold, Text(s.Bold));
    write(kItalic, Text(s.Italic));
    write(kScaleX, QString::number(s.ScaleX));
    write(kScaleY, QString::number(s.ScaleY));
    write(kBorderType, Text(s.Opaque));
    write(kBorderWidth, QString::number(s.BorderWidth));
    write(kShadowDepth, QString::number(s.ShadowDepth));
    if (ButtonOfAnchor(s.Anchor) >= 0)
        write(kAnchor, QString::number(s.Anchor));
    write(kRelativeTo, Text(s.RelativeTo));
    write(kLeft, QString::number(s.Left));
    write(kRight, QString::number(s.Right));
    write(kTop, QString::number(s.Top));
    write(kBottom, QString::number(s.Bottom));
    write(kDelay, QString::number(DelayValue(s.Delay)));
    // The 1000 only covers text that is no number. A zero or negative speed would be written as it
    // stands, which is why Invalid has to come first.
    write(kSpeedSubs, QString::number(WholeNumber(s.SpeedSubs).value_or(1000)));
    write(kSpeedVideo, QString::number(WholeNumber(s.SpeedVideo).value_or(1000)));
    write(kMediaFPS, Text(s.UseMediaFPS));
    write(kOverlap, Text(s.Overlap));
    write(kLeftAlign, Text(s.LeftAlign));
    write(kApplyStyles, Text(s.ApplyStyles));
    write(kShow, Text(s.Show));
}

// Begins with the struct's initial values and copies back what a reset keeps. A new field is
// therefore reset unless it is added to this list.
TSubtitleSettings Defaults(const TSubtitleSettings& current) {
    TSubtitleSettings s;
    s.Bold = current.Bold;
    s.Italic = current.Italic;
    s.RelativeTo = current.RelativeTo;
    s.UseMediaFPS = current.UseMediaFPS;
    s.Overlap = current.Overlap;
    s.LeftAlign = current.LeftAlign;
    s.Show = current.Show;
    s.ApplyStyles = false;
    return s;
}

qint64 DelayValue(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// Button rows run from the top and keypad rows from the bottom: button 0 is anchor 7, button 7 is
// anchor 2. A button outside 0..8 gives 0, for which ButtonOfAnchor answers -1.
int AnchorOfButton(int button) {
    static const int anchors[9] = {7, 8, 9, 4, 5, 6, 1, 2, 3};
    return button >= 0 && button < 9 ? anchors[button] : 0;
}

int ButtonOfAnchor(int anchor) {
    for (int b = 0; b < 9; ++b) {
        if (AnchorOfButton(b) == anchor)
            return b;
    }
    return -1;
}

const QList<TCharsetItem>& CharsetItems() {
    static const QList<TCharsetItem> items{
        {"ANSI (0)", 0},           {"DEFAULT (1)", 1},        {"SYMBOL (2)", 2},
        {"SHIFTJIS (128)", 128},   {"HANGEUL (129)", 129},    {"GB2312 (134)", 134},
        {"CHNESEBIG5 (136)", 136}, {"OEM (255)", 255},        {"JOHAB (130)", 130},
        {"HEBREW (177)", 177},     {"ARABIC (178)", 178},     {"GREEK (161)", 161},
        {"TURKISH (162)", 162},    {"VIETNAMESE (163)", 163}, {"THAI (222)", 222},
        {"EASTEUROPE (238)", 238}, {"RUSSIAN (204)", 204},    {"MAC (77)", 77},
        {"BALTIC (186)", 186},
    };
    return items;
}

int CharsetItemOf(int number) {
    const QString digits = QString::number(number);
    const QList<TCharsetItem>& items = CharsetItems();
    for (int i = 0; i < items.size(); ++i) {
        if (QString::fromLatin1(items[i].Caption).contains(digits))
            return i;
    }
    return -1;
}

std::optional<QChar> DelayKey(const QString& text, QChar key) {
    // Converted before the checks, so a comma is also dropped when the text already has a period:
    // "1.5" takes neither.
    if (key == ',')
        key = '.';
    if (key.isDigit() || key == '\b')
        return key;
    if (key == '-' || key == '+' || key == '.')
        return text.contains(key) ? std::nullopt : std::optional<QChar>(key);
    return std::nullopt;
}

bool AnchorsLocked(bool mediaLoaded, int streamCount, int activeIndex, bool activeIsStyled,
                   bool styleForced) {
    return mediaLoaded && streamCount > 0 && activeIndex >= 0 && activeIsStyled && !styleForced;
}

// A pixel softened for one centre is read again, already changed, for later ones, so the result
// depends on the scan order. The image needs a format without a colour table, where setPixel would
// expect an index.
void Antialiasing(QImage& image, int percent) {
    const int w = image.width(), h = image.height();
    if (w < 2 || h < 1 || percent <= -50)
        return;
    // The share of the difference that remains: 1 at 0 percent, 0.5 at 50, so centre 100 and
    // neighbour 200 give 100 + 100 * 0.5 = 150. At -50 the divisor would be zero, hence the guard
    // above.
    const double keep = 50.0 / (percent + 50);
    const auto soften = [&](int x, int y, QRgb centre) {
        const QRgb n = image.pixel(x, y);
        // The top byte is left out of the comparison. This also skips the vertical neighbours in a
        // one-row image, where they wrap round to the centre itself.
        if ((n & 0xFFFFFF) == (centre & 0xFFFFFF))
            return;
        const auto channel = [keep](int c, int v) {
            // Between -50 and 0 percent the share is above 1 and pushes colours apart, which can
            // pass 0 or 255 without the clamp.
            return std::clamp(int(std::nearbyint(c + (v - c) * keep)), 0, 255);
        };
        image.setPixel(x, y,
                       qRgb(channel(qRed(centre), qRed(n)), channel(qGreen(centre), qGreen(n)),
                            channel(qBlue(centre), qBlue(n))));
    };
    for (int r = 0; r < h; ++r) {
        // Starting at 1 gives each centre a left neighbour without wrapping; column 0 is still
        // softened, as a neighbour of column 1 and of the last column.
        for (int c = 1; c < w; ++c) {
            const QRgb centre = image.pixel(c, r);
            soften(c - 1, r, centre);
            soften(c == w - 1 ? 0 : c + 1, r, centre);
            soften(c, r == 0 ? h - 1 : r - 1, centre);
            soften(c, r == h - 1 ? 0 : r + 1, centre);
        }
    }
}

// Never empty, so a caller drawing once per offset still draws once without an outline. For 2 the
// diagonals, from (-2, -2) on, come before the straight offsets.
QList<QPoint> OutlineOffsets(int n) {
    if (n <= 0)
        return {QPoint(0, 0)};
    return {QPoint(-n, -n), QPoint(n, n),  QPoint(-n, n), QPoint(n, -n),
            QPoint(n, 0),   QPoint(-n, 0), QPoint(0, n),  QPoint(0, -n)};
}

}  // namespace SubtitleSettings
