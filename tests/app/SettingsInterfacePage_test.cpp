// The interface page of the settings dialog, changed as a user changes it: the window's hints follow it
// once OK is pressed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>

#include "SettingsPageRoad.h"
#include "foundation/HintWindow.h"
#include "mainwindow/MainForm.h"
#include "settings/CfgPgInterface.h"
#include "settings/ConfigCategories.h"
#include "skin/OptiBuilder.h"

using namespace qv;

namespace {

using Row = PageRow<TCPInterface>;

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

TEST(SettingsInterfacePage, ChangesActInTheRunningWindow) {
    const QMap<QString, QString> quickHints{{"FrontEnd.Hints.Pause", "100"}};
    RunPageRows<TCPInterface>(cpInterface,
                              {Row{"FrontEnd.ShowHints off: no hint comes",
                                   [](TCPInterface& p) { p.cbShowHints->setChecked(false); },
                                   [](WholeWindow& w) { EXPECT_FALSE(HintComes(w)); },
                                   {},
                                   false,
                                   quickHints},
                               Row{"FrontEnd.ShowHints on: the hint comes",
                                   [](TCPInterface& p) { p.cbShowHints->setChecked(true); },
                                   [](WholeWindow& w) { EXPECT_TRUE(HintComes(w)); },
                                   {},
                                   false,
                                   {{"FrontEnd.Hints.Pause", "100"}, {"FrontEnd.ShowHints", "0"}}}});
}

}  // namespace
