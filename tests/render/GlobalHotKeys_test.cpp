// Key grabs on a real X display: a grabbed combination reaches the layer while the locks are on, a key
// another program holds is refused, a released key is let go.
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include "platform/GlobalHotKeys.h"

namespace {

void XdoTool(const QStringList& args) {
    QProcess p;
    p.start("xdotool", args);
    ASSERT_TRUE(p.waitForFinished(5000)) << "xdotool is needed (scripts/setup installs it)";
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

QList<int> PressAndWait(const QString& combo, QList<int>& seen, int wantCount) {
    XdoTool({"key", combo});
    QElapsedTimer t;
    t.start();
    while (seen.size() < wantCount && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return seen;
}

TEST(GlobalHotKeysX, GrabPressLockCombinationsAndRelease) {
    XcbGlobalHotKeys keys;
    ASSERT_TRUE(keys.Available());
    QList<int> seen;
    keys.Pressed = [&](int id) { seen << id; };
    const int CtrlAlt = GlobalHotKeys::ModCtrl | GlobalHotKeys::ModAlt;

    ASSERT_TRUE(keys.Grab(7, 'K', CtrlAlt));
    ASSERT_TRUE(keys.Grab(8, 0x22, GlobalHotKeys::ModCtrl | GlobalHotKeys::ModShift));  // Page Down
    EXPECT_EQ(PressAndWait("ctrl+alt+k", seen, 1), QList<int>{7});
    EXPECT_EQ(PressAndWait("ctrl+shift+Next", seen, 2), (QList<int>{7, 8}));

    XdoTool({"key", "Num_Lock"});
    XdoTool({"key", "Caps_Lock"});
    EXPECT_EQ(PressAndWait("ctrl+alt+k", seen, 3), (QList<int>{7, 8, 7}));
    XdoTool({"key", "Num_Lock"});
    XdoTool({"key", "Caps_Lock"});

    keys.Release(7);
    EXPECT_EQ(PressAndWait("ctrl+alt+k", seen, 4).size(), 3);  // no longer ours
    keys.ReleaseAll();
    EXPECT_EQ(PressAndWait("ctrl+shift+Next", seen, 4).size(), 3);
}

TEST(GlobalHotKeysX, AKeyAnotherProgramHoldsIsRefused) {
    // The other program: a connection of its own that grabs Ctrl+Alt+J.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(other));
    const xcb_setup_t* setup = xcb_get_setup(other);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    XcbGlobalHotKeys keys;
    // The other program grabs every key with Ctrl+Alt, J among them.
    xcb_generic_error_t* err = xcb_request_check(
        other, xcb_grab_key_checked(other, 1, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, XCB_GRAB_ANY,
                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    ASSERT_EQ(err, nullptr);
    EXPECT_FALSE(keys.Grab(2, 'J', GlobalHotKeys::ModCtrl | GlobalHotKeys::ModAlt));
    EXPECT_TRUE(keys.Grab(3, 'J', GlobalHotKeys::ModCtrl));  // another combination is free
    xcb_disconnect(other);
    EXPECT_TRUE(keys.Grab(2, 'J', GlobalHotKeys::ModCtrl | GlobalHotKeys::ModAlt));  // let go: free again
}

}  // namespace
