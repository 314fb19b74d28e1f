// The playlist manager in the running window: Enter in its list opens the chosen playlist, it comes back
// where it was left with its size, and its list has the playlist grid's font.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PlayListWindows.h"
#include "playlist/PlayGrid.h"

using namespace qv;

namespace {

// Sends the command, then asks the window owner for the manager, so the result is null if the
// command made none. The wait's outcome is dropped: a non-null result does not prove that the
// window became visible in time.
TfrPlManager* OpenManager(WholeWindow& w) {
    w.Cmd(QVC_PLAYLIST_MANAGER);
    TfrPlManager* manager = w.Form().Tools().PlWindows().ManagerWindow();
    if (manager)
        WholeWindow::WaitFor([&] { return manager->isVisible(); });
    return manager;
}

}  // namespace

TEST(PlaylistManagerWindow, EnterOpensTheChosenListAndThePlaceIsKept) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    const QString prefs = w.Core().GetPrefsDir();
    TfrPlManager* manager = OpenManager(w);
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->lbQVP->font(), w.Form().ListView().PlayListPanel()->PlayGrid->font());
    manager->edtName->setText("First");
    manager->btnAdd->click();
    // "First" was just added and is the active list, so the opened file becomes its entry; the
    // later check for "a.mkv" relies on this order.
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
    manager->edtName->setText("Second");
    manager->btnAdd->click();  // the first is saved with its entry, the second (empty) becomes the active one
    ASSERT_EQ(w.Prefs().ReadString("Playlist.LatestActivePlaylist"), prefs + "Second.qvp");
    ASSERT_EQ(w.PlayListNames(), QStringList{});

    const QList<QListWidgetItem*> first = manager->lbQVP->findItems("First", Qt::MatchExactly);
    // Exactly one match is required before first[0] is read; on failure the list's total count is
    // printed.
    ASSERT_EQ(first.size(), 1) << manager->lbQVP->count();
    manager->lbQVP->setCurrentItem(first[0]);
    manager->lbQVP->setFocus();
    QTest::keyClick(manager->lbQVP, Qt::Key_Return);
    EXPECT_EQ(w.Prefs().ReadString("Playlist.LatestActivePlaylist"), prefs + "First.qvp");
    EXPECT_EQ(w.PlayListNames(), QStringList{"a.mkv"});
    ASSERT_TRUE(manager->isVisible()) << "Enter opens the list and leaves the manager open";

    manager->resize(480, 330);
    manager->move(60, 70);
    // Taken before Escape, because the manager pointer is not used again until it is reassigned
    // below.
    const QRect place = manager->geometry();
    QTest::keyClick(manager, Qt::Key_Escape);
    // Waits until the owner reports no manager, so that the next OpenManager has to bring up a new
    // one.
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Tools().PlWindows().ManagerWindow(); }));
    // Read before reopening, so 480 and 330 must have been stored by the time the window closed.
    EXPECT_EQ(w.Prefs().ReadInteger("Playlist.List.L_PL_Width"), 480);
    EXPECT_EQ(w.Prefs().ReadInteger("Playlist.List.L_PL_Height"), 330);
    manager = OpenManager(w);
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->size(), place.size());
    // Compared with the point given to move(), not with place: pos() includes the window frame,
    // while geometry() leaves it out.
    EXPECT_EQ(manager->pos(), QPoint(60, 70));
    manager->close();
}
