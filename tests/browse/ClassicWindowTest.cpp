/*
 * Drives the classic open window through its own widgets against an in-memory host, then reads the
 * host's playlist, play log and preferences to see what the window did. Preferences and picker
 * state are set first, because Open() builds and shows the window from them and waits for the
 * first listing. Listings run in the background, so a test waits for Listing() to turn false
 * before it reads the rows again. Dialogs block the call that opens them, so a zero timer queued
 * beforehand works the dialog and closes it. One plain test checks the placement arithmetic on
 * bare rectangles.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "browse/WinSetings.h"
#include "browse/formOpenWin.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/VirtualKeys.h"
#include "foundation/DialogRows.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/WaitUntil.h"
#include "mediainfo/formZakladki.h"
#include "tests/browse/FakeBrowseHost.h"

using namespace qv;

namespace {

class ClassicWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests compare this text with the folder and file paths the window reports, so
        // symbolic links in the temporary path are resolved first.
        media = QDir(host.Dir.path()).canonicalPath() + "/media";
        QDir().mkpath(media + "/sub");
        QDir().mkpath(host.DefaultFolder());
        // Two names share the prefix "ab", two share the type .mkv, and sub/deep.mkv must stay out
        // of every listing of the media folder itself.
        for (const char* file : {"abba.mp3", "about.mkv", "zed.mkv", "notes.txt", "sub/deep.mkv"}) {
            QFile f(media + "/" + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // The window opens in this stored folder, and row 0 of the type box lists files of every
        // type, notes.txt included.
        host.FPrefs.WriteString("OpenWin.LastOpenDir", media);
        host.FPrefs.WriteInteger("OpenWin.Filtr", 0);
        // The mask table is global, so the old text is kept for TearDown(). Row 1 of the type box
        // picks this mask, and its trailing semicolon matters to the subfolder test.
        savedVideo = std::exchange(SupportedExts[2].Mask, "*.mkv;*.avi;");
    }
    // Other tests in the same process read the same table.
    void TearDown() override { SupportedExts[2].Mask = savedVideo; }

    // Whatever the window should find at its start must be in the preferences and in the state
    // before this call. The window is a local of each test, so it is destroyed before the
    // fixture's host and state.
    std::unique_ptr<TfrmOpenWin> Open() {
        auto window = std::make_unique<TfrmOpenWin>(host, state);
        window->show();
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one, so a timeout is only recorded here.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Listing(); }, kHangMs));
        return window;
    }

    static QStringList Names(const QStringList& paths) {
        QStringList names;
        for (const QString& p : paths)
            names << QFileInfo(p).fileName();
        return names;
    }

    FakeBrowseHost host;
    // Handed to the window when it is built; the tests issue the open and add commands on it to
    // choose how the window behaves.
    TPickerState state;
    QString media;
    QString savedVideo;
};

}  // namespace

TEST_F(ClassicWindowTest, TypeRowsAndTheNamePrefix) {
    auto window = Open();
    EXPECT_EQ(window->CurrentFolder(), media);
    EXPECT_EQ(Names(window->ListedFiles()), QStringList({"abba.mp3", "about.mkv", "notes.txt", "zed.mkv"}));
    // The text change alone starts a new listing, so the rows are read only after the wait.
    window->edMask->setText("ab");
    ASSERT_TRUE(WaitUntil([&] { return !window->Listing(); }, kHangMs));
    EXPECT_EQ(Names(window->ListedFiles()), QStringList({"abba.mp3", "about.mkv"}));
    window->Filtr1->setCurrentIndex(1);
    // The handler is called directly, so the test does not depend on which signal of the combo box
    // drives it.
    window->Filtr1Change();
    ASSERT_TRUE(WaitUntil([&] { return !window->Listing(); }, kHangMs));
    EXPECT_EQ(Names(window->ListedFiles()),
              QStringList({"about.mkv", "zed.mkv"}));  // the prefix is for row 0
    EXPECT_TRUE(window->edMask->isHidden());
}

TEST_F(ClassicWindowTest, PlayTakesTheFirstAddAndStartsThePickedFile) {
    // With 1 stored, playing replaces the list: /old.mkv goes, zed.mkv becomes the only entry, and
    // the played index is therefore 0.
    host.FPrefs.WriteInteger("PlayList.AddReplacing", 1);
    host.Playlist = {"/old.mkv"};
    state.OpenCommand();
    auto window = Open();
    EXPECT_FALSE(window->pnlAddToList->isVisibleTo(window.get()));  // opened by the Open command
    window->SelectFile(media + "/zed.mkv");
    EXPECT_EQ(window->findChild<QLabel*>("LT")->text(), "zed.mkv");
    window->pnlPlayClick();
    EXPECT_EQ(host.Playlist, QStringList{media + "/zed.mkv"});
    EXPECT_EQ(host.Played, QList<int>{0});
    EXPECT_TRUE(window->StatusRun);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(state.CountPlay, 0);
    EXPECT_EQ(host.FPrefs.ReadString("OpenWin.LastOpenDir"), media);
}

TEST_F(ClassicWindowTest, AddStaysOpenAndEnterAddsWithoutEmptying) {
    host.FPrefs.WriteInteger("PlayList.AddReplacing", 2);
    host.Playlist = {"/old.mkv"};
    host.Selected = 0;  // the first row does not choose the start folder
    state.OpenCommand();
    state.AddCommand();
    auto window = Open();
    EXPECT_EQ(window->CurrentFolder(), media);
    window->cbAll->setChecked(true);
    window->cbClose->setChecked(false);
    window->pnlAddToListClick();
    // The four are abba.mp3, about.mkv, notes.txt and zed.mkv; sub/deep.mkv is not listed and
    // /old.mkv is gone.
    EXPECT_EQ(host.Playlist.size(), 4);  // emptied by the first add, then every listed file
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(host.Played.isEmpty());

    // The list is filled again to show that a later add leaves it alone although the preference is
    // still 2: /old.mkv keeps index 0, so about.mkv is added and played at index 1.
    host.Playlist = {"/old.mkv"};
    state.OneAdd = true;
    window->SelectFile(media + "/about.mkv");
    QTest::keyClick(window->File1, Qt::Key_Return);
    EXPECT_EQ(host.Playlist, QStringList({"/old.mkv", media + "/about.mkv"}));
    EXPECT_EQ(host.Played, QList<int>{1});
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ClassicWindowTest, TheLookDialogChangesTheWindowBehindIt) {
    auto window = Open();
    // The timer is queued before the click and fires inside the dialog's own event loop. It must
    // close the dialog, because pnlSetingsClick() returns only after that.
    QTimer::singleShot(0, [&] {
        auto* dialog = window->findChild<TfrmWinSetings*>();
        ASSERT_NE(dialog, nullptr);
        // Row 5 of the size box stands for the 24 points expected below.
        dialog->cbOpenWinFontSize->setCurrentIndex(5);
        dialog->cbShowTopP->setChecked(false);
        dialog->accept();
    });
    window->pnlSetingsClick();
    EXPECT_EQ(window->File1->font().pointSize(), 24);
    EXPECT_TRUE(window->findChild<QLabel*>("LT")->isHidden());
}

// The bars' colours reach the bottom bar too, and its buttons take a colour of their own with them; the
// second scheme gives all of it back to the desktop's colours.
TEST_F(ClassicWindowTest, TheBarsColoursReachTheBottomBarAndItsButtons) {
    auto window = Open();
    // Taken before any scheme is applied, as the values the second case must return to.
    const QPalette desktop = QApplication::palette();
    const struct {
        void (TfrmWinSetings::*scheme)();
        QColor bar, barText, button, buttonText;
    } cases[] = {
        {&TfrmWinSetings::btnColor1Click, ColorFromRef(8421120), ColorFromRef(16777215),
         ColorFromRef(16247519), Qt::black},
        {&TfrmWinSetings::btnColor2Click, desktop.color(QPalette::Button),
         desktop.color(QPalette::WindowText), desktop.color(QPalette::Button),
         desktop.color(QPalette::WindowText)},
    };
    // The order counts: both cases run on one window, so the second proves that colours set by the
    // first are really taken back.
    for (const auto& c : cases) {
        // Capturing the loop variable by reference works because the click below does not return
        // before this has run.
        QTimer::singleShot(0, [&] {
            auto* dialog = window->findChild<TfrmWinSetings*>();
            ASSERT_NE(dialog, nullptr);
            (dialog->*c.scheme)();
            dialog->accept();
        });
        window->pnlSetings->click();
        EXPECT_EQ(window->pBot->palette().color(QPalette::Window), c.bar);
        // A plain widget paints its palette's window colour only with this flag on, so the colour
        // alone would prove little.
        EXPECT_TRUE(window->pBot->autoFillBackground());
        EXPECT_EQ(window->cbAll->palette().color(QPalette::WindowText), c.barText);
        for (QPushButton* button : {window->pnlPlay, window->pnlAddToList, window->pnlSetings}) {
            EXPECT_EQ(button->palette().color(QPalette::Button), c.button);
            EXPECT_EQ(button->palette().color(QPalette::ButtonText), c.buttonText);
        }
    }
}

TEST_F(ClassicWindowTest, F7OpensTheFolderFavouritesThatGoHere) {
    auto window = Open();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* favorites = window->findChild<TfrmZakladki*>();
        ASSERT_NE(favorites, nullptr);
        // Also shows that the dialog opened at all, since seen stays false if this never runs.
        seen = favorites->windowTitle().contains(media);
        favorites->lbDirectory->setCurrentRow(0);
        favorites->pnlReloadClick();  // slot 1 := the folder shown
        // Closing by reject does not undo the stored slot; the second visit depends on it.
        favorites->reject();
    });
    QTest::keyClick(window.get(), Qt::Key_F7);
    EXPECT_TRUE(seen);
    // Moves away first, so that coming back to the media folder can only be the favourite's doing.
    window->ShowFolder(media + "/sub");
    QTimer::singleShot(0, [&] {
        auto* favorites = window->findChild<TfrmZakladki*>();
        ASSERT_NE(favorites, nullptr);
        favorites->lbDirectory->setCurrentRow(0);
        favorites->pnlOkClick();
    });
    QTest::keyClick(window.get(), Qt::Key_F7);
    EXPECT_EQ(window->CurrentFolder(), media);
}

TEST_F(ClassicWindowTest, TheKeyBoundToTheFavouritesCommandOpensThemToo) {
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // The name is built with the program's own key functions so that it matches what the window
    // asks for. The fake host answers -1 for a name that is not in this map.
    host.KeyCommands[TCommandCenter::VirtualKeyName(QtKeyToVK(Qt::Key_B, ctrl), ShiftStateOf(ctrl))] =
        QVC_PLAYLIST_ADVDIR_FAVORITE;
    auto window = Open();
    int opened = 0;
    // Counts a dialog only if it is visible, and closes it so that the key press can return. With
    // no dialog open it does nothing.
    auto closeIt = [&] {
        if (auto* favorites = window->findChild<TfrmZakladki*>(); favorites && favorites->isVisible()) {
            ++opened;
            favorites->reject();
        }
    };
    QTimer::singleShot(0, closeIt);
    QTest::keyClick(window.get(), Qt::Key_B, ctrl);
    QTimer::singleShot(0, closeIt);
    QTest::keyClick(window.get(), Qt::Key_N, ctrl);  // bound to nothing
    // Lets the second timer fire; without it a dialog wrongly opened by Ctrl+N could go uncounted.
    QTest::qWait(20);
    EXPECT_EQ(opened, 1);
}

TEST_F(ClassicWindowTest, FolderWithSubfoldersUsesTheTypesMaskNotItsCaption) {
    state.AddCommand();
    auto window = Open();
    window->Filtr1->setCurrentIndex(1);
    window->Filtr1Change();
    window->N_AllSubDirClick();
    // The mask was set as "*.mkv;*.avi;" and reaches the host without its last semicolon.
    EXPECT_EQ(host.LastFilter, "*.mkv;*.avi");
    // The fake host adds these two names for whatever folder it is given, so neither file exists
    // on disk.
    EXPECT_EQ(host.Playlist, QStringList({media + "/a.mkv", media + "/b.mkv"}));
}

TEST_F(ClassicWindowTest, MouseExtrasAddFoldAndClear) {
    state.AddCommand();
    auto window = Open();
    window->cbAll->setChecked(false);
    window->cbClose->setChecked(false);

    // A middle-button release in the list adds the file at the cursor and keeps the window open.
    window->SelectFile(media + "/zed.mkv");
    // Mouse events of an item view arrive at its viewport, so the release is sent there and not to
    // the list itself.
    QTest::mouseRelease(window->File1->viewport(), Qt::MiddleButton);
    EXPECT_EQ(Names(host.Playlist), QStringList{"zed.mkv"});
    EXPECT_TRUE(window->isVisible());

    // The folder pane folds away and comes back on right-button releases on the top strip.
    EXPECT_FALSE(window->FolderPaneFolded());
    QTest::mouseRelease(window->LT, Qt::RightButton);
    EXPECT_TRUE(window->FolderPaneFolded());
    QTest::mouseRelease(window->LT, Qt::RightButton);
    EXPECT_FALSE(window->FolderPaneFolded());

    // A double click in the prefix box empties it, and the list shows every file again.
    const qsizetype all = window->ListedFiles().size();
    // The listing for "ab" may still be running when the double click empties the box; the one
    // wait further down covers both.
    window->edMask->setText("ab");
    QTest::mouseDClick(window->edMask, Qt::LeftButton);
    QTest::mouseRelease(window->edMask, Qt::LeftButton);
    EXPECT_TRUE(window->edMask->text().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Listing(); }, kHangMs));
    EXPECT_EQ(window->ListedFiles().size(), all);

    // A right-button release on the add button adds and closes though cbClose is off.
    window->SelectFile(media + "/about.mkv");
    QTest::mouseRelease(window->pnlAddToList, Qt::RightButton);
    // The second add goes behind the first, and nothing has started playing.
    EXPECT_EQ(Names(host.Playlist), QStringList({"zed.mkv", "about.mkv"}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(host.Played.isEmpty());
}

TEST(ClassicWindowPlace, StoredPlacesStayInTheWorkAreaAndDragsSnapToItsEdges) {
    const QRect area(100, 50, 1000, 700);  // right edge 1099, bottom edge 749
    // Each coordinate is judged by itself: {1200, 200} loses only its x, while {20, 800} is left
    // of 100 and below 749, so it falls back to {100, 50}. The last pixel inside, {1099, 749},
    // still counts as inside.
    struct Place {
        QPoint stored, opens;
    } places[] = {
        {{300, 200}, {300, 200}},
        {{1200, 200}, {100, 200}},  // beyond the right edge: the area's left edge
        {{20, 800}, {100, 50}},
        {{1099, 749}, {1099, 749}},
    };
    for (const Place& p : places)
        EXPECT_EQ(OpenWinPlace(p.stored, area), p.opens) << p.stored.x() << "," << p.stored.y();

    const QSize size(200, 100);
    // The far edges are measured from the window's last pixel: 895 + 200 - 1 = 1094, five short of
    // 1099, so x becomes 900. On the near side 105 is 5 away and snaps, while 111 is 11 away and
    // stays.
    struct Snap {
        QPoint to, lands;
    } snaps[] = {
        {{105, 300}, {100, 300}},  // near the left edge
        {{400, 59}, {400, 50}},    // near the top
        {{895, 300}, {900, 300}},  // right edge 1094 is within 10 of 1099
        {{400, 645}, {400, 650}},  // bottom edge 744 is within 10 of 749
        {{400, 300}, {400, 300}},  // far from every edge
        {{111, 300}, {111, 300}},  // just outside the snap distance
    };
    for (const Snap& s : snaps)
        EXPECT_EQ(SnapToArea(s.to, size, area, 10), s.lands) << s.to.x() << "," << s.to.y();
}

TEST_F(ClassicWindowTest, AStoredPlaceBeyondTheScreenOpensAtItsLeftEdge) {
    // Far beyond any screen, so x falls back to the work area's left edge while the stored 40 is
    // kept as y.
    host.FPrefs.WriteInteger("OpenWin.OpenWinL", 100000);
    host.FPrefs.WriteInteger("OpenWin.OpenWinT", 40);
    auto window = Open();
    const QRect area = window->screen()->availableGeometry();
    EXPECT_EQ(window->pos(), QPoint(area.left(), 40));

    // A drag on the bottom bar moves the window by the cursor's travel, onto the left edge when near it.
    window->move(area.left() + 200, area.top() + 100);
    // Grabbed with the window 200 and 100 pixels from the left and top edges, too far in for a
    // short drag to snap.
    const QPoint start = window->pBot->mapToGlobal(QPoint(5, 5));
    auto send = [&](QEvent::Type type, QPoint global) {
        // The bar moves with the window, so the local position is worked out anew for each event
        // from the global one. A release reports no button as held.
        QMouseEvent e(type, window->pBot->mapFromGlobal(global), global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
        QApplication::sendEvent(window->pBot, &e);
    };
    send(QEvent::MouseButtonPress, start);
    send(QEvent::MouseMove, start + QPoint(30, 20));
    EXPECT_EQ(window->pos(), QPoint(area.left() + 230, area.top() + 120));
    // Travel counts from the press, not from the last move: 200 - 198 leaves 2 pixels to the left
    // edge, which snaps to 0, and y stays at 100 + 20.
    send(QEvent::MouseMove, start + QPoint(-198, 20));
    EXPECT_EQ(window->pos(), QPoint(area.left(), area.top() + 120));
    send(QEvent::MouseButtonRelease, start);
    send(QEvent::MouseMove, start + QPoint(50, 50));
    EXPECT_EQ(window->pos(), QPoint(area.left(), area.top() + 120));  // released: no more moving
}
