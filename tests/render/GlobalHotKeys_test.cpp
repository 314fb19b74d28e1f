// Key grabs on a real X display: a grabbed combination reaches the layer while the locks are on, a key
// another program holds is refused, a released key is let go.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <memory>

#include "kit/WaitUntil.h"
#include "platform/GlobalHotKeys.h"

namespace {

void XdoTool(const QStringList& args) {
    QProcess p;
    p.start("xdotool", args);
    ASSERT_TRUE(p.waitForFinished(kHangMs)) << "xdotool is needed (scripts/setup installs it)";
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

QList<int> PressAndWait(const QString& combo, QList<int>& seen, int wantCount) {
    XdoTool({"key", combo});
    static_cast<void>(QTest::qWaitFor([&] { return seen.size() >= wantCount; }, kHangMs));
    return seen;
}

// A key that must not come is pressed before one that must: once the second has come, the first would
// have come before it (the server delivers in order), so no wait runs out.
constexpr int kMarker = 9;
QList<int> PressThenMarker(const QString& combo, QList<int>& seen) {
    XdoTool({"key", combo});
    return PressAndWait("ctrl+alt+m", seen, int(seen.size()) + 1);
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

    ASSERT_TRUE(keys.Grab(kMarker, 'M', CtrlAlt));
    keys.Release(7);
    EXPECT_EQ(PressThenMarker("ctrl+alt+k", seen), (QList<int>{7, 8, 7, kMarker}));  // no longer ours
    keys.ReleaseAll();
    ASSERT_TRUE(keys.Grab(kMarker, 'M', CtrlAlt));
    EXPECT_EQ(PressThenMarker("ctrl+shift+Next", seen), (QList<int>{7, 8, 7, kMarker, kMarker}));
}

// The other program is a client of its own that holds Ctrl+Alt+J alone (a grab of every key with Ctrl+Alt
// would also meet the keys the window manager or another player on a shared display holds). Its grabs end
// when its connection closes, which the server takes in its own time: the key is free again once it has.
TEST(GlobalHotKeysX, AKeyAnotherProgramHoldsIsRefused) {
    const int CtrlAlt = GlobalHotKeys::ModCtrl | GlobalHotKeys::ModAlt;
    auto other = std::make_unique<XcbGlobalHotKeys>();
    ASSERT_TRUE(other->Available());
    ASSERT_TRUE(other->Grab(1, 'J', CtrlAlt)) << "Ctrl+Alt+J is held by a program outside the test";
    XcbGlobalHotKeys keys;
    EXPECT_FALSE(keys.Grab(2, 'J', CtrlAlt));
    EXPECT_TRUE(keys.Grab(3, 'J', GlobalHotKeys::ModCtrl));  // another combination is free
    other.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return keys.Grab(2, 'J', CtrlAlt); }, kHangMs))
        << "still refused once the other program let go";
}

}  // namespace
