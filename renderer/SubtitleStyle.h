#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

#include "renderer/WZRTypes.h"

// Translation of the player's subtitle style record into mpv subtitle options.
namespace SubtitleStyle {

using Option = std::pair<QByteArray, QString>;

QList<Option> toMpvOptions(const TSubsSetup& setup);
// "#RRGGBB" from a 0x00BBGGRR colour.
QString mpvColor(uint32_t colorRef);
// The code page mpv should read subtitle files in for a font character set; empty for "guess".
QString codepageForCharset(int charset);

}  // namespace SubtitleStyle
