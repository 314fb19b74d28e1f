/*
 * Drives the favourites window and the new-favourites dialog against real files in a temporary
 * folder, with the player replaced by callbacks that record what they were asked. Preferences live
 * in a store and in a snapshot loaded from it; a test that writes to the store must reload the
 * snapshot before opening a dialog that depends on the change. Slots are read from the file when
 * the window opens, edited in its list and written back at closing, so the tests read the file
 * after that.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "mediainfo/formZakladki.h"

using namespace qv;

namespace {

// The windows get references to prefs and st and callbacks that capture this, so a Favorites must
// outlive them: each test declares it first.
struct Favorites {
    QTemporaryDir dir;
    TXMLCorePrefs prefs;
    TSettingsSnapshot st;
    // The folder reported to the window as the current one; set it before Window() when the
    // selected row matters.
    QString shown = "/";
    QStringList wentTo, alerts;
    QList<QPoint> menus;
    Favorites() {
        prefs.LoadDefaults();
        Reload();
    }
    // The snapshot after the store changed, as the settings dialog's OK loads it.
    void Reload() {
        TSnapshotContext context;
        context.PrefsDir = dir.path();
        UpdateSettings(st, prefs, context);
    }
    QString File() const { return dir.path() + "/Favorite.ini"; }
    std::unique_ptr<TfrmZakladki> Window() {
        // The text lookup returns the key itself, so alerts can be compared with keys instead of
        // translated texts.
        auto w = std::make_unique<TfrmZakladki>(
            prefs, st, dir.path() + "/", [](const QString& key) { return key; },
            TFavoriteOpener{[this] { return shown; }, [this](const QString& f) { wentTo << f; },
                            [this](const QPoint& at) { menus << at; },
                            [this](const QString& t) { alerts << t; }});
        w->show();
        return w;
    }
};

}  // namespace

// Rows count from 0 and match the PathN keys, while the digit keys count from 1. Path3 and Path7
// hold the same folder, and row 7 is the one selected.
TEST(Favorites, SlotsReadMissingKeysAsEmptyAndTheLastMatchIsSelected) {
    Favorites f;
    const QString films = f.dir.path() + "/Films";
    QDir().mkpath(films);
    QFile file(f.File());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString("[Favorites]\r\nPath3=%1\r\nPath7=%1\r\n").arg(films).toUtf8());
    file.close();
    const std::optional<QStringList> saved = ReadFavoriteSlots(f.File());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), kFavoriteSlots);
    EXPECT_EQ(saved->value(3), films);
    EXPECT_TRUE(saved->value(0).isEmpty());

    f.shown = films;
    auto w = f.Window();
    EXPECT_EQ(w->lbDirectory->currentRow(), 7);
    QTest::keyClick(w.get(), Qt::Key_4);  // slot 4 is Path3
    EXPECT_EQ(f.wentTo, QStringList{films});
    // Going to a favourite closes the window.
    EXPECT_FALSE(w->isVisible());
}

// Closing without a favourites file writes none (no made-up folders end up in one).
TEST(Favorites, ClosedWithNoFileLeavesNoFile) {
    Favorites f;
    auto w = f.Window();
    EXPECT_TRUE(w->Slots().join("").isEmpty());
    w->lbDirectory->setCurrentRow(2);
    w->pnlOkClick();  // an empty slot goes nowhere
    EXPECT_TRUE(w->isVisible());
    w->reject();
    EXPECT_FALSE(QFile::exists(f.File()));
}

// The shown folder is put in row 6, moved up to 5 and then down twice to 7. Row 6 must end up
// empty: a move takes the folder along and leaves no copy behind.
TEST(Favorites, ReplaceAndReorderReachTheFileAtClosing) {
    Favorites f;
    f.shown = f.dir.path();
    auto w = f.Window();
    w->lbDirectory->setCurrentRow(6);
    w->pnlReloadClick();
    w->btnUpClick();
    QTest::keyClick(w->lbDirectory, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(w->lbDirectory, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(w->lbDirectory->currentRow(), 7);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    const std::optional<QStringList> saved = ReadFavoriteSlots(f.File());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value(7), f.dir.path());
    EXPECT_TRUE(saved->value(6).isEmpty());
}

TEST(Favorites, ANewFileGetsAValidNameIsUsedAtOnceAndNeverReplacesOne) {
    Favorites f;
    const QString folder = f.dir.path() + "/mine";
    QDir().mkpath(folder);
    f.prefs.WriteString("OpenWin.Favorites.PathUserFavorites", folder);
    f.Reload();
    // Each character that cannot stand in a file name becomes one underscore; the dot stays.
    EXPECT_EQ(FavoriteFileName("a/b:c*d\"e<f>g|h?i\\j.k"), "a_b_c_d_e_f_g_h_i_j.k");

    TfrmNewFavorite dialog(
        f.prefs, f.st, f.dir.path() + "/", [](const QString& key) { return key; },
        [&](const QString& t) { f.alerts << t; });
    dialog.btnOkClick();  // no name: nothing
    // Rejected is also the result of a fresh QDialog, so this shows that the click did not accept
    // it.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.edtName->setText("Films: new");
    dialog.btnOkClick();
    // The colon is replaced, the space stays and .FAV is added; the edit box shows the corrected
    // name without the extension.
    const QString made = folder + "/Films_ new.FAV";
    EXPECT_EQ(dialog.edtName->text(), "Films_ new");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::optional<QStringList> rows = ReadFavoriteSlots(made);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), kFavoriteSlots);
    // The new file becomes the current one in both the snapshot and the store, with no Reload in
    // between.
    EXPECT_EQ(CurrentFavoriteFile(f.st), made);
    EXPECT_EQ(f.prefs.ReadString("OpenWin.Favorites.FavoriteName"), made);

    // The same name again is refused and the file is left as it is.
    WriteFavoriteSlots(made, {"/kept"});
    TfrmNewFavorite again(
        f.prefs, f.st, f.dir.path() + "/", [](const QString& key) { return key; },
        [&](const QString& t) { f.alerts << t; });
    again.edtName->setText("Films: new");
    again.btnOkClick();
    EXPECT_EQ(f.alerts, QStringList{"Core.Alert.FileExists"});
    EXPECT_EQ(ReadFavoriteSlots(made)->value(0), "/kept");
}

TEST(Favorites, RightClicksAskForTheFilesMenuAndToggleTheNumbers) {
    Favorites f;
    auto w = f.Window();
    const bool numbered = f.prefs.ReadBool("OpenWin.Favorites.ShowNumber");
    EXPECT_EQ(w->ShowNumber(), numbered);
    // The signal is emitted directly, so no mouse event is needed. On the list it toggles the
    // numbers, in the store and the snapshot alike; on pnlOk it asks for the files' menu at the
    // click's place in screen coordinates.
    emit w->lbDirectory->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(w->ShowNumber(), !numbered);
    EXPECT_EQ(f.prefs.ReadBool("OpenWin.Favorites.ShowNumber"), !numbered);
    EXPECT_EQ(f.st.stFavoritesShowNumber, !numbered);
    emit w->pnlOk->customContextMenuRequested(QPoint(3, 4));
    ASSERT_EQ(f.menus.size(), 1);
    EXPECT_EQ(f.menus[0], w->pnlOk->mapToGlobal(QPoint(3, 4)));

    // The window comes back where it was closed.
    w->move(140, 160);
    w->reject();
    // Compared with the window's actual position, not with 140 and 160, as the platform may place
    // it elsewhere.
    EXPECT_EQ(f.prefs.ReadInteger("OpenWin.Favorites.FLeft"), w->x());
    EXPECT_EQ(f.prefs.ReadInteger("OpenWin.Favorites.FTop"), w->y());
    EXPECT_EQ(QPoint(f.st.stFavoritesLeft, f.st.stFavoritesTop), w->pos());
}
