// The keyboard page: a key bound to the selected command, a key taken from another command only with
// the user's yes, and what OK hands to the command centre.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTest>

#include "FakeConfigHost.h"
#include "core/CmdC.h"
#include "settings/CfgPgKeyboard.h"

namespace qv {
namespace {

struct KeyboardPage : ::testing::Test {
    FakeConfigHost Host;
    TConfigState State;
    QMap<QString, QString> Stored;
    std::unique_ptr<TCommandCenter> Commands;
    std::unique_ptr<TCPKeyboard> Page;
    void SetUp() override {
        Commands = std::make_unique<TCommandCenter>(
            TCommandStore{[this](const QString& k) { return Stored.value(k); },
                          [this](const QString& k, const QString& v) { Stored[k] = v; }});
        Commands->SetDefaultKeys();
        Center = Commands.get();
        Page = std::make_unique<TCPKeyboard>(Host, State);
        Page->Create();
        Page->show();
        QApplication::setActiveWindow(Page.get());
        Page->sgCommands->setFocus();
    }
    void TearDown() override {
        Page.reset();
        Center = nullptr;
    }
    int RowOf(int code) {
        for (int r = 0; r < Page->sgCommands->rowCount(); ++r)
            if (Page->sgCommands->item(r, 0)->text() == Host.Text(TCommandCenter::GetCommandName(code)))
                return r;
        return -1;
    }
    QString KeyOf(int row) { return Page->sgCommands->item(row, 1)->text(); }
    void Press(int row, int key, Qt::KeyboardModifiers mods) {
        Page->sgCommands->setCurrentCell(row, 1);
        QTest::keyClick(Page->sgCommands, Qt::Key(key), mods);
    }
};

TEST_F(KeyboardPage, ListsEveryCommandUnderItsCategory) {
    EXPECT_EQ(Page->sgCommands->rowCount(), 189);  // 10 categories and 179 commands
    EXPECT_EQ(KeyOf(RowOf(452)), "Ctrl+F1");
    // Each heading names the category of the commands under it.
    EXPECT_EQ(Page->sgCommands->item(RowOf(50) - 1, 0)->text(), "  * " + Host.Text("Command.Category.1"));
    EXPECT_EQ(Page->sgCommands->item(RowOf(100) - 1, 0)->text(), "  * " + Host.Text("Command.Category.2"));
}

TEST_F(KeyboardPage, AFreeKeyBindsAndATakenOneMovesOnlyOnYes) {
    const int about = RowOf(452), help = RowOf(451);
    Press(about, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(KeyOf(about), "Ctrl+F12");

    Host.Yes = false;
    Press(about, Qt::Key_F1, Qt::NoModifier);  // F1 belongs to the help
    EXPECT_EQ(KeyOf(about), "Ctrl+F12");
    EXPECT_EQ(KeyOf(help), "F1");

    Host.Yes = true;
    Press(about, Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(KeyOf(about), "F1");
    EXPECT_EQ(KeyOf(help), "");

    Page->sgCommands->setCurrentCell(0, 1);  // a header takes no key
    QTest::keyClick(Page->sgCommands, Qt::Key_F5);
    EXPECT_EQ(KeyOf(0), "");
}

TEST_F(KeyboardPage, OkHandsTheKeysOnAndUnappliedChangesAreDropped) {
    const int about = RowOf(452);
    Press(about, Qt::Key_F11, Qt::ShiftModifier);
    Page->ApplyChanges();
    EXPECT_EQ(Center->GetCommandKey(452), "Shift+F11");
    EXPECT_EQ(Stored.value(TCommandCenter::PrefKey(452)), "Shift+F11");

    Page->ClearAll();  // acts on the command centre at once ...
    EXPECT_EQ(Center->GetCommandKey(452), "");
    Page.reset();  // ... and is dropped when the page goes without OK
    EXPECT_EQ(Center->GetCommandKey(452), "Shift+F11");
}

}  // namespace
}  // namespace qv
