#pragma once

#include <QString>
#include <type_traits>

#include "renderer/MpvCore.h"
#include "renderer/PlayerEngine.h"
#include "renderer/RendererLog.h"
#include "renderer/Utf16Text.h"
#include "renderer/WZRTypes.h"

// Marks a function as one of the module's C exports.
#define WZR_API extern "C" __attribute__((visibility("default")))

// Checks at compile time that an export has exactly the type the shared header gives it.
#define WZR_SIGNATURE(function, type) \
    static_assert(std::is_same_v<decltype(&function), type>, #function " does not match " #type)

namespace ExportSupport {

inline bool32 toBool32(bool value) {
    return value ? WZR_TRUE : WZR_FALSE;
}

inline PlayerEngine& engine() {
    return PlayerEngine::instance();
}

// The main core only while a media is loaded; null otherwise.
MpvCore* loadedCore();

// Runs `body` and turns an escaping exception into WZR_E_UNEXPECTED: nothing may unwind through C.
template <typename Body>
WZRResult guarded(const char* name, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        RendererLog::write(QStringLiteral("%1 failed with an exception").arg(QLatin1String(name)));
        return WZR_E_UNEXPECTED;
    }
}

// Logs once that a function cannot work with this player and answers `status`.
WZRResult unsupported(const char* name, WZRResult status);

// Text shown by the player for a track: title, language and codec.
QString trackName(const PlayerEngine::Track& track, bool full);

// Escapes outside text for mpv's ASS renderer, so that it is shown as written.
QString escapeAss(const QString& text);
// libass breaks lines at blanks only: a word longer than maxChars (a path, an address) is broken so that
// no piece is longer, after its last '/' or '\\' in reach where there is one.
QString breakLongWords(const QString& text, int maxChars);

}  // namespace ExportSupport
