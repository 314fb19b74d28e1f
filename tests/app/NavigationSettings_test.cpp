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
    return WholeWindow::WaitFor([&] { return w.Form().LoadedFileName().endsWith("/" + name); }, 2000);
}

}  // namespace

TEST(NavigationSettings, TheFoldersNextFileFollowsASingleFileAndPageDown) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    FirstEpisodeAlone(w);
    w.Renderer().state = psStopped;  // the renderer lets go of a file that played out
    w.RendererEvent(WZR_EC_COMPLETE);
    EXPECT_TRUE(Playing(w, "ep02.mkv")) << w.Form().LoadedFileName().toStdString();
    EXPECT_EQ(w.PlayListNames(), QStringList({"ep01.mkv", "ep02.mkv"}));
    w.Key(Qt::Key_PageDown);
    EXPECT_TRUE(Playing(w, "ep03.mkv")) << w.Form().LoadedFileName().toStdString();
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
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().LoadedFileName() == odd; }))
        << qPrintable(FileNameAsText(w.Form().LoadedFileName()));
    w.Key(Qt::Key_PageDown);
    EXPECT_TRUE(Playing(w, "ep03.mkv")) << qPrintable(FileNameAsText(w.Form().LoadedFileName()));
    EXPECT_EQ(w.PlayListNames(), QStringList({"ep01.mkv", FileNameFromBytes("ep02\xE9.mkv"), "ep03.mkv"}));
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
    EXPECT_FALSE(w.Form().LoadedFileName().endsWith("ep02.mkv"));
}

// The folder's next file is in the list already: it is taken from there, or added again when the
// playlist takes duplicates.
TEST(NavigationSettings, TheFoundFileIsAddedAgainOnlyWithDuplicates) {
    for (const char* doublet : {"0", "1"}) {
        WholeWindow w(WithPrefs({{"Playlist.AddDoublet", doublet}}));
        ASSERT_TRUE(w.Started());
        const QString second = w.MakeFile("ep02.mkv");
        const QString first = w.MakeFile("ep01.mkv");
        w.Form().PlAddList({second});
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
            ASSERT_TRUE(w.Form().SpeedPlayHeld());
            w.Renderer().calls.clear();
            if (step == ByKey) {
                w.Key(Qt::Key_PageDown);
            } else {
                w.Renderer().state = psStopped;  // the renderer lets go of a file that played out
                w.RendererEvent(WZR_EC_COMPLETE);
            }
            ASSERT_TRUE(Playing(w, "b.mkv"));
            w.Pump(100);
            EXPECT_TRUE(w.Form().SpeedPlayHeld()) << "speed play goes on with the new file";
            EXPECT_EQ(w.Renderer().Last("DisplayMessage").contains("Info of"), enabled == QString("1"))
                << w.Renderer().Last("DisplayMessage").toStdString();
        }
    }
}
