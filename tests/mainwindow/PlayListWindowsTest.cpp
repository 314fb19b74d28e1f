// The playlist windows of the real main window: the separate playlist window, jump-to-file and the
// panel's size toggle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/CorePlayListHost.h"
#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "core/SubsystemSettings.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/WaitUntil.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/PlayListWindows.h"
#include "platform/ScreenSaver.h"
#include "playback/FakeRenderer.h"
#include "playlist/AdvPList.h"
#include "playlist/DeleteFiles.h"
#include "playlist/JumpToFile.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"
#include "playlist/RenameFile.h"

using namespace qv;

namespace {

// Runs the real main window over a fake renderer and a fake screen saver, with three empty files
// in a temporary directory as its playlist. The tests below trigger the window's own commands and
// then check the list, the dialogs and the disk. The order in SetUp matters: the window exists
// before the host that takes its roles, the settings are applied before the files are added, and
// TearDown undoes this by detaching the host before the window and then the host are destroyed.
class PlayListWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenSaverService::Override(&Saver);
        Prefs.LoadDefaults();
        Form = std::make_unique<TfrMain>(Fake.Resolver());
        Form->CreateMainWindow();
        Host = std::make_unique<TCorePlayListHost>(Prefs, Form->Roles(), nullptr, Dir.path() + "/",
                                                   [](const QString& key) { return key; });
        Form->PlayList().SetHost(Host.get());
        // The preferences are first copied into st, because the playlist's settings on the next
        // line are derived from st and not from Prefs.
        qv::UpdateSettings(Form->st, Prefs, qv::TSnapshotContext());
        Form->PlayList().ApplySettings(qv::PlayListSettingsOf(Form->st));
        Form->setGeometry(100, 100, 1000, 500);
        Form->ShowMainWindow();
        // The files really exist because the delete and rename tests check the disk. Their names
        // are in alphabetical order, which the shuffle test relies on when it compares a sorted
        // list with Files.
        for (const char* name : {"alpha.mkv", "beta.mkv", "gamma.mkv"}) {
            QFile file(Dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            Files << file.fileName();
        }
        Form->List().PlAddList(Files);
    }
    void TearDown() override {
        // The playlist holds a bare pointer to the host, so it is cleared before either object
        // goes away.
        Form->PlayList().SetHost(nullptr);
        Form.reset();
        Host.reset();
        // Saver is a member of the fixture, so the override must end before the fixture is
        // destroyed.
        ScreenSaverService::Override(nullptr);
    }

    // Declared first and so destroyed last: the directory outlives the window and the host that
    // work with its files.
    QTemporaryDir Dir;
    FakeScreenSaver Saver;
    FakeRenderer Fake;
    TXMLCorePrefs Prefs;
    std::unique_ptr<TfrMain> Form;
    std::unique_ptr<TCorePlayListHost> Host;
    QStringList Files;
};

// Runs answer on the modal dialog of type T once it is open.
template <typename T>
void AnswerModal(std::function<void(T&)> answer) {
    // The command that opens the dialog returns only after the dialog is closed, so the answer has
    // to be queued before that command is called. The timer fires in an event loop that runs
    // later, by which time AnswerModal has returned; hence answer is captured by copy. A failed
    // assertion leaves only this lambda, not the test.
    QTimer::singleShot(0, [answer] {
        ASSERT_TRUE(WaitUntil([&] { return dynamic_cast<T*>(QApplication::activeModalWidget()) != nullptr; },
                              kHangMs));
        answer(*dynamic_cast<T*>(QApplication::activeModalWidget()));
    });
}

}  // namespace

TEST_F(PlayListWindowsTest, DeletingFilesRemovesThemFromDiskAndListAndLogsThem) {
    Form->st.stHistoryDeleteFile = Dir.filePath("deleted.log");
    Form->List().PlSelect(1);
    AnswerModal<TfrmDelFiles>([](TfrmDelFiles& dialog) {
        EXPECT_EQ(dialog.lbl1->text(), "1. beta.mkv");
        // Without the recycle bin the file is removed outright, which is what the check on the
        // disk expects.
        dialog.cbDeleteToRecycleBin->setChecked(false);
        dialog.btnOk->click();
    });
    Form->Tools().DeleteFilesDialog({Files[1]});
    EXPECT_FALSE(QFileInfo::exists(Files[1]));
    EXPECT_EQ(Form->List().PlCount(), 2);
    EXPECT_EQ(Form->List().PlIndexOf(Files[1]), -1);
    EXPECT_EQ(Form->List().PlSelIndex(), 1);  // the entry that moved into its row
    QFile log(Dir.filePath("deleted.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    // The log is UTF-16 in little-endian order and opens with the byte order mark FF FE. Those two
    // bytes are skipped below and the rest is halved to get the number of code units. One deletion
    // is one line: the full path in double quotes, ended by CR LF.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_EQ(text, '"' + Files[1] + "\"\r\n");
}

TEST_F(PlayListWindowsTest, RenamingTheSelectedEntryRenamesItsFile) {
    Form->List().PlSelect(0);
    AnswerModal<TfrmRename>([](TfrmRename& dialog) {
        // The dialog offers the bare file name, and the name typed is bare too; the renamed file
        // stays in its directory, as the path checked below shows.
        EXPECT_EQ(dialog.edtOut->text(), "alpha.mkv");
        dialog.edtOut->setText("omega.mkv");
        dialog.btnOk->click();
    });
    Form->Tools().RenameFileName();
    const QString renamed = Dir.filePath("omega.mkv");
    EXPECT_TRUE(QFileInfo::exists(renamed));
    EXPECT_FALSE(QFileInfo::exists(Files[0]));
    EXPECT_EQ(Form->List().PlPath(0), renamed);
}

TEST_F(PlayListWindowsTest, SeparateWindowShowsThePlaylistAndPlaysFromIt) {
    Form->Tools().AdvancedPlaylist();
    TfrAdvPList* window = Form->Tools().PlWindows().AdvWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(window->PlayView->model()->rowCount(), 3);
    EXPECT_EQ(window->PlayView->model()->index(1, 1).data().toString(), "beta.mkv");

    window->PlayView->SelectItem(2);
    window->aPlayAct->trigger();
    // Loading may finish after the trigger returns, so the name is waited for. Only then is the
    // row's mark checked: the first column of the loaded entry ends with ">".
    ASSERT_EQ(WaitForValue([&] { return Form->Playback().LoadedFileName(); }, Files[2], kHangMs), Files[2]);
    EXPECT_TRUE(window->PlayView->model()->index(2, 0).data().toString().endsWith(">"));

    // Entries added elsewhere show up; the window goes away on the second toggle.
    Form->List().PlAddList({Files[0] + ".copy"});
    // The window is told of the change directly. The row count is then compared with the list's
    // own count instead of 4, so the test does not depend on whether a path without a file is
    // accepted.
    window->OnPlayListChange();
    EXPECT_EQ(window->PlayView->model()->rowCount(), Form->List().PlCount());
    Form->Tools().AdvancedPlaylist();
    EXPECT_EQ(Form->Tools().PlWindows().AdvWindow(), nullptr);
}

TEST_F(PlayListWindowsTest, SeparateWindowEditsTheSharedPlaylist) {
    Form->Tools().AdvancedPlaylist();
    TfrAdvPList* window = Form->Tools().PlWindows().AdvWindow();
    ASSERT_NE(window, nullptr);
    // Crop keeps exactly the selection.
    window->PlayView->SelectItem(0);
    // SelectItem adds to the selection, so rows 0 and 2 are both selected and only beta.mkv is
    // cropped away.
    window->PlayView->SelectItem(2);
    window->aCropAct->trigger();
    ASSERT_EQ(Form->List().PlCount(), 2);
    EXPECT_EQ(Form->List().PlPath(0), Files[0]);
    EXPECT_EQ(Form->List().PlPath(1), Files[2]);
    // Move down on the last entry changes nothing; move up swaps.
    window->PlayView->ClearSelection();
    window->PlayView->SelectItem(1);
    window->aMoveDown->trigger();
    EXPECT_EQ(Form->List().PlPath(1), Files[2]);
    // The list is now alpha, gamma with row 1 selected. Moving up gives gamma, alpha, and the
    // selection travels with the entry to row 0.
    window->aMoveUp->trigger();
    EXPECT_EQ(Form->List().PlPath(0), Files[2]);
    EXPECT_TRUE(window->PlayView->IsSelected(0));
    // A search that finds nothing leaves nothing selected.
    window->edtSearch->setText("no such title");
    EXPECT_EQ(window->PlayView->GetCurrentSelected(), -1);
}

// The Sort menu's last items: the list reversed, the list shuffled, and the shuffled play order switched
// on and off with its check mark (the tool bar's check button is that switch).
TEST_F(PlayListWindowsTest, SeparateWindowReversesShufflesAndSwitchesTheShuffledOrder) {
    Form->Tools().AdvancedPlaylist();
    TfrAdvPList* window = Form->Tools().PlWindows().AdvWindow();
    ASSERT_NE(window, nullptr);
    // The flag is a global that outlives the window, so each check is relative to its value at the
    // start. The two switches at the end of the test cancel out and leave it as it was found.
    const bool wasOn = isShuffleActivated;
    window->aReverse->trigger();
    EXPECT_EQ(QStringList({Form->List().PlPath(0), Form->List().PlPath(1), Form->List().PlPath(2)}),
              QStringList({Files[2], Files[1], Files[0]}));
    EXPECT_EQ(isShuffleActivated, wasOn);

    EXPECT_FALSE(window->aShuffle->isCheckable());  // shuffling the list is no state
    window->aShuffle->trigger();
    QStringList after;
    for (int i = 0; i < Form->List().PlCount(); ++i)
        after << Form->List().PlPath(i);
    // A shuffle has no predictable result and may even give the old order, so only the content is
    // checked: once sorted, it must be the same three files, none lost or doubled.
    after.sort();
    EXPECT_EQ(after, Files);
    EXPECT_EQ(isShuffleActivated, wasOn);

    window->aShuffleOrder->trigger();
    EXPECT_EQ(isShuffleActivated, !wasOn);
    EXPECT_EQ(window->aShuffleOrder->isChecked(), isShuffleActivated);
    Form->ListView().PlShuffle();  // switched back by the main window's command
    EXPECT_EQ(window->aShuffleOrder->isChecked(), wasOn);
    EXPECT_EQ(isShuffleActivated, wasOn);
}

TEST_F(PlayListWindowsTest, JumpDialogPlaysWhatWasTyped) {
    Form->Tools().JumpToFile();
    TfrJumpToFile* dialog = Form->Tools().PlWindows().JumpDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // "gam" matches gamma.mkv alone, so Return has a single row to play.
    QTest::keyClicks(dialog->edtSearch, "gam");
    ASSERT_EQ(dialog->Rows().Count(), 1);
    QTest::keyClick(dialog->edtSearch, Qt::Key_Return);
    ASSERT_EQ(WaitForValue([&] { return Form->Playback().LoadedFileName(); }, Files[2], kHangMs), Files[2]);
    // The dialog is looked up anew on each try, because the dialog pointer above is no longer
    // valid once the dialog has been freed.
    ASSERT_TRUE(WaitUntil([&] { return Form->Tools().PlWindows().JumpDialog() == nullptr; },
                          kHangMs));  // closed and freed
}

TEST_F(PlayListWindowsTest, SizeToggleWidensThePanelAndRestoresIt) {
    Form->Layout().ShowPlayList(true, true);
    Form->Tools().PlWindows();
    const int before = Form->PlayListWidth();
    Form->Layout().TogglePlaylistSize();
    // The widest panel leaves 100 pixels of the window: a window 1000 wide gives 900.
    EXPECT_EQ(Form->PlayListWidth(), Form->width() - 100);
    Form->Layout().TogglePlaylistSize();
    // The remembered width comes back but never below 100, so a panel that was 40 wide would
    // return as 100.
    EXPECT_EQ(Form->PlayListWidth(), std::max(before, 100));
}

TEST_F(PlayListWindowsTest, SeparateWindowFollowsTheMainVolumeAndMute) {
    Form->Tools().AdvancedPlaylist();
    TfrAdvPList* window = Form->Tools().PlWindows().AdvWindow();
    ASSERT_NE(window, nullptr);
    Form->Bars().MoveVolumeBar(40);
    EXPECT_EQ(window->tbVol->value(), 40);
    // The starting state is read first because SoundMute flips it; the button must then show the
    // opposite.
    const bool muted = Form->Playback().MuteDown();
    Form->Playback().SoundMute();
    EXPECT_EQ(window->aMute->isChecked(), !muted);
    // And the window's own bar moves the main volume.
    window->tbVol->setSliderPosition(25);
    // Qt emits sliderMoved only while the slider is held down, so setting the position in code
    // does not send it and the test emits it by hand, as a drag would.
    emit window->tbVol->sliderMoved(25);
    EXPECT_EQ(Form->Bars().Volume(), 25);
}
