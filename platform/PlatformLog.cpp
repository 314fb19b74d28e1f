/*
 * Passes log lines to one replaceable sink shared by the whole program.
 */
#include "platform/PlatformLog.h"

namespace {

std::function<void(const QString&)>& Sink() {
    static std::function<void(const QString&)> sink;
    return sink;
}

}  // namespace

void PlatformLog(const QString& line) {
    if (Sink())
        Sink()(line);
}

void SetPlatformLogSink(std::function<void(const QString&)> sink) {
    Sink() = std::move(sink);
}
