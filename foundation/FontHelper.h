// Copies fonts between controls and reads a font group ("PlayList.Font.Name", ".Size", ".Charset",
// ".Color", ".Bold") from the preferences.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

// A font with the colour kept beside it, as the preference groups store them.
struct TQVFont {
    QFont Font;
    QColor Color;
    int Charset = 1;
};

// Reads one preference value by dotted key.
using TPrefReader = std::function<QString(const QString& key)>;

class TFontHelper {
public:
    // Name, size, colour and character set; bold when the source is bold, other styles plain.
    static void CopyFont(const TQVFont& source, TQVFont& destination);
    // Reads the group under key. A size, character set or colour that is not a number is skipped and
    // logged, so a hand-edited preference file cannot break the window that asks for the font.
    static void ReadFromINI(TQVFont& font, const QString& key, const TPrefReader& read);
    // 0x00BBGGRR as the preferences keep colours.
    static QColor ColorFromBGR(qint64 bgr);
};
