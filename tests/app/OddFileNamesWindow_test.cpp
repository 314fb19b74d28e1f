// Files whose names are no UTF-8 text or hold line breaks, given on the command line, dropped from a
// file manager or picked in Qt's own file dialog: they join the playlist under their own names, play,
// and the saved playlist names them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "kit/FileByBytes.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"

using namespace qv;

namespace {

QStringList PlayListPaths(WholeWindow& w) {
    QStringList paths;
    for (int i = 0; i < w.Form().List().PlCount(); ++i)
        paths << w.Form().List().PlPath(i);
    return paths;
}

TEST(OddFileNamesWindow, CommandLineAndDropReachThePlaylistPlayAndAreSaved) {
    QTemporaryDir media;
    const QString latin1 = MakeFileByBytes(media.path(), "caf\xE9.mkv");
    const QString twoLines = MakeFileByBytes(media.path(), "two\nlines.mkv");
    const QString droppedByte = MakeFileByBytes(media.path(), "dropped \xFF.mkv");
    const QString droppedBreak = MakeFileByBytes(media.path(), "dropped\r\n2.mkv");

    // The command line as the program reads it, each argument by its bytes.
    WholeWindow::Options options;
    options.Arguments = {latin1, twoLines};
    options.Prefs = {{"Playlist.AskOnDropFiles", "0"}, {"Playlist.DragToPL", "1"}};
    WholeWindow w(options);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == latin1; }));

    // What a file manager hands over: the names' bytes, percent-encoded.
    const QByteArray folder = "file://" + QFile::encodeName(media.path()).toPercentEncoding("/");
    QMimeData drop;
    drop.setData("text/uri-list", folder + "/dropped%20%FF.mkv\r\n" + folder + "/dropped%0D%0A2.mkv\r\n");
    TPlayListPanel* panel = w.Form().ListView().PlayListPanel();
    panel->OnDropFiles(drop.urls(), panel->ZoneOf(panel->PlayGrid), panel->mapToGlobal(QPoint(10, 10)));
    w.Pump();
    const QStringList all{latin1, twoLines, droppedByte, droppedBreak};
    ASSERT_EQ(PlayListPaths(w), all);

    // A double click on a row plays it (the grid asks whether the file is there first).
    TPlayGrid& grid = *panel->PlayGrid;
    for (int i : {3, 0, 1}) {
        grid.SelIndex = i;
        grid.WMDblClick();
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == all[i]; }))
            << i;
        EXPECT_FALSE(w.Form().PlayList().Entries[i]->IsBroken) << i;
    }

    w.Core().SavePlayList();
    FakePlayListHost host;
    TPlayList back(&host);
    back.AddFromQVP(w.Core().GetPrefsDir() + "QV.qvp");
    QStringList saved;
    for (const auto& e : back.Entries)
        saved << e->PathFileName;
    EXPECT_EQ(saved, all);
}

// Qt's own dialog shows such names with replacement characters; what it is given back is picked by its bytes.
TEST(OddFileNamesWindow, QtsOwnDialogsPickAFileAndAFolderNamedInBytes) {
    WholeWindow::Options options;
    options.Prefs = {{"Nastr.GlobalOpenWinNew", "3"}, {"PlayList.AddReplacing", "1"}};
    WholeWindow w(options);
    ASSERT_TRUE(w.Started());
    const QString clip = MakeFileByBytes(w.Folder(),
                                         "clip\xFF"
                                         "1.mkv");
    Answer(QVC_FILE_OPEN, QFile::decodeName("clip\xFF"
                                            "1.mkv"))(w);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == clip; }));

    ASSERT_EQ(::mkdir((FileNameBytes(w.Folder()) + "/Vid\xE9os").constData(), 0755), 0);
    const QString inner =
        MakeFileByBytes(FileNameFromBytes(FileNameBytes(w.Folder()) + "/Vid\xE9os"), "a.mkv");
    Answer(QVC_PLAYLIST_ADD_FOLDER, QFile::decodeName("Vid\xE9os"))(w);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return PlayListPaths(w).contains(inner); }))
        << PlayListPaths(w).join(", ").toStdString();
}

}  // namespace
