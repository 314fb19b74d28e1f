// The running program on a disk where every save fails: nothing of the user's is replaced by an empty or
// partial file, and the user is told once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QWidget>

#include <cerrno>

#include "foundation/KeptFiles.h"
#include "kit/WholeWindow.h"

using namespace qv;

namespace {

int SaveFailedBoxes() {
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        shown += w->objectName() == "frSaveFailed" && w->isVisible();
    return shown;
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
    TSaveCalls full;
    full.Write = [](int, const char*, qint64) -> qint64 {
        errno = ENOSPC;
        return -1;
    };
    SetSaveCallsForTests(full);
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

}  // namespace
