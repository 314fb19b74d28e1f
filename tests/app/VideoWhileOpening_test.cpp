// A file whose name says video shows its picture from the start of its open, so that its first frame
// is drawn as soon as it is decoded; what the file holds decides once it is open.
#include <gtest/gtest.h>

#include "foundation/OtherGlobalVars.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/VideoPanel.h"
#include "playback/Player.h"
#include "playlist/PlayList.h"
#include "skin/OptiSeeker.h"
#include "skin/TrackBars.h"

using namespace qv;

TEST(VideoWhileOpening, TheNameChoosesThePictureDuringTheOpenAndTheFileAfterIt) {
    struct Row {
        const char* Name;
        bool HoldsVideo;
        bool ShownDuringOpen;
    };
    const Row rows[] = {
        {"Film.mkv", true, true},
        {"Song.mp3", false, false},
        {"Sound only.mkv", false, true},  // the picture gives way to the logo once the file is open
        {"Odd name.mp3", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        WholeWindow::Options options;
        options.VideoSurface = true;
        WholeWindow w(options);
        ASSERT_TRUE(w.Started());
        TVideoPanel* panel = w.Form().VideoPanel();
        ASSERT_NE(panel->Surface(), nullptr);
        bool shownDuringOpen = false;
        w.Renderer().onOpen = [&] { shownDuringOpen = panel->Surface()->isVisible() && panel->VideoShown(); };
        w.Renderer().videoConnected = row.HoldsVideo;
        ASSERT_TRUE(w.Open({w.MakeFile(row.Name)}));
        EXPECT_EQ(shownDuringOpen, row.ShownDuringOpen);
        w.Pump(50);
        EXPECT_EQ(panel->VideoShown(), row.HoldsVideo);
        EXPECT_EQ(panel->Surface()->isVisible(), row.HoldsVideo);
    }
}

// An address opens after the playlist's start has returned: once it is open it plays as a file does,
// with its buttons showing play, and its entry takes its duration.
TEST(AddressOpen, AFinishedAddressPlaysAndKnowsItsDuration) {
    qv::WholeWindow w;
    ASSERT_TRUE(w.Started());
    const QString address = QStringLiteral("http://127.0.0.1:9/film.mkv");
    w.Form().List().PlAddList({address});
    w.Renderer().openDelayMs = 200;
    w.Form().List().PlPlayEntry(0);
    ASSERT_TRUE(qv::WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == address; }));
    w.Pump(50);
    EXPECT_EQ(w.Renderer().Last("SetState"), QStringLiteral("SetState(%1)").arg(int(psPlaying)));
    EXPECT_EQ(w.Form().PlayList().GetPlayingEntry()->Duration, w.Renderer().duration);
}

// With a renderer that opens local files aside, the window answers while a film opens; a second entry
// started meanwhile is the one that plays, its start's last steps taken for it, and a stop meanwhile
// leaves the window idle.
TEST(LocalOpenAside, ASecondEntryStartedWhileTheFirstOpensIsTheOneThatPlays) {
    qv::WholeWindow w;
    ASSERT_TRUE(w.Started());
    w.Renderer().opensAside = true;
    w.Renderer().openDelayMs = 300;
    const QString first = w.MakeFile("First.mkv"), second = w.MakeFile("Second.mkv");
    w.Form().List().PlAddList({first, second});
    w.Form().List().PlPlayEntry(0);
    ASSERT_TRUE(qv::WholeWindow::WaitFor([&] { return w.Form().Player()->LocalOpenPending(); }));
    w.Form().List().PlPlayEntry(1);
    ASSERT_TRUE(qv::WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == second; }));
    w.Pump(400);
    EXPECT_EQ(w.Form().Playback().LoadedFileName(), second);
    EXPECT_EQ(w.Form().PlayList().GetPlayPos(), 1);
    EXPECT_EQ(w.Renderer().Count("OpenFile(\"" + first), 1);
    EXPECT_EQ(w.Renderer().Last("SetState"), QStringLiteral("SetState(%1)").arg(int(psPlaying)));
    EXPECT_EQ(w.Form().PlayList().GetPlayingEntry()->Duration, w.Renderer().duration);
    EXPECT_FALSE(w.Form().PlayList().GetEntryByIndex(0)->IsBroken);

    w.Form().Playback().Stop();
    w.Form().List().PlPlayEntry(0);
    ASSERT_TRUE(qv::WholeWindow::WaitFor([&] { return w.Form().Player()->LocalOpenPending(); }));
    w.Form().Playback().Stop();
    ASSERT_TRUE(qv::WholeWindow::WaitFor([&] { return !w.Form().Player()->OpenPending(); }));
    w.Pump(400);
    EXPECT_TRUE(w.Form().Playback().LoadedFileName().isEmpty());
    EXPECT_EQ(w.Renderer().Count("OpenFile(\"" + first), 2);
}

// While the next film opens aside, the seek bars show the start (the skin's bar shows no file), not the
// place reached in the film before: the new film's length is not known yet.
TEST(LocalOpenAside, TheSeekBarsShowTheStartWhileTheNextFilmOpens) {
    qv::WholeWindow w;
    ASSERT_TRUE(w.Started());
    w.Form().show();
    w.Renderer().opensAside = true;
    const QString first = w.MakeFile("First.mkv"), second = w.MakeFile("Second.mkv");
    w.Form().List().PlAddList({first, second});
    w.Form().List().PlPlayEntry(0);
    ASSERT_TRUE(qv::WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == first; }));
    auto* seeker = w.Form().findChild<TOptiSeeker*>();
    ASSERT_NE(seeker, nullptr);
    TTimeTrackBar* bar = w.Form().Bars().PositionBar();
    w.Renderer().position = 300000;
    ASSERT_TRUE(qv::WholeWindow::WaitFor([&] { return bar->Position() == 300000; }));
    ASSERT_TRUE(qv::WholeWindow::WaitFor([&] { return seeker->PaintedState.split(' ').value(1) != "0"; }))
        << qPrintable(seeker->PaintedState);

    for (const int entry : {1, 0}) {  // by the play control's stop of the file loaded, then its plain stop
        SCOPED_TRACE(entry);
        w.Renderer().holdOpens = true;
        if (entry == 0)
            w.Form().Playback().StopMedia();
        w.Form().List().PlPlayEntry(entry);
        ASSERT_TRUE(qv::WholeWindow::WaitFor([&] { return w.Form().Player()->LocalOpenPending(); }));
        w.Pump(600);  // a few ticks of the window
        ASSERT_TRUE(w.Form().Player()->LocalOpenPending());
        EXPECT_EQ(bar->Position(), 0);
        EXPECT_EQ(w.Form().Bars().SeekBarPosition(), 0);
        EXPECT_TRUE(seeker->PaintedState.startsWith("- ")) << qPrintable(seeker->PaintedState);
        w.Renderer().holdOpens = false;
        ASSERT_TRUE(qv::WholeWindow::WaitFor([&] { return !w.Form().Player()->OpenPending(); }));
        w.Renderer().position = 300000;
        ASSERT_TRUE(qv::WholeWindow::WaitFor([&] { return bar->Position() == 300000; }));
    }
}

// The program's end while an open is inside the renderer, on the player's worker: the open makes the
// surface's video window and waits for it, so it is given up and has left the renderer before the
// surface goes. The exit command takes the surface down with the window; after a termination signal the
// window's destructor does.
TEST(OpenAtTheEnd, TheSurfaceOutlivesTheOpenOnItsWay) {
    struct Row {
        const char* Name;
        bool Address;
        bool Signal;
    };
    const Row rows[] = {
        {"a local file, the exit", false, false},
        {"an address, the exit", true, false},
        {"a local file, a termination signal", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        WholeWindow::Options options;
        options.VideoSurface = true;
        auto w = std::make_unique<WholeWindow>(options);
        ASSERT_TRUE(w->Started());
        FakeRenderer& renderer = w->Renderer();
        renderer.opensAside = true;
        const QString name =
            row.Address ? QStringLiteral("http://127.0.0.1:9/film.mkv") : w->MakeFile("film.mkv");
        w->Form().List().PlAddList({name});
        renderer.holdOpens = true;
        w->Form().List().PlPlayEntry(0);
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return renderer.opensInside > 0; }));
        renderer.abortsUnheard = 5;  // the exit's own abort and its retries come while it makes the window
        QWidget* surface = w->Form().VideoPanel()->Surface();
        ASSERT_NE(surface, nullptr);
        bool gone = false;
        int opensInsideWhenGone = -1, abortsWhenGone = -1;
        QObject::connect(surface, &QObject::destroyed, [&] {
            gone = true;
            opensInsideWhenGone = renderer.opensInside;
            abortsWhenGone = renderer.Count("AbortOpen");
        });
        TerminateEventSigned = row.Signal;
        w.reset();  // the exit, then the window's destruction
        TerminateEventSigned = false;
        EXPECT_TRUE(gone);
        EXPECT_EQ(opensInsideWhenGone, 0) << "the surface went while an open was inside the renderer";
        EXPECT_GE(abortsWhenGone, 1) << "the end waited for the open instead of giving it up";
    }
}
