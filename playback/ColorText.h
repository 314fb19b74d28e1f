#pragma once
// Colour preferences: a colour name beginning with "cl" ("clWhite") or a number, decimal or
// hexadecimal after "$", of the value 0x00BBGGRR.
#include <QString>
#include <optional>

namespace ColorText {

// The colour value of a text; nullopt when it is neither a known name nor a number.
std::optional<quint32> Parse(const QString& text);

// The colour value of a text, or fallback when it does not parse.
quint32 ParseOr(const QString& text, quint32 fallback);

}  // namespace ColorText
