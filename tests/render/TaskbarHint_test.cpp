// The tray-only mode on a real X display: the window carries the skip-taskbar state from its first
// showing and after it comes back from the tray; the other modes keep their taskbar button.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

#include "core/CmdCodes.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "platform/TaskbarHint.h"

using namespace qv;

namespace {

// A stand-in for the desktop's tray: it owns the tray selection of the first screen, which is how a
// program finds that there is a tray to hide in.
class TrayOwner {
public:
    TrayOwner() {
        FConn = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(FConn))
            return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(FConn)).data;
        const xcb_window_t window = xcb_generate_id(FConn);
        xcb_create_window(FConn, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const char* name = "_NET_SYSTEM_TRAY_S0";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            FConn, xcb_intern_atom(FConn, 0, uint16_t(std::strlen(name)), name), nullptr);
        if (!atom)
            return;
        xcb_set_selection_owner(FConn, window, atom->atom, XCB_CURRENT_TIME);
        std::free(atom);
        xcb_flush(FConn);
        // A round trip: the selection is owned before the program looks for it.
        std::free(xcb_get_input_focus_reply(FConn, xcb_get_input_focus(FConn), nullptr));
        Owned = true;
    }
    ~TrayOwner() { xcb_disconnect(FConn); }
    bool Owned = false;

private:
    xcb_connection_t* FConn = nullptr;
};

// The hint lives on the X server: offscreen, there is neither a tray nor a taskbar to ask.
void ExpectXDisplay() {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run with QT_QPA_PLATFORM=xcb";
}

TEST(TaskbarHint, TrayOnlyModeHasNoTaskbarButtonFromTheStartAndAfterTheTray) {
    ASSERT_NO_FATAL_FAILURE(ExpectXDisplay());
    TrayOwner tray;
    ASSERT_TRUE(tray.Owned);
    WholeWindow w({{}, {{"FrontEnd.MinimizeToTray", "3"}}});
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().isVisible(); }));
    EXPECT_TRUE(SkipsTaskbar(&w.Form())) << "from its first showing";

    w.Cmd(QVC_WINDOW_MINIMIZE);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().isVisible(); })) << "hidden in the tray";
    w.Cmd(QVC_WINDOW_MINIMIZE);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().isVisible(); }));
    EXPECT_TRUE(SkipsTaskbar(&w.Form())) << "back from the tray";
}

TEST(TaskbarHint, TheOtherTrayModesKeepTheTaskbarButton) {
    ASSERT_NO_FATAL_FAILURE(ExpectXDisplay());
    TrayOwner tray;
    ASSERT_TRUE(tray.Owned);
    for (const char* mode : {"0", "1", "2"}) {
        WholeWindow w({{}, {{"FrontEnd.MinimizeToTray", mode}}});
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().isVisible(); }));
        EXPECT_FALSE(SkipsTaskbar(&w.Form())) << "mode " << mode;
    }
}

}  // namespace
