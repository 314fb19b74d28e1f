// The interface page of the settings dialog, changed as a user changes it: the window's hints and its
// language follow it once OK is pressed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "SettingsPageRoad.h"
#include "TestPaths.h"
#include "core/CmdCodes.h"
#include "foundation/HintWindow.h"
#include "kit/ProgramFolderOverride.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainPopup.h"
#include "menus/FullPopupMenu.h"
#include "settings/CfgPgInterface.h"
#include "settings/ConfigCategories.h"
#include "skin/OptiBuilder.h"
#include "skin/QVLangList.h"

using namespace qv;

namespace {

using InterfaceRow = PageRow<TCPInterface>;

// The pointer rests on a button of the control panel: does a hint come?
bool HintComes(WholeWindow& w) {
    TOptiControl* button = nullptr;
    for (auto* control : w.Form().ControlPanel()->findChildren<TOptiControl*>())
        if (control->isVisible() && !control->Hint().isEmpty()) {
            button = control;
            break;
        }
    if (!button) {
        ADD_FAILURE() << "no skin button with a hint";
        return false;
    }
    WholeWindow::RestPointerOn(button);
    return WholeWindow::WaitFor(
        [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (dynamic_cast<TQVHintWindow*>(top) && top->isVisible())
                    return true;
            return false;
        },
        800);
}

constexpr char kTestLanguage[] = "Testish";
constexpr char kTestedText[] = "Forget what this file had";

// A program folder of the test's own: the built program's skins, its English texts, and a second
// language whose first line gives the main menu's "clear remembered settings" another text (the first
// line of a key counts, so the rest of it is English).
QString ProgramFolderWithASecondLanguage() {
    static QTemporaryDir dir;
    static const bool made = [] {
        QDir().mkpath(dir.filePath("Langs"));
        const QString english = QStringLiteral(QV_PROGRAM_DIR "/Langs/English.txt");
        QFile source(english);
        QFile other(dir.filePath(QString("Langs/%1.txt").arg(kTestLanguage)));
        return QFile::link(QStringLiteral(QV_PROGRAM_DIR "/Skins"), dir.filePath("Skins")) &&
               QFile::copy(english, dir.filePath("Langs/English.txt")) && source.open(QIODevice::ReadOnly) &&
               other.open(QIODevice::WriteOnly) &&
               other.write(QString("LangName=%1\nCommand.460=%2\n").arg(kTestLanguage, kTestedText).toUtf8() +
                           source.readAll()) > 0;
    }();
    EXPECT_TRUE(made);
    return dir.path();
}

// The text of the main context menu's item that clears the playing file's remembered settings.
QString ClearSettingsItemText(WholeWindow& w) {
    QTest::mouseClick(w.Form().ControlPanel(), Qt::RightButton, {}, QPoint(5, 5));
    if (!WholeWindow::WaitFor([&] { return w.Form().Popup().FullMenu()->IsOpen(); }))
        return "no menu";
    const TMenuItem* item =
        WholeWindow::MenuItemOf(w.Form().Popup().FullMenu()->Items(), QVC_APPLICATION_CLEAR_MEDIA_SETTINGS);
    const QString text = item ? item->LeftText() : QString("no item");
    w.Form().Popup().FullMenu()->CloseMenu();
    w.Pump();
    return text;
}

TEST(SettingsInterfacePage, ChangesActInTheRunningWindow) {
    const QMap<QString, QString> quickHints{{"FrontEnd.Hints.Pause", "100"}};
    RunPageRows<TCPInterface>(cpInterface,
                              {InterfaceRow{"FrontEnd.ShowHints off: no hint comes",
                                            [](TCPInterface& p) { p.cbShowHints->setChecked(false); },
                                            [](WholeWindow& w) { EXPECT_FALSE(HintComes(w)); },
                                            {},
                                            false,
                                            quickHints},
                               InterfaceRow{"FrontEnd.ShowHints on: the hint comes",
                                            [](TCPInterface& p) { p.cbShowHints->setChecked(true); },
                                            [](WholeWindow& w) { EXPECT_TRUE(HintComes(w)); },
                                            {},
                                            false,
                                            {{"FrontEnd.Hints.Pause", "100"}, {"FrontEnd.ShowHints", "0"}}}});
    InterfaceRow language{
        "FrontEnd.Language: the window's menu speaks the language chosen",
        [](TCPInterface& p) {
            for (int i = 0; i < p.lngLst->GetItemCount(); ++i)
                if (p.lngLst->GetItem(i)->Lang == kTestLanguage)
                    p.lngLst->SetItemIndex(i);
            ASSERT_EQ(p.SelectedLang(), kTestLanguage);
        },
        [](WholeWindow& w) {
            EXPECT_EQ(ClearSettingsItemText(w), kTestedText);
            EXPECT_EQ(w.Prefs().ReadString("FrontEnd.Language"), kTestLanguage);
        },
        [](WholeWindow& w) { ASSERT_EQ(ClearSettingsItemText(w), "Clear remembered settings"); }};
    const TProgramFolderOverride folder(ProgramFolderWithASecondLanguage());
    RunPageRows<TCPInterface>(cpInterface, {language});
}

}  // namespace
