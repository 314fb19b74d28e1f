/*
 * Keeps one replaceable sink for skin log lines; setting an empty function sends them to Log
 * again.
 */
#include "skin/SkinLog.h"

#include "foundation/MultiLogEx.h"

namespace skin {
namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void setLogSink(LogSink s) {
    sink() = std::move(s);
}

void log(const QString& line) {
    if (sink())
        sink()(line);
    else
        Log(line);
}

}  // namespace skin
