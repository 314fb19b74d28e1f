/*
 * Registers one Qt event type for each message class on first use and keeps it afterwards.
 */
#include "mainwindow/MainEvents.h"

namespace qv {

QEvent::Type QvCmdEvent::Type() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

QEvent::Type RendererWakeEvent::Type() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

}  // namespace qv
