// "Bookmarks shown in the playlist": a bookmark set with its key appears as a row under its entry, and
// an entry with a thousand bookmarks keeps a list that draws, scrolls and plays its rows.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "core/CmdCodes.h"
#include "kit/WholeWindow.h"
#include "kit/WorkCost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"

using namespace qv;

namespace {

class PlayListBookmarkRows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(W.Started());
        W.Form().ListView().PlayListPanel()->show();
        W.Renderer().videoWidth = 320;
        W.Renderer().videoHeight = 240;
        W.Renderer().duration = 3600000;
        ASSERT_TRUE(W.Open({W.MakeFile("film.mkv"), W.MakeFile("second.mkv")}));
        ASSERT_FALSE(Grid().FShowBookmarks) << "off for a new user";
    }
    TPlayGrid& Grid() { return *W.Form().ListView().PlayListPanel()->PlayGrid; }
    TPlayEntry& First() { return *W.Form().PlayList().GetEntryByIndex(0); }
    // The grid as it is drawn now.
    QImage Drawn() { return Grid().viewport()->grab().toImage(); }

    WholeWindow W;
};

// Counts the paints a widget gets: a row that is counted but never painted is not seen by the user.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        Paints += e->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Both orders a user meets: a bookmark set while the rows are hidden and then shown, and one set
// while they are shown. Each time the grid is painted again with the new row, without any other event.
TEST_F(PlayListBookmarkRows, TheBookmarkKeyAddsARowUnderItsEntry) {
    const int rows = Grid().RowCount();
    W.Renderer().position = 65000;
    W.Key(Qt::Key_B);
    ASSERT_EQ(First().Bookmarks.size(), 1);
    W.Pump();
    EXPECT_EQ(Grid().RowCount(), rows) << "hidden rows are not counted";
    const QImage before = Drawn();

    PaintCounter painted(Grid().viewport());
    W.Cmd(QVC_PLAYLIST_BOOKMARKS);  // the menu's "Bookmarks shown in the playlist"
    ASSERT_TRUE(Grid().FShowBookmarks);
    W.Pump();
    EXPECT_EQ(Grid().RowCount(), rows + 1);
    EXPECT_GT(painted.Paints, 0) << "the row is counted but the grid is not painted again";
    int entry = -1, bookmark = -1;
    Grid().PosToEntry(1, entry, bookmark);
    EXPECT_EQ(entry, 0);
    EXPECT_EQ(bookmark, 0);
    EXPECT_NE(Drawn(), before) << "the bookmark's row is not drawn";

    painted.Paints = 0;
    W.Renderer().position = 372000;
    W.Key(Qt::Key_B);
    W.Pump();
    EXPECT_EQ(Grid().RowCount(), rows + 2);
    EXPECT_GT(painted.Paints, 0);

    // Hidden again, the rows go at once.
    painted.Paints = 0;
    W.Cmd(QVC_PLAYLIST_BOOKMARKS);
    W.Pump();
    EXPECT_EQ(Grid().RowCount(), rows);
    EXPECT_GT(painted.Paints, 0);
}

// A thousand bookmarks cost a repaint, a scroll to the last rows and their drawing no more than ten times
// what ten bookmarks cost: only the rows shown are drawn.
TEST_F(PlayListBookmarkRows, AThousandBookmarksOnOneEntryStayUsable) {
    W.Cmd(QVC_PLAYLIST_BOOKMARKS);
    const auto addBookmarks = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            First().AddTitledBookMark(1000LL * (i + 1),
                                      QString("[ %1 ] A bookmark's long name ").arg(i) + QString(400, 'x'),
                                      QString(), false);
    };
    QImage bottom;
    const auto showTheLastRows = [&] {
        W.Form().ListView().PlRepaint();
        W.Pump();
        Grid().SetTopRow(Grid().RowCount() - 3);
        bottom = Drawn();
    };
    addBookmarks(0, 10);
    const qint64 ten = CostOf(showTheLastRows, {}, CostClock::Thread, 3);
    addBookmarks(10, 1000);
    const qint64 thousand = CostOf(showTheLastRows, {}, CostClock::Thread, 3);
    EXPECT_EQ(Grid().RowCount(), 1002);
    EXPECT_LT(thousand, 10 * ten) << "processor time, µs: " << thousand / 1000 << " with 1,000 bookmarks, "
                                  << ten / 1000 << " with 10";
    EXPECT_FALSE(bottom.isNull());
    int entry = -1, bookmark = -1;
    Grid().PosToEntry(1000, entry, bookmark);
    EXPECT_EQ(entry, 0);
    EXPECT_EQ(bookmark, 999);
    Grid().PosToEntry(1001, entry, bookmark);
    EXPECT_EQ(entry, 1);
    EXPECT_EQ(bookmark, -1);

    // A double click on the 1000th bookmark's row seeks there.
    W.Renderer().calls.clear();
    const int row = 1000 - Grid().TopRow();
    ASSERT_GE(row, 0);
    const QPoint at(60, row * Grid().DefaultRowHeight() + Grid().DefaultRowHeight() / 2);
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(Grid().viewport(), Qt::LeftButton, {}, at);
    W.Pump();
    EXPECT_EQ(Grid().BmkSelIndex, 999);
    EXPECT_TRUE(W.Renderer().Last("SetPosition").contains("1000000"))
        << W.Renderer().calls.join(", ").toStdString();
}

}  // namespace
