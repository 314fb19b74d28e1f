// The running program on a disk where every save fails: nothing of the user's is replaced by an empty or
// partial file, and the user is told once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include <cerrno>
#include <cstring>

#include "foundation/KeptFiles.h"
#include "kit/WholeWindow.h"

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

}  // namespace
