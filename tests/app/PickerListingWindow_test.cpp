// The full-screen picker opened in a folder of many files: the folder is listed on a worker while the
// picker answers, with the busy pointer and a progress line when it takes a while; Esc closes the picker
// at once and the listing that comes afterwards is dropped.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "browse/formOpenExDialog.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "kit/TestFiles.h"
#include "kit/WholeWindow.h"
#include "mainwindow/BrowseWindowsHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainTools.h"
#include "skin/jsListBox.h"

using namespace qv;

namespace {

constexpr int kPickerFiles = 20000;

TfrmOpenExDialog* Picker(WholeWindow& w) {
    return w.Form().Tools().Browse().RemotePicker(TfrmOpenExDialog::Kind::Media);
}

// The picker's progress shows once its listing has run this long. Its timer is a coarse one, free to
// fire a few percent late, so a turn counts as late only well past that time.
constexpr int kProgressAfterMs = 100;
constexpr int kLateAfterMs = kProgressAfterMs * 3 / 2;

// What a timer that fires at every turn of the event loop saw while the picker listed its folder. A late
// turn comes when the listing has run well past the progress's time. The progress's timer, due before
// it, fires at the latest in the pass after the one that ran the first late turn, after that pass's
// own turn: the third late turn has seen the progress, whatever the machine's load made of the turns.
constexpr int kLateTurnsThatSeeTheProgress = 3;

struct ListingSeen {
    int Turns = 0;
    int LateTurns = 0;
    bool Busy = false;
    bool Progress = false;
};

ListingSeen WatchTheListing(TfrmOpenExDialog* picker) {
    ListingSeen seen;
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!picker->Listing())
            return;
        ++seen.Turns;
        seen.LateTurns += clock.elapsed() > kLateAfterMs ? 1 : 0;
        seen.Busy = seen.Busy || picker->cursor().shape() == Qt::BusyCursor;
        seen.Progress = seen.Progress || (picker->stProgress->isVisible() &&
                                          picker->stProgress->text().contains("Reading the folder"));
    });
    tick.start(0);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return !picker->Listing(); }));
    return seen;
}

TEST(PickerListingWindow, AFolderOfManyFilesIsListedWhileThePickerAnswers) {
    QTemporaryDir place;
    const QString folder = MakeManyFilms(place.filePath("many"), kPickerFiles);
    const QString first = folder + "/film 00000.mkv";
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({first}));

    // Esc while the folder is listed: the picker goes at once, the listing that comes later is not shown.
    w.Core().Cmd(QVC_FILE_OPEN_TV);
    TfrmOpenExDialog* picker = Picker(w);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->Listing()) << "the folder was listed before the picker was shown";
    QTest::keyClick(picker->lbOpenExList, Qt::Key_Escape);
    EXPECT_EQ(Picker(w), nullptr);
    EXPECT_FALSE(picker->isVisible());
    w.Pump(1500);
    EXPECT_TRUE(MediaPickerState().Files.isEmpty()) << "the dropped listing reached the picker's state";
    EXPECT_TRUE(w.Form().isVisible());

    // Opened again: it fills with the whole folder, the playing file selected.
    w.Core().Cmd(QVC_FILE_OPEN_TV);
    picker = Picker(w);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->Listing());
    const ListingSeen seen = WatchTheListing(picker);
    EXPECT_GE(seen.Turns, 2) << "the listing held the event loop";
    if (seen.LateTurns >= kLateTurnsThatSeeTheProgress) {
        EXPECT_TRUE(seen.Busy) << "no busy pointer over " << seen.LateTurns << " late turns of listing";
        EXPECT_TRUE(seen.Progress) << "no progress line over " << seen.LateTurns << " late turns of listing";
    }
    const TRemotePickerState& s = picker->State();
    EXPECT_EQ(s.CurrPath, folder + "/");
    EXPECT_EQ(s.Files.size(), kPickerFiles + 1);  // and the parent row
    EXPECT_EQ(s.SelectedEntry(), first);
    EXPECT_EQ(picker->lbOpenExList->ItemsCount(), kPickerFiles + 1);
    EXPECT_FALSE(picker->stProgress->isVisible());
    EXPECT_NE(picker->cursor().shape(), Qt::BusyCursor);
    picker->pnlCancelClick();
    w.Pump();
}

}  // namespace
