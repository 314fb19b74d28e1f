// The Add folder command with a folder of many files: the folder is walked on a worker and its files
// come in parts, so that the window answers throughout, with the busy pointer and the progress shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <ctime>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "kit/TestFiles.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"

using namespace qv;

namespace {

constexpr int kFolderFiles = 20000;

// The folder is chosen from its parent in the folder dialog (inside it, the dialog would list the many
// files itself).
void AddFolderFromItsParent(WholeWindow& w) {
    w.CatchWindows([&] { w.Cmd(QVC_PLAYLIST_ADD_FOLDER); }, nullptr,
                   [&](QWidget* window) {
                       const QPointer<QFileDialog> dialog = qobject_cast<QFileDialog*>(window);
                       if (!dialog)
                           return;
                       dialog->setDirectory(w.Folder());
                       dialog->selectFile("many");
                       WholeWindow::WaitFor([&] {
                           if (dialog && dialog->isVisible())
                               static_cast<QDialog*>(dialog.data())->accept();
                           return !dialog || !dialog->isVisible();
                       });
                   });
}

qint64 ThreadCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// What a timer that fires at every turn of the event loop saw until the whole folder was in. A turn is
// measured in the interface thread's own processor time: on a loaded machine its wall time also counts
// the time other processes ran.
struct AddSeen {
    qint64 LongestTurnUs = 0;
    bool Busy = false;
    bool Progress = false;
    bool AllIn = false;
};

AddSeen WatchTheAdd(WholeWindow& w, const std::function<void()>& command) {
    AddSeen seen;
    qint64 turnStart = ThreadCpuUs();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = ThreadCpuUs();
        seen.LongestTurnUs = std::max(seen.LongestTurnUs, now - turnStart);
        turnStart = now;
        const QCursor* cursor = QGuiApplication::overrideCursor();
        seen.Busy = seen.Busy || (cursor && cursor->shape() == Qt::BusyCursor);
        seen.Progress = seen.Progress || w.Form().GetCaption().contains("Adding to the playlist");
    });
    tick.start(0);
    command();
    seen.AllIn = WholeWindow::WaitFor([&] { return w.Form().PlCount() == kFolderFiles; }, 60000);
    return seen;
}

TEST(AddFolderWindow, AFolderOfManyFilesComesInWhileTheWindowAnswers) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    MakeManyFilms(w.Folder() + "/many", kFolderFiles);
    const AddSeen seen = WatchTheAdd(w, [&] { AddFolderFromItsParent(w); });
    EXPECT_TRUE(seen.AllIn) << w.Form().PlCount();
    EXPECT_LT(seen.LongestTurnUs, 80000) << "the interface thread held that long (µs of its time)";
    EXPECT_TRUE(seen.Busy);
    EXPECT_TRUE(seen.Progress);
    // The list was empty: its first entry plays once the first part is in.
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().LoadedFileName().endsWith("film 00000.mkv"); }));
    EXPECT_FALSE(QGuiApplication::overrideCursor()) << "the busy pointer stayed";
}

}  // namespace
