#pragma once
// The renderer module's settings file "QV-Renderer.ini": built from the preferences and written
// whole, in UTF-8, by replacing the old file atomically.
#include <QString>
#include <QStringList>

class TPlayerHost;

namespace RendererSettings {

inline constexpr const char* kFileName = "QV-Renderer.ini";

// The preview flag for the "AllowPreview" value: never for network media.
bool PreviewAllowed(const TPlayerHost& host, bool urlPlaying);

// All lines of the file: "[System]", its 102 values, "[Video]", its 21 values.
QStringList BuildLines(const TPlayerHost& host, bool allowPreview);

// Writes the lines to path; false when the file could not be written.
bool Save(const QString& path, const QStringList& lines);

}  // namespace RendererSettings
