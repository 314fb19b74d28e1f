// A list whose titles hold NUL, control bytes or bytes that are no UTF-8, opened in the window: its
// entries come in, the exit keeps the playlist, and the next start reads the kept list whole.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "playlist/PlayList.h"

using namespace qv;

namespace {

// Each entry's path and title as the window's playlist holds them.
QStringList EntriesWithTitles(WholeWindow& w) {
    QStringList entries;
    for (const auto& e : w.Form().PlayList().Entries)
        entries << e->PathFileName + " | " + e->Title;
    return entries;
}

// Runs the window twice: the first run opens the ASX and ends, and the bytes of the QV.qvp it
// leaves are put into the second run's own folder, so the second list can only come from what was
// saved.
TEST(ListTitlesWindow, AnAsxWithBadTitlesIsKeptAtTheExitAndComesBackWholeAtTheNextStart) {
    QTemporaryDir media;
    QStringList files;
    for (const char* name : {"one.mkv", "two.mkv", "three.mkv", "four.mkv"}) {
        files << media.filePath(name);
        QFile file(files.last());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    const QString asx = media.filePath("titles.asx");
    {
        QFile file(asx);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The NUL is joined on as a one-byte QByteArray because a NUL inside a plain literal would
        // end the text there. The space after \x07 matters too: a hex escape takes in each hex
        // digit that follows, so "\x07a" would be another character.
        file.write("<ASX version=\"3.0\">\n<Entry><title>Nul" + QByteArray(1, '\0') +
                   "Title</title><ref href=\"one.mkv\"/></Entry>\n"
                   "<Entry><title>Bell\x07 and escape\x1b[0m</title><ref href=\"two.mkv\"/></Entry>\n"
                   "<Entry><title>Line&#10;break</title><ref href=\"three.mkv\"/></Entry>\n"
                   "<Entry><title>Plain</title><ref href=\"four.mkv\"/></Entry>\n</ASX>\n");
    }

    // Both outlive the block below, whose end destroys the first window before the second one is
    // made.
    QStringList kept;
    QByteArray keptFile;
    {
        WholeWindow::Options options;
        options.Arguments = {asx};
        WholeWindow w(options);
        ASSERT_TRUE(w.Started());
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().PlayList().Count() == files.size(); }));
        kept = EntriesWithTitles(w);
        EXPECT_EQ(kept.filter(" | Plain").size(), 1) << kept.join('\n').toStdString();
        // The entries are read before this call and the file after it, since the save under test
        // is the exit's.
        w.End();
        QFile file(w.Folder() + "/data/QV.qvp");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        keptFile = file.readAll();
    }
    // The wait above made sure of four entries, so kept[i] stays in range.
    for (qsizetype i = 0; i < files.size(); ++i)
        EXPECT_TRUE(kept[i].startsWith(files[i] + " | ")) << kept[i].toStdString();

    WholeWindow::Options options;
    // An ASSERT in here leaves only the lambda, not the test.
    options.BeforeShow = [&](WholeWindow& w) {
        QFile file(w.Folder() + "/data/QV.qvp");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(keptFile);
    };
    WholeWindow next(options);
    ASSERT_TRUE(next.Started());
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return next.Form().PlayList().Count() == files.size(); }));
    EXPECT_EQ(EntriesWithTitles(next), kept);
    EXPECT_FALSE(QFile::exists(next.Folder() + "/data/QV.qvp.broken"));
}

}  // namespace
