// Hints of the running window: a skin button's hint is its command's text with the command's key, in
// the skin's hint colours, shown in the hint window beside the pointer after the pause.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/CommandTable.h"
#include "core/CmdC.h"
#include "core/QVCore.h"
#include "foundation/HintWindow.h"
#include "mainwindow/MainForm.h"
#include "skin/OptiBuilder.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

TQVHintWindow* ShownHintWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* hint = dynamic_cast<TQVHintWindow*>(w); hint && hint->isVisible())
            return hint;
    return nullptr;
}

TEST(WindowHints, ASkinButtonsHintNamesItsCommandAndKey) {
    WholeWindow w({{}, {{"FrontEnd.Hints.Pause", "100"}}});
    ASSERT_TRUE(w.Started());
    // A button of the control panel whose command has a key.
    TOptiControl* button = nullptr;
    int code = -1;
    for (auto* control : w.Form().ControlPanel()->findChildren<TOptiControl*>()) {
        const QString hint = control->Hint();
        bool number = false;
        const int c = hint.right(3).toInt(&number);
        if (control->isVisible() && hint.startsWith("Hint.Command.") && number &&
            !Center->GetCommandKey(c).isEmpty()) {
            button = control;
            code = c;
            break;
        }
    }
    ASSERT_NE(button, nullptr) << "no skin button with a bound command";
    const QPoint at = button->mapToGlobal(button->rect().center());
    WholeWindow::RestPointerOn(button);
    ASSERT_TRUE(WholeWindow::WaitFor([] { return ShownHintWindow() != nullptr; }));
    TQVHintWindow* hint = ShownHintWindow();
    QString text;
    for (const THintItem& item : hint->Layout().Items)
        if (item.Kind == THintItem::hkText)
            text += item.Text;
    EXPECT_TRUE(text.simplified().endsWith("(" + Center->GetCommandKey(code) + ")")) << text.toStdString();
    EXPECT_TRUE(text.simplified().startsWith(
        MS(QString("Hint.Command.%1").arg(code, 3, 10, QChar('0'))).simplified().left(5)))
        << text.toStdString();
    EXPECT_EQ(hint->Look().GroundColor, SkinState::Get().stHintBg);
    EXPECT_EQ(hint->size(), hint->Layout().Size);
    EXPECT_EQ(hint->pos().x(), at.x() + 10);  // beside the pointer

    // Leaving the button takes it away.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(ShownHintWindow(), nullptr);
}

TEST(WindowHints, SwitchedOffNoHintShows) {
    WholeWindow w({{}, {{"FrontEnd.ShowHints", "0"}, {"FrontEnd.Hints.Pause", "100"}}});
    ASSERT_TRUE(w.Started());
    auto controls = w.Form().ControlPanel()->findChildren<TOptiControl*>();
    ASSERT_FALSE(controls.isEmpty());
    WholeWindow::RestPointerOn(controls.first());
    w.Pump(300);
    EXPECT_EQ(ShownHintWindow(), nullptr);
}

}  // namespace
