// The running program on a disk where every save fails: nothing of the user's is replaced by an empty or
// partial file, and the user is told once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include <cerrno>
#include <cstring>

#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/KeptFiles.h"
#include "foundation/MediaSettings.h"
#include "foundation/XML.h"
#include "kit/TestFiles.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"

using namespace qv;

namespace {

QList<QMessageBox*> SaveFailedBoxList() {
    QList<QMessageBox*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frSaveFailed" && w->isVisible())
            shown << qobject_cast<QMessageBox*>(w);
    return shown;
}

int SaveFailedBoxes() {
    return int(SaveFailedBoxList().size());
}

TSaveCalls FailingWith(int error) {
    TSaveCalls calls;
    calls.Write = [error](int, const char*, qint64) -> qint64 {
        errno = error;
        return -1;
    };
    return calls;
}

QStringList EmptyFiles(const QString& folder) {
    QStringList empty;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        if (file.size() == 0)
            empty << file.fileName();
    }
    return empty;
}

// The system's calls come back even when a check fails half way.
struct SaveCallsGuard {
    ~SaveCallsGuard() { SetSaveCallsForTests({}); }
};

TEST(SaveFailures, AStartOnAFullDiskMakesNoEmptyFileAndSaysSoOnce) {
    SaveCallsGuard guard;
    SetSaveCallsForTests(FailingWith(ENOSPC));
    {
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        EXPECT_TRUE(WholeWindow::WaitFor([] { return SaveFailedBoxes() == 1; }));
        // Further failures are logged but not said again.
        EXPECT_FALSE(SaveFileWhole(w.Folder() + "/data/other.txt", "x"));
        w.Pump(100);
        EXPECT_EQ(SaveFailedBoxes(), 1);
        EXPECT_EQ(EmptyFiles(w.Folder() + "/data"), QStringList());
    }
    EXPECT_EQ(SaveFailedBoxes(), 0);
}

// A preference folder that takes no files is said at the start, naming the folder and why, before any
// change is made that its saves would lose.
TEST(SaveFailures, APreferenceFolderThatTakesNoFilesIsSaidAtTheStart) {
    SaveCallsGuard guard;
    SetSaveCallsForTests(FailingWith(EROFS));
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(WholeWindow::WaitFor([] { return SaveFailedBoxes() == 1; }));
    const QString text = SaveFailedBoxList().first()->text();
    EXPECT_TRUE(text.contains(QFileInfo(w.Folder() + "/data").absoluteFilePath() + '/'))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(EROFS)))) << text.toStdString();
    EXPECT_TRUE(text.contains("will be lost")) << text.toStdString();
}

// A preference folder that becomes read-only (or the disk that fills) while the program runs: the next
// save leaves every file as it was, and the user is told once.
TEST(SaveFailures, AFolderThatStopsTakingFilesWhileRunningKeepsItsFilesAndIsSaidOnce) {
    SaveCallsGuard guard;
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
    w.Core().SavePrefs(false);
    w.Core().SavePlayList();
    const QString data = w.Folder() + "/data/";
    const QByteArray prefs = ReadAll(data + "QV.xml"), list = ReadAll(data + "QV.qvp");
    ASSERT_FALSE(prefs.isEmpty());
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(SaveFailedBoxes(), 0);

    SetSaveCallsForTests(FailingWith(EROFS));
    w.Prefs().WriteString("Media.MaxCount", "77");
    w.Open({w.MakeFile("b.mkv")});
    w.Core().SavePrefs(false);
    w.Core().SavePlayList();
    EXPECT_TRUE(WholeWindow::WaitFor([] { return SaveFailedBoxes() == 1; }));
    w.Core().SavePrefs(false);
    w.Pump(100);
    EXPECT_EQ(SaveFailedBoxes(), 1);
    EXPECT_EQ(ReadAll(data + "QV.xml"), prefs);
    EXPECT_EQ(ReadAll(data + "QV.qvp"), list);
    EXPECT_EQ(EmptyFiles(data), QStringList());
}

// The preference folder deleted while the program runs is made again by the next save, with whole files
// that hold the settings of the run: the preferences as well as the playlist (a save of the preferences
// once found no file and kept the settings of the run only in memory, for the exit to lose) and the per-file
// settings.
TEST(SaveFailures, APreferenceFolderDeletedWhileRunningIsMadeAgainWithWholeFiles) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
    const QString data = w.Folder() + "/data/";
    for (const bool playListFirst : {false, true}) {
        SCOPED_TRACE(playListFirst ? "the playlist saved first" : "the preferences saved first");
        ASSERT_TRUE(QDir(data).removeRecursively());
        const QString count = playListFirst ? "78" : "77";
        w.Prefs().WriteString("Media.MaxCount", count);
        if (playListFirst)
            w.Core().SavePlayList();
        w.Core().SavePrefs(false);
        w.Core().SavePlayList();
        w.Form().List().MediaSettings()->Save();
        EXPECT_TRUE(TXMLTree().LoadFromFile(data + "ms.xml", false));
        TXMLCorePrefs saved;
        ASSERT_TRUE(saved.LoadFromFile(data + "QV.xml"));
        EXPECT_EQ(saved.ReadString("Media.MaxCount"), count);
        EXPECT_TRUE(ReadText(data + "QV.qvp").contains(w.Folder() + "/a.mkv"));
        EXPECT_EQ(EmptyFiles(data), QStringList());
    }
    w.Pump(100);
    EXPECT_EQ(SaveFailedBoxes(), 0);
}

}  // namespace
