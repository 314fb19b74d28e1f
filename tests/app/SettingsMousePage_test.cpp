// The mouse page of the settings dialog, changed as a user changes it while a film plays: clicks on the
// picture, and the pointer over it in full screen, do what it says once OK is pressed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "SettingsPageRoad.h"
#include "core/CmdCodes.h"
#include "kit/WaitUntil.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/Preview.h"
#include "mainwindow/VideoPanel.h"
#include "settings/CfgPgMouse.h"
#include "settings/ConfigCategories.h"
#include "skin/OptiSeeker.h"

using namespace qv;

namespace {

using MouseRow = PageRow<TCPMouse>;

// The page's list of a setting: its controls are named by their preference keys.
std::function<void(TCPMouse&)> Choose(const char* key, int index) {
    return [=](TCPMouse& p) {
        auto* list = p.findChild<QComboBox*>(key);
        ASSERT_NE(list, nullptr) << key;
        list->setCurrentIndex(index);
    };
}

// The preview window on show; null when none shows.
QWidget* ShownPreview() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<TfrPreview*>(w) && w->isVisible())
            return w;
    return nullptr;
}

// The pointer moves over the middle of the skin's seek bar.
void HoverSeekBar(WholeWindow& w) {
    auto* bar = w.Form().findChild<TOptiSeeker*>();
    ASSERT_NE(bar, nullptr);
    // The bar shows no preview while the program is inactive; the settings dialog that closed hands the
    // activation back to no one where there is no window manager.
    w.Form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.Form(), kHangMs));
    const QPointF at(bar->width() / 2, bar->height() / 2);
    QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(bar, &move);
}

QPoint Middle(WholeWindow& w) {
    return w.Form().VideoPanel()->rect().center();
}

// A double click on the middle of the picture, as the window system sends it: press, release, the
// double click (which is a press) and its release.
void DoubleClick(WholeWindow& w) {
    QWidget* panel = w.Form().VideoPanel();
    const QPoint at = Middle(w);
    QTest::mousePress(panel, Qt::LeftButton, {}, at);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, at);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), QPointF(panel->mapToGlobal(at)), Qt::LeftButton,
                    Qt::LeftButton, {});
    QApplication::sendEvent(panel, &dbl);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, at);
}

std::function<void(TCPMouse&)> Tick(const char* key, bool on) {
    return [=](TCPMouse& p) {
        auto* box = p.findChild<QCheckBox*>(key);
        ASSERT_NE(box, nullptr) << key;
        ASSERT_TRUE(box->isEnabled()) << key;
        box->setChecked(on);
    };
}

// Full screen with the control panel shown, the pointer resting on the middle of the picture well past
// its time-out (one second): is the pointer still shown there?
bool PointerStaysOverThePicture(WholeWindow& w) {
    QCursor::setPos(w.Form().mapToGlobal(w.Form().rect().center()));
    w.Cmd(QVC_WINDOW_FULLSCREEN);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().FullScreen(); }));
    if (!w.Form().Layout().ControlPanelVisible())
        w.Cmd(QVC_WINDOW_CONTROL_PANEL);
    EXPECT_TRUE(w.Form().Layout().ControlPanelVisible());
    QCursor::setPos(w.Form().VideoPanel()->mapToGlobal(Middle(w)));
    // The pointer hides only over the active window (a window manager gives the activation back when
    // the settings dialog closes; here no one does).
    w.Form().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w.Form(), kHangMs));
    // The time-out counts ticks of the window's timer, which come late under load: wait for the
    // pointer to hide, a good while past the second.
    return !WholeWindow::WaitFor([&] { return w.Form().VideoPanel()->cursor().shape() == Qt::BlankCursor; },
                                 3000);
}

TEST(SettingsMousePage, ChangesActInTheRunningWindow) {
    RunPageRows<TCPMouse>(
        cpMouse,
        {MouseRow{"Mouse.Left 2: a click on the picture mutes", Choose("Mouse.Left", 2),
                  [](WholeWindow& w) {
                      ASSERT_FALSE(w.Form().Playback().MuteDown());
                      QTest::mouseClick(w.Form().VideoPanel(), Qt::LeftButton, {}, Middle(w));
                      EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().MuteDown(); }));
                  }},
         MouseRow{"Mouse.LeftDbl 1: a double click on the picture goes full screen",
                  Choose("Mouse.LeftDbl", 1),
                  [](WholeWindow& w) {
                      DoubleClick(w);
                      EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().FullScreen(); }));
                  },
                  {},
                  true,
                  {{"Mouse.LeftDbl", "2"}}},
         MouseRow{"Mouse.Preview.Enabled 1, Mouse.Preview.WinW 300: hovering the seek bar shows a preview "
                  "300 wide",
                  [](TCPMouse& p) {
                      Choose("Mouse.Preview.Enabled", 1)(p);
                      auto* width = p.findChild<QLineEdit*>("Mouse.Preview.WinW");
                      ASSERT_NE(width, nullptr);
                      width->setText("300");
                  },
                  [](WholeWindow& w) {
                      HoverSeekBar(w);
                      ASSERT_TRUE(WholeWindow::WaitFor([] { return ShownPreview() != nullptr; }));
                      EXPECT_EQ(ShownPreview()->width(), 300);
                  },
                  [](WholeWindow& w) {
                      // Before: hovering shows nothing.
                      HoverSeekBar(w);
                      w.Pump(100);
                      EXPECT_EQ(ShownPreview(), nullptr);
                  }},
         MouseRow{"Mouse.LeftDbl 2: a double click on the picture does nothing", Choose("Mouse.LeftDbl", 2),
                  [](WholeWindow& w) {
                      DoubleClick(w);
                      w.Pump(600);
                      EXPECT_FALSE(w.Form().Layout().FullScreen());
                  }},
         MouseRow{"Mouse.ShowMouseFSp on: in full screen the pointer stays while the control panel shows",
                  Tick("Mouse.ShowMouseFSp", true),
                  [](WholeWindow& w) { EXPECT_TRUE(PointerStaysOverThePicture(w)); },
                  {},
                  true,
                  {{"Mouse.ShowMouseFSp", "0"}}},
         MouseRow{"Mouse.ShowMouseFSp off: in full screen the pointer hides over the picture all the same",
                  Tick("Mouse.ShowMouseFSp", false),
                  [](WholeWindow& w) { EXPECT_FALSE(PointerStaysOverThePicture(w)); },
                  {},
                  true,
                  {{"Mouse.ShowMouseFSp", "1"}}}});
}

}  // namespace
