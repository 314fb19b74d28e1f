// Pictures of the open dialogs: the explorer-style dialog on a small folder with a recent and an old
// file, its favourites panel, and the Open URL window showing why a text was refused. Written to
// $QV_SCREENS_DIR when that is set.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include "browse/OpenURLDialog.h"
#include "browse/WinSetings.h"
#include "browse/formOpenDialog.h"
#include "browse/formOpenExDialog.h"
#include "browse/formOpenWin.h"
#include "kit/WaitUntil.h"
#include "mediainfo/formZakladki.h"
#include "render/ScreensTour.h"
#include "skin/SkinScroll.h"
#include "skin/jsListBox.h"
#include "tests/browse/FakeBrowseHost.h"

using namespace qv;

namespace {

// How many distinct colours a picture shows, counted on a grid.
int Colours(const QImage& picture) {
    // Only pixels at multiples of 5 on both axes are read, so a 12 by 12 picture gives nine
    // samples (0, 5 and 10 each way). A one-pixel line that falls between samples is not counted,
    // which makes the result a lower bound. A picture of one flat colour gives 1 and a null
    // picture gives 0, so the thresholds in the tests below catch a window that painted nothing.
    QSet<QRgb> seen;
    for (int y = 0; y < picture.height(); y += 5)
        for (int x = 0; x < picture.width(); x += 5)
            seen.insert(picture.pixel(x, y));
    return int(seen.size());
}

}  // namespace

TEST(BrowseScreens, OpenDialogAndItsFavourites) {
    FakeBrowseHost host;
    host.LoadEnglish();
    const QString media = host.Dir.filePath("Films");
    // mkpath makes the missing parents too, so this one call creates both the media folder and the
    // subfolder shown in it.
    QDir().mkpath(media + "/Series");
    for (const char* name : {"holiday.mkv", "concert.mp4", "song.mp3"}) {
        QFile f(media + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile old(media + "/old.avi");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The file time can only be set while the file is open, hence the close afterwards. Thirty
    // days back sets this file apart from the three created a moment ago.
    old.setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime);
    old.close();
    // The start folder goes into the preferences before the dialog is constructed, and the
    // selection below relies on the dialog listing that folder.
    host.FPrefs.WriteString("FrontEnd.MediaDir", media);
    TPickerState state;
    TfrmOpenDialog dialog(host, state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Selecting waits for the listing to end. The wait is bounded by kHangMs, and the ASSERT then
    // leaves the test instead of picturing a half-filled list.
    ASSERT_TRUE(WaitUntil([&] { return !dialog.Listing(); }, kHangMs));
    dialog.SelectPath(media + "/holiday.mkv");
    QTest::qWait(50);
    const QImage picture = dialog.grab().toImage();
    // EXPECT rather than ASSERT: when too few colours are found the test fails but carries on, so
    // the picture is still handed to KeepScreen.
    EXPECT_GT(Colours(picture), 8);
    // The recent files are drawn in the highlight colour, the old one is not.
    KeepScreen(picture, "open-dialog-highlight");

    dialog.btnFavAddClick();
    dialog.btnFavorites->setChecked(true);
    QTest::qWait(50);
    const QImage favourites = dialog.grab().toImage();
    // The earlier picture serves as the baseline; equal images would mean the favourites button
    // changed nothing on screen.
    EXPECT_NE(favourites, picture);
    KeepScreen(favourites, "open-dialog-favourites");
    dialog.reject();
}

TEST(BrowseScreens, SofaPicker) {
    FakeBrowseHost host;
    host.LoadEnglish();
    const QString media = host.Dir.filePath("Films");
    QDir().mkpath(media + "/Holidays");
    QStringList names{"concert.mkv", "documentary.mkv"};
    // Numbers are padded to two digits, so 1 gives episode-01.mkv and name order matches number
    // order. With the two names above that makes 26 files, enough to overflow the 600-pixel-high
    // window for the scroll bar check.
    for (int i = 1; i <= 24; ++i)
        names << QString("episode-%1.mkv").arg(i, 2, 10, QChar('0'));
    for (const QString& name : names) {
        QFile f(media + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    host.Playlist = {media + "/concert.mkv"};
    host.Selected = 0;
    TPickerState picker;
    TRemotePickerState state;
    auto* dialog = new TfrmOpenExDialog(TfrmOpenExDialog::Kind::Media, host, picker, state);
    dialog->ShowExDialog();
    dialog->resize(1024, 600);  // maximised where a window manager runs
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->Listing(); }, kHangMs));
    QTest::qWait(50);
    const QImage picture = dialog->grab().toImage();
    EXPECT_GT(Colours(picture), 6);
    EXPECT_TRUE(dialog->lbOpenExList->ScrollBar()->isVisible());  // more rows than fit
    KeepScreen(picture, "sofa-picker-films");
    // The End key goes to the list itself, and the second picture must differ from the first,
    // which shows that the key had a visible effect.
    QTest::keyClick(dialog->lbOpenExList, Qt::Key_End);
    QTest::qWait(50);
    const QImage end = dialog->grab().toImage();
    EXPECT_NE(end, picture);
    KeepScreen(end, "sofa-picker-films-end");
    dialog->pnlCancelClick();
}

TEST(BrowseScreens, ClassicWindow) {
    FakeBrowseHost host;
    host.LoadEnglish();
    const QString media = host.Dir.filePath("Music");
    QDir().mkpath(media + "/Live");
    for (const char* name : {"intro.mp3", "overture.flac", "finale.mp3"}) {
        QFile f(media + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    host.FPrefs.WriteString("OpenWin.LastOpenDir", media);
    TPickerState picker;
    TfrmOpenWin window(host, picker);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(WaitUntil([&] { return !window.Listing(); }, kHangMs));
    window.SelectFile(media + "/finale.mp3");
    QTest::qWait(50);
    const QImage picture = window.grab().toImage();
    EXPECT_GT(Colours(picture), 6);
    KeepScreen(picture, "classic-add-files-music");
    window.reject();
}

TEST(BrowseScreens, FolderFavourites) {
    FakeBrowseHost host;
    host.LoadEnglish();
    // The trailing slash matters, since folder and file names are appended to this string
    // directly.
    const QString prefs = host.Dir.path() + "/";
    QStringList folders;
    for (const char* name : {"Films", "Music/Live", "Series"}) {
        folders << prefs + name;
        QDir().mkpath(folders.last());
    }
    WriteFavoriteSlots(prefs + "Favorite.ini", folders);
    host.FPrefs.WriteBool("OpenWin.Favorites.ShowNumber", true);
    // The first callback reports folders[1], Music/Live, as the current folder, so the window
    // should open on row 1, counting from 0. The lambdas capture host and folders by reference, so
    // both must outlive the window.
    TfrmZakladki window(host.FPrefs, host.Snapshot(), prefs, [&](const QString& key) { return host.MS(key); },
                        {[&] { return folders[1]; }, [](const QString&) {}, {}, {}});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.lbDirectory->currentRow(), 1);
    QTest::qWait(50);
    QImage picture = window.grab().toImage();
    EXPECT_GT(Colours(picture), 4);
    KeepScreen(picture, "folder-favourites");

    TfrmNewFavorite dialog(host.FPrefs, host.Snapshot(), prefs,
                           [&](const QString& key) { return host.MS(key); }, {});
    dialog.edtName->setText("Holidays");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(50);
    picture = dialog.grab().toImage();
    EXPECT_GT(Colours(picture), 3);
    KeepScreen(picture, "folder-favourites-new-file");
    dialog.reject();
    window.reject();
}

TEST(BrowseScreens, ClassicWindowLook) {
    FakeBrowseHost host;
    host.LoadEnglish();
    TfrmWinSetings dialog(host, [] {});
    dialog.btnColor1Click();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(50);
    const QImage picture = dialog.grab().toImage();
    EXPECT_GT(Colours(picture), 6);
    KeepScreen(picture, "classic-add-files-look");
    dialog.reject();
}

TEST(BrowseScreens, OpenUrlWithAReason) {
    FakeBrowseHost host;
    host.LoadEnglish();
    TfrOpenURL dialog(host);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.cbbURL->setEditText("not an address");
    // The handler is called directly and the dialog must stay open after it, because the picture
    // is taken next; reject closes it at the end.
    dialog.btnOkClick();
    QTest::qWait(50);
    const QImage picture = dialog.grab().toImage();
    EXPECT_GT(Colours(picture), 4);
    KeepScreen(picture, "open-url-refused");
    dialog.reject();
}
