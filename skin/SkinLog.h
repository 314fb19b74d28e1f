#pragma once

#include <QString>
#include <functional>

// Log lines of the skin engine. The application routes them to its log file;
// tests capture them. Without a sink they go to the program's log.
namespace skin {

using LogSink = std::function<void(const QString&)>;

void setLogSink(LogSink sink);
void log(const QString& line);

}  // namespace skin
