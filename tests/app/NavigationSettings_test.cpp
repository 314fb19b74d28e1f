// The navigation settings as the running window takes them from its settings: the search for the next
// file of the playing file's folder, duplicates in the playlist, and the information line after a step.
#include <gtest/gtest.h>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "kit/FileByBytes.h"
#include "mainwindow/MainForm.h"
#include "renderer/WZRTypes.h"

using namespace qv;

namespace {

WholeWindow::Options WithPrefs(QMap<QString, QString> prefs) {
    WholeWindow::Options options;
    options.Prefs = std::move(prefs);
    return options;
}

// Three episodes in the folder, the first alone in the playlist and playing.
void FirstEpisodeAlone(WholeWindow& w) {
    const QString first = w.MakeFile("ep01.mkv");
    w.MakeFile("ep02.mkv");
    w.MakeFile("ep03.mkv");
    ASSERT_TRUE(w.Open({first}));
}

bool Playing(WholeWindow& w, const QString& name) {
    return WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName().endsWith("/" + name); });
}

}  // namespace

TEST(NavigationSettings, TheFoldersNextFileFollowsASingleFileAndPageDown) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FirstEpisodeAlone(w);
    w.Renderer().state = psStopped;  // the renderer lets go of a file that played out
    w.RendererEvent(WZR_EC_COMPLETE);
    EXPECT_TRUE(Playing(w, "ep02.mkv")) << w.Form().Playback().LoadedFileName().toStdString();
    EXPECT_EQ(w.PlayListNames(), QStringList({"ep01.mkv", "ep02.mkv"}));
    w.Key(Qt::Key_PageDown);
    EXPECT_TRUE(Playing(w, "ep03.mkv")) << w.Form().Playback().LoadedFileName().toStdString();
    EXPECT_EQ(w.PlayListNames(), QStringList({"ep01.mkv", "ep02.mkv", "ep03.mkv"}));
    w.Key(Qt::Key_PageDown);  // the folder has no more
    w.Pump(100);
    EXPECT_EQ(w.PlayListNames().size(), 3);
}

// A name that is no UTF-8 text is found in the folder (Qt's listing leaves it out) and played by its bytes.
TEST(NavigationSettings, TheFoldersNextFileNamedInBytesIsFound) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    const QString first = w.MakeFile("ep01.mkv");
    const QString odd = MakeFileByBytes(QFileInfo(first).absolutePath(), "ep02\xE9.mkv");
    w.MakeFile("ep03.mkv");
    ASSERT_TRUE(w.Open({first}));
    w.Key(Qt::Key_PageDown);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == odd; }))
        << qPrintable(FileNameAsText(w.Form().Playback().LoadedFileName()));
    w.Key(Qt::Key_PageDown);
    EXPECT_TRUE(Playing(w, "ep03.mkv")) << qPrintable(FileNameAsText(w.Form().Playback().LoadedFileName()));
    EXPECT_EQ(w.PlayListNames(), QStringList({"ep01.mkv", FileNameFromBytes("ep02\xE9.mkv"), "ep03.mkv"}));
}

// At the end of the last film the folder's next similar file follows, as the search's mode and the sound
// setting find it: after "Ep 03" neither "Notes" nor "song" follows unless every file of the folder is
// taken. A folder of one film, or of films that share no name, has no next file.
TEST(NavigationSettings, TheFoldersNextFileIsTheNextSimilarOne) {
    const QStringList episodes = {"Ep 01.mp4", "Ep 02.mp4", "Ep 03.mp4", "Notes.mp4", "song.mp3"};
    const struct {
        const char* mode;
        const char* sound;
        QStringList folder;  // the first file opens
        QStringList next;    // what follows it, end after end
    } cases[] = {
        {"0", "0", episodes, {"Ep 02.mp4", "Ep 03.mp4"}},
        {"1", "0", episodes, {"Ep 02.mp4", "Ep 03.mp4"}},
        {"1", "1", episodes, {"Ep 02.mp4", "Ep 03.mp4"}},
        {"2", "0", episodes, {"Ep 02.mp4", "Ep 03.mp4", "Notes.mp4"}},
        {"2", "1", episodes, {"Ep 02.mp4", "Ep 03.mp4", "Notes.mp4", "song.mp3"}},
        {"1", "0", {"Only.mp4"}, {}},
        {"1", "0", {"Alpha.mp4", "Beta.mp4", "Gamma 2.mp4"}, {}},
        {"1", "0", {"song 1.mp3", "song 2.mp3"}, {}},  // sound files are not searched
        {"1", "1", {"song 1.mp3", "song 2.mp3", "Song 3.mp4"}, {"song 2.mp3", "Song 3.mp4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("mode ") + c.mode + ", sound files " + c.sound + ", " +
                     c.folder.first().toStdString());
        WholeWindow w(WithPrefs({{"OnOpen.TypSearch", c.mode}, {"OnOpen.ProcessAudioFiles", c.sound}}));
        ASSERT_TRUE(w.Started());
        for (const QString& name : c.folder)
            w.MakeFile("media/" + name);
        ASSERT_TRUE(w.Open({w.Folder() + "/media/" + c.folder.first()}));
        for (const QString& name : c.next) {
            w.Renderer().state = psStopped;  // the renderer lets go of a file that played out
            w.RendererEvent(WZR_EC_COMPLETE);
            ASSERT_TRUE(Playing(w, name)) << w.Form().Playback().LoadedFileName().toStdString();
        }
        w.Renderer().state = psStopped;
        w.RendererEvent(WZR_EC_COMPLETE);
        w.Pump(100);
        EXPECT_EQ(w.PlayListNames().join(" | ").toStdString(),
                  (QStringList(c.folder.first()) + c.next).join(" | ").toStdString());
    }
}

TEST(NavigationSettings, WithoutTheSearchASingleFileEndsTheList) {
    WholeWindow w(WithPrefs({{"OnOpen.SearchForNewFiles", "0"}}));
    ASSERT_TRUE(w.Started());
    FirstEpisodeAlone(w);
    w.Key(Qt::Key_PageDown);
    w.Pump(100);
    EXPECT_EQ(w.PlayListNames(), QStringList({"ep01.mkv"}));
    w.Renderer().state = psStopped;
    w.RendererEvent(WZR_EC_COMPLETE);
    w.Pump(100);
    EXPECT_EQ(w.PlayListNames(), QStringList({"ep01.mkv"}));
    EXPECT_FALSE(w.Form().Playback().LoadedFileName().endsWith("ep02.mkv"));
}

// The folder's next file is in the list already: it is taken from there, or added again when the
// playlist takes duplicates.
TEST(NavigationSettings, TheFoundFileIsAddedAgainOnlyWithDuplicates) {
    for (const char* doublet : {"0", "1"}) {
        WholeWindow w(WithPrefs({{"Playlist.AddDoublet", doublet}}));
        ASSERT_TRUE(w.Started());
        const QString second = w.MakeFile("ep02.mkv");
        const QString first = w.MakeFile("ep01.mkv");
        w.Form().List().PlAddList({second});
        ASSERT_TRUE(w.Open({first}));  // the last entry
        ASSERT_EQ(w.PlayListNames(), QStringList({"ep02.mkv", "ep01.mkv"}));
        w.Key(Qt::Key_PageDown);
        EXPECT_TRUE(Playing(w, "ep02.mkv")) << doublet;
        EXPECT_EQ(w.PlayListNames().count("ep02.mkv"), doublet == QString("1") ? 2 : 1) << doublet;
    }
}

// After a step in speed play, by key or at the end of a file, speed play goes on and the information
// line of the new file shows when it is switched on.
TEST(NavigationSettings, SpeedPlayStepShowsTheInformationLineWhenSwitchedOn) {
    enum Step { ByKey, ByTheEndOfTheFile };
    for (const Step step : {ByKey, ByTheEndOfTheFile}) {
        for (const char* enabled : {"1", "0"}) {
            SCOPED_TRACE(std::string(step == ByKey ? "PageDown" : "end of file") + ", information line " +
                         enabled);
            WholeWindow w(WithPrefs({{"OSD.InfoStrEnabled", enabled}, {"OSD.InfoStr", "Info of {TITLE}"}}));
            ASSERT_TRUE(w.Started());
            ASSERT_TRUE(w.Open({w.MakeFile("a.mkv"), w.MakeFile("b.mkv")}));
            w.Cmd(QVC_PLAYBACK_SPEED_PLAY);
            ASSERT_TRUE(w.Form().Playback().SpeedPlayHeld());
            w.Renderer().calls.clear();
            if (step == ByKey) {
                w.Key(Qt::Key_PageDown);
            } else {
                w.Renderer().state = psStopped;  // the renderer lets go of a file that played out
                w.RendererEvent(WZR_EC_COMPLETE);
            }
            ASSERT_TRUE(Playing(w, "b.mkv"));
            w.Pump(100);
            EXPECT_TRUE(w.Form().Playback().SpeedPlayHeld()) << "speed play goes on with the new file";
            EXPECT_EQ(w.Renderer().Last("DisplayMessage").contains("Info of"), enabled == QString("1"))
                << w.Renderer().Last("DisplayMessage").toStdString();
        }
    }
}
