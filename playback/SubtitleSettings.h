// What the subtitle settings window edits: the look of subtitles (colours, font, border, scale), their
// place on the picture and their timing, as kept in the preferences under "Subtitles.". Also the small
// rules of that window that need no widgets: the anchor grid, the character-set menu, the key filters of
// its edits, when the anchors are locked, and the softening pass of its preview.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

using TPrefRead = std::function<QString(const QString& key)>;
using TPrefWrite = std::function<void(const QString& key, const QString& value)>;

struct TSubtitleSettings {
    quint32 Primary = 0xFFFFFF, Outline = 0x000000, Shadow = 0x000000;  // 0x00BBGGRR
    QString FontName = "Arial";
    int FontSize = 18;
    int Charset = 1;
    bool Bold = true, Italic = false;
    int ScaleX = 100, ScaleY = 100;
    bool Opaque = false;  // an opaque box instead of an outline
    int BorderWidth = 2, ShadowDepth = 3;
    int Anchor = 2;  // numeric-keypad order, 1..9; anything else is no anchor
    int Left = 20, Right = 20, Top = 20, Bottom = 20;
    bool RelativeTo = false;
    QString Delay = "0";  // the texts as the user typed them
    QString SpeedSubs = "1000", SpeedVideo = "1000";
    bool UseMediaFPS = false, Overlap = true, LeftAlign = false, ApplyStyles = false, Show = true;

    bool operator==(const TSubtitleSettings&) const = default;
};

namespace SubtitleSettings {

// Every preference key the window writes.
QStringList Keys();

// Reads the settings; a colour that does not parse and a number out of range take their default.
TSubtitleSettings Read(const TPrefRead& read);

// Why the settings cannot be written (a speed that is not a whole number), or nothing.
std::optional<QString> Invalid(const TSubtitleSettings& s);

// Writes the settings. The character set is left alone when `withCharset` is false (the character menu
// wrote it already). No anchor (outside 1..9) keeps the stored one. Call only when `Invalid` is empty.
void Write(const TPrefWrite& write, const TSubtitleSettings& s, bool withCharset);

// The built-in look the Defaults button restores; `current` gives the switches and font style it keeps.
TSubtitleSettings Defaults(const TSubtitleSettings& current);

// The delay text as milliseconds: "+40" 40, "-15" -15; anything that is not a whole number 0.
qint64 DelayValue(const QString& text);

// The anchor buttons from the top left, row by row (0..8), and the keypad anchors they stand for.
int AnchorOfButton(int button);
// -1 when no button stands for the anchor.
int ButtonOfAnchor(int anchor);

// The character-set menu: captions in menu order and their numbers.
struct TCharsetItem {
    const char* Caption;
    int Number;
};
const QList<TCharsetItem>& CharsetItems();
// The first item whose caption holds the number in decimal; -1 for none.
int CharsetItemOf(int number);

// Key filters. The delay edit takes digits, one "-", one "+", one "." (a "," becomes "."); the result
// is the character to insert, or nothing to drop the key.
std::optional<QChar> DelayKey(const QString& text, QChar key);

// The anchors are locked while a styled (ASS/SSA) subtitle stream plays its own style and no style of
// ours is forced over it.
bool AnchorsLocked(bool mediaLoaded, int streamCount, int activeIndex, bool activeIsStyled, bool styleForced);

// Softens colour edges in place: each pixel's four neighbours (the right and vertical ones wrapping
// round) move towards it by percent / (percent + 50) of their difference.
void Antialiasing(QImage& image, int percent);

// Where the outline of width n is drawn round (0, 0), in drawing order; just the point for n <= 0.
QList<QPoint> OutlineOffsets(int n);

}  // namespace SubtitleSettings
