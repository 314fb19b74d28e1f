// Every change to what the kept list holds reaches QV.qvp: by the periodic save while the program runs (a
// player killed with SIGKILL afterwards loses none of it), and by the exit after a long list came in.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>

#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"
#include "playlist/QvpFile.h"
#include "playlist/RenameFile.h"

using namespace qv;

namespace {

// The list every case starts from: four films, nothing playing.
const QStringList kFilms{"b.mkv", "a.mkv", "c.mkv", "d.mkv"};

// What a save left: the entries' file names in order, and each one's property lines.
struct TSaved {
    QStringList Names;
    QList<QStringList> Properties;
    QList<bool> Marked;
    // The properties of the named film; empty when it is not there.
    QStringList Of(const QString& name) const { return Properties.value(Names.indexOf(name)); }
    bool MarkedAt(const QString& name) const { return Marked.value(Names.indexOf(name)); }
};

TSaved ReadSaved(const QString& qvp, const QString& folder) {
    TSaved saved;
    const TQvpRead read = ReadQvpFile(qvp);
    EXPECT_EQ(read.Result, PlayListText::ReadResult::Ok) << qvp.toStdString();
    for (const TQvpItem& item : read.Items) {
        // The films of the case: the long list's names stand in another folder.
        if (QFileInfo(item.Path).absolutePath() != folder)
            continue;
        saved.Names << QFileInfo(item.Path).fileName();
        saved.Properties << item.Properties;
        saved.Marked << item.MarkedAfter;
    }
    return saved;
}

TPlayGrid& ListGrid(WholeWindow& w) {
    return *w.Form().ListView().PlayListPanel()->PlayGrid;
}

void SelectRow(WholeWindow& w, int row) {
    ListGrid(w).SelectItem(row);
    w.Pump();
}

void PlayRow(WholeWindow& w, int row) {
    w.Form().List().PlPlayEntry(row);
    ASSERT_TRUE(WholeWindow::WaitFor(
        [&] { return w.Form().Playback().LoadedFileName() == w.Form().List().PlPath(row); }));
}

// F6 on the selected entry, with a new title typed in its dialog.
void RetitleSelected(WholeWindow& w, const QString& title) {
    bool typed = false;
    w.CatchWindows([&] { w.Key(Qt::Key_F6); }, nullptr,
                   [&](QWidget* opened) {
                       auto* dialog = qobject_cast<TfrmRename*>(opened);
                       if (!dialog || typed)
                           return;
                       typed = true;
                       dialog->edtNewTitle->setText(title);
                       dialog->btnOk->click();
                   });
    EXPECT_TRUE(typed);
}

bool HasBookmark(const QStringList& properties) {
    return std::any_of(properties.begin(), properties.end(),
                       [](const QString& line) { return line.startsWith(">B 00:01:05"); });
}

struct TChange {
    const char* Name;
    std::function<void(WholeWindow&)> Before;  // done, and saved, before the change
    std::function<void(WholeWindow&)> Change;
    std::function<void(const TSaved&, qsizetype items)> Check;  // items: every entry the file holds
};

const QList<TChange>& Changes() {
    static const QList<TChange> changes{
        {"add",
         {},
         [](WholeWindow& w) { w.Form().List().PlAddList({w.MakeFile("e.mkv")}); },
         [](const TSaved& s, qsizetype) { EXPECT_EQ(s.Names, kFilms + QStringList{"e.mkv"}); }},
        {"delete one",
         {},
         [](WholeWindow& w) {
             SelectRow(w, 1);
             w.Cmd(QVC_PLAYLIST_DELETE);
         },
         [](const TSaved& s, qsizetype) {
             EXPECT_EQ(s.Names, QStringList({"b.mkv", "c.mkv", "d.mkv"}));
         }},
        {"delete all",
         {},
         [](WholeWindow& w) {
             w.Cmd(QVC_PLAYLIST_SELECT_ALL);
             w.Cmd(QVC_PLAYLIST_DELETE);
             ASSERT_EQ(w.Form().List().PlCount(), 0);
         },
         [](const TSaved&, qsizetype items) { EXPECT_EQ(items, 0); }},
        {"clear",
         {},
         [](WholeWindow& w) {
             w.Key(Qt::Key_Delete, Qt::ShiftModifier);
             ASSERT_EQ(w.Form().List().PlCount(), 0);
         },
         [](const TSaved&, qsizetype items) { EXPECT_EQ(items, 0); }},
        {"move",
         {},
         [](WholeWindow& w) {
             SelectRow(w, 2);
             w.Cmd(QVC_PLAYLIST_MOVE_DOWN);
         },
         [](const TSaved& s, qsizetype) {
             EXPECT_EQ(s.Names, QStringList({"b.mkv", "a.mkv", "d.mkv", "c.mkv"}));
         }},
        {"sort",
         {},
         [](WholeWindow& w) { w.Cmd(QVC_PLAYLIST_SORT); },
         [](const TSaved& s, qsizetype) {
             EXPECT_EQ(s.Names, QStringList({"a.mkv", "b.mkv", "c.mkv", "d.mkv"}));
         }},
        {"bookmark added", [](WholeWindow& w) { PlayRow(w, 0); },
         [](WholeWindow& w) {
             w.Renderer().position = 65000;
             w.Key(Qt::Key_B);
         },
         [](const TSaved& s, qsizetype) {
             EXPECT_TRUE(HasBookmark(s.Of("b.mkv"))) << s.Of("b.mkv").join('|').toStdString();
         }},
        {"bookmark removed",
         [](WholeWindow& w) {
             PlayRow(w, 0);
             w.Renderer().position = 65000;
             w.Key(Qt::Key_B);
         },
         [](WholeWindow& w) {
             w.Cmd(QVC_PLAYLIST_BOOKMARKS);  // the bookmark's row is shown under its entry
             const int height = ListGrid(w).DefaultRowHeight();  // a click on the bookmark's row
             QTest::mouseClick(ListGrid(w).viewport(), Qt::LeftButton, {}, QPoint(40, height + height / 2));
             w.Cmd(QVC_PLAYLIST_DELETE);
             ASSERT_TRUE(w.Form().PlayList().GetEntryByIndex(0)->Bookmarks.isEmpty());
         },
         [](const TSaved& s, qsizetype) {
             EXPECT_EQ(s.Names, kFilms);
             EXPECT_FALSE(HasBookmark(s.Of("b.mkv"))) << s.Of("b.mkv").join('|').toStdString();
         }},
        {"title edited",
         {},
         [](WholeWindow& w) {
             SelectRow(w, 1);
             RetitleSelected(w, "Our holiday");
         },
         [](const TSaved& s, qsizetype) {
             EXPECT_TRUE(s.Of("a.mkv").contains(">N Our holiday")) << s.Of("a.mkv").join('|').toStdString();
         }},
        {"what a play teaches",
         [](WholeWindow& w) {
             w.Renderer().duration = 0;  // the first play learns no duration
             PlayRow(w, 2);
         },
         [](WholeWindow& w) {
             w.Cmd(QVC_PLAYBACK_REAL_STOP);
             ASSERT_TRUE(
                 WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName().isEmpty(); }));
             w.Renderer().duration = 600000;
             PlayRow(w, 2);  // the play mark stays where it was: only the duration is new
         },
         [](const TSaved& s, qsizetype) {
             EXPECT_TRUE(s.Of("c.mkv").contains(">D 600000")) << s.Of("c.mkv").join('|').toStdString();
             EXPECT_TRUE(s.MarkedAt("c.mkv"));
         }},
        {"the play mark", [](WholeWindow& w) { PlayRow(w, 2); },
         [](WholeWindow& w) { w.Cmd(QVC_PLAYLIST_NEXT); },
         [](const TSaved& s, qsizetype) {
             EXPECT_TRUE(s.MarkedAt("d.mkv"));
             EXPECT_FALSE(s.MarkedAt("c.mkv"));
         }},
    };
    return changes;
}

WholeWindow::Options ChangeOptions() {
    return WholeWindow::WithPrefs({{"Playlist.NotDeletePlayFile", "0"}});
}

void StartList(WholeWindow& w) {
    QStringList files;
    for (const QString& name : kFilms)
        files << w.MakeFile(name);
    w.Form().List().PlAddList(files);
    w.Form().ListView().PlayListPanel()->show();
    w.Pump();
}

// The periodic save has nothing left to do: what the list holds is on disk.
bool SaveSettles(WholeWindow& w) {
    return WholeWindow::WaitFor([&] { return w.Form().PlayList().SaveSettled(); });
}

// An M3U of `count` names of films that are gone, in the folder.
QString WriteLongM3UOfGoneFilms(const QTemporaryDir& place, int count) {
    QByteArray text = "#EXTM3U\n";
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("#EXTINF:61,A title long enough for a long list %1\n%2/gone %1.mkv\n")
                    .arg(i, 6, 10, QChar('0'))
                    .arg(place.path())
                    .toUtf8();
    const QString list = place.filePath("long list.m3u");
    QFile file(list);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() ? list : QString();
}

constexpr char kChildCase[] = "QV_LIST_CHANGE_CASE";

// In a process of its own: the change, the periodic save, then SIGKILL (nothing of the exit runs). The
// folder is said on the output for the test that started it.
class KilledAfterTheChange : public ::testing::Test {
public:
    void TestBody() override {
        const TChange& change = Changes().at(qEnvironmentVariableIntValue(kChildCase));
        WholeWindow w(ChangeOptions());
        ASSERT_TRUE(w.Started());
        StartList(w);
        if (change.Before)
            change.Before(w);
        ASSERT_TRUE(SaveSettles(w));
        change.Change(w);
        ASSERT_TRUE(SaveSettles(w));
        if (HasFailure())
            return;  // said on the output: the test that started this process shows it
        std::printf("FOLDER:%s\nPREFS:%s\n", qPrintable(w.Folder()), qPrintable(w.Core().GetPrefsDir()));
        std::fflush(stdout);
        ::kill(::getpid(), SIGKILL);
    }
};

const bool kChildRegistered = [] {
    if (qEnvironmentVariableIsSet(kChildCase))
        ::testing::RegisterTest("ListChangeChild", "KilledAfterTheChange", nullptr, nullptr, __FILE__,
                                __LINE__, []() -> ::testing::Test* { return new KilledAfterTheChange; });
    return true;
}();

}  // namespace

// Each change, saved while the program runs, is on disk when the player is killed: nothing waits for the
// exit, and an emptied list does not come back.
TEST(ListChangesOnDisk, EachChangeIsSavedWhileThePlayerRunsAndOutlivesAKill) {
    for (qsizetype i = 0; i < Changes().size(); ++i) {
        SCOPED_TRACE(Changes()[i].Name);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildCase, QString::number(i));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ListChangeChild.*"});
        ASSERT_TRUE(child.waitForFinished(3 * kHangMs));
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        const int at = int(out.indexOf("FOLDER:"));
        ASSERT_GE(at, 0) << out.toStdString() << child.readAllStandardError().toStdString();
        const QString folder = out.mid(at + 7).section('\n', 0, 0).trimmed();
        const QString qvp = out.mid(out.indexOf("PREFS:") + 6).section('\n', 0, 0).trimmed() + "QV.qvp";
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "the player was not killed";
        const TQvpRead read = ReadQvpFile(qvp);
        Changes()[i].Check(ReadSaved(qvp, folder), read.Items.size());
        QDir(folder).removeRecursively();
    }
}

// After a list of more than 256 KB came in, the exit writes each change made since, in the list it
// keeps (the write made while that list came in holds it no more).
TEST(ListChangesOnDisk, EachChangeAfterALongListCameInIsSavedAtTheExit) {
    QTemporaryDir place;
    const QString list = WriteLongM3UOfGoneFilms(place, 3000);
    ASSERT_GT(QFileInfo(list).size(), 256 * 1024);
    for (const TChange& change : Changes()) {
        SCOPED_TRACE(change.Name);
        WholeWindow w(ChangeOptions());
        ASSERT_TRUE(w.Started());
        StartList(w);
        if (change.Before)
            change.Before(w);
        w.Core().ProcessCmdLine({QStringList{"/ADD", list}, place.path()});
        TPlayList& playList = w.Form().PlayList();
        ASSERT_TRUE(WholeWindow::WaitFor(
            [&] { return playList.Count() == kFilms.size() + 3000 && !playList.ListPartsPending(); }));
        ASSERT_TRUE(SaveSettles(w));
        change.Change(w);
        const QString qvp = w.Core().GetPrefsDir() + "QV.qvp";
        w.End();
        const TQvpRead read = ReadQvpFile(qvp);
        change.Check(ReadSaved(qvp, w.Folder()), read.Items.size());
    }
}

// The list cleared while a long list still comes in: the rest does not come, and the file is emptied by the
// periodic save and stays empty through the exit (the write made while the list came in does not bring
// it back).
TEST(ListChangesOnDisk, AListClearedWhileALongListComesInIsSavedEmpty) {
    QTemporaryDir place;
    const QString list = WriteLongM3UOfGoneFilms(place, 200000);
    ASSERT_FALSE(list.isEmpty());
    WholeWindow w(ChangeOptions());
    ASSERT_TRUE(w.Started());
    StartList(w);
    ASSERT_TRUE(SaveSettles(w));
    TPlayList& playList = w.Form().PlayList();
    w.Core().ProcessCmdLine({QStringList{"/ADD", list}, place.path()});
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return playList.ListPartsPending(); }));
    w.Key(Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(playList.Count(), 0);
    ASSERT_FALSE(playList.ListPartsPending());
    const QString qvp = w.Core().GetPrefsDir() + "QV.qvp";
    ASSERT_TRUE(SaveSettles(w));
    EXPECT_TRUE(ReadQvpFile(qvp).Items.isEmpty());
    w.End();
    EXPECT_EQ(playList.Count(), 0);
    EXPECT_TRUE(ReadQvpFile(qvp).Items.isEmpty());
}
