// The keyboard page: a key bound to the selected command, a key taken from another command only with
// the user's yes, and what OK hands to the command centre.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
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

TEST_F(KeyboardPage, SearchFindsAKeyByItsNameInAnyCaseElseACommandByPartOfItsName) {
    const int about = RowOf(452);
    Page->edtSearch->setText("ctrl+F1");
    EXPECT_EQ(Page->sgCommands->currentRow(), about);
    EXPECT_EQ(Page->sgCommands->currentColumn(), 1);  // ready to take a key

    // No key is named so: the first command whose name holds the text, then Down and Up step through them.
    const QString part = Host.Text(TCommandCenter::GetCommandName(452)).mid(1, 4).toUpper();
    Page->edtSearch->clear();
    Page->edtSearch->setText(part);
    const int first = Page->sgCommands->currentRow();
    ASSERT_GT(first, 0);
    EXPECT_TRUE(Page->sgCommands->item(first, 0)->text().contains(part, Qt::CaseInsensitive));
    EXPECT_LE(first, about);
    Page->edtSearch->setFocus();
    int row = first;
    while (row != about) {
        QTest::keyClick(Page->edtSearch, Qt::Key_Down);
        ASSERT_GT(Page->sgCommands->currentRow(), row) << "Down found no later command";
        row = Page->sgCommands->currentRow();
        EXPECT_TRUE(Page->sgCommands->item(row, 0)->text().contains(part, Qt::CaseInsensitive));
    }
    if (about != first) {
        QTest::keyClick(Page->edtSearch, Qt::Key_Up);
        EXPECT_LT(Page->sgCommands->currentRow(), about);
    }
    EXPECT_EQ(Page->edtSearch->text(), part);  // the arrows leave the text alone
}

TEST(KeyStep, ATypedStepIsAWholeNumberInsideItsRow) {
    struct Case {
        int Row;
        const char* Text;
        int Expected;
    } cases[] = {
        {0, "abc", 1},  {1, "abc", 100},       {2, "500", 10},    {0, "25", 25},
        {1, "99", 100}, {1, "400000", 300000}, {9, " 250 ", 250}, {6, "-3", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampKeyStep(kKeyStepRows[c.Row], c.Text), c.Expected) << c.Row << " " << c.Text;
}

TEST_F(KeyboardPage, TheExpertTabShowsStepsInTheirUnitsAndStoresThemBack) {
    Host.Prefs().WriteInteger("ExtHotKey.HotKeyB.delta1", 10);
    Host.Prefs().WriteInteger("ExtHotKey.HotKeyS.delta1", 15);
    Page->ReadPrefs();
    EXPECT_EQ(Page->edtStep[6][0]->text(), "5");  // brightness is kept doubled
    EXPECT_EQ(Page->edtStep[8][0]->text(), "5");  // saturation tripled

    // The keypad controls follow the switch.
    Page->cbExpertHotKey->setChecked(false);
    EXPECT_FALSE(Page->cbExtHotKey[0]->isEnabled());
    EXPECT_FALSE(Page->edtStep[0][0]->isEnabled());
    Page->cbExpertHotKey->setChecked(true);
    EXPECT_TRUE(Page->cbExtHotKey[0]->isEnabled());
    EXPECT_EQ(Page->cbExtHotKey[0]->count(), 20);

    // Leaving a step edit clamps it; a step still typed when the dialog applies is clamped too.
    Page->pcTabs->setCurrentIndex(TCPKeyboard::tsExpert);
    Page->edtStep[2][0]->setFocus();
    Page->edtStep[2][0]->setText("500");
    Page->edtStep[2][1]->setFocus();
    EXPECT_EQ(Page->edtStep[2][0]->text(), "10");
    Page->edtStep[1][1]->setText("x");
    Page->cbExtHotKey[9]->setCurrentIndex(14);
    Page->ApplyChanges();
    EXPECT_TRUE(Host.Prefs().ReadBool("ExtHotKey.ExpertHotKey"));
    EXPECT_EQ(Host.Prefs().ReadInteger("ExtHotKey.HotKeyB.delta1"), 10);
    EXPECT_EQ(Host.Prefs().ReadInteger("ExtHotKey.HotKeyS.delta1"), 15);
    EXPECT_EQ(Host.Prefs().ReadInteger("ExtHotKey.HotKeySpeed.delta1"), 10);
    EXPECT_EQ(Host.Prefs().ReadInteger("ExtHotKey.HotKeyJump.delta2"), 100);
    EXPECT_EQ(Host.Prefs().ReadInteger("ExtHotKey.User10"), 14);
    EXPECT_EQ(Host.UpdateSettingsCalls, 1);

    // The tab shown is remembered for the next opening.
    Page.reset();
    EXPECT_EQ(Host.Prefs().ReadInteger("Config.ActiveTabKeyboard"), 1);
    TCPKeyboard again(Host, State);
    again.Create();
    EXPECT_EQ(again.pcTabs->currentIndex(), int(TCPKeyboard::tsExpert));
}

TEST_F(KeyboardPage, TheStepsAndTheKeypadSwitchShowOnlyInExpertMode) {
    Page->pcTabs->setCurrentIndex(TCPKeyboard::tsExpert);
    for (bool expert : {false, true}) {
        Host.Prefs().WriteBool("FrontEnd.Expert", expert);
        Page->RefreshPageOptions();
        EXPECT_EQ(Page->gbDelta->isVisible(), expert);
        EXPECT_EQ(Page->cbNotebook->isVisible(), expert);
    }
}

TEST_F(KeyboardPage, TheKeyCodeBoxStoresTheKeyPressedAtOnce) {
    Host.Prefs().WriteBool("ExtHotKey.ShowKeyKod", true);
    Page->ReadPrefs();
    Page->pcTabs->setCurrentIndex(TCPKeyboard::tsExpert);
    EXPECT_TRUE(Page->edtKey->isVisible());
    Page->edtKey->setFocus();
    QTest::keyClick(Page->edtKey, Qt::Key_F9);
    EXPECT_EQ(Page->edtKey->text(), "120");  // the F9 key's code
    EXPECT_EQ(Host.Prefs().ReadInteger("ExtHotKey.HotKeyEnableExpert"), 120);
}

}  // namespace
}  // namespace qv
