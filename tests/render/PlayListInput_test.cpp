// The playlist and the window under real input events: a click selects an entry, Ctrl+Down moves it,
// Delete removes it, and a drag on the caption bar moves the frameless window.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "core/CmdCodes.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/VideoPanel.h"
#include "playlist/PlayGrid.h"
#include "skin/BrandBorder.h"

using namespace qv;

namespace {

// Drives a whole player window with synthetic mouse and key events and reads the outcome back from
// the window's own state. For each test, a new fixture writes three one-byte media files and a
// playlist naming them, starts the window on that playlist, then waits for three entries and for
// activation. The tests send events to the grid, the caption or the splitter, let the event loop
// run, and compare list order, selection, play position or geometry.
class PlayListInput : public ::testing::Test {
protected:
    void SetUp() override {
        Files = QStringList{"one.mkv", "two.mkv", "three.mkv"};
        QTemporaryDir& dir = Media;
        QFile list(dir.filePath("three.m3u"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        for (const QString& name : Files) {
            QFile media(dir.filePath(name));
            ASSERT_TRUE(media.open(QIODevice::WriteOnly));
            media.write("x");
            list.write((name + "\n").toUtf8());
        }
        // Closing flushes the buffered names to disk; the window opens the playlist by its path
        // and could otherwise read it short.
        list.close();
        Window = std::make_unique<WholeWindow>(WholeWindow::Options{{list.fileName()}, {}, false});
        ASSERT_TRUE(Window->Started());
        // The tests address entries by index up to 2, so the list has to be complete before any
        // input is sent.
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return Window->Form().List().PlCount() == 3; }));
        Window->Form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window->Form()));
    }
    // Reads the order from the live list, cut to bare file names because the temporary folder's
    // path differs on each run.
    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < Window->Form().List().PlCount(); ++i)
            names << QFileInfo(Window->Form().List().PlPath(i)).fileName();
        return names;
    }
    TPlayGrid& Grid() const { return *Window->Form().ListView().PlayListPanel()->PlayGrid; }
    // Turns an entry index into a point in the viewport: its grid row less the first visible row,
    // then the middle of that row. With row 1, top row 0 and a height of 20, y is 1 * 20 + 10 =
    // 30. The entry must be scrolled into view, or the point misses the viewport.
    void ClickEntry(int entry) {
        const int row = Grid().EntryRow(entry) - Grid().TopRow();
        const QPoint at(20, row * Grid().DefaultRowHeight() + Grid().DefaultRowHeight() / 2);
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, at);
        Window->Pump();
    }

    // Declared before the window, so destroyed after it: the folder outlives the window that plays
    // from it.
    QTemporaryDir Media;
    QStringList Files;
    std::unique_ptr<WholeWindow> Window;
};

TEST_F(PlayListInput, CtrlDownMovesTheClickedEntryAndDeleteRemovesIt) {
    // "one.mkv" plays (the list's first entry); the second is clicked, moved down and deleted.
    ClickEntry(1);
    ASSERT_EQ(Window->Form().List().PlSelIndex(), 1);
    QTest::keyClick(Grid().viewport(), Qt::Key_Down, Qt::ControlModifier);
    Window->Pump();
    EXPECT_EQ(Names(), QStringList({"one.mkv", "three.mkv", "two.mkv"}));
    // No second click comes first: Delete hits two.mkv only if the selection followed it from
    // index 1 to 2.
    QTest::keyClick(Grid().viewport(), Qt::Key_Delete);
    Window->Pump();
    EXPECT_EQ(Names(), QStringList({"one.mkv", "three.mkv"}));
    EXPECT_EQ(Window->Form().List().PlPlayPos(), 0);
}

// Home and End move the selection unless a binding carries the key: Shift+End is free, Ctrl+Home sorts.
TEST_F(PlayListInput, AFreeShiftEndSelectsToTheEndAndABoundCtrlHomeSorts) {
    ClickEntry(1);
    QTest::keyClick(Grid().viewport(), Qt::Key_End, Qt::ShiftModifier);
    Window->Pump();
    EXPECT_EQ(Window->Form().List().PlSelIndex(), 2);
    EXPECT_EQ(Window->Form().ListView().PlSelectedPaths().size(), 2);
    // An unchanged order shows that the key only extended the selection, over entries 1 and 2.
    EXPECT_EQ(Names(), Files);
    QTest::keyClick(Grid().viewport(), Qt::Key_Home, Qt::ControlModifier);
    Window->Pump();
    EXPECT_EQ(Names().join(","), "one.mkv,three.mkv,two.mkv");
    EXPECT_EQ(Window->Form().List().PlPlayPos(), 0);
}

TEST_F(PlayListInput, ADragOnTheCaptionBarMovesTheWindow) {
    QWidget* caption = Window->Form().CaptionBar();
    ASSERT_NE(caption, nullptr);
    ASSERT_TRUE(caption->isVisible());
    const QPoint before = Window->Form().pos();
    const QPoint grab(caption->width() / 2, caption->height() / 2);
    QTest::mousePress(caption, Qt::LeftButton, Qt::NoModifier, grab);
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(caption, grab + QPoint(step * 12, step * 8));
    QTest::mouseRelease(caption, Qt::LeftButton, Qt::NoModifier, grab + QPoint(60, 40));
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return Window->Form().pos() != before; }));
    EXPECT_GT(Window->Form().pos().x(), before.x());
}

TEST_F(PlayListInput, TheSplitterWidensThePanelAndThePanelComesBackAsWideAsItWas) {
    QWidget* splitter = Window->Form().findChild<QWidget*>("spPlayList");
    ASSERT_NE(splitter, nullptr);
    ASSERT_TRUE(splitter->isVisible());
    const int before = Window->Form().PlayListWidth();
    const QPoint grab(splitter->width() / 2, splitter->height() / 2);
    QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(splitter, grab - QPoint(80, 0));
    QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, grab - QPoint(80, 0));
    Window->Pump();
    // The panel lies right of the splitter, so 80 px to the left makes it 80 px wider.
    EXPECT_EQ(Window->Form().PlayListWidth(), before + 80);

    // Far past the window's left edge: the video keeps its margin.
    QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(splitter, grab - QPoint(5000, 0));
    QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, grab - QPoint(5000, 0));
    Window->Pump();
    const int widest = Window->Form().PlayListWidth();
    EXPECT_LT(widest, Window->Form().width());
    EXPECT_GE(Window->Form().VideoPanel()->width(), 13);

    Window->Cmd(QVC_WINDOW_PLAYLIST);
    // Without this check, a command that did nothing would pass the width comparison below.
    ASSERT_FALSE(Window->Form().PlayListVisible());
    Window->Cmd(QVC_WINDOW_PLAYLIST);
    ASSERT_TRUE(Window->Form().PlayListVisible());
    EXPECT_EQ(Window->Form().PlayListWidth(), widest);
}

}  // namespace
