// The global keys page: keys captured into the grid, media keys, clearing, and what OK stores and
// registers; a session without key grabs is told plainly.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include "FakeConfigHost.h"
#include "settings/CfgPgGlobalKeys.h"

namespace qv {
namespace {

// Sends keys to the page's grid and checks the cells, the stored preferences and the request to
// register the keys again. The fixture replaces two static hooks before it creates the page:
// Reregister only counts here, and GrabsAvailable answers true, so the desktop's real state plays
// no part. The counter is shared by the tests, hence its reset in SetUp. In the grid, column 2
// holds the key and column 3 the media key.
int reregistered = 0;

struct GlobalKeysPage : ::testing::Test {
    FakeConfigHost Host;
    TConfigState State;
    std::unique_ptr<TCPGlobalKeys> Page;
    void SetUp() override {
        reregistered = 0;
        TCPGlobalKeys::Reregister = [] { ++reregistered; };
        TCPGlobalKeys::GrabsAvailable = [] { return true; };
        Page = std::make_unique<TCPGlobalKeys>(Host, State);
        Page->Create();
        Page->show();
    }
    // The hooks are static and would otherwise stay in force for later tests.
    void TearDown() override {
        TCPGlobalKeys::Reregister = nullptr;
        TCPGlobalKeys::GrabsAvailable = nullptr;
    }
    QString Cell(int r, int c) { return Page->sgCommands->item(r, c)->text(); }
    // Captured keys go into the grid's current cell, so a cell has to be chosen before each key.
    void Select(int r, int c) {
        QApplication::setActiveWindow(Page.get());
        Page->sgCommands->setFocus();
        Page->sgCommands->setCurrentCell(r, c);
    }
};

TEST_F(GlobalKeysPage, ShowsTheDefaultListAndCapturesAKey) {
    ASSERT_EQ(Page->sgCommands->rowCount(), 20);
    EXPECT_EQ(Cell(0, 0), "102");
    EXPECT_EQ(Cell(0, 2), "Ctrl+Alt+Space");
    EXPECT_EQ(Cell(0, 3), "Play/Pause");
    EXPECT_FALSE(Page->lblNotAvailable->isVisibleTo(Page.get()));

    Select(0, 2);
    QTest::keyClick(Page->sgCommands, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Cell(0, 2), "Ctrl+Alt+K");
    EXPECT_TRUE(Page->NeedReloadApp);
    Select(1, 1);  // not a key column: the key is swallowed, nothing changes
    QTest::keyClick(Page->sgCommands, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, 2), "");
}

TEST_F(GlobalKeysPage, MediaKeysFillTheirColumn) {
    Select(2, 2);
    Page->WriteKeyData(0xB3, Qt::NoModifier, GKD_Both);  // the play/pause key with the key column chosen
    EXPECT_EQ(Cell(2, 3), "Play/Pause");
    EXPECT_FALSE(Cell(2, 2).isEmpty());
    // The media column takes the command alone, and the key cell beside it stays empty. The 13 is
    // a command number here, not the Enter key.
    Select(1, 3);
    Page->WriteKeyData(13, Qt::NoModifier, GKD_MMKeys);  // the "stop" application command
    EXPECT_EQ(Cell(1, 3), "Stop");
    EXPECT_EQ(Cell(1, 2), "");
}

TEST_F(GlobalKeysPage, ClearingAndApplyStoreAndRegister) {
    Select(3, 1);
    // Only the key is cleared; the media key in the same row stays.
    Page->ClearCurrent();  // moves to the key column
    EXPECT_EQ(Cell(3, 2), "");
    EXPECT_EQ(Cell(3, 3), "Stop");
    Page->cbEnabled->setChecked(true);
    Page->ApplyChanges();
    EXPECT_EQ(reregistered, 1);
    EXPECT_TRUE(Host.Prefs().ReadBool("Modules.GlobalKeys.Enabled"));
    // A new page over the same host shows what was really stored, not what the first grid still
    // displays.
    auto again = std::make_unique<TCPGlobalKeys>(Host, State);
    again->Create();
    EXPECT_EQ(again->sgCommands->item(3, 2)->text(), "");
    EXPECT_EQ(again->sgCommands->item(0, 2)->text(), "Ctrl+Alt+Space");
    // An emptied list must be stored as empty and not come back as the defaults.
    Page->ClearAll();
    Page->ApplyChanges();
    auto cleared = std::make_unique<TCPGlobalKeys>(Host, State);
    cleared->Create();
    EXPECT_EQ(cleared->sgCommands->item(0, 3)->text(), "");
}

TEST_F(GlobalKeysPage, ASessionWithoutGrabsSaysSo) {
    // The page from SetUp was created with the other answer, so a second one is built after the
    // hook changes.
    TCPGlobalKeys::GrabsAvailable = [] { return false; };
    TCPGlobalKeys page(Host, State);
    page.Create();
    page.show();
    EXPECT_TRUE(page.lblNotAvailable->isVisible());
    EXPECT_FALSE(page.lblNotAvailable->text().isEmpty());
}

}  // namespace
}  // namespace qv
