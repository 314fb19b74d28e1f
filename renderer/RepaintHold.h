#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>

class QWidget;
class QWindow;

// Keeps a top-level window's own repaints back for a short while, and lets them through in one pass
// when released or when the time is up. Held: the window's update requests, and the exposes of a window
// already on the screen (its first expose, which maps it, always passes).
//
// Used while a film's first frame is on its way: the window is fitted to the film at that moment, and
// its repaint at the new size sends the whole window's picture through the display connection that the
// video's render thread shares. The first frame's draw and swap waited behind those megabytes.
class RepaintHold : public QObject {
public:
    explicit RepaintHold(QObject* parent = nullptr);
    ~RepaintHold() override;

    // Holds `window`'s repaints until release(), for `longest` at most. A hold already on is moved on.
    void hold(QWidget* window, std::chrono::milliseconds longest);
    // Lets the held repaints through now; nothing when no hold is on.
    void release();
    bool holding() const { return window_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopWatching();

    QPointer<QWidget> window_;
    QPointer<QWindow> handle_;
    QTimer timeUp_;
    bool updateHeld_ = false;
    bool exposeHeld_ = false;
};
