// What the running program does with the desktop's volume at its start and end, and with an error that
// reached its event loop.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/CmdCodes.h"
#include "core/CmdExec.h"
#include "core/QVCore.h"
#include "foundation/ModelMgr.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVVerInfo.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "platform/LocalHttpServer.h"
#include "platform/SystemVolume.h"

using namespace qv;

namespace {

// "Change the system volume" on: with "Start at the system's volume" the player starts at the system's
// level and leaves the system at the player's; without it, the player starts at its own stored volume
// and the system gets back the level it had.
TEST(StartAndEndWindow, StartAtTheSystemsVolumeAndLeaveItAtThePlayers) {
    const struct {
        bool startAtSystem;
        int startVolume;
        double systemAfter;
    } cases[] = {{true, 35, 0.6}, {false, 80, 0.35}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startAtSystem ? "start at the system's volume" : "start at the player's own");
        FakeSystemVolume system;
        system.Level = 0.35;
        SystemVolumeService::Override(&system);
        {
            WholeWindow w({.Prefs = {{"Sound.VolumeMaster", "1"},
                                     {"Sound.VolumeMaster_UseSystemVol", c.startAtSystem ? "1" : "0"},
                                     {"Sound.Volume", "80"}}});
            ASSERT_TRUE(w.Started());
            EXPECT_EQ(w.Form().PlayerView().volumeSliderPos(), c.startVolume);
            w.Core().SetVolume(60);
            EXPECT_NEAR(system.Level, 0.6, 0.001);
        }
        EXPECT_NEAR(system.Level, c.systemAfter, 0.001);
        SystemVolumeService::Override(nullptr);
    }
}

// An error that reached the event loop is logged and the program goes on, with the playlist saved.
// Shuffle left on at the last end is on again at the start, and its button shows it; left off, neither.
TEST(StartAndEndWindow, ShuffleLeftOnIsOnAgainWithItsButton) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "left on" : "left off");
        WholeWindow w({.Prefs = {{"PlayList.ShuffleOn", on ? "1" : "0"}}});
        ASSERT_TRUE(w.Started());
        w.Pump();
        EXPECT_EQ(isShuffleActivated, on);
        EXPECT_EQ(w.Core().MdlMgr()->GetSInt32("PList.Shuffle"), on ? 1 : 0);
    }
}

// The update check at the start asks the version service only with its switch on and no notice to skip.
TEST(StartAndEndWindow, TheStartAsksForANewerVersionAsTheSettingsSay) {
    LocalHttpServer server;
    const std::string version = CVersionInfo().FormatInfo("{maj}.{min}.{ri_clean}.{b}").toStdString();
    server.RouteBody("/versionchecker.php?current=" + version, version);
    const struct {
        const char* enabled;
        const char* skipped;
        int requests;
    } cases[] = {{"1", "0", 1}, {"0", "0", 0}, {"1", "2", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.enabled) + "/" + c.skipped);
        const int before = server.Requests();
        WholeWindow w({.Prefs = {{"Core.UpdateCheckEnabled", c.enabled},
                                 {"Core.UpdateNotifySkipped", c.skipped},
                                 {"Core.UpdateCheckAddress", server.Url("")}}});
        ASSERT_TRUE(w.Started());
        WholeWindow::WaitFor([&] { return server.Requests() - before == c.requests && c.requests > 0; },
                             2000);
        EXPECT_EQ(server.Requests() - before, c.requests);
    }
}

// An alarm kept armed from the last run shows armed at the start: the scheduler's button and command.
// One whose stored time is no choice (an hour past 23) is disarmed.
TEST(StartAndEndWindow, AnAlarmKeptArmedShowsArmedAtTheStart) {
    const struct {
        const char* what;
        const char *enabled, *hour;
        bool armed;
    } cases[] = {
        {"armed", "1", "3", true}, {"not armed", "0", "3", false}, {"no time chosen", "1", "40", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WholeWindow w({.Prefs = {{"Scheduler.SaveState", "1"},
                                 {"Scheduler.Alarma.Enabled", c.enabled},
                                 {"Scheduler.Alarma.Hour", c.hour}}});
        ASSERT_TRUE(w.Started());
        EXPECT_EQ(IsCMDActive(QVC_APPLICATION_SCHEDULER), c.armed);
        EXPECT_EQ(w.Core().MdlMgr()->GetSInt32("Application.Scheduler"), c.armed ? 1 : 0);
        EXPECT_EQ(w.Prefs().ReadBool("Scheduler.Alarma.Enabled"), c.armed);
    }
}

TEST(StartAndEndWindow, AnUnhandledErrorSavesThePlayList) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    const QString film = w.MakeFile("kept film.mkv");
    w.Form().List().PlAddList({film});
    const QString saved = w.Folder() + "/data/QV.qvp";
    QFile::remove(saved);
    w.Core().AppException("something went wrong");
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(film));
    EXPECT_TRUE(w.Form().isVisible());
}

// A file named at the start plays, whether the list kept from the last run holds it (first, in the
// middle, the one that played last) or not; the one that played last does not take its place.
TEST(StartAndEndWindow, AFileNamedAtTheStartPlaysThoughTheKeptListHoldsIt) {
    QTemporaryDir media;
    QStringList files;
    for (const char* name : {"one.mkv", "two.mkv", "three.mkv", "four.mkv"}) {
        files << media.filePath(name);
        QFile file(files.last());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // The list each run ends with, read by the next: the third entry played last.
    const QString kept = media.filePath("kept.qvp");
    QFile list(kept);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(QString(files[0] + "\n\n" + files[1] + "\n\n" + files[2] + "\n>L\n\n").toUtf8());
    list.close();
    for (const int named : {0, 1, 2, 3}) {
        SCOPED_TRACE(files[named].toStdString());
        WholeWindow::Options options = WholeWindow::WithPrefs({{"Playlist.LatestActivePlaylist", kept}});
        options.Arguments = {files[named]};
        WholeWindow w(options);
        ASSERT_TRUE(w.Started());
        EXPECT_TRUE(WholeWindow::WaitFor([&] {
            return w.Form().Playback().LoadedFileName() == files[named];
        })) << w.Form().Playback().LoadedFileName().toStdString();
        w.Pump(300);
        EXPECT_EQ(w.Form().Playback().LoadedFileName(), files[named]);
        EXPECT_EQ(w.Form().List().PlPath(w.Form().List().PlPlayPos()), files[named]);
        // The next start finds the third as the one that played last again.
        w.Form().List().PlPlayEntry(w.Form().List().PlIndexOf(files[2]));
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == files[2]; }));
    }
}

}  // namespace
