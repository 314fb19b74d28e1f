// The separate playlist window in the running program follows playback: its play mark and selection
// move with the entry that plays, its position bar and time label with the position, and a sort or a
// reversal made there shows at once in the main window's grid and caption.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include "core/CmdCodes.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/PlayListWindows.h"
#include "playlist/AdvPList.h"
#include "playlist/PlayList.h"

using namespace qv;

namespace {

class SeparatePlayListWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(W.Started());
        ASSERT_TRUE(W.Open({W.MakeFile("a.mkv"), W.MakeFile("b.mkv"), W.MakeFile("c.mkv")}));
        W.Form().show();
        W.Cmd(QVC_WINDOW_EX_PLAYLIST);
        ASSERT_NE(Window(), nullptr);
        ASSERT_TRUE(Window()->isVisible());
    }
    TfrAdvPList* Window() const { return W.Form().Tools().PlWindows().AdvWindow(); }
    // The rows that carry the play mark.
    QList<int> Marked() const {
        QList<int> rows;
        TPlayListModel* model = Window()->PlayView->Model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->data(model->index(row, 0), Qt::DisplayRole).toString().endsWith('>'))
                rows << row;
        return rows;
    }
    QList<int> Selected() const {
        QList<int> rows;
        for (int row = 0; row < W.Form().List().PlCount(); ++row)
            if (Window()->PlayView->IsSelected(row))
                rows << row;
        return rows;
    }

    WholeWindow W;
};

TEST_F(SeparatePlayListWindow, MarkAndSelectionMoveWithTheEntryThatPlays) {
    EXPECT_EQ(Marked(), QList<int>{0});
    // PageDown on the separate window's list, as a user presses it there.
    QTest::keyClick(Window()->PlayView, Qt::Key_PageDown);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return W.Form().Playback().LoadedFileName().endsWith("b.mkv"); }));
    EXPECT_EQ(Marked(), QList<int>{1});
    EXPECT_EQ(Selected(), QList<int>{1});
    W.Cmd(QVC_PLAYLIST_NEXT);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return W.Form().Playback().LoadedFileName().endsWith("c.mkv"); }));
    EXPECT_EQ(Marked(), QList<int>{2});
    EXPECT_EQ(Selected(), QList<int>{2});
}

TEST_F(SeparatePlayListWindow, PositionBarAndTimeFollowPlayback) {
    W.Renderer().position = 90000;
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return Window()->tbPos->value() == 90000; }))
        << Window()->tbPos->value();
    EXPECT_EQ(Window()->tbPos->maximum(), W.Renderer().duration);
    EXPECT_EQ(Window()->lblCurPos->text(), "   0:01:30/0:10:00");
    // A drag on the bar seeks to the place it is dragged to.
    W.Renderer().calls.clear();
    Window()->tbPos->setSliderDown(true);
    Window()->tbPos->setSliderPosition(300000);
    Window()->tbPos->setSliderDown(false);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return W.Renderer().position == 300000; }))
        << W.Renderer().calls.join(" ").toStdString();
}

TEST_F(SeparatePlayListWindow, ReversingThereShowsAtOnceInTheGridAndCaption) {
    ASSERT_TRUE(W.Form().Messages().GetCaption().contains("[1/3]"))
        << W.Form().Messages().GetCaption().toStdString();
    Window()->aReverse->trigger();
    // No tick runs in between: the caption is rebuilt by the reversal itself.
    EXPECT_EQ(W.Form().PlayList().GetPlayPos(), 2);
    EXPECT_TRUE(W.Form().Messages().GetCaption().contains("[3/3]"))
        << W.Form().Messages().GetCaption().toStdString();
    EXPECT_EQ(W.PlayListNames(), (QStringList{"c.mkv", "b.mkv", "a.mkv"}));
    EXPECT_EQ(Marked(), QList<int>{2});
}

}  // namespace

// Closed, the window keeps its place and size; opened again it takes them up.
TEST_F(SeparatePlayListWindow, OpensAgainWhereItWasClosed) {
    Window()->resize(520, 360);
    Window()->move(140, 90);
    W.Cmd(QVC_WINDOW_EX_PLAYLIST);
    ASSERT_EQ(Window(), nullptr) << "the command closes the open window";
    EXPECT_EQ(W.Form().st.stPlayListSize, "520,360");
    W.Cmd(QVC_WINDOW_EX_PLAYLIST);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->size(), QSize(520, 360));
    EXPECT_EQ(Window()->pos(), QPoint(140, 90));
}
