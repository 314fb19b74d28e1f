// The window's keys on their own, against a recording key host: a key press is handled once, where it
// first arrives (the focused control, or the window when the control passed it on), the search box keeps
// what is typed into it, releases count from the focused control only, and an inactive window hears none.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "core/SettingsSnapshot.h"
#include "mainwindow/FakeKeyHost.h"
#include "mainwindow/MainKeys.h"

using namespace qv;

namespace {

// The window and its controls; each run of the key road tells the ticks about the link watch once.
struct KeysFakeWindow : TKeysWindow {
    QWidget window;
    QWidget* control = new QWidget(&window);
    QWidget* other = new QWidget(&window);
    QLineEdit* search = new QLineEdit(&window);
    FakeKeyHost host;
    int roads = 0;
    bool searching = false;

    QWidget& Widget() override { return window; }
    QWidget* SearchBox() const override { return search; }
    bool Searching() const override { return searching; }
    TKeyInputHost& KeyHost() override { return host; }
    void SetMonitoringUrls(bool) override { ++roads; }
};

class MainKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = std::make_unique<KeysFakeWindow>();
        fake = made.get();
        keys = std::make_unique<TMainKeys>(std::move(made), st);
        for (QWidget* w : {fake->control, fake->other})
            w->setFocusPolicy(Qt::StrongFocus);
        fake->window.show();
        fake->window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fake->window));
        fake->control->setFocus();
    }
    bool Key(QWidget* at, QEvent::Type type, int key, quint64 time, Qt::KeyboardModifiers mods = {},
             bool repeat = false) {
        QKeyEvent e(type, key, mods, QString(), repeat);
        e.setTimestamp(time);
        return keys->Preview(at, &e);
    }
    int Roads() { return std::exchange(fake->roads, 0); }

    TSettingsSnapshot st;
    KeysFakeWindow* fake = nullptr;
    std::unique_ptr<TMainKeys> keys;
};

}  // namespace

// A key the focused control gets first runs the road there; passed on unconsumed, the window sees the
// same press again and lets it be. The window's own presses run the road; others' never do.
TEST_F(MainKeysTest, AKeyPressIsHandledOnceWhereItFirstArrives) {
    EXPECT_FALSE(Key(fake->control, QEvent::KeyPress, Qt::Key_F12, 10));
    EXPECT_EQ(Roads(), 1);
    EXPECT_FALSE(Key(&fake->window, QEvent::KeyPress, Qt::Key_F12, 10));
    EXPECT_EQ(Roads(), 0);
    // The next press of the same key at the window is new.
    EXPECT_FALSE(Key(&fake->window, QEvent::KeyPress, Qt::Key_F12, 11));
    EXPECT_EQ(Roads(), 1);
    EXPECT_FALSE(Key(fake->other, QEvent::KeyPress, Qt::Key_F12, 12));
    EXPECT_EQ(Roads(), 0);

    // A bound key is consumed where it arrives and goes to its binding.
    fake->host.Bound = {"Right"};
    EXPECT_TRUE(Key(fake->control, QEvent::KeyPress, Qt::Key_Right, 13));
    EXPECT_EQ(fake->host.Keys, QStringList({"Right"}));
    EXPECT_EQ(Roads(), 1);

    // The search box keeps what is typed into it.
    fake->search->setFocus();
    EXPECT_FALSE(Key(fake->search, QEvent::KeyPress, Qt::Key_Right, 14));
    EXPECT_EQ(Roads(), 0);
    EXPECT_EQ(fake->host.Keys, QStringList({"Right"}));
}

// Held modifiers are let go by the focused control's release only, and not by an auto-repeat.
TEST_F(MainKeysTest, ReleasesCountFromTheFocusedControlOnly) {
    Key(fake->control, QEvent::KeyPress, Qt::Key_Control, 20, Qt::ControlModifier);
    ASSERT_TRUE(keys->Input().GlobalCtrl);
    Key(fake->other, QEvent::KeyRelease, Qt::Key_Control, 21);
    Key(fake->control, QEvent::KeyRelease, Qt::Key_Control, 21, {}, true);
    EXPECT_TRUE(keys->Input().GlobalCtrl);
    Key(fake->control, QEvent::KeyRelease, Qt::Key_Control, 22);
    EXPECT_FALSE(keys->Input().GlobalCtrl);
}

TEST_F(MainKeysTest, AnInactiveWindowHearsNoKeys) {
    fake->window.hide();
    QWidget front;
    front.show();
    front.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    EXPECT_FALSE(Key(&fake->window, QEvent::KeyPress, Qt::Key_F12, 30));
    EXPECT_EQ(Roads(), 0);
}
