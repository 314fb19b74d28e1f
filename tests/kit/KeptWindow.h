#pragma once
// Windows the main window keeps between openings (the pickers, the history): the second opening shows a
// window that was there before, so it is looked for by its class, not among the windows that are new.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "kit/WholeWindow.h"

namespace qv {

// Runs `command`, hands the window of class `Window` it shows to `work` once, then rejects it (as its
// Close does, so it stores its state).
template <class Window>
void WorkKeptWindow(WholeWindow& w, int command, const std::function<void(Window&)>& work) {
    bool worked = false;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QPointer<Window> window;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* kept = qobject_cast<Window*>(top); kept && kept->isVisible())
                window = kept;
        }
        if (!window)
            return;
        // The work may open and close other windows: the list read before it is not looked at again.
        if (!worked) {
            worked = true;
            work(*window);
        }
        if (window)
            window->reject();
    });
    watch.start();
    w.Cmd(command);
    // The window may show on a later turn of the event loop: wait for it, then for its closing.
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return worked; }));
    WholeWindow::WaitFor([&] {
        const QWidgetList tops = QApplication::topLevelWidgets();
        return std::none_of(tops.begin(), tops.end(),
                            [](QWidget* top) { return qobject_cast<Window*>(top) && top->isVisible(); });
    });
    watch.stop();
}

}  // namespace qv
