// The open dialogs and pickers driven through the whole window: Open and Add with each of the program's
// own pickers, Open URL, and the sofa pickers that the playback commands move through.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include "app/CommandTable.h"
#include "browse/OpenURLDialog.h"
#include "browse/formOpenDialog.h"
#include "browse/formOpenExDialog.h"
#include "browse/formOpenWin.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "mainwindow/BrowseWindowsHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainTools.h"
#include "skin/jsListBox.h"

using namespace qv;

namespace {

// Runs the command and works the modal window it opens with `work`.
template <class Window>
void WorkModal(WholeWindow& w, int code, const std::function<void(Window&)>& work) {
    bool worked = false;
    w.CatchWindows([&] { w.Core().Cmd(code); }, nullptr,
                   [&](QWidget* opened) {
                       if (auto* window = qobject_cast<Window*>(opened); window && !worked) {
                           worked = true;
                           work(*window);
                       }
                   });
    EXPECT_TRUE(worked);
}

void MediaFolder(WholeWindow& w) {
    w.Prefs().WriteString("FrontEnd.MediaDir", w.Folder());
    w.Prefs().WriteString("OpenWin.LastOpenDir", w.Folder());
    w.Form().UpdateSettings();  // as the settings dialog's OK does
    w.Notes["file"] = w.MakeFile("holiday.mkv");
}

void PlaysTheFile(WholeWindow& w) {
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Playback().LoadedFileName().isEmpty(); }));
    EXPECT_EQ(w.Form().Playback().LoadedFileName(), w.Notes["file"].toString());
}

CommandRows browse{
    {QVC_FILE_OPEN,
     "the explorer-style dialog opens; the file picked there is added and plays",
     MediaFolder,
     [](WholeWindow& w) {
         WorkModal<TfrmOpenDialog>(w, QVC_FILE_OPEN, [&](TfrmOpenDialog& d) {
             ASSERT_TRUE(WholeWindow::WaitFor([&] { return !d.Listing(); }));
             d.SelectPath(w.Notes["file"].toString());
             d.btnAddSelectedClick();
         });
     },
     PlaysTheFile,
     {{"Nastr.GlobalOpenWinNew", "0"}}},
    {QVC_FILE_OPEN,
     "the classic window opens; its play button plays the chosen file",
     MediaFolder,
     [](WholeWindow& w) {
         WorkModal<TfrmOpenWin>(w, QVC_FILE_OPEN, [&](TfrmOpenWin& d) {
             ASSERT_TRUE(WholeWindow::WaitFor([&] { return !d.Listing(); }));
             d.SelectFile(w.Notes["file"].toString());
             d.pnlPlayClick();
         });
     },
     PlaysTheFile,
     {{"Nastr.GlobalOpenWinNew", "1"}}},
    {QVC_FILE_OPEN,
     "Enter in the explorer-style dialog's path box goes to the typed folder; nothing is added, the dialog "
     "stays",
     [](WholeWindow& w) {
         MediaFolder(w);
         w.MakeFile("films/a.mkv");
         w.MakeFile("other/b.mkv");
     },
     [](WholeWindow& w) {
         WorkModal<TfrmOpenDialog>(w, QVC_FILE_OPEN, [&](TfrmOpenDialog& d) {
             ASSERT_TRUE(WholeWindow::WaitFor([&] { return !d.Listing(); }));
             d.SelectPath(w.Folder() + "/films");
             ASSERT_EQ(d.SelectedPaths(), QStringList{w.Folder() + "/films"});
             d.cbPath->setFocus();
             d.cbPath->lineEdit()->clear();
             QTest::keyClicks(d.cbPath, "other");
             QTest::keyClick(d.cbPath, Qt::Key_Return);
             w.Notes["shown"] = d.isVisible() ? d.CurrentFolder() : QStringLiteral("(closed)");
         });
     },
     [](WholeWindow& w) {
         EXPECT_EQ(w.Notes["shown"].toString(), w.Folder() + "/other");
         EXPECT_EQ(w.Form().List().PlCount(), 0);
         EXPECT_TRUE(w.Form().Playback().LoadedFileName().isEmpty());
     },
     {{"Nastr.GlobalOpenWinNew", "0"}}},
    {QVC_PLAYLIST_ADD_FILES,
     "the explorer-style dialog adds the file to the playlist that plays on",
     [](WholeWindow& w) {
         PlayTwoFiles(w);
         MediaFolder(w);
     },
     [](WholeWindow& w) {
         WorkModal<TfrmOpenDialog>(w, QVC_PLAYLIST_ADD_FILES, [&](TfrmOpenDialog& d) {
             ASSERT_TRUE(WholeWindow::WaitFor([&] { return !d.Listing(); }));
             d.SelectPath(w.Notes["file"].toString());
             d.btnAddSelectedClick();
         });
     },
     [](WholeWindow& w) {
         EXPECT_EQ(w.Form().List().PlCount(), 3);
         EXPECT_EQ(w.Form().List().PlPath(2), w.Notes["file"].toString());
         EXPECT_EQ(w.Form().List().PlPlayPos(), 0);
     },
     {{"Nastr.GlobalOpenWinNew", "0"}}},
    {QVC_FILE_OPEN_URL,
     "Open URL adds the typed address with its scheme and plays it",
     {},
     [](WholeWindow& w) {
         WorkModal<TfrOpenURL>(w, QVC_FILE_OPEN_URL, [](TfrOpenURL& d) {
             d.cbbURL->setEditText(" 127.0.0.1:9/live.mp3 ");
             d.btnOkClick();
         });
     },
     [](WholeWindow& w) {
         ASSERT_EQ(w.Form().List().PlCount(), 1);
         EXPECT_EQ(w.Form().List().PlPath(0), "http://127.0.0.1:9/live.mp3");
     },
     {}},
    {QVC_FILE_OPEN_TV,
     "the sofa picker opens; the playback commands move through it and Exit closes only the picker",
     MediaFolder,
     [](WholeWindow& w) {
         w.Prefs().WriteInteger("PlayList.ExtPrecise", 0);
         w.Form().UpdateSettings();
         w.Cmd(QVC_FILE_OPEN_TV);
     },
     [](WholeWindow& w) {
         TfrmOpenExDialog* picker = w.Form().Tools().Browse().RemotePicker(TfrmOpenExDialog::Kind::Media);
         ASSERT_NE(picker, nullptr);
         EXPECT_TRUE(picker->isVisible());
         w.Cmd(QVC_PLAYLIST_PREV);
         EXPECT_EQ(picker->State().FileRow, 0);
         w.Cmd(QVC_APPLICATION_EXIT);
         EXPECT_TRUE(WholeWindow::WaitFor(
             [&] { return !w.Form().Tools().Browse().RemotePicker(TfrmOpenExDialog::Kind::Media); }));
         EXPECT_TRUE(w.Form().isVisible());
     },
     {}},
};

}  // namespace

// The folder the open dialog was left in is where the next one starts, without a reload of the settings.
TEST(BrowseWindows, TheOpenDialogStartsWhereTheLastOneWasLeft) {
    WholeWindow w(WholeWindow::WithPrefs({{"Nastr.GlobalOpenWinNew", "0"}}));
    ASSERT_TRUE(w.Started());
    const QString sub = w.Folder() + "/films";
    ASSERT_TRUE(QDir().mkpath(sub));
    w.MakeFile("films/a.mkv");
    WorkModal<TfrmOpenDialog>(w, QVC_FILE_OPEN, [&](TfrmOpenDialog& d) {
        ASSERT_TRUE(d.ShowFolder(sub));
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return !d.Listing(); }));
        d.reject();
    });
    EXPECT_EQ(w.Form().st.stMediaDir, sub);
    EXPECT_EQ(w.Prefs().ReadString("FrontEnd.MediaDir"), sub);
    QString started;
    WorkModal<TfrmOpenDialog>(w, QVC_FILE_OPEN, [&](TfrmOpenDialog& d) {
        started = d.CurrentFolder();
        d.reject();
    });
    EXPECT_EQ(started, sub);
}

// A list file double-clicked in the explorer-style dialog plays the first entry it names, where the
// playlist placed it: its films held there in part gather around the first held, so the entry at the
// playlist's old end is another (a station here). A list all held already plays its first where it stands;
// one with nothing readable plays nothing.
TEST(BrowseWindows, ADoubleClickedListPlaysItsOwnFirstEntry) {
    const struct {
        const char* name;
        QStringList playlist;  // before; "station" stands for a station's address
        const char* listed;    // the list's lines
        const char* plays;     // empty: nothing
        QStringList after;     // the playlist's names after the add
    } cases[] = {
        {"its second film held",
         {"b.mkv", "station"},
         "a.mkv\nb.mkv\n",
         "a.mkv",
         {"a.mkv", "b.mkv", "station"}},
        {"both films held",
         {"station", "b.mkv", "a.mkv"},
         "a.mkv\nb.mkv\n",
         "a.mkv",
         {"station", "a.mkv", "b.mkv"}},
        {"nothing readable", {"b.mkv", "station"}, "# nothing here\n", "", {"b.mkv", "station"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WholeWindow w(WholeWindow::WithPrefs({{"Nastr.GlobalOpenWinNew", "0"}}));
        ASSERT_TRUE(w.Started());
        MediaFolder(w);
        const QString station = QStringLiteral("http://127.0.0.1:9/station");
        QStringList entries;
        for (const QString& name : c.playlist)
            entries << (name == "station" ? station : w.MakeFile(name));
        w.MakeFile("a.mkv");
        const QString list = w.MakeFile("films.m3u", QByteArray("#EXTM3U\n") + c.listed);
        w.Form().List().PlAddList(entries);
        w.Pump();
        WorkModal<TfrmOpenDialog>(w, QVC_FILE_OPEN, [&](TfrmOpenDialog& d) {
            ASSERT_TRUE(WholeWindow::WaitFor([&] { return !d.Listing(); }));
            const int row = int(d.ListedPaths().indexOf(list));
            ASSERT_GE(row, 0);
            const QPoint at = d.SL->visualRect(d.SL->model()->index(row, 0)).center();
            QTest::mouseClick(d.SL->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(d.SL->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(d.SL->viewport(), Qt::LeftButton, {}, at);
        });
        w.Pump(100);
        if (c.plays[0]) {
            EXPECT_TRUE(
                WholeWindow::WaitFor([&] { return !w.Form().Playback().LoadedFileName().isEmpty(); }));
            EXPECT_EQ(w.Form().Playback().LoadedFileName().toStdString(),
                      (w.Folder() + "/" + c.plays).toStdString());
        } else {
            EXPECT_TRUE(w.Form().Playback().LoadedFileName().isEmpty())
                << w.Form().Playback().LoadedFileName().toStdString();
        }
        EXPECT_EQ(w.PlayListNames(), c.after);
    }
}

// The sofa picker's OK on a list file plays the list's own first entry, not the playlist's last, in the
// folder view's mode too.
TEST(BrowseWindows, TheSofaPickersOkOnAListPlaysItsFirstEntry) {
    for (const char* folderView : {"0", "1"}) {
        SCOPED_TRACE(std::string("folder view ") + folderView);
        WholeWindow w(WholeWindow::WithPrefs({{"PLDir.AdvDir", folderView}}));
        ASSERT_TRUE(w.Started());
        const QString first = w.MakeFile("a.mkv");
        w.MakeFile("b.mkv");
        const QString list = w.MakeFile("films.m3u", "#EXTM3U\na.mkv\nb.mkv\n");
        w.Form().List().PlAddList({w.MakeFile("c.mkv")});  // the picker opens in its folder
        w.Pump();
        w.Cmd(QVC_FILE_OPEN_TV);
        TfrmOpenExDialog* picker = w.Form().Tools().Browse().RemotePicker(TfrmOpenExDialog::Kind::Media);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return !picker->Listing(); }));
        const int row = int(picker->State().Files.indexOf(list));
        ASSERT_GE(row, 0);
        picker->lbOpenExList->SetItemIndex(row);
        w.Cmd(QVC_PLAYBACK_PLAY);
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Playback().LoadedFileName().isEmpty(); }));
        EXPECT_EQ(w.Form().Playback().LoadedFileName().toStdString(), first.toStdString());
    }
}

// The classic window opened by the add command (Insert): a list file double-clicked there plays the first
// entry it names, and the rows the user arranged stay where they stand (the list's new entries go to the
// end). A list all held plays its first where it stands; one naming nothing, only missing files or only
// itself plays nothing and changes nothing.
TEST(BrowseWindows, TheClassicWindowPlaysAListsFirstEntryAndLeavesTheRowsWhereTheyStand) {
    const QStringList held{"clip1.mkv", "clip2.mkv", "clip3.mkv", "clip5.mkv", "clip6.mkv", "clip4.mkv"};
    const struct {
        const char* name;
        const char* listed;  // the list's lines
        const char* plays;   // empty: nothing
        QStringList after;   // the playlist's names after the add
    } cases[] = {
        {"new films and held ones", "new1.mkv\nclip3.mkv\nclip4.mkv\nnew2.mkv\n", "new1.mkv",
         held + QStringList{"new1.mkv", "new2.mkv"}},
        {"held films only", "clip4.mkv\nclip3.mkv\n", "clip4.mkv", held},
        {"nothing named", "# nothing here\n", "", held},
        {"only itself", "films.m3u\n", "", held},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WholeWindow w(WholeWindow::WithPrefs({{"Nastr.GlobalOpenWinNew", "1"}}));
        ASSERT_TRUE(w.Started());
        MediaFolder(w);
        QStringList entries;
        for (const QString& name : held)
            entries << w.MakeFile(name);
        w.MakeFile("new1.mkv");
        w.MakeFile("new2.mkv");
        const QString list = w.MakeFile("films.m3u", QByteArray("#EXTM3U\n") + c.listed);
        w.Form().List().PlAddList(entries);
        w.Pump();
        ASSERT_EQ(w.PlayListNames(), held);
        WorkModal<TfrmOpenWin>(w, QVC_PLAYLIST_ADD_FILES, [&](TfrmOpenWin& d) {
            ASSERT_TRUE(WholeWindow::WaitFor([&] { return !d.Listing(); }));
            const int row = int(d.ListedFiles().indexOf(list));
            ASSERT_GE(row, 0);
            d.SelectFile(list);
            const QPoint at = d.File1->visualRect(d.File1->model()->index(row, 0)).center();
            QTest::mouseClick(d.File1->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(d.File1->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(d.File1->viewport(), Qt::LeftButton, {}, at);
            w.Notes["closed"] = !d.isVisible();
            w.Notes["started"] = d.StatusRun;
        });
        w.Pump(100);
        EXPECT_TRUE(w.Notes["closed"].toBool());
        if (c.plays[0]) {
            EXPECT_TRUE(
                WholeWindow::WaitFor([&] { return !w.Form().Playback().LoadedFileName().isEmpty(); }));
            EXPECT_EQ(w.Form().Playback().LoadedFileName().toStdString(),
                      (w.Folder() + "/" + c.plays).toStdString());
            EXPECT_TRUE(w.Notes["started"].toBool());
        } else {
            EXPECT_TRUE(w.Form().Playback().LoadedFileName().isEmpty())
                << w.Form().Playback().LoadedFileName().toStdString();
        }
        EXPECT_EQ(w.PlayListNames(), c.after);
    }
}

// A list naming only films that are gone: they join the playlist's end, the first of them is tried and
// found missing, nothing plays, and the rows held stay where they stand.
TEST(BrowseWindows, TheClassicWindowsListOfMissingFilmsPlaysNothing) {
    WholeWindow w(WholeWindow::WithPrefs({{"Nastr.GlobalOpenWinNew", "1"}}));
    ASSERT_TRUE(w.Started());
    MediaFolder(w);
    const QStringList held{w.MakeFile("clip1.mkv"), w.MakeFile("clip2.mkv")};
    const QString list = w.MakeFile("films.m3u", "#EXTM3U\ngone1.mkv\ngone2.mkv\n");
    w.Form().List().PlAddList(held);
    w.Pump();
    WorkModal<TfrmOpenWin>(w, QVC_PLAYLIST_ADD_FILES, [&](TfrmOpenWin& d) {
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return !d.Listing(); }));
        d.SelectFile(list);
        d.pnlPlayClick();
    });
    w.Pump(100);
    EXPECT_TRUE(w.Form().Playback().LoadedFileName().isEmpty())
        << w.Form().Playback().LoadedFileName().toStdString();
    EXPECT_EQ(w.PlayListNames().mid(0, 2), QStringList({"clip1.mkv", "clip2.mkv"}));
}

// The classic window opens with its folder selected in the folder tree and scrolled into view, also
// where many folders stand before it.
TEST(BrowseWindows, TheClassicWindowShowsItsFolderInTheTree) {
    WholeWindow w(WholeWindow::WithPrefs({{"Nastr.GlobalOpenWinNew", "1"}}));
    ASSERT_TRUE(w.Started());
    for (int i = 0; i < 80; ++i)
        ASSERT_TRUE(QDir().mkpath(w.Folder() + QString("/folder %1").arg(i, 2, 10, QChar('0'))));
    const QString deep = w.Folder() + "/folder 79/films/summer";
    ASSERT_TRUE(QDir().mkpath(deep));
    w.Prefs().WriteString("OpenWin.LastOpenDir", deep);
    w.Form().UpdateSettings();
    WorkModal<TfrmOpenWin>(w, QVC_PLAYLIST_ADD_FILES, [&](TfrmOpenWin& d) {
        EXPECT_EQ(d.CurrentFolder(), deep);
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return d.FolderInView(); }));
        // Still in view once every folder above it is read.
        w.Pump(300);
        EXPECT_TRUE(d.FolderInView());
    });
}

// While a station plays, F2's dialog names it by its whole address, as the playlist names a station's entry
// (its last path part is no file name): the system's dialog and the explorer-style one alike.
TEST(BrowseWindows, TheOpenDialogNamesAPlayingStationByItsAddress) {
    const QString station = QStringLiteral("http://127.0.0.1:9/live");
    const struct {
        const char* kind;  // "Nastr.GlobalOpenWinNew"
        QString title;
    } cases[] = {
        {"3", "Open file Current file " + station},
        {"0", "Open Current file " + station},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        WholeWindow w(WholeWindow::WithPrefs({{"Nastr.GlobalOpenWinNew", c.kind}}));
        ASSERT_TRUE(w.Started());
        w.Renderer().videoConnected = false;
        ASSERT_TRUE(w.Open({station}));
        w.RadioEvent(WZR_RADIO_STREAM_KIND, "MP3");
        ASSERT_TRUE(w.Form().Playback().IsRadio());
        QStringList titles;
        w.CatchWindows([&] { w.Key(Qt::Key_F2); }, nullptr,
                       [&](QWidget* window) {
                           if (qobject_cast<QFileDialog*>(window) || qobject_cast<TfrmOpenDialog*>(window))
                               titles << window->windowTitle();
                       });
        EXPECT_EQ(titles, QStringList{c.title});
    }
}
