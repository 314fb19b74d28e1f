/*
 * Copies a font's settings between controls and fills a font from a preference group through the
 * caller's reader function. Numbers pass through one helper, which applies a value only when it
 * parses, so a missing or malformed one leaves the font's current setting in place. Bold is the
 * one style carried over; the others are cleared.
 */
#include "foundation/FontHelper.h"

#include "foundation/MultiLogEx.h"
#include "foundation/QVSysStringsHelper.h"

namespace {

// Applies the numeric value of key when it is present; a value that is not a number is logged.
void ReadNumber(const TPrefReader& read, const QString& key, const std::function<void(qint64)>& apply) {
    const QString text = read(key);
    if (text.isEmpty())
        return;
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (ok)
        apply(value);
    else
        Log("TFontHelper.ReadFromINI: not a number in " + key + " = \"" + text + "\"");
}

}  // namespace

QColor TFontHelper::ColorFromBGR(qint64 bgr) {
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void TFontHelper::CopyFont(const TQVFont& source, TQVFont& destination) {
    destination.Font.setFamily(source.Font.family());
    // Qt reports -1 for a font sized in pixels; the destination then keeps its own size.
    if (source.Font.pointSizeF() > 0)
        destination.Font.setPointSizeF(source.Font.pointSizeF());
    destination.Color = source.Color;
    destination.Charset = source.Charset;
    destination.Font.setBold(source.Font.bold());
    destination.Font.setItalic(false);
    destination.Font.setUnderline(false);
    destination.Font.setStrikeOut(false);
}

void TFontHelper::ReadFromINI(TQVFont& font, const QString& key, const TPrefReader& read) {
    font.Font.setFamily(read(key + ".Name"));
    ReadNumber(read, key + ".Size", [&](qint64 size) {
        // A size of 0 or less parses as a number but is no valid point size, so it is passed over
        // without a log line.
        if (size > 0)
            font.Font.setPointSize(int(size));
    });
    ReadNumber(read, key + ".Charset", [&](qint64 charset) { font.Charset = int(charset); });
    ReadNumber(read, key + ".Color", [&](qint64 color) { font.Color = ColorFromBGR(color); });
    font.Font.setBold(false);
    font.Font.setItalic(false);
    font.Font.setUnderline(false);
    font.Font.setStrikeOut(false);
    font.Font.setBold(QVStringToBool(read(key + ".Bold")));
}
