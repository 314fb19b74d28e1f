#pragma once
// The renderer module's settings file "QV-Renderer.ini": built from the checked settings and written
// in UTF-8 by replacing the old file atomically; values the settings do not set are kept.
#include <QString>
#include <QStringList>

#include "playback/RendererFileSettings.h"

namespace RendererSettings {

inline constexpr const char* kFileName = "QV-Renderer.ini";
// The renderer reads no more of the file: a larger one is not read, kept as "<name>.broken" and written anew.
inline constexpr qint64 kMaxFileBytes = 1 << 20;

// The preview flag for the "AllowPreview" value: never for network media.
bool PreviewAllowed(const TRendererFileSettings& settings, bool urlPlaying);

// All lines of the file: "[System]" with its values and the extra lines (forced outputs and the
// like), then "[Video]" with its values.
QStringList BuildLines(const TRendererFileSettings& settings, const QStringList& extra, bool allowPreview);

// The lines with the values of path's sections that they do not set themselves kept after each
// section's own (hand-set values such as the forced outputs "ao" and "vo" outlive a rewrite).
QStringList KeepOtherValues(const QString& path, const QStringList& lines);

// Writes the lines to path, keeping the other values it holds (a file that is not text or is past
// kMaxFileBytes is kept as "<name>.broken" instead); false when the file could not be written.
bool Save(const QString& path, const QStringList& lines);

}  // namespace RendererSettings
