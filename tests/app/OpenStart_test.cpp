// What follows an open goes with it: the subtitle load dialog's file, speed play across a step to the next
// entry, and opens asked one over the other while the first is still on its way. The opens are made aside
// and complete later from the event loop, as the running program makes them.
#include <gtest/gtest.h>

#include <QFile>
#include <optional>
#include <utility>
#include <vector>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"

using namespace qv;

namespace {

// The index of the call among the renderer's calls, or their count when it was not made.
qsizetype CallAt(WholeWindow& w, const QString& prefix, qsizetype from = 0) {
    const QStringList& calls = w.Renderer().calls;
    for (qsizetype i = from; i < calls.size(); ++i) {
        if (calls[i].startsWith(prefix))
            return i;
    }
    return calls.size();
}

bool Settled(WholeWindow& w, const QString& film) {
    return WholeWindow::WaitFor([&] {
        return w.Form().Playback().LoadedFileName() == film && !w.Form().List().PlBusy() &&
               !w.Form().Player()->OpenPending() && !w.Form().Playback().Reopening();
    });
}

// A film opened aside (as the running program opens) and settled; its path, or empty when it did not settle.
QString OpenFilmAside(WholeWindow& w) {
    w.Renderer().opensAside = true;
    const QString film = w.MakeFile("film.mkv", "a film");
    return w.Open({film}) && Settled(w, film) ? film : QString();
}

// Two films listed, the first opened aside and settled; their paths, or none when the first did not settle.
std::optional<std::pair<QString, QString>> TwoFilmsTheFirstSettled(WholeWindow& w) {
    w.Renderer().opensAside = true;
    const QString a = w.MakeFile("a.mkv"), b = w.MakeFile("b.mkv");
    if (!w.Open({a, b}) || !Settled(w, a))
        return std::nullopt;
    return std::pair{a, b};
}

}  // namespace

// Alt+S loads a subtitle file on the film. A renderer that takes it at once shows it at once; one that takes
// it only at open reloads the film with it: the film comes back where and as it was showing that file,
// and no stream of the film that goes is chosen before it goes. A file that has gone by the next reload
// leaves the film as it was, showing its own choice.
TEST(OpenStart, TheSubtitleLoadDialogShowsTheFileItLoads) {
    const struct {
        const char* Name;
        int LoadResult;  // what the renderer answers to the load
        bool Paused;
        qint64 At;
    } cases[] = {
        {"taken at once, paused", 0, true, 37000},
        {"taken only at open, paused", 1, true, 37000},
        {"taken only at open, playing", 1, false, 81000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        const QString film = OpenFilmAside(w);
        ASSERT_FALSE(film.isEmpty());
        w.Renderer().position = c.At;
        if (c.Paused)
            w.Cmd(QVC_PLAYBACK_STOP);
        w.Pump();
        const QString subtitle = w.MakeFile("notes.srt", "1\n00:00:01,000 --> 00:00:02,000\nHello\n");
        w.Renderer().subsLoadResult = c.LoadResult;
        w.Renderer().calls.clear();
        Answer(QVC_SUBTITLES_LOAD, "notes.srt", QMessageBox::Ok)(w);
        w.Pump(100);
        ASSERT_TRUE(Settled(w, film));
        CQVPlayerVideo& video = *w.Form().Player()->Video;
        EXPECT_EQ(video.SubsGetCurrentLoadedExternal(), subtitle)
            << w.Renderer().calls.join(' ').toStdString();
        EXPECT_NEAR(w.Renderer().position, c.At, 40);
        EXPECT_EQ(w.Form().Playback().GetPlayerState(), c.Paused ? psPaused : psPlaying);
        const qsizetype open = CallAt(w, "OpenFile(");
        if (c.LoadResult == 0) {
            EXPECT_EQ(w.Renderer().Count("OpenFile"), 0) << "reloaded for a file taken at once";
        } else {
            EXPECT_EQ(w.Renderer().Count("OpenFile"), 1);
            EXPECT_TRUE(w.Renderer().openSubs.contains(subtitle)) << w.Renderer().openSubs.toStdString();
            EXPECT_GT(CallAt(w, "Subs_SwitchStream("), open)
                << "a stream chosen on the film that went: " << w.Renderer().calls.join(' ').toStdString();
        }

        // The file has gone by the next reload: the film comes back as it was, with its own choice.
        ASSERT_TRUE(QFile::remove(subtitle));
        w.Renderer().calls.clear();
        w.Form().Playback().ReloadInPlace({});
        ASSERT_TRUE(Settled(w, film));
        EXPECT_EQ(w.Renderer().Count("OpenFile"), 1);
        EXPECT_FALSE(w.Renderer().openSubs.contains(subtitle));
        EXPECT_NEAR(w.Renderer().position, c.At, 40);
        EXPECT_EQ(w.Form().Playback().GetPlayerState(), c.Paused ? psPaused : psPlaying);
        EXPECT_TRUE(video.SubsGetCurrentLoadedExternal().isEmpty());
    }
}

// A subtitle file loaded twice is two streams. A reload in place gives the film both again, in their places,
// and chooses the stream shown as the film opens: nothing switches it to the file's other stream after.
TEST(OpenStart, AReloadKeepsTheShownStreamOfAFileLoadedTwice) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    const QString film = OpenFilmAside(w);
    ASSERT_FALSE(film.isEmpty());
    const QString subtitle = w.MakeFile("notes.srt", "1\n00:00:01,000 --> 00:00:02,000\nHello\n");
    CQVPlayerVideo& video = *w.Form().Player()->Video;
    ASSERT_GE(video.SubsLoadExternal(subtitle), 0);
    ASSERT_GE(video.SubsLoadExternal(subtitle), 0);
    const int count = video.GetSubsStreamsCount();
    video.SetSubsStream(count - 1, count);
    w.Renderer().calls.clear();
    w.Form().Playback().ReloadInPlace({});
    ASSERT_TRUE(Settled(w, film));
    EXPECT_EQ(w.Renderer().openSubs, subtitle + '|' + subtitle);
    EXPECT_EQ(video.GetSubsStreamsCount(), count);
    EXPECT_EQ(video.GetSubsStreamIndex(), count - 1);
    EXPECT_EQ(CallAt(w, "Subs_SwitchStream("), w.Renderer().calls.size())
        << w.Renderer().calls.join(' ').toStdString();
}

// Speed play goes on at the next entry: the step opens it at speed, once it has opened (before, the step
// asked for speed play while nothing was loaded yet, and the entry played at its normal speed).
TEST(OpenStart, SpeedPlayGoesOnAtTheNextEntry) {
    for (const int step : {QVC_PLAYLIST_NEXT, -1}) {
        SCOPED_TRACE(step < 0 ? "the film's end" : "the next command");
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        w.Renderer().opensAside = true;
        w.Renderer().openDelayMs = 50;
        const QString first = w.MakeFile("first.mkv"), second = w.MakeFile("second.mkv");
        ASSERT_TRUE(w.Open({first, second}));
        ASSERT_TRUE(Settled(w, first));
        w.Cmd(QVC_PLAYBACK_SPEED_PLAY);
        ASSERT_TRUE(w.Form().Playback().SpeedPlayHeld());
        if (step < 0)
            w.RendererEvent(WZR_EC_COMPLETE);
        else
            w.Cmd(step);
        ASSERT_TRUE(Settled(w, second));
        w.Pump(100);
        EXPECT_TRUE(w.Form().Playback().SpeedPlayHeld());
        EXPECT_EQ(w.Form().Playback().GetPlayerState(), psSpeedPlay);
        EXPECT_GT(w.Renderer().rate, 1.0f);
    }
}

// Two opens asked while the first is on its way: the later one's start holds, whether it is for another
// file (that one is given up) or for the same file asked again; nothing of the earlier start reaches it.
TEST(OpenStart, AnOpenAskedOverAnotherStartsAsItsOwnStartSays) {
    const struct {
        const char* Name;
        bool SameFile;
    } cases[] = {{"another file", false}, {"the same file asked again", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        const auto films = TwoFilmsTheFirstSettled(w);
        ASSERT_TRUE(films);
        const auto& [a, b] = *films;
        w.Cmd(QVC_PLAYBACK_STOP_PLAY);
        w.Renderer().holdOpens = true;
        w.Form().List().PlPlayEntry(0, TOpenStart::PausedAt(20000));
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Renderer().opensInside > 0; }));
        TOpenStart later;
        later.Position = 50000;
        w.Form().List().PlPlayEntry(c.SameFile ? 0 : 1, later);
        w.Pump(100);
        w.Renderer().holdOpens = false;
        const QString meant = c.SameFile ? a : b;
        ASSERT_TRUE(Settled(w, meant));
        w.Pump(100);
        EXPECT_NEAR(w.Renderer().position, 50000, 40);
        EXPECT_EQ(w.Form().Playback().GetPlayerState(), psPlaying) << "the earlier start's pause";
    }
}

// Play/Pause, Pause and Play pressed while a film's open is on its way say how that film starts; the rest
// of its start (its place) stays, and a film asked over another one on its way takes the press. So does an
// open the list has posted and not yet handed to the player.
TEST(OpenStart, PlayAndPauseWhileTheOpenIsOnItsWaySayHowTheFilmStarts) {
    const struct {
        const char* Name;
        std::optional<qint64> PausedAt;  // the open's own start: paused there; none: plays from its start
        bool OverAnother;                // asked while another film's open is on its way
        std::vector<int> Presses;
        TPlayerState State;
        bool Posted = false;  // pressed while the list's open is posted, before the player has it
    } cases[] = {
        {"Play/Pause once", std::nullopt, false, {QVC_PLAYBACK_STOP_PLAY}, psPaused},
        {"Play/Pause twice",
         std::nullopt,
         false,
         {QVC_PLAYBACK_STOP_PLAY, QVC_PLAYBACK_STOP_PLAY},
         psPlaying},
        {"Pause", std::nullopt, false, {QVC_PLAYBACK_STOP}, psPaused},
        {"Play/Pause on a paused start", 20000, false, {QVC_PLAYBACK_STOP_PLAY}, psPlaying},
        {"Play on a paused start", 20000, false, {QVC_PLAYBACK_PLAY}, psPlaying},
        {"Play/Pause over another open", std::nullopt, true, {QVC_PLAYBACK_STOP_PLAY}, psPaused},
        {"Play/Pause as the list posts the open",
         std::nullopt,
         false,
         {QVC_PLAYBACK_STOP_PLAY},
         psPaused,
         true},
        {"Pause as the list posts the open", std::nullopt, false, {QVC_PLAYBACK_STOP}, psPaused, true},
        {"Play as the list posts a paused start", 20000, false, {QVC_PLAYBACK_PLAY}, psPlaying, true},
        {"Play/Pause as the list posts an open over another",
         std::nullopt,
         true,
         {QVC_PLAYBACK_STOP_PLAY},
         psPaused,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        const auto films = TwoFilmsTheFirstSettled(w);
        ASSERT_TRUE(films);
        const auto& [a, b] = *films;
        w.Renderer().holdOpens = true;
        const TOpenStart start = c.PausedAt ? TOpenStart::PausedAt(*c.PausedAt) : TOpenStart();
        w.Form().List().PlPlayEntry(c.OverAnother ? 1 : 0, c.OverAnother ? TOpenStart() : start);
        if (!c.Posted || c.OverAnother) {
            ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Renderer().opensInside > 0; }));
        }
        if (c.OverAnother) {
            w.Form().List().PlPlayEntry(0, start);
            if (!c.Posted) {
                ASSERT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().List().PlBusy(); }));
            }
        }
        ASSERT_EQ(w.Form().List().PlBusy(), c.Posted);
        for (const int press : c.Presses)
            w.Cmd(press);
        w.Pump(50);
        w.Renderer().holdOpens = false;
        ASSERT_TRUE(Settled(w, a));
        w.Pump(100);
        EXPECT_EQ(w.Form().Playback().GetPlayerState(), c.State);
        EXPECT_NEAR(w.Renderer().position, c.PausedAt.value_or(0), 40);
    }
}
