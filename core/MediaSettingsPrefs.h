// The per-file settings store's options, taken from the settings whenever they change.
#pragma once

#include "foundation/MediaSettings.h"

namespace qv {

struct TSettingsSnapshot;

TMediaSettingsOptions MediaSettingsOptionsOf(const TSettingsSnapshot& st);

}  // namespace qv
