#pragma once

#include <QString>

// The module's own small log: "QV-Renderer.log" beside the settings file, or standard error when
// QV_RENDERER_LOG=stderr. Safe from any thread.
namespace RendererLog {

void setFolder(const QString& folder);
void write(const QString& line);
// Writes the line only the first time this key is seen (for functions that cannot work here).
void writeOnce(const char* key, const QString& line);

}  // namespace RendererLog
