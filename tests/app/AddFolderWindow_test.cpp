// The Add folder command with a folder of many files: the folder is walked on a worker and its files
// come in parts, so that the window answers throughout, with the busy pointer and the progress shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "kit/TestFiles.h"
#include "kit/WholeWindow.h"
#include "kit/WorkCost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"

using namespace qv;

namespace {

constexpr int kFolderFiles = 20000;

// The folder is chosen from its parent in the folder dialog, its name typed (inside it, the dialog would
// list the many files itself).
void AddFolderFromItsParent(WholeWindow& w) {
    w.CatchWindows([&] { w.Cmd(QVC_PLAYLIST_ADD_FOLDER); }, nullptr,
                   [&](QWidget* window) {
                       const QPointer<QFileDialog> dialog = qobject_cast<QFileDialog*>(window);
                       if (!dialog)
                           return;
                       dialog->setDirectory(w.Folder());
                       if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit")) {
                           edit->setCompleter(nullptr);
                           edit->setText("many");
                       }
                       WholeWindow::WaitFor([&] {
                           if (dialog && dialog->isVisible())
                               static_cast<QDialog*>(dialog.data())->accept();
                           return !dialog || !dialog->isVisible();
                       });
                   });
}

// What a timer that fires at every turn of the event loop saw until the whole folder was in: the most
// entries one turn added (the command's own count as one), and, from the command's end (a dialog's making
// is no part of the add), the most of the interface thread's processor time one turn took, against all the
// turns took (its own processor time: on a loaded machine the time on the clock also counts the time other
// processes ran).
struct AddSeen {
    int MostInOneTurn = 0;
    qint64 LongestTurnNs = 0;
    qint64 AllTurnsNs = 0;
    bool Busy = false;
    bool Progress = false;
    bool AllIn = false;
};

AddSeen WatchTheAdd(WholeWindow& w, const std::function<void()>& command, int entries = kFolderFiles) {
    // Parts are cut by the clock: a clock that moves a millisecond at each look cuts them by their work
    // alone, the same on a fast machine as on a slow one.
    w.Form().List().PlayListModel()->SetPartClock([now = qint64(0)]() mutable { return now += 1'000'000; });
    AddSeen seen;
    bool measuring = false;
    qint64 turnStart = 0;
    int countAtTurn = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        seen.Busy = seen.Busy || (cursor && cursor->shape() == Qt::BusyCursor);
        seen.Progress = seen.Progress || w.Form().Messages().GetCaption().contains("Adding to the playlist");
        // Turns are counted from the command on: the parts that come in while its dialog closes are turns
        // of their own too.
        seen.MostInOneTurn = std::max(seen.MostInOneTurn, w.Form().List().PlCount() - countAtTurn);
        countAtTurn = w.Form().List().PlCount();
        if (!measuring)
            return;
        const qint64 now = CpuNs();
        seen.LongestTurnNs = std::max(seen.LongestTurnNs, now - turnStart);
        seen.AllTurnsNs += now - turnStart;
        turnStart = now;
    });
    tick.start(0);
    countAtTurn = w.Form().List().PlCount();  // entries the command itself added count as one turn's
    command();
    measuring = true;
    turnStart = CpuNs();
    seen.AllIn = WholeWindow::WaitFor([&] { return w.Form().List().PlCount() == entries; });
    return seen;
}

// The entries came in parts, each a small share of the work: no turn added a quarter of them, nor took a
// quarter of the interface thread's time over the whole add.
void ExpectCameInParts(const AddSeen& seen, int entries) {
    EXPECT_LT(seen.MostInOneTurn, entries / 4) << "entries added in one turn of the event loop";
    EXPECT_LT(seen.LongestTurnNs, seen.AllTurnsNs / 4)
        << "the interface thread held " << seen.LongestTurnNs / 1000 << " µs of its time, of "
        << seen.AllTurnsNs / 1000 << " µs";
}

TEST(AddFolderWindow, AFolderOfManyFilesComesInWhileTheWindowAnswers) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    MakeManyFilms(w.Folder() + "/many", kFolderFiles);
    const AddSeen seen = WatchTheAdd(w, [&] { AddFolderFromItsParent(w); });
    EXPECT_TRUE(seen.AllIn) << w.Form().List().PlCount();
    ExpectCameInParts(seen, kFolderFiles);
    EXPECT_TRUE(seen.Busy);
    EXPECT_TRUE(seen.Progress);
    // The list was empty: its first entry plays once the first part is in.
    EXPECT_TRUE(WholeWindow::WaitFor(
        [&] { return w.Form().Playback().LoadedFileName().endsWith("film 00000.mkv"); }));
    EXPECT_FALSE(QGuiApplication::overrideCursor()) << "the busy pointer stayed";
}

constexpr int kListEntries = 30000;

// A list of that many entries, its names only: a list may name files that are not there.
QStringList WriteLongList(const QString& list, int entries) {
    QStringList names;
    for (int i = 0; i < entries; ++i)
        names << QFileInfo(list).path() + QString("/listed %1.mkv").arg(i, 5, 10, QChar('0'));
    WriteAll(list, names.join('\n').toUtf8());
    return names;
}

// A folder added while a long list still comes in waits for the list, then comes in parts after it: the
// window answers throughout, and the list ends whole and in its order with the folder's files after it.
TEST(AddFolderWindow, AFolderAddedWhileAListComesInFollowsItInParts) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    const QString folder = MakeManyFilms(w.Folder() + "/many", kFolderFiles);
    const QString list = w.Folder() + "/long.m3u";
    const QStringList names = WriteLongList(list, kListEntries);
    bool added = false;
    const AddSeen seen = WatchTheAdd(
        w,
        [&] {
            w.Core().ProcessCmdLine({QStringList{list}, w.Folder()});
            w.Core().AddFolderAhead(folder, [&] { added = true; });
        },
        kListEntries + kFolderFiles);
    EXPECT_TRUE(seen.AllIn) << w.Form().List().PlCount();
    ExpectCameInParts(seen, kListEntries + kFolderFiles);
    EXPECT_TRUE(added);
    const auto path = [&](int index) { return w.Form().List().PlPath(index).toStdString(); };
    EXPECT_EQ(path(0), names.first().toStdString());
    EXPECT_EQ(path(kListEntries - 1), names.last().toStdString());
    EXPECT_EQ(path(kListEntries), (folder + "/film 00000.mkv").toStdString());
    EXPECT_EQ(path(kListEntries + kFolderFiles - 1),
              (folder + QString("/film %1.mkv").arg(kFolderFiles - 1, 5, 10, QChar('0'))).toStdString());
    EXPECT_FALSE(QGuiApplication::overrideCursor()) << "the busy pointer stayed";
}

}  // namespace

namespace {

// Files dropped on the playlist and a folder added while a long list still comes in wait for it, in the
// order they were made: the list ends whole, the drops and the folder after it, and no turn of the event
// loop took the list's rest at once.
TEST(AddFolderWindow, DropsAndAFolderAddedWhileAListComesInFollowItInOrder) {
    constexpr int kSmallFolder = 600;  // more than a part
    WholeWindow w(WholeWindow::WithPrefs({{"Playlist.AskOnDropFiles", "0"}, {"Playlist.DragToPL", "1"}}));
    ASSERT_TRUE(w.Started());
    const QString folder = MakeManyFilms(w.Folder() + "/some", kSmallFolder);
    const QString list = w.Folder() + "/long.m3u";
    const QStringList names = WriteLongList(list, kListEntries);
    const QStringList first{w.MakeFile("dropped a.mkv"), w.MakeFile("dropped b.mkv")};
    const QStringList last{w.MakeFile("dropped c.mkv")};
    TPlayListPanel* panel = w.Form().ListView().PlayListPanel();
    const auto drop = [&](const QStringList& paths) {
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        panel->OnDropFiles(urls, panel->ZoneOf(panel->PlayGrid), panel->mapToGlobal(QPoint(10, 10)));
    };
    int inAfterTheDrop = -1;
    const AddSeen seen = WatchTheAdd(
        w,
        [&] {
            w.Core().ProcessCmdLine({QStringList{list}, w.Folder()});
            WholeWindow::WaitFor([&] { return w.Form().List().PlCount() > 0; });  // its first part is in
            drop(first);
            inAfterTheDrop = w.Form().List().PlCount();
            w.Core().AddFolderAhead(folder, [] {});
            drop(last);
        },
        kListEntries + 3 + kSmallFolder);
    EXPECT_TRUE(seen.AllIn) << w.Form().List().PlCount();
    ExpectCameInParts(seen, kListEntries + 3 + kSmallFolder);
    EXPECT_TRUE(seen.Progress);
    EXPECT_GT(inAfterTheDrop, 0);
    EXPECT_LT(inAfterTheDrop, kListEntries) << "the drop took the list's rest in at once";
    const auto path = [&](int index) { return w.Form().List().PlPath(index).toStdString(); };
    EXPECT_EQ(path(0), names.first().toStdString());
    EXPECT_EQ(path(kListEntries - 1), names.last().toStdString());
    EXPECT_EQ(path(kListEntries), first[0].toStdString());
    EXPECT_EQ(path(kListEntries + 1), first[1].toStdString());
    EXPECT_EQ(path(kListEntries + 2), (folder + "/film 00000.mkv").toStdString());
    EXPECT_EQ(path(kListEntries + 2 + kSmallFolder), last[0].toStdString());
    EXPECT_FALSE(QGuiApplication::overrideCursor()) << "the busy pointer stayed";
}

}  // namespace
