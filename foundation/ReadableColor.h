#pragma once
// Text that stays readable on a background the user or a skin chose.
#include <QColor>

// The contrast ratio of two colours, from 1 (the same lightness) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);
// The wanted text colour when it stands out from the background enough to be read (a ratio of 4.5),
// else black or white, whichever stands out more.
QColor ReadableOn(const QColor& background, const QColor& wanted);
// A box's ground that shows against the ground around it: the surrounding colour moved a little towards
// the text colour.
QColor BoxGround(const QColor& around, const QColor& text);
