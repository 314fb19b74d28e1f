#pragma once

#include <QString>

#include "renderer/WZRTypes.h"

// Conversions between the zero-terminated UTF-16 texts of the exports and QString.
namespace Utf16Text {

// A null pointer reads as the empty text.
QString read(const char16_t* text);
// Writes text into a caller buffer of `bytes` bytes, cut to fit and always terminated.
// WZR_E_POINTER for a null buffer or one too small for the terminator.
WZRResult write(char16_t* buffer, int64_t bytes, const QString& text);

}  // namespace Utf16Text
