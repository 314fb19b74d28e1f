// The media information's copy menu in the running window: the information window opened by its
// command, a right click on a row opens the menu, and its entries copy to the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "mediainfo/Info.h"

using namespace qv;

TEST(InfoCopyMenuWindow, ARightClickOnARowCopiesTheInformation) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("Evening song.mkv")}));
    w.Cmd(QVC_FILE_INFO);
    TfrInfo* info = nullptr;
    // The rows may come after the command returns, so each poll looks through the top-level
    // windows again and waits for at least one row; the index of row 0 taken below needs it.
    ASSERT_TRUE(WholeWindow::WaitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TfrInfo*>(top); found && found->isVisible())
                info = found;
        return info && info->Grid()->rowCount() > 0;
    }));
    QWidget* viewport = info->Grid()->viewport();
    // visualRect answers in the viewport's coordinates, so the press and release go to the
    // viewport and not to the grid itself.
    const QPoint at = info->Grid()->visualRect(info->Grid()->model()->index(0, 1)).center();
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, at);
    auto* menu = info->findChild<QMenu*>("pmInfoFillNew");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return menu->isVisible(); }));
    // A wrong count ends the test here, before entries 1 and 2 are read by position.
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[1]->text(), w.Form().PlayerEnv().lang("btnCopyCB"));
    EXPECT_FALSE(menu->actions()[2]->isEnabled()) << "no cover under the click";
    // Emptied first, so that the file name found below can only come from the entry triggered
    // next.
    QApplication::clipboard()->clear();
    // trigger() runs the entry without a click and leaves the menu open, hence the hide() after
    // it.
    menu->actions()[1]->trigger();
    menu->hide();
    EXPECT_TRUE(QApplication::clipboard()->text().contains("Evening song.mkv"))
        << QApplication::clipboard()->text().toStdString();
    info->close();
}
