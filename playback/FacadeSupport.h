#pragma once
// How the playback facade hands texts and Booleans to the renderer and reads its out texts.
#include <QString>
#include <vector>

#include "renderer/WZRTypes.h"

namespace facade {

inline const char16_t* Txt(const QString& text) {
    return reinterpret_cast<const char16_t*>(text.utf16());
}

inline bool32 B32(bool value) {
    return value ? WZR_TRUE : WZR_FALSE;
}

// Runs call with a zeroed caller buffer of the given size in bytes and returns the text it wrote,
// never reading past the buffer.
template <typename Call>
QString OutText(int bytes, Call&& call, WZRResult* result = nullptr) {
    std::vector<char16_t> buffer(static_cast<size_t>(bytes) / 2, u'\0');
    const WZRResult r = call(buffer.data());
    if (result)
        *result = r;
    buffer.back() = u'\0';
    return QString::fromUtf16(buffer.data());
}

inline QString BoolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace facade
