// The keyboard focus on the video's own native window: that window gives its keys to no widget and the
// main window counts as inactive meanwhile, so the focus goes back to the main window and the keys act
// (the quit key ends the program).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "core/QVCore.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"

using namespace qv;

namespace {

TEST(KeysOnTheVideo, TheQuitKeyActsAfterTheVideosWindowTookTheFocus) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    // As the renderer makes it: a native window in a container on the window's video area.
    auto* video = new QWindow;
    QWidget* container = QWidget::createWindowContainer(video, &w.Form());
    container->setGeometry(0, 0, 64, 48);
    container->show();
    w.Form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.Form(), kHangMs));
    // The focus lands on the video's window (as a window manager or a tool may put it there).
    video->requestActivate();
    w.Pump();
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return QGuiApplication::focusWindow() != video; }))
        << "the focus stayed on the video's window";
    EXPECT_TRUE(w.Form().isActiveWindow());
    QSignalSpy quit(&w.Core(), &TCore::QuitRequested);
    // The key goes where the keyboard focus is.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    w.Pump();
    EXPECT_EQ(quit.count(), 1) << "the quit key was lost";
    delete container;
}

}  // namespace
