// The running window's position and volume bars: the digit keys jump to the position bar's bookmark
// slots by their rules, the bar follows the playing position and seeks when dragged, and the volume
// bar holds the volume the program plays at.
#include <gtest/gtest.h>

#include <QTest>

#include "core/CmdCodes.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainTrackBars.h"
#include "playlist/PlayEntry.h"
#include "skin/TrackBars.h"

using namespace qv;

namespace {

// The position each digit key 1 to 3 seeks to (-1: none) for the playing entry's bookmarks.
TEST(TrackBarsWindow, DigitKeysJumpToTheBookmarkSlots) {
    struct Case {
        const char* name;
        QList<qint64> bookmarks;
        QList<qint64> seeks;  // for the keys 1, 2, 3
    };
    const Case cases[] = {
        {"first at the start", {0, 5000}, {0, 5000, -1}},
        {"no start", {7000, 9000}, {7000, 9000, -1}},
        {"one only", {7000}, {7000, -1, -1}},
        {"none", {}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeWindow w(WholeWindow::WithPrefs({{"GlobalKeys.UseNumberBook", "1"}}));
        ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
        for (qint64 pos : c.bookmarks)
            w.Form().List().addPlayingBookmark(pos, QString::number(pos));
        for (int key = 0; key < 3; ++key) {
            w.Renderer().position = 123456;
            w.Key(Qt::Key_1 + key);
            w.Pump();
            const qint64 expected = c.seeks[key] < 0 ? 123456 : c.seeks[key];
            EXPECT_EQ(w.Renderer().position, expected) << "key " << key + 1;
        }
    }
}

TEST(TrackBarsWindow, PositionBarFollowsPlaybackAndSeeksWhenDragged) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    TTimeTrackBar* bar = w.Form().Bars().PositionBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), w.Form().ControlPanel());
    EXPECT_FALSE(bar->isEnabled());
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    EXPECT_TRUE(bar->isEnabled());
    w.Renderer().position = 42000;
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return bar->Position() == 42000; })) << bar->Position();
    EXPECT_EQ(bar->Max(), w.Renderer().duration);
    // Shown (as without a skin), the bar seeks where it is pressed and dragged.
    w.Form().show();
    bar->show();
    bar->raise();
    const int x = TTimeTrackBar::HMargin + (bar->width() - 2 * TTimeTrackBar::HMargin) / 2;
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 2));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 2));
    EXPECT_NEAR(w.Renderer().position, w.Renderer().duration / 2, 1000);
    w.Cmd(QVC_PLAYBACK_REAL_STOP);
    EXPECT_FALSE(bar->isEnabled());
}

TEST(TrackBarsWindow, VolumeBarHoldsTheVolume) {
    WholeWindow w;
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    TVolumeTrackBar* bar = w.Form().Bars().VolumeBar();
    ASSERT_NE(bar, nullptr);
    bar->SetPosition(40);  // its change event applies it
    EXPECT_EQ(w.Form().Bars().Volume(), 40);
    EXPECT_EQ(w.Renderer().volume, 40);
    w.Cmd(QVC_SOUND_VOLUME_INC);
    EXPECT_GT(bar->Position(), 40);
    EXPECT_EQ(w.Form().Bars().Volume(), bar->Position());
    EXPECT_EQ(w.Renderer().volume, bar->Position());
    bar->SetPosition(-5);
    EXPECT_EQ(w.Form().Bars().Volume(), 0);
}

}  // namespace
