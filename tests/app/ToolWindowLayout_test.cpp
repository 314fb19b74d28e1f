// The layout of tool windows in the running program: texts show whole, nothing runs into anything else,
// and no menu offers two items under one caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainPopup.h"
#include "menus/About.h"
#include "menus/FullPopupMenu.h"
#include "menus/MainContextMenu.h"
#include "settings/CfgPgGlobalKeys.h"
#include "settings/CfgPgInterface.h"
#include "settings/Config.h"
#include "settings/ConfigCategories.h"
#include "skin/QVLangList.h"

using namespace qv;

namespace {

// Whether a label shows its whole text in the room it has.
bool ShowsWhole(const QLabel* label) {
    // With word wrap the text is broken at the label's width, so a text too long shows up as extra
    // height; without it, as extra width. Both are therefore compared below.
    const QRect need = label->fontMetrics().boundingRect(
        label->contentsRect(), int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
        label->text());
    return label->contentsRect().width() >= need.width() && label->contentsRect().height() >= need.height();
}

// Faults are gathered while the box is open and reported together afterwards, so one run names
// every label that fails.
TEST(AboutBoxLayout, TheUpdateCheckSaysItsWholeTextAndTheHeaderKeepsClearOfTheLogo) {
    WholeWindow w;
    QStringList faults;
    bool seen = false;
    // The checks sit in a callback that gets a window, and one that is not the about box is passed
    // over. The seen flag makes the test fail if the box never came, when the fault list would be
    // empty too.
    w.CatchWindows([&] { w.Cmd(QVC_APPLICATION_ABOUT); }, nullptr,
                   [&](QWidget* window) {
                       auto* about = qobject_cast<TfrAbout*>(window);
                       if (!about)
                           return;
                       seen = true;
                       about->btnCheckUpdates->click();
                       w.Pump(100);
                       QLabel* said = about->lblUpdate;
                       if (said->text() != MS("About.CheckForUpdates.NoAddress"))
                           faults << "no address message: " + said->text();
                       if (!said->isVisible() || !ShowsWhole(said))
                           faults << "the update message is cut off";
                       // geometry() is in the coordinates of the label's parent, so this
                       // comparison relies on the label lying directly on the box.
                       if (!about->rect().contains(said->geometry()))
                           faults << "the update message lies outside the box";
                       for (QLabel* line : {about->mName, about->buName, about->Label4, about->lblFFAVC}) {
                           if (!ShowsWhole(line))
                               faults << "cut off: " + line->text();
                           if (line->geometry().intersects(about->LogoRect()))
                               faults << "runs into the logo: " + line->text();
                       }
                   });
    EXPECT_TRUE(seen);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("; ").toStdString();
}

// Only the horizontal centre is compared; the vertical place of the map is not checked.
TEST(VideoPropertiesLayout, TheZoomMapIsInTheMiddleOfItsFrame) {
    WholeWindow w;
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    bool seen = false;
    w.CatchWindows([&] { w.Cmd(QVC_VIDEO_PROPERTIES); }, nullptr,
                   [&](QWidget* window) {
                       // The window is recognised by holding both named widgets; without either,
                       // the callback leaves seen unset and the test fails at its end.
                       auto* frame = window->findChild<QWidget*>("gbZoom");
                       auto* map = window->findChild<QWidget*>("imZoom");
                       if (!frame || !map)
                           return;
                       seen = true;
                       w.Pump(50);
                       // The map's corner is converted to the frame's coordinates, so widgets
                       // nested between them do not matter. In a frame 200 wide the centre is 99;
                       // a map 101 wide at 50 has its centre at 100, within the 3 pixels allowed.
                       const QRect placed(map->mapTo(frame, QPoint(0, 0)), map->size());
                       EXPECT_NEAR(placed.center().x(), frame->rect().center().x(), 3)
                           << "map " << placed.left() << ".." << placed.right() << " in a frame "
                           << frame->width() << " wide";
                   });
    EXPECT_TRUE(seen);
}

TEST(SettingsLayout, TheGlobalKeysPageShowsWholeKeyNames) {
    WholeWindow w;
    w.OnSettingsPage(cpGlobalKeys, [&](TfrConfig&, QWidget* shown) {
        w.Pump(100);
        auto* page = qobject_cast<TCPGlobalKeys*>(shown);
        // A failed ASSERT here leaves only the callback, not the whole test.
        ASSERT_TRUE(page);
        QTableWidget* grid = page->sgCommands;
        ASSERT_GT(grid->rowCount(), 0);
        // The longest name a key can have, captured on the first row's key cell.
        grid->setFocus();
        // The key press goes to the current cell, so the cell must be chosen before the keys are
        // sent.
        grid->setCurrentCell(0, 2);
        QTest::keyClick(grid, Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        w.Pump(50);
        // Shows that the key was captured; otherwise the loop would measure only the shorter names
        // already there.
        ASSERT_TRUE(grid->item(0, 2)->text().contains("Ctrl"));
        for (int column : {2, 3})
            for (int row = 0; row < grid->rowCount(); ++row) {
                // A cell may have no item at all, which is passed over like an empty text.
                const QTableWidgetItem* item = grid->item(row, column);
                if (!item || item->text().isEmpty())
                    continue;
                const int need = grid->fontMetrics().horizontalAdvance(item->text());
                // The 4 pixels leave room around the text: a name 150 wide needs a column of at
                // least 154.
                EXPECT_GE(grid->columnWidth(column), need + 4) << item->text().toStdString();
            }
        // Widening the key columns must not be paid for by squeezing the description.
        EXPECT_GT(grid->columnWidth(1), 100) << "the description keeps room";
    });
}

TEST(SettingsLayout, ALanguageRowHoldsItsTextWithoutAnEmptyBand) {
    WholeWindow w;
    w.OnSettingsPage(cpInterface, [&](TfrConfig&, QWidget* shown) {
        auto* page = qobject_cast<TCPInterface*>(shown);
        ASSERT_TRUE(page);
        TQVLangList* list = page->lngLst;
        ASSERT_GT(list->GetItemCount(), 0);
        const int line = list->fontMetrics().height();
        bool authors = false;
        // One row with an author is enough, since ItemHeight() is a single height for the whole
        // list.
        for (int i = 0; i < list->GetItemCount(); ++i)
            authors = authors || !list->GetItem(i)->Author.isEmpty();
        // The name, the author when there is one, and their margins.
        const int lines = authors ? 2 : 1;
        // With a line of 16 pixels and an author somewhere, the height must be from 32 to 42; with
        // no author, from 16 to 26. The upper bound is what catches an empty band.
        EXPECT_GE(list->ItemHeight(), lines * line);
        EXPECT_LE(list->ItemHeight(), lines * line + 10);
        // An entry with both author and translator needs three lines, so the list must raise its
        // height when the entry is added: at least 52 with a line of 16.
        list->AddItem("Other", "Other", "An author", "A translator", false, false, QString());
        EXPECT_GE(list->ItemHeight(), 3 * line + 4) << "room for the author and the translator";
    });
}

QStringList Captions(QMenu* menu) {
    QStringList captions;
    // The mnemonic mark and the dots are dropped because they do not tell items apart for the
    // user: "&Filters..." and "Filters" both become "Filters". Separators are skipped before the
    // cast to TMenuItem.
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            captions << static_cast<TMenuItem*>(a)->LeftText().remove('&').remove("...").trimmed();
    return captions;
}

// The playback menu has no two items with one caption (the filter chain's window and the list of the
// renderer's filters were both "Filters").
TEST(MenuLayout, ThePlaybackMenuNamesEachItemOnce) {
    WholeWindow w;
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    TFullPopupMenu* menu = w.Form().Popup().FullMenu();
    ASSERT_TRUE(menu);
    BuildFullMenu(*menu);
    QMenu* playback = nullptr;
    // The submenu is found by its caption in the current language, so the test does not depend on
    // its position in the menu.
    for (QAction* a : menu->Items()->actions())
        if (static_cast<TMenuItem*>(a)->LeftText() == w.Form().PlayerEnv().lang("Command.Category.2"))
            playback = a->menu<QMenu*>();
    ASSERT_TRUE(playback);
    const QStringList captions = Captions(playback);
    // An empty or barely filled menu would pass the loop below without showing anything.
    EXPECT_GE(captions.size(), 5);
    for (const QString& caption : captions)
        EXPECT_EQ(captions.count(caption), 1) << caption.toStdString();
}

}  // namespace
