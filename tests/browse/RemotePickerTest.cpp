/*
 * Tests the folder picker at two levels: the bare TRemotePickerState, whose moves are listed on
 * the spot, and TfrmOpenExDialog, which shows such a state and lists on a worker. State tests
 * start a move, get a listing number back and hand the rows in under that number. Dialog tests
 * send commands, keys and mouse events, wait for the listing to end, then compare the state with
 * the list boxes. Adding, playing and loading subtitles end in the fake host, whose lists are read
 * back as the result.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "browse/formOpenExDialog.h"
#include "core/CmdCodes.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "kit/WaitUntil.h"
#include "skin/SkinScroll.h"
#include "skin/jsListBox.h"
#include "tests/browse/FakeBrowseHost.h"

using namespace qv;

namespace {

// Builds a small folder tree on disk for each test. The names cover mixed letter case, a missing
// extension, hidden names and "c.mp", which is only the beginning of an "mp3" name.
class RemotePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Symbolic links are resolved because the tests compare paths as plain text. The temporary
        // folder is resolved and "/tv" appended, since canonicalPath() is empty for a path that
        // does not exist yet.
        root = QDir(host.Dir.path()).canonicalPath() + "/tv";
        for (const char* dir : {"tv/Films/Old", "tv/films2", "tv/Series", "tv/.cache"})
            QDir(host.Dir.path()).mkpath(dir);
        for (const char* file : {"tv/b.mkv", "tv/A.MKV", "tv/c.mp", "tv/noext", "tv/film.srt",
                                 "tv/Films/x.mkv", "tv/._b.mkv", "tv/.hidden.mkv"}) {
            QFile f(QDir(host.Dir.path()).filePath(file));
            // A fatal failure in SetUp() keeps the test body from running on an incomplete tree.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }

    // Turns entries, which are full paths, into row texts: root + "/Films" becomes "[Films]",
    // while a file keeps its bare name.
    QStringList Names(const QStringList& entries) {
        QStringList names;
        for (const QString& e : entries)
            names << TRemotePickerState::RowText(e);
        return names;
    }

    // The picker lists a folder on a worker; its rows come a few turns of the event loop later.
    static bool Listed(TfrmOpenExDialog* dialog) {
        // Runs the event loop while polling, so the worker's result can arrive. The answer is
        // false after kHangMs, which callers assert on before they read any rows.
        return QTest::qWaitFor([&] { return !dialog->Listing(); }, kHangMs);
    }
    // The state's own move, listed on the spot.
    static void Go(TRemotePickerState& state, const QString& path) {
        // The path is read from the state after the move, not from the argument: ChangeCurrPath()
        // resolves ".." and adds the closing slash.
        const quint64 listing = state.ChangeCurrPath(path);
        state.Listed(listing, TRemotePickerState::FindInFolder(state.CurrPath, state.Mask));
    }

    FakeBrowseHost host;
    TPickerState picker;
    TRemotePickerState state;
    QString root;
};

}  // namespace

// Hidden names (".cache", "._b.mkv") are left out, as the file dialogs leave them out.
TEST_F(RemotePickerTest, ListingFoldersFirstThenFilesByWholeExtension) {
    // The mask ignores letter case and its last ";" adds nothing. "c.mp" stays out because "*.MP3"
    // has to match the whole extension; folders are listed whatever the mask says.
    EXPECT_EQ(Names(TRemotePickerState::FindInFolder(root + "/", "*.MKV;*.MP3;")),
              QStringList({"[..]", "[Films]", "[films2]", "[Series]", "A.MKV", "b.mkv"}));
    // An empty mask lets every file through that is not hidden, even one without an extension.
    EXPECT_EQ(Names(TRemotePickerState::FindInFolder(root + "/", "")),
              QStringList({"[..]", "[Films]", "[films2]", "[Series]", "A.MKV", "b.mkv", "c.mp", "film.srt",
                           "noext"}));
    // Entries are full paths, hence "/bin" and not "[bin]". This counts on /bin sorting first on
    // the machine that runs the test.
    EXPECT_EQ(TRemotePickerState::FindInFolder("/", "").first(), "/bin") << "no parent row at the root";
    // A folder that is not there gives at most one row instead of failing.
    EXPECT_TRUE(TRemotePickerState::FindInFolder(root + "/gone/", "").size() <= 1);
}

// Leaving Films/Old/ by ".." lists Films/ and puts the selection on Old, so opening the selected
// row leads straight back.
TEST_F(RemotePickerTest, GoingUpSelectsTheFolderLeft) {
    Go(state, root + "/Films/Old");
    EXPECT_EQ(state.CurrPath, root + "/Films/Old/");
    Go(state, state.CurrPath + "..");
    EXPECT_EQ(state.CurrPath, root + "/Films/");
    EXPECT_EQ(state.SelectedEntry(), root + "/Films/Old");
    Go(state, state.CurrPath + "..");
    EXPECT_EQ(state.SelectedEntry(), root + "/Films");
    // At the root ".." leads nowhere: the path stays "/" and the selection is on the first row.
    Go(state, "/");
    Go(state, state.CurrPath + "..");
    EXPECT_EQ(state.CurrPath, "/");
    EXPECT_EQ(state.FileRow, 0);
}

// A listing that comes after the user moved on is not shown: the folder moved to is the one listed.
TEST_F(RemotePickerTest, AListingOfAFolderLeftMeanwhileIsDropped) {
    const quint64 films = state.ChangeCurrPath(root + "/Films");
    const QStringList filmsListing = TRemotePickerState::FindInFolder(state.CurrPath, state.Mask);
    EXPECT_TRUE(state.Pending());
    EXPECT_TRUE(state.Files.isEmpty()) << "no rows of the folder left while the new one is listed";
    // Up() starts from Films/, whose own listing is still due, so two numbers are now out and only
    // the later one counts.
    const quint64 up = state.Up();
    // The rows come under the older number, so they are refused, and the state goes on waiting for
    // the listing of the parent.
    EXPECT_FALSE(state.Listed(films, filmsListing));
    EXPECT_TRUE(state.Files.isEmpty());
    EXPECT_TRUE(state.Pending());
    EXPECT_TRUE(state.Listed(up, TRemotePickerState::FindInFolder(state.CurrPath, state.Mask)));
    EXPECT_FALSE(state.Pending());
    EXPECT_EQ(state.SelectedEntry(), root + "/Films");
    EXPECT_FALSE(state.Listed(up, filmsListing)) << "a listing is taken once";
    EXPECT_EQ(state.SelectedEntry(), root + "/Films");
}

TEST_F(RemotePickerTest, CommandsMoveChooseAndClose) {
    // Entry 1 lies in tv, so the picker opens there with that file selected.
    host.Playlist = {"/m/old.mkv", root + "/b.mkv"};
    host.Selected = 1;
    picker.AddCommand();
    // SupportedExts is global, so the old mask is kept and put back at the end. With this mask tv
    // lists "[..]", three folders, A.MKV and b.mkv, which makes b.mkv the last row.
    const QString supported = std::exchange(SupportedExts[1].Mask, "*.mkv;*.avi;");
    // The dialog is deleted after it closes; QPointer turns null then, which is what the wait at
    // the end looks for.
    QPointer<TfrmOpenExDialog> dialog =
        new TfrmOpenExDialog(TfrmOpenExDialog::Kind::Media, host, picker, MediaPickerState());
    dialog->ShowExDialog();
    ASSERT_TRUE(Listed(dialog));
    // The reference points into the dialog, so it may be read only as long as the dialog exists.
    const TRemotePickerState& s = dialog->State();
    EXPECT_EQ(s.CurrPath, root + "/");
    EXPECT_EQ(s.SelectedEntry(), root + "/b.mkv");  // the playlist's entry is selected
    // isVisibleTo() asks for the panel's own state within the dialog, whether or not the dialog
    // itself is on screen.
    EXPECT_TRUE(dialog->pnlAddToList->isVisibleTo(dialog));

    ASSERT_TRUE(dialog->Command(QVC_PLAYLIST_NEXT));
    EXPECT_EQ(s.SelectedEntry(), root + "/b.mkv");  // the last row stays
    // Five steps lead from row 5 to row 0; the other five must leave the selection there.
    for (int i = 0; i < 10; ++i)
        dialog->Command(QVC_PLAYLIST_PREV);
    EXPECT_EQ(s.FileRow, 0);
    dialog->Command(QVC_PLAYLIST_NEXT);  // [Films]
    dialog->Command(QVC_PLAYBACK_PLAY);
    ASSERT_TRUE(Listed(dialog));
    EXPECT_EQ(s.CurrPath, root + "/Films/");
    // The list box and the state must agree after each move: same number of rows, same current
    // row.
    EXPECT_EQ(dialog->lbOpenExList->ItemsCount(), s.Files.size());
    EXPECT_EQ(dialog->lbOpenExList->ItemIndex(), s.FileRow);

    // Backspace acts at every press, wherever the focus is.
    dialog->lbDriversList->setFocus();
    QTest::keyClick(dialog->lbDriversList, Qt::Key_Backspace);
    ASSERT_TRUE(Listed(dialog));
    EXPECT_EQ(s.CurrPath, root + "/");
    // The second press leaves tv itself, so the picker is not held inside the folder it opened in.
    QTest::keyClick(dialog->lbDriversList, Qt::Key_Backspace);
    ASSERT_TRUE(Listed(dialog));
    EXPECT_EQ(s.CurrPath, QFileInfo(root).absolutePath() + "/");
    dialog->Command(QVC_PLAYBACK_PLAY);  // back into tv (the row of the folder left)
    ASSERT_TRUE(Listed(dialog));
    EXPECT_EQ(s.CurrPath, root + "/");

    dialog->Command(QVC_PLAYLIST_NEXT);
    // PLAYLIST_NEXT stays on the last row, so the loop ends only if A.MKV is at or below the row
    // it starts from.
    while (s.SelectedEntry() != root + "/A.MKV")
        dialog->Command(QVC_PLAYLIST_NEXT);
    EXPECT_TRUE(dialog->Command(QVC_PLAYLIST_ADD_FILES));
    // Adding appends the file as entry 2, behind the two set above, and plays nothing.
    EXPECT_EQ(host.Playlist.last(), root + "/A.MKV");
    EXPECT_TRUE(host.Played.isEmpty());
    // A command the picker has no use for is answered with false.
    EXPECT_FALSE(dialog->Command(QVC_SOUND_MUTE));

    dialog->Command(QVC_PLAYBACK_STOP_PLAY);
    // Played holds 2, the entry appended above, so the file already in the playlist is played from
    // its place.
    EXPECT_EQ(host.Played, QList<int>{2});
    EXPECT_EQ(host.FPrefs.ReadString("OpenDialog_TV.LastDir"), root + "/");
    ASSERT_TRUE(WaitUntil([&] { return dialog.isNull(); }, kHangMs));
    SupportedExts[1].Mask = supported;
}

TEST_F(RemotePickerTest, OpenCommandHidesAddAndExitClosesOnlyThePicker) {
    picker.OpenCommand();
    QPointer<TfrmOpenExDialog> dialog =
        new TfrmOpenExDialog(TfrmOpenExDialog::Kind::Media, host, picker, state);
    dialog->ShowExDialog();
    EXPECT_FALSE(dialog->pnlAddToList->isVisibleTo(dialog));
    // The exit command is taken by the picker itself: it answers true, closes and leaves the host
    // without a played entry.
    EXPECT_TRUE(dialog->Command(QVC_APPLICATION_EXIT));
    ASSERT_TRUE(WaitUntil([&] { return dialog.isNull(); }, kHangMs));
    EXPECT_TRUE(host.Played.isEmpty());
}

TEST_F(RemotePickerTest, SubtitlePickerLoadsIntoThePlayingFile) {
    // The host starts with b.mkv as its one entry, played and loaded, so there is a file for the
    // subtitles to go to.
    host.Playlist = {root + "/b.mkv"};
    host.Played = {0};
    host.Loaded = root + "/b.mkv";
    QPointer<TfrmOpenExDialog> dialog =
        new TfrmOpenExDialog(TfrmOpenExDialog::Kind::Subtitles, host, picker, state);
    dialog->ShowExDialog();
    ASSERT_TRUE(Listed(dialog));
    // Folders stay for moving about, but film.srt is the only file left.
    EXPECT_EQ(Names(dialog->State().Files),
              QStringList({"[..]", "[Films]", "[films2]", "[Series]", "film.srt"}));
    // Subtitles cannot go into the playlist, so the add command is refused in this kind of picker.
    EXPECT_FALSE(dialog->Command(QVC_PLAYLIST_ADD_FILES));
    while (!dialog->State().SelectedEntry().endsWith(".srt"))
        dialog->Command(QVC_PLAYLIST_NEXT);
    dialog->pnlPlay_OnClick();
    EXPECT_EQ(host.Subtitles, QStringList{root + "/film.srt"});
    EXPECT_EQ(host.Playlist.size(), 1);
    // This folder is stored as hex text and without a closing slash, unlike
    // "OpenDialog_TV.LastDir", which is plain text and ends in one.
    EXPECT_EQ(TSystemHelper::HexStrToStr(host.FPrefs.ReadString("Subtitles.LastDir")), root);
    ASSERT_TRUE(WaitUntil([&] { return dialog.isNull(); }, kHangMs));
}

TEST_F(RemotePickerTest, PaletteFromTheSkinPictureWithOwnColoursForMissingRows) {
    // A null image has no rows at all, so this palette consists of the built-in colours.
    const TPickerPalette own = TPickerPalette::FromImage(QImage());
    // One pixel row per colour, with ten times the row number as its red part: red 30 means row 3.
    // InactiveCurBg lies past the fourth row and so falls back to the built-in colour.
    QImage skin(1, 4, QImage::Format_RGB32);
    for (int r = 0; r < 4; ++r)
        skin.setPixel(0, r, qRgb(r * 10, 1, 2));
    const TPickerPalette p = TPickerPalette::FromImage(skin);
    EXPECT_EQ(p[TPickerPalette::TextDirs], QColor(10, 1, 2));
    EXPECT_EQ(p[TPickerPalette::ActiveCurBg], QColor(30, 1, 2));
    EXPECT_EQ(p[TPickerPalette::InactiveCurBg], own[TPickerPalette::InactiveCurBg]);
    EXPECT_EQ(p.DriveColor('D'), own[TPickerPalette::DrivesDVD]);
    EXPECT_NE(own.DriveColor('U'), own.DriveColor('H'));
}

// The lists are the owner-painted list boxes: rows come from the listing, keys and clicks move
// through it, and the focused list takes the skin's active colours.
TEST_F(RemotePickerTest, ListBoxesShowTheListingAndFollowKeysAndFocus) {
    // Each row is the grey of its own number, so a colour read back from a list names its palette
    // row: QColor(5, 5, 5) is row 5.
    QImage colours(1, TPickerPalette::Count, QImage::Format_RGB32);
    for (int r = 0; r < TPickerPalette::Count; ++r)
        colours.setPixel(0, r, qRgb(r, r, r));
    // The skin picture has to be in the host before the dialog is built and takes its colours.
    host.SkinImages.insert("Color.FOD_TV", colours);
    host.Playlist = {root + "/b.mkv"};
    host.Selected = 0;
    QPointer<TfrmOpenExDialog> dialog =
        new TfrmOpenExDialog(TfrmOpenExDialog::Kind::Media, host, picker, state);
    dialog->ShowExDialog();
    ASSERT_TRUE(Listed(dialog));
    TjsListBox* files = dialog->lbOpenExList;
    const TRemotePickerState& s = dialog->State();
    ASSERT_EQ(files->ItemIndex(), s.Files.indexOf(root + "/b.mkv"));
    EXPECT_EQ(files->ItemHeight(), 62);
    EXPECT_EQ(dialog->lbDriversList->ItemHeight(), 49);
    EXPECT_EQ(dialog->lbDriversList->ItemsCount(), s.Drives.size());
    EXPECT_EQ(files->BackColor(), QColor(5, 5, 5));  // focused file list
    EXPECT_EQ(files->SelectedColor(), QColor(3, 3, 3));

    QTest::keyClick(files, Qt::Key_Home);
    EXPECT_EQ(s.FileRow, 0);
    QTest::keyClick(files, Qt::Key_Down);
    EXPECT_EQ(s.SelectedEntry(), root + "/Films");
    QTest::keyClick(files, Qt::Key_Return);  // the list's Enter opens the folder
    ASSERT_TRUE(Listed(dialog));
    EXPECT_EQ(s.CurrPath, root + "/Films/");
    EXPECT_EQ(files->ItemsCount(), s.Files.size());
    // A folder entered from above starts on its first row; only going up selects the folder left.
    EXPECT_EQ(files->ItemIndex(), 0);

    // A double click that opened a folder: its second press must not select in the new listing.
    dialog->Command(QVC_PLAYLIST_NEXT);
    EXPECT_EQ(s.SelectedEntry(), root + "/Films/Old");
    // Rows are 62 high, so y = 72 falls into the second one, which is Old, below "[..]".
    QTest::mouseDClick(files, Qt::LeftButton, {}, QPoint(40, files->ItemHeight() + 10));
    ASSERT_TRUE(Listed(dialog));
    EXPECT_EQ(s.CurrPath, root + "/Films/Old/");
    // HelpContext serves as the guard's flag: it is 1 from the opening of the folder until the
    // mouse button is released.
    EXPECT_EQ(files->HelpContext, 1);
    QTest::mouseRelease(files, Qt::LeftButton, {}, QPoint(40, files->ItemHeight() + 10));
    EXPECT_EQ(files->HelpContext, 0);  // the release ends the guard

    dialog->activateWindow();
    dialog->lbDriversList->setFocus();
    // The colours change when the focus event arrives, which needs an active window and some turns
    // of the event loop, hence the wait. Without focus the file list goes from rows 5 and 3 of the
    // palette to rows 7 and 4.
    ASSERT_EQ(WaitForValue([&] { return files->BackColor(); }, QColor(7, 7, 7), kHangMs), QColor(7, 7, 7));
    EXPECT_EQ(files->SelectedColor(), QColor(4, 4, 4));
    EXPECT_EQ(dialog->lbDriversList->BackColor(), QColor(6, 6, 6));

    // Past the last drive the list still reports a change: that drive's root is listed again.
    const int last = int(s.Drives.size()) - 1;
    // As many steps as there are drives reach the last one from any starting row and go at least
    // once past it.
    for (int i = 0; i <= last; ++i)
        dialog->Command(QVC_SOUND_VOLUME_INC);
    ASSERT_TRUE(Listed(dialog));
    // Moves the selection off the first row, so that row 0 further down shows the root was really
    // listed again.
    dialog->Command(QVC_PLAYLIST_NEXT);
    dialog->Command(QVC_SOUND_VOLUME_INC);
    ASSERT_TRUE(Listed(dialog));
    EXPECT_EQ(s.DriveRow, last);
    EXPECT_EQ(s.CurrPath, s.Drives[last].Root);
    EXPECT_EQ(s.FileRow, 0);
    EXPECT_EQ(dialog->lbDriversList->ItemIndex(), last);
    dialog->pnlCancelClick();
}
