// What the window remembers of a file between plays: zoom and aspect ratio come back when it plays again.
#include <gtest/gtest.h>

#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "playlist/PlayEntry.h"

using namespace qv;

TEST(PerFileMemory, ZoomAndAspectRatioComeBackWithTheirFile) {
    WholeWindow w({{}, {{"OnOpen.ApplySettings", "1"}}});
    ASSERT_TRUE(w.Started());
    const QString film = w.MakeFile("film.mkv", "first film");
    const QString other = w.MakeFile("other.mkv", "second film");
    w.Renderer().videoWidth = 640;
    w.Renderer().videoHeight = 360;
    ASSERT_TRUE(w.Open({film, other}));
    w.Cmd(QVC_VIDEO_ZOOM_IN);
    w.Cmd(QVC_VIDEO_RATIO_4_3);
    const QPair<int, int> zoom = w.Form().currentZoom();
    const QPair<int, int> ratio = w.Form().currentAspectRatio();
    ASSERT_NE(zoom, qMakePair(100, 100));
    ASSERT_EQ(ratio, qMakePair(4, 3));

    // Another file plays with the defaults (its opening stores the first file's settings under the first
    // file, not under the entry being opened); the first comes back as it was left.
    w.Form().PlPlayEntry(1);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().LoadedFileName() == other; }));
    EXPECT_EQ(w.Form().currentZoom(), qMakePair(100, 100));
    EXPECT_EQ(w.Form().currentAspectRatio(), qMakePair(0, 0));
    w.Cmd(QVC_PLAYBACK_REAL_STOP);
    w.Form().PlPlayEntry(0);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().LoadedFileName() == film; }));
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().currentZoom() == zoom; }))
        << w.Form().currentZoom().first;
    EXPECT_EQ(w.Form().currentAspectRatio(), ratio);
}

TEST(PerFileMemory, ACommandLineThatReplacesThePlaylistKeepsWhereThePlayingFileWas) {
    WholeWindow w({{}, {{"PlayList.AddReplacing", "1"}, {"Nastr.DeltaPos", "5"}}});
    ASSERT_TRUE(w.Started());
    const QString film = w.MakeFile("film.mkv", "first film");
    ASSERT_TRUE(w.Open({film}));
    const QString hash = w.Form().PlayingEntry()->Hash64k;
    ASSERT_FALSE(hash.isEmpty());
    w.Renderer().position = 30000;

    const QString next = w.MakeFile("next.mkv", "second film");
    w.Core().ProcessCmdLine({{next}, w.Folder()});
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().LoadedFileName() == next; }));
    EXPECT_EQ(w.Form().PlCount(), 1);
    EXPECT_EQ(w.Form().mediaAttr(hash, "PlayPos"), "25000");
}
