// Zoom and aspect ratio of the picture with their on-screen texts: a zoom step, an aspect-ratio mode,
// the cycle through the aspect-ratio presets and the user's custom ratio.
#pragma once

#include <QString>

namespace qv {

// Direction of the next cycling step (the wheel sets -1 or 1).
extern qint32 DeltaRatio;

// The on-screen text of an aspect-ratio mode; empty for a pair that names none.
QString AspectRatioText(int x, int y);
// The command of the cycle's preset at index 0..7.
int AspectPresetCommand(int index);
// The preset after `current` in direction `delta`, wrapping over 0..7.
int NextAspectPreset(int current, int delta);
// "X:Y" with blanks allowed around the numbers; false when there is no colon or a number is missing.
bool ParseCustomRatio(const QString& text, int& x, int& y);

void DeltaZoom(int deltaX, int deltaY);
void SetAspectRatio(int x, int y);
void SwitchAspectRatio();
void SetCustomRatio();

}  // namespace qv
