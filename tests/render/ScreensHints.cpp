// The hint window in the tour: a skin button's hint over the running window, in the skin's colours.
#include <gtest/gtest.h>

#include <QApplication>

#include "kit/WholeWindow.h"
#include "foundation/HintWindow.h"
#include "mainwindow/MainForm.h"
#include "render/ScreensTour.h"
#include "skin/OptiBuilder.h"

using namespace qv;

namespace {

// Rests the pointer on the first visible skin button whose hint is a command's, waits until a hint
// window is on screen and keeps its picture. The polling predicate also records which top-level
// widget it found, and that is the one grabbed.
TEST(HintScreen, ASkinButtonsHint) {
    WholeWindow w({{}, {{"FrontEnd.Hints.Pause", "100"}}});
    ASSERT_TRUE(w.Started());
    for (auto* control : w.Form().ControlPanel()->findChildren<TOptiControl*>()) {
        if (!control->isVisible() || !control->Hint().startsWith("Hint.Command."))
            continue;
        WholeWindow::RestPointerOn(control);
        TQVHintWindow* shown = nullptr;
        ASSERT_TRUE(WholeWindow::WaitFor([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* hint = dynamic_cast<TQVHintWindow*>(top); hint && hint->isVisible())
                    shown = hint;
            return shown != nullptr;
        }));
        w.Pump(50);
        const QImage picture = shown->grab().toImage();
        EXPECT_TRUE(HasContent(picture));
        KeepScreen(picture, "hint-window");
        // One hint is enough. Without this return the loop would run on to FAIL, which is meant
        // for a skin where no control qualifies.
        return;
    }
    FAIL() << "no skin button with a command's hint";
}

}  // namespace
