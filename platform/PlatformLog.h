#pragma once
// Where the platform layers write their log lines. The program's log installs itself here; the layers
// need nothing above them.
#include <QString>
#include <functional>

void PlatformLog(const QString& line);
// The sink the lines go to; without one they are dropped.
void SetPlatformLogSink(std::function<void(const QString&)> sink);
