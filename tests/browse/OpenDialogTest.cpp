/*
 * Drives the real open dialog against a fake host and a small tree of real files, through its
 * widgets, its handlers and sometimes real key events. The listing of a folder finishes some time
 * after the call that asked for it, so tests wait for it before they use rows, and poll for values
 * that may settle later. What the dialog hands over is read from the host's playlist and played
 * rows, and what it remembers is read from the preferences and the favourites file after it has
 * closed. The last test checks row height and colours of the list widget alone.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "browse/SimpleList.h"
#include "browse/formOpenDialog.h"
#include "kit/WaitUntil.h"
#include "tests/browse/FakeBrowseHost.h"

using namespace qv;

namespace {

// The dialog is built on references to host and state, so both must outlive it. They do, as
// fixture members are destroyed after the locals of a test.
class OpenDialogTest : public ::testing::Test {
protected:
    // Each test gets a new fixture and so a fresh tree: four files and sub directly under media,
    // with one file and one folder more inside sub. The stored folder is set here so that a dialog
    // starts in media unless a test changes it.
    void SetUp() override {
        media = QDir(host.Dir.path()).filePath("media");
        for (const char* dir : {"media/sub", "media/sub/deeper", "program"})
            QDir(host.Dir.path()).mkpath(dir);
        for (const char* file : {"a.mkv", "b.mp3", "c.txt", "film.srt", "sub/d.mkv"})
            Touch(media + "/" + file);
        host.FPrefs.WriteString("FrontEnd.MediaDir", media);
    }

    static void Touch(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // The dialog comes back with its first listing finished, so callers can select rows at once. A
    // test that must set something before show() can't use this and builds the dialog itself.
    std::unique_ptr<TfrmOpenDialog> Open() {
        auto dialog = std::make_unique<TfrmOpenDialog>(host, state);
        dialog->show();
        WaitListed(*dialog);
        return dialog;
    }

    // Fatal gtest checks compile only in functions returning void, so this one can't be moved into
    // Open(), which returns the dialog.
    static void WaitListed(TfrmOpenDialog& dialog) {
        ASSERT_TRUE(WaitUntil([&] { return !dialog.Listing(); }, kHangMs));
    }

    // Sorted, so that the comparisons don't depend on the order in which the dialog lists its
    // rows.
    static QStringList Names(const QStringList& paths) {
        QStringList names;
        for (const QString& p : paths)
            names << QFileInfo(p).fileName();
        names.sort();
        return names;
    }

    FakeBrowseHost host;
    TPickerState state;
    QString media;
};

}  // namespace

TEST_F(OpenDialogTest, OpensInTheStoredFolderOrElseTheDefaultOne) {
    auto dialog = Open();
    EXPECT_EQ(dialog->CurrentFolder(), media);
    EXPECT_EQ(Names(dialog->ListedPaths()), QStringList({"a.mkv", "b.mp3", "c.txt", "film.srt", "sub"}));
    // Closing stores the shown folder under the same preference, so the dialog is closed before
    // the next value is written.
    dialog->reject();

    host.FPrefs.WriteString("FrontEnd.MediaDir", media + "/gone");
    auto other = Open();
    EXPECT_EQ(other->CurrentFolder(), host.DefaultFolder());
    other->reject();

    host.FPrefs.WriteString("FrontEnd.MediaDir", "/");  // the stored value a new user has
    EXPECT_EQ(Open()->CurrentFolder(), host.DefaultFolder());
}

TEST_F(OpenDialogTest, OpenCommandStartsInTheSelectedEntrysFolderAndSelectsIt) {
    host.Playlist = {media + "/sub/d.mkv"};
    host.Selected = 0;
    TfrmOpenDialog dialog(host, state);
    // Set before show(), since the starting folder and the entry to select are settled when the
    // dialog opens.
    dialog.OpenOrAdd = true;
    dialog.show();
    WaitListed(dialog);
    EXPECT_EQ(dialog.CurrentFolder(), media + "/sub");
    // The selection is polled, as the end of the listing need not be the moment when the row gets
    // selected.
    ASSERT_EQ(
        WaitForValue([&] { return dialog.SelectedPaths(); }, QStringList{media + "/sub/d.mkv"}, kHangMs),
        QStringList{media + "/sub/d.mkv"});
}

TEST_F(OpenDialogTest, NameMaskReplacesTheTypeRow) {
    auto dialog = Open();
    // The mask is in capitals and still finds a.mkv, while Mask() gives it back as typed.
    dialog->FileNameFiltr->setText("*.MKV");
    dialog->FileNameFiltrChange();
    WaitListed(*dialog);
    ASSERT_EQ(
        WaitForValue([&] { return Names(dialog->ListedPaths()); }, QStringList({"a.mkv", "sub"}), kHangMs),
        QStringList({"a.mkv", "sub"}));  // folders always show
    EXPECT_EQ(dialog->Mask(), "*.MKV");
}

TEST_F(OpenDialogTest, BackForwardUpAndThePathBox) {
    auto dialog = Open();
    // The visits are now media, sub, deeper. Two steps back reach the first, where Back is
    // disabled, and one step forward stands on sub again with deeper still ahead.
    ASSERT_TRUE(dialog->ShowFolder(media + "/sub"));
    ASSERT_TRUE(dialog->ShowFolder(media + "/sub/deeper"));
    dialog->btnBackClick();
    EXPECT_EQ(dialog->CurrentFolder(), media + "/sub");
    dialog->btnBackClick();
    EXPECT_EQ(dialog->CurrentFolder(), media);
    EXPECT_FALSE(dialog->btnBack->isEnabled());
    dialog->btnForwardClick();
    EXPECT_EQ(dialog->CurrentFolder(), media + "/sub");
    // Up counts as a new visit and not as a step back, although media is also the entry before
    // sub. It is recorded after sub in place of deeper.
    dialog->btnUpClick();
    EXPECT_EQ(dialog->CurrentFolder(), media);
    EXPECT_FALSE(dialog->btnForward->isEnabled());  // going up cut the forward part off

    // Blanks at both ends, the way through .. and the last slash must all be gone from the folder
    // reached.
    dialog->cbPath->setEditText("  " + media + "/sub/../sub/deeper/ ");
    dialog->cbPathAccept();
    EXPECT_EQ(dialog->CurrentFolder(), media + "/sub/deeper");
    // A path that names nothing changes neither the shown folder nor the recent list.
    dialog->cbPath->setEditText(media + "/nothing");
    dialog->cbPathAccept();
    EXPECT_EQ(dialog->CurrentFolder(), media + "/sub/deeper");
    EXPECT_TRUE(dialog->StatusText().contains("DirectoryExistNot"));
    EXPECT_EQ(dialog->cbPath->itemText(0), media + "/sub/deeper");  // the newest recent folder first
}

// Enter in the path box goes where the box points, with a folder selected in the list (the add buttons
// would take it): nothing is added and the dialog stays open.
TEST_F(OpenDialogTest, EnterInThePathBoxGoesThereAndAddsNothing) {
    const struct {
        const char* What;
        QString Typed;
        QString Folder;    // shown afterwards
        QString Selected;  // selected afterwards, when not the folder selected before
        bool Said;         // the status line says the path names nothing
    } cases[] = {
        {"another folder", media + "/sub/deeper", media + "/sub/deeper", {}, false},
        {"a trailing slash", media + "/sub/deeper/", media + "/sub/deeper", {}, false},
        {"relative to the shown folder", "sub/deeper", media + "/sub/deeper", {}, false},
        {"a file: its folder, the file selected", media + "/sub/d.mkv", media + "/sub", media + "/sub/d.mkv",
         false},
        {"a missing folder", media + "/nothing", media, media + "/sub", true},
        {"a missing relative folder", "nothing/here", media, media + "/sub", true},
    };
    // An entry in the playlist and an Open command under way make a wrong add visible, as the
    // playlist or the played rows would change.
    host.Playlist = {"/old.mkv"};
    state.OpenCommand();
    auto dialog = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The case before may have left the dialog elsewhere, so each one starts again in media
        // with sub selected. That selection is what an add button would take.
        ASSERT_TRUE(dialog->ShowFolder(media));
        WaitListed(*dialog);
        dialog->SelectPath(media + "/sub");
        ASSERT_EQ(dialog->SelectedPaths(), QStringList{media + "/sub"});
        dialog->cbPath->setFocus();
        dialog->cbPath->lineEdit()->clear();
        QTest::keyClicks(dialog->cbPath, c.Typed);
        // A real key press is sent instead of calling cbPathAccept(), because Enter in a dialog
        // can also press its default button, and that is what must not happen here.
        QTest::keyClick(dialog->cbPath, Qt::Key_Return);

        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(host.Playlist, QStringList{"/old.mkv"});
        EXPECT_TRUE(host.Played.isEmpty());
        EXPECT_EQ(dialog->CurrentFolder(), c.Folder);
        // The file named in the box can be selected only when its folder has been listed.
        WaitListed(*dialog);
        if (!c.Selected.isEmpty()) {
            EXPECT_EQ(WaitForValue([&] { return dialog->SelectedPaths(); }, QStringList{c.Selected}, kHangMs),
                      QStringList{c.Selected});
        }
        EXPECT_EQ(dialog->StatusText().contains("DirectoryExistNot"), c.Said)
            << dialog->StatusText().toStdString();
        // A path that names nothing stays in the box, to be mended.
        EXPECT_EQ(dialog->cbPath->currentText(), c.Said ? c.Typed : c.Folder);
    }
}

TEST_F(OpenDialogTest, AddSelectedHandsOverAndClosesAfterAdd) {
    // With 1 the first add after an Open command empties the playlist. The new file therefore
    // stands at row 0, which is the row played.
    host.FPrefs.WriteInteger("PlayList.AddReplacing", 1);
    host.Playlist = {"/old.mkv"};
    state.OpenCommand();
    auto dialog = Open();
    dialog->SelectPath(media + "/a.mkv");
    ASSERT_EQ(dialog->SelectedPaths(), QStringList{media + "/a.mkv"});
    dialog->btnAddSelectedClick();
    EXPECT_EQ(host.Playlist, QStringList{media + "/a.mkv"});
    EXPECT_EQ(host.Played, QList<int>{0});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(host.FPrefs.ReadString("FrontEnd.MediaDir"), media);
}

TEST_F(OpenDialogTest, DoubleClickOpensFoldersWithoutUsingTheFirstAdd) {
    host.FPrefs.WriteInteger("PlayList.AddReplacing", 2);
    host.Playlist = {"/old.mkv"};
    state.OpenCommand();
    auto dialog = Open();
    // The dialog has to stay open for the second double click, which comes after the one on the
    // folder.
    dialog->cbCloseAfterAdd->setChecked(false);
    dialog->SelectPath(media + "/sub");
    // The handler gets the list's current index, so SelectPath must have made the row current as
    // well as selected.
    dialog->SLDblClick(dialog->SL->currentIndex());
    EXPECT_EQ(dialog->CurrentFolder(), media + "/sub");
    EXPECT_EQ(host.Playlist, QStringList{"/old.mkv"});
    // Entering a folder is not an add. The flag must still be set here, or the file opened next
    // would be appended to /old.mkv instead of replacing it.
    EXPECT_TRUE(state.OneAdd);
    WaitListed(*dialog);
    dialog->SelectPath(media + "/sub/d.mkv");
    dialog->SLDblClick(dialog->SL->currentIndex());
    EXPECT_EQ(host.Playlist, QStringList{media + "/sub/d.mkv"});
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(OpenDialogTest, AddAllTakesTheListedFilesOnly) {
    auto dialog = Open();
    dialog->FileNameFiltr->setText("*.mkv;*.mp3");
    dialog->FileNameFiltrChange();
    WaitListed(*dialog);
    // Three rows pass the mask: a.mkv, b.mp3 and the folder sub. Only the two files are added, and
    // d.mkv inside sub is not picked up.
    ASSERT_EQ(WaitForValue([&] { return dialog->ListedPaths().size(); }, 3, kHangMs), 3);
    dialog->btnAddAllClick();
    EXPECT_EQ(Names(host.Playlist), QStringList({"a.mkv", "b.mp3"}));
}

TEST_F(OpenDialogTest, FavouriteOfAFolderThatWentAwayIsReportedAndRemoved) {
    auto dialog = Open();
    dialog->ShowFolder(media + "/sub/deeper");
    dialog->btnFavAddClick();
    // The same folder a second time adds no row, so with media the count below is 2 and not 3.
    dialog->btnFavAddClick();
    dialog->ShowFolder(media);
    dialog->btnFavAddClick();
    ASSERT_EQ(dialog->favlist->count(), 2);
    EXPECT_EQ(dialog->favlist->item(0)->text(), "deeper|" + media + "/sub/deeper");

    dialog->btnFavorites->setChecked(true);
    EXPECT_EQ(dialog->pnlCenter->currentIndex(), 1);
    dialog->favlist->setCurrentRow(0);
    dialog->btnFavGoClick();
    EXPECT_EQ(dialog->CurrentFolder(), media + "/sub/deeper");
    // Going to a favourite also switches the favourites view off again.
    EXPECT_FALSE(dialog->btnFavorites->isChecked());

    // The dialog leaves the folder before it is deleted. Otherwise the fallback for a shown folder
    // that vanishes would act too.
    dialog->ShowFolder(media);
    QDir(media + "/sub/deeper").removeRecursively();
    dialog->favlist->setCurrentRow(0);
    dialog->btnFavGoClick();
    EXPECT_EQ(host.Alerts.size(), 1);
    EXPECT_EQ(dialog->favlist->count(), 1);
    dialog->reject();

    // The file is read by a separate object after the dialog has closed, which proves that the
    // removal was stored and not just taken out of the widget.
    TOpenFavorites stored(host.PrefsDir() + "QV.favorites");
    stored.Load();
    ASSERT_EQ(stored.Items().size(), 1);
    EXPECT_EQ(stored.Items()[0].Path, media);
}

TEST_F(OpenDialogTest, ShownFolderThatVanishesFallsBackToItsParent) {
    auto dialog = Open();
    ASSERT_TRUE(dialog->ShowFolder(media + "/sub/deeper"));
    WaitListed(*dialog);
    // Both deeper and its parent sub go away, so the dialog must climb two levels to media, the
    // nearest folder left. It notices this on its own some time later, hence the polling.
    ASSERT_TRUE(QDir(media + "/sub").removeRecursively());
    ASSERT_EQ(WaitForValue([&] { return dialog->CurrentFolder(); }, media, kHangMs), media);
    EXPECT_TRUE(dialog->StatusText().contains("DirectoryExistNot"));
}

TEST_F(OpenDialogTest, EscapeClosesAndStoresTheState) {
    auto dialog = Open();
    dialog->ShowFolder(media + "/sub");
    dialog->cbShowHidden->setChecked(true);
    // The key goes to the list, which usually has the focus, so the list must let Escape through
    // to the dialog.
    QTest::keyClick(dialog->SL, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(host.FPrefs.ReadString("FrontEnd.MediaDir"), media + "/sub");
    EXPECT_TRUE(host.FPrefs.ReadBool("OpenDialog.ShowHidden"));
}

TEST(SimpleList, RowHeightAndColours) {
    EXPECT_EQ(CQVSimpList::RowHeight(13, 0), 40);
    // The values fit twice the first number or the icon, whichever is larger, plus 8, and at least
    // 40: 2·23 + 8 = 54 and 32 + 8 = 40, while 2·13 + 8 = 34 is raised to 40.
    EXPECT_EQ(CQVSimpList::RowHeight(23, 0), 54);
    EXPECT_EQ(CQVSimpList::RowHeight(13, 32), 40);  // an icon of 32 is taller than 2·13
    EXPECT_EQ(CQVSimpList::RowHeight(13, 24), 40);
    CQVSimpList list;
    // The number carries red in its lowest byte, so 0x0000FF comes out as pure red. Only entry 3
    // is set, and entry 0 keeps its built-in colour.
    list.SetColors(3, 0x0000FF);
    EXPECT_EQ(list.Color(3), QColor(255, 0, 0));
    EXPECT_EQ(list.Color(0), QColor(0xA5, 0xCA, 0xF0));
}
