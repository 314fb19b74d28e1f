#include "renderer/RepaintHold.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QWidget>
#include <QWindow>

RepaintHold::RepaintHold(QObject* parent) : QObject(parent) {
    timeUp_.setSingleShot(true);
    connect(&timeUp_, &QTimer::timeout, this, &RepaintHold::release);
}

// Not replayed: the window may be going away with its widgets.
RepaintHold::~RepaintHold() {
    stopWatching();
}

void RepaintHold::hold(QWidget* window, std::chrono::milliseconds longest) {
    if (!window || !window->isWindow())
        return;
    if (window_ != window) {
        release();
        window_ = window;
        handle_ = window->windowHandle();
        window_->installEventFilter(this);
        if (handle_)
            handle_->installEventFilter(this);
    }
    timeUp_.start(longest);
}

void RepaintHold::release() {
    timeUp_.stop();
    const QPointer<QWidget> window = window_;
    const QPointer<QWindow> handle = handle_;
    const bool update = std::exchange(updateHeld_, false);
    const bool expose = std::exchange(exposeHeld_, false);
    stopWatching();
    // The expose repaints what is dirty and puts the whole window on the screen again; an update request
    // held besides it is sent anyway: the toolkit sends none while it waits for the one it sent.
    if (expose && handle && handle->isExposed()) {
        QExposeEvent event(QRegion(QRect(QPoint(), handle->size())));
        QCoreApplication::sendEvent(handle, &event);
    }
    if (update && window)
        QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

void RepaintHold::stopWatching() {
    if (window_)
        window_->removeEventFilter(this);
    if (handle_)
        handle_->removeEventFilter(this);
    window_ = nullptr;
    handle_ = nullptr;
}

bool RepaintHold::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::UpdateRequest) {
        updateHeld_ = true;
        return true;
    }
    if (watched == handle_ && event->type() == QEvent::Expose && handle_->isExposed() &&
        window_->testAttribute(Qt::WA_Mapped)) {
        exposeHeld_ = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}
