/*
 * Moves the keyboard focus to a window, through xcb on X11 and through Qt elsewhere.
 */
#include "platform/KeyboardFocus.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef QV_HAVE_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#endif

namespace qv {

void GiveKeyboardFocus(QWidget* window) {
    if (!window)
        return;
#ifdef QV_HAVE_XCB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // X refuses the focus to an unmapped window, so a hidden one goes to activateWindow below.
    if (xcb_connection_t* c = x11 ? x11->connection() : nullptr; c && window->isVisible()) {
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()), XCB_CURRENT_TIME);
        xcb_flush(c);
        return;
    }
#endif
    window->activateWindow();
}

}  // namespace qv
