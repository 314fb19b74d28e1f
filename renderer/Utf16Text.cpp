/*
 * Copies text between QString and raw UTF-16 buffers, counting sizes in whole 16-bit units.
 */
#include "renderer/Utf16Text.h"

#include <cstring>

namespace Utf16Text {

QString read(const char16_t* text) {
    if (!text)
        return {};
    return QString::fromUtf16(text);
}

WZRResult write(char16_t* buffer, int64_t bytes, const QString& text) {
    const int64_t capacity = bytes / 2;
    if (!buffer || capacity < 1)
        return WZR_E_POINTER;
    // One unit is kept for the terminator: 8 bytes hold 4 units, so at most 3 of text.
    qsizetype length = std::min<qsizetype>(text.size(), capacity - 1);
    // Never cut a surrogate pair in half.
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate())
        --length;
    std::memcpy(buffer, text.utf16(), size_t(length) * sizeof(char16_t));
    buffer[length] = 0;
    return WZR_S_OK;
}

}  // namespace Utf16Text
