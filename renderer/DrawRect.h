#pragma once

#include "renderer/WZRTypes.h"

// The rectangle the picture occupies in a window rectangle, for a native size and display aspect,
// under the aspect, zoom and pan of `setup`. Empty when the window or the picture is empty.
TRect culcDrawRect(const TRect& window, int videoWidth, int videoHeight, double displayAspect,
                   const TVideoSetup& setup);
