// File, seek and speed commands: the open and folder dialogs, the information window and line, frame
// stepping back, bookmarks and the auto-seek markers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "mainwindow/MainForm.h"
#include "playlist/DeleteFiles.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

// A film with a picture, playing at `ms`.
void FilmAt(WholeWindow& w, qint64 ms) {
    // The picture size is in place before Open, so anything that reads it while the film loads
    // finds 320 by 240. A failed ASSERT_TRUE returns from this function only; a lambda that called
    // it carries on with its next line.
    w.Renderer().videoWidth = 320;
    w.Renderer().videoHeight = 240;
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    // The position is set once the film is open, so it is what a command finds when it asks where
    // playback stands.
    w.Renderer().position = ms;
    // Calls recorded while loading are dropped, so a later check such as Last("FrameStep") can
    // only be met by calls made after this point.
    w.Renderer().calls.clear();
}

// The time is captured by value because the returned step outlives this call: the table below is
// built once at program start, and its steps run later, when a window exists.
auto PlayingAt(qint64 ms) {
    return [ms](WholeWindow& w) { FilmAt(w, ms); };
}

// The auto-seek table holds the stretch [x1, x2].
auto StretchIs(qint64 x1, qint64 x2) {
    // The window is not needed here, since the markers are read from the SkinState singleton.
    return [x1, x2](WholeWindow&) {
        bool found = false;
        // Both ends must match the same entry exactly, in milliseconds. Other entries in the table
        // do not fail the check.
        for (const TSeek& s : SkinState::Get().mSeek)
            found = found || (s.X1 == x1 && s.X2 == x2);
        EXPECT_TRUE(found) << "no stretch " << x1 << ".." << x2;
    };
}

// A disc folder with a menu start and a title start.
void DiscFolder(WholeWindow& w) {
    // mkpath creates both levels at once, before the files are put into them. The two .IFO names
    // differ so that a row can tell a start from the menu from a start at the first title by the
    // end of the loaded path.
    QDir(w.Folder()).mkpath("disc/VIDEO_TS");
    w.MakeFile("disc/VIDEO_TS/VIDEO_TS.IFO");
    w.MakeFile("disc/VIDEO_TS/VTS_01_0.IFO");
}

auto Plays(const QString& ending) {
    // Only the end of the path is compared, because the test's folder in front of it is not known
    // when the table is built. The check waits for the name, so a load that finishes after the
    // command returns still counts.
    return [ending](WholeWindow& w) {
        EXPECT_TRUE(WholeWindow::WaitFor([&] {
            return w.Form().Playback().LoadedFileName().endsWith(ending);
        })) << w.Form().Playback().LoadedFileName().toStdString();
    };
}

// Sends the command and notes the windows it opened.
auto NoteWindows(int code) {
    // Only for commands whose windows need no answer. The names go into Notes, which carries them
    // from this step to Saw in the row's check, and the windows are closed afterwards so that none
    // stays open over what follows.
    return [code](WholeWindow& w) {
        QStringList seen;
        w.CatchWindows([&] { w.Cmd(code); }, &seen);
        w.Notes["seen"] = seen;
        w.CloseOtherWindows();
    };
}

// Depends on an earlier step having filled Notes["seen"]. A whole list element must equal the
// name, so "frInfo" is not met by a longer name that contains it; other windows in the list are
// allowed.
auto Saw(const QString& name) {
    return [name](WholeWindow& w) {
        const QStringList seen = w.Notes["seen"].toStringList();
        EXPECT_TRUE(seen.contains(name)) << seen.join(", ").toStdString();
    };
}

// The playlist was saved as `name` in the test's folder, in the format marked by `mark`, with both files.
// Two files playing, and a list saved earlier where a save under "kept.pls" goes.
void EarlierListAsKeptPls(WholeWindow& w) {
    // A save under "kept.pls" ends up at "kept.pls.qvp", so that is the name taken in advance. The
    // text "earlier list" does not contain ">N ", which lets a check tell the old file from a
    // newly written playlist.
    PlayTwoFiles(w);
    w.MakeFile("kept.pls.qvp", "earlier list");
}

// Checks a saved playlist in three ways: the file holds the text expected of its format, it
// mentions every entry of the current list, and no other file came from the save.
auto SavedList(const QString& name, const QString& mark) {
    return [name, mark](WholeWindow& w) {
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return QFileInfo::exists(w.Folder() + "/" + name); }));
        QFile file(w.Folder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains(mark)) << text.toStdString();
        // Only the file name of each entry is looked for, not its path, so it does not matter
        // whether the playlist stores relative or absolute paths.
        for (int i = 0; i < w.Form().List().PlCount(); ++i)
            EXPECT_TRUE(text.contains(QFileInfo(w.Form().List().PlPath(i)).fileName())) << text.toStdString();
        // The list of files beginning with "saved" must be exactly this one. For "saved.pls.qvp"
        // this also proves that no plain "saved.pls" was left beside it. The pattern ties this
        // helper to names that begin with "saved".
        EXPECT_EQ(QDir(w.Folder()).entryList({"saved*"}, QDir::Files), QStringList{name});
    };
}

// A row holds the command, what it should do, a preparation step, an optional step of its own and
// a check. An empty fourth slot means the row has no special way of giving the command; rows with
// dialogs fill it with NoteWindows, Answer or a lambda. A command may have several rows, as saving
// does with five.
CommandRows fileSeek{
    {QVC_SEEK_FRAME_BACK,
     "the picture steps one frame back",
     PlayingAt(5000),
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Renderer().Last("FrameStep"), "FrameStep(-1)"); }},
    {QVC_SEEK_SET_BOOKMARK,
     "a bookmark at the playing position",
     PlayingAt(65000),
     {},
     [](WholeWindow& w) {
         // The pointer and the bookmark count are asserted before use, because a plain EXPECT
         // would go on to read through a null entry or past an empty list.
         const TPlayEntry* e = w.Form().PlayList().GetEntryByIndex(0);
         ASSERT_TRUE(e);
         ASSERT_EQ(e->Bookmarks.size(), 1);
         EXPECT_EQ(e->Bookmarks[0].Pos, 65000);
     }},
    {QVC_SEEK_SET_O,
     "the stretch from here to the end marker is skipped",
     [](WholeWindow& w) {
         // The end marker is set first, at 90000, then playback moves back to 30000. The command
         // under test supplies the missing start, giving 30000..90000.
         FilmAt(w, 90000);
         w.Cmd(QVC_SEEK_SET_E);
         w.Renderer().position = 30000;
     },
     {},
     StretchIs(30000, 90000)},
    {QVC_SEEK_SET_E,
     "the stretch from the start marker to here is skipped",
     [](WholeWindow& w) {
         // The mirror of the row above: the start is marked at 40000, and the command under test
         // closes the stretch at 70000.
         FilmAt(w, 40000);
         w.Cmd(QVC_SEEK_SET_O);
         w.Renderer().position = 70000;
     },
     {},
     StretchIs(40000, 70000)},
    {QVC_SEEK_SET_OE,
     "the stretch from here to the end is skipped",
     PlayingAt(50000),
     {},
     [](WholeWindow& w) { StretchIs(50000, w.Form().Playback().Duration())(w); }},
    {QVC_SEEK_SET_EO,
     "the stretch from the start to here is skipped",
     PlayingAt(20000),
     {},
     StretchIs(0, 20000)},
    {QVC_PLAYBACK_SPEED_PLAY,
     "the film plays at the fast rate",
     [](WholeWindow& w) {
         // The preference counts in tenths: "20" is expected to reach the renderer as a rate of
         // 2.0.
         FilmAt(w, 0);
         w.Form().PlayerEnv().setPrefText("Video.SpeedPlayRate", "20");
     },
     {},
     [](WholeWindow& w) { EXPECT_FLOAT_EQ(w.Renderer().rate, 2.0f); }},
    {QVC_FILE_OSD_INFO,
     "the information line on the picture",
     [](WholeWindow& w) {
         // The settings are changed with the film already open, so UpdateSettings has to apply
         // them. The calls are cleared once more after it, so a message shown while applying the
         // settings cannot pass for the command's own.
         FilmAt(w, 0);
         w.Prefs().WriteBool("OSD.InfoStrEnabled", true);
         w.Prefs().WriteString("OSD.InfoStr", "Line of info");
         w.Form().UpdateSettings();
         w.Renderer().calls.clear();
     },
     {},
     [](WholeWindow& w) { EXPECT_TRUE(w.Renderer().Last("DisplayMessage").contains("Line of info")); }},
    {QVC_FILE_INFO, "the information window of the playing file", PlayingAt(0), NoteWindows(QVC_FILE_INFO),
     Saw("frInfo")},
    {QVC_FILE_INFO_PLAYLIST, "the information window of the selected entry", PlayTwoFiles,
     NoteWindows(QVC_FILE_INFO_PLAYLIST), Saw("frInfo")},
    {QVC_FILE_OPEN_DVD_FOLDER, "the disc in the chosen folder plays from its menu", DiscFolder,
     Answer(QVC_FILE_OPEN_DVD_FOLDER, "disc"), Plays("VIDEO_TS/VIDEO_TS.IFO")},
    {QVC_FILE_OPEN_DVD_FOLDER_NO_MENU, "the disc in the chosen folder plays its first title", DiscFolder,
     Answer(QVC_FILE_OPEN_DVD_FOLDER_NO_MENU, "disc"), Plays("VIDEO_TS/VTS_01_0.IFO")},
    {QVC_FILE_PLAY_DVD_DISC,
     "the disc in the configured drive plays",
     [](WholeWindow& w) {
         // All three drive keys point to the same folder, so the row does not depend on which of
         // them the command reads.
         DiscFolder(w);
         for (const char* key : {"DVD.Dir.DefDeviceCDDVD", "DVD.Dir.DefDeviceBD", "DVD.Dir.DefDeviceACD"})
             w.Prefs().WriteString(key, w.Folder() + "/disc");
         w.Form().UpdateSettings();  // as the settings dialog does after a change
     },
     {},
     Plays("VIDEO_TS/VIDEO_TS.IFO")},
    {QVC_APPLICATION_HISTORY, "the history window", PlayTwoFiles, NoteWindows(QVC_APPLICATION_HISTORY),
     Saw("frmHistory")},
    {QVC_WINDOW_EX_PLAYLIST, "the playlist in a window of its own", PlayTwoFiles,
     NoteWindows(QVC_WINDOW_EX_PLAYLIST), Saw("frAdvPList")},
    {QVC_PLAYLIST_JUMP, "the jump-to-file window", PlayTwoFiles, NoteWindows(QVC_PLAYLIST_JUMP),
     Saw("frJumpToFile")},
    {QVC_PLAYLIST_RENAME_FILE, "the rename dialog", PlayTwoFiles, NoteWindows(QVC_PLAYLIST_RENAME_FILE),
     Saw("frmRename")},
    {QVC_PLAYLIST_MANAGER, "the playlist manager", PlayTwoFiles, NoteWindows(QVC_PLAYLIST_MANAGER),
     Saw("frPlManager")},
    // The saved file holds what its name says, so it loads back as a playlist.
    {QVC_PLAYLIST_SAVE, "a name without an extension is saved as saved.qvp", PlayTwoFiles,
     Answer(QVC_PLAYLIST_SAVE, "saved"), SavedList("saved.qvp", ">N ")},
    {QVC_PLAYLIST_SAVE, "a .m3u8 name is written as M3U", PlayTwoFiles,
     Answer(QVC_PLAYLIST_SAVE, "saved.m3u8"), SavedList("saved.m3u8", "#EXTM3U")},
    {QVC_PLAYLIST_SAVE, "a name of another type is saved in the own format under .qvp", PlayTwoFiles,
     Answer(QVC_PLAYLIST_SAVE, "saved.pls"), SavedList("saved.pls.qvp", ">N ")},
    {QVC_PLAYLIST_SAVE, "a list already under that .qvp name is kept when the question is answered No",
     EarlierListAsKeptPls, Answer(QVC_PLAYLIST_SAVE, "kept.pls", QMessageBox::No),
     [](WholeWindow& w) {
         // An unchanged file alone would also result if no save had been tried. The second check
         // therefore requires that a message box appeared; joining the names makes it a substring
         // match.
         QFile file(w.Folder() + "/kept.pls.qvp");
         ASSERT_TRUE(file.open(QIODevice::ReadOnly));
         EXPECT_EQ(file.readAll(), "earlier list");
         EXPECT_TRUE(w.Notes["seen"].toStringList().join(',').contains("QMessageBox"))
             << w.Notes["seen"].toStringList().join(',').toStdString();
     }},
    {QVC_PLAYLIST_SAVE, "the list under that .qvp name is replaced when the question is answered Yes",
     EarlierListAsKeptPls, Answer(QVC_PLAYLIST_SAVE, "kept.pls", QMessageBox::Yes),
     [](WholeWindow& w) {
         QFile file(w.Folder() + "/kept.pls.qvp");
         ASSERT_TRUE(file.open(QIODevice::ReadOnly));
         EXPECT_TRUE(file.readAll().contains(">N "));
     }},
    {QVC_PLAYLIST_REPORT, "the playlist report written where the user chose", PlayTwoFiles,
     Answer(QVC_PLAYLIST_REPORT, "report.txt"),
     [](WholeWindow& w) { EXPECT_TRUE(QFileInfo::exists(w.Folder() + "/report.txt")); }},
    {QVC_WINDOW_PLAYLIST_SIZE,
     "the playlist panel changes width",
     [](WholeWindow& w) {
         // The panel has to be showing before its width is noted. The command is sent only when
         // the panel is hidden, as it could otherwise hide a visible one.
         PlayTwoFiles(w);
         if (!w.Form().PlayListVisible())
             w.Cmd(QVC_WINDOW_PLAYLIST);
         w.Notes["width"] = w.Form().PlayListWidth();
     },
     {},
     [](WholeWindow& w) { EXPECT_NE(w.Form().PlayListWidth(), w.Notes["width"].toInt()); }},
    {QVC_PLAYLIST_DELETE_FILE, "the playing file goes to the bin and leaves the playlist; the next one plays",
     [](WholeWindow& w) {
         // The path is noted now because the entry will be gone by the time of the check. Entry 0
         // is the playing file, which makes this the case where playback must move on.
         PlayTwoFiles(w);
         w.Form().List().PlSelect(0);
         w.Notes["path"] = w.Form().List().PlPath(0);
     },
     [](WholeWindow& w) {
         QStringList seen;
         w.CatchWindows([&] { w.Cmd(QVC_PLAYLIST_DELETE_FILE); }, &seen,
                        [](QWidget* window) {
                            // The cast gives null for any other window, which is then left alone.
                            // The recycle bin box is ticked before OK is clicked, so the dialog is
                            // accepted with that choice.
                            if (auto* dialog = qobject_cast<TfrmDelFiles*>(window)) {
                                dialog->cbDeleteToRecycleBin->setChecked(true);
                                dialog->btnOk->click();
                            }
                        });
         w.Notes["seen"] = seen;
     },
     [](WholeWindow& w) {
         // The path must be the only one sent to the bin. Plays comes last and waits, since the
         // next file may still be loading.
         Saw("frmDelFiles")(w);
         EXPECT_EQ(w.Shell().Trashed, QStringList({w.Notes["path"].toString()}));
         EXPECT_EQ(w.PlayListNames(), QStringList({"two.mkv"}));
         Plays("two.mkv")(w);
     }},
    {QVC_PLAYLIST_ADD_FOLDER, "the files of the chosen folder join the playlist",
     [](WholeWindow& w) {
         QDir(w.Folder()).mkpath("more");
         w.MakeFile("more/x.mkv");
         w.MakeFile("more/y.mkv");
         PlayTwoFiles(w);
     },
     Answer(QVC_PLAYLIST_ADD_FOLDER, "more"),
     [](WholeWindow& w) {
         // Two playing files and two from the folder make four. Waiting for the count first keeps
         // the order check below from seeing a half-filled list.
         EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.PlayListNames().size() == 4; }));  // walked aside
         EXPECT_EQ(w.PlayListNames(), QStringList({"one.mkv", "two.mkv", "x.mkv", "y.mkv"}));
         EXPECT_TRUE(w.Form().Playback().LoadedFileName().endsWith("one.mkv"));  // playback left alone
         EXPECT_EQ(w.Prefs().ReadString("FrontEnd.OpenFolderDir"), w.Folder() + "/more");
     }},
};

}  // namespace
