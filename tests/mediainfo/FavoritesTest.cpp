#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/CorePrefs.h"
#include "mediainfo/formZakladki.h"

using namespace qv;

namespace {

struct Favorites {
    QTemporaryDir dir;
    TXMLCorePrefs prefs;
    QString shown = "/";
    QStringList wentTo;
    Favorites() { prefs.LoadDefaults(); }
    QString File() const { return dir.path() + "/Favorite.ini"; }
    std::unique_ptr<TfrmZakladki> Window() {
        auto w = std::make_unique<TfrmZakladki>(
            prefs, dir.path() + "/", [](const QString& key) { return key; },
            TFavoriteOpener{[this] { return shown; }, [this](const QString& f) { wentTo << f; }});
        w->show();
        return w;
    }
};

}  // namespace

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
