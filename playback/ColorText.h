#pragma once
// Colour preferences: a colour name beginning with "cl" ("clWhite") or a number, decimal or
// hexadecimal after "$", of the value 0x00BBGGRR.
#include <QList>
#include <QString>
#include <optional>

namespace ColorText {

// The colour value of a text; nullopt when it is neither a known name nor a number.
std::optional<quint32> Parse(const QString& text);

// The colour value of a text, or fallback when it does not parse.
quint32 ParseOr(const QString& text, quint32 fallback);

// The stored text of a colour: its name when it has one ("clWhite"), else "$" and eight upper-case
// hexadecimal digits ("$00123456").
QString Format(quint32 value);

// The named colours in the order the colour lists offer them: the sixteen standard ones, then
// "clMoneyGreen", "clSkyBlue", "clCream" and "clMedGray".
struct TNamedColor {
    const char* Name;
    quint32 Value;
};
QList<TNamedColor> Named();

}  // namespace ColorText
