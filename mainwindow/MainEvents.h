// The messages the main window receives as posted events: commands and the renderer's wake-up. Posting is
// safe from any thread; a "sent" command is a direct call instead.
#pragma once

#include <QEvent>
#include <QString>

namespace qv {

class QvCmdEvent : public QEvent {
public:
    explicit QvCmdEvent(int code) : QEvent(Type()), Code(code) {}
    static QEvent::Type Type();
    const int Code;
};

// The renderer queued an event on a channel (0 video, 1 radio); the window drains the queue.
class RendererWakeEvent : public QEvent {
public:
    explicit RendererWakeEvent(int channel) : QEvent(Type()), Channel(channel) {}
    static QEvent::Type Type();
    const int Channel;
};

}  // namespace qv
