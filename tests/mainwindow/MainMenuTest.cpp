// What a right click of the main window is over: the widget under the cursor names the menu.
#include <gtest/gtest.h>

#include <QWidget>

#include "mainwindow/MainMenuHost.h"
#include "skin/HoverButtons.h"
#include "skin/OptiBuilder.h"

using namespace qv;

TEST(PopupTarget, TheWidgetUnderTheCursorNamesTheMenu) {
    // Owns every widget below through Qt's parent chain, so the bare new calls need no delete:
    // they go when this one leaves scope.
    QWidget window;
    auto* playlist = new QWidget(&window);
    auto* grid = new QWidget(playlist);
    auto* bottom = new QWidget(playlist);
    auto* bottomButton = new THoverButton(bottom, 257);
    auto* control = new QWidget(&window);
    auto* button = new THoverButton(control, 453);
    auto* hinted = new TOptiControl(control);
    hinted->SetHint("Hint.Command.105");
    // Has no hint of its own, yet its row expects Hint.Command.105, so the lookup has to climb to
    // the parent; plain, with no hint set on any ancestor, must give an empty one.
    auto* insideHinted = new QWidget(hinted);
    auto* plain = new QWidget(control);
    // bottom is a child of playlist, so a widget on it lies in both areas; the inner one must win,
    // or its row would read PlayListArea.
    const TPopupAreas areas{playlist, bottom, &window};

    struct Case {
        QWidget* Under;
        TPopupTarget::TKind Kind;
        bool Button;
        int Command;
        QString Hint;
    } const cases[] = {
        {nullptr, TPopupTarget::None, false, 0, ""},
        {grid, TPopupTarget::PlayListArea, false, 0, ""},
        {playlist, TPopupTarget::PlayListArea, false, 0, ""},
        {bottom, TPopupTarget::PlayListBottom, false, 0, ""},
        // A skin button on the playlist's bottom bar has its own quick menu.
        {bottomButton, TPopupTarget::Control, true, 257, ""},
        {button, TPopupTarget::Control, true, 453, ""},
        {insideHinted, TPopupTarget::Control, false, 0, "Hint.Command.105"},
        {plain, TPopupTarget::Control, false, 0, ""},
        {&window, TPopupTarget::Control, false, 0, ""},
    };
    for (const Case& c : cases) {
        const TPopupTarget t = PopupTargetOf(c.Under, areas);
        // The null row has no meta-object to ask. Several rows are plain QWidgets, so this name
        // gives the class, not the exact row.
        const QString name = c.Under ? c.Under->metaObject()->className() : "none";
        EXPECT_EQ(t.Kind, c.Kind) << name.toStdString();
        EXPECT_EQ(t.IsHoverButton, c.Button) << name.toStdString();
        EXPECT_EQ(t.ButtonCommand, c.Command) << name.toStdString();
        EXPECT_EQ(t.Hint, c.Hint) << name.toStdString();
    }
}
