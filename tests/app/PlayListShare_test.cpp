// The playlist's width follows a window the user resizes: the share of the width the user gave the
// panel is kept.
#include <gtest/gtest.h>

#include "app/CommandTable.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainSizing.h"
#include "mainwindow/WindowGeometry.h"

using namespace qv;

namespace {

// A border drag to `width` as the window's frame reports it: the proposed rectangle first, then the size.
void DragRightBorder(WholeWindow& w, int width) {
    TfrMain& form = w.Form();
    const QRect proposed(form.pos(), QSize(width, form.height()));
    form.resize(form.Sizing().OnSizing(WMSZ_RIGHT, proposed).size());
    w.Pump(50);
}

TEST(PlayListShare, AWindowTheUserResizesKeepsThePanelsShare) {
    WholeWindow w;
    PlayTwoFiles(w);
    // The test's screen is 800 pixels wide.
    w.Form().resize(640, 450);
    w.Pump(50);
    ASSERT_EQ(w.Form().width(), 640);
    w.Form().Layout().SetPlayListWidth(200);  // the user's drag of the divider
    ASSERT_EQ(w.Form().PlayListWidth(), 200);

    struct Case {
        int window, playlist;
    } const cases[] = {
        {800, 250},  // wider: the same share
        {720, 225},
        {660, 206},  // narrower
        {640, 200},  // back where it began
    };
    for (const Case& c : cases) {
        DragRightBorder(w, c.window);
        ASSERT_EQ(w.Form().width(), c.window);
        EXPECT_NEAR(w.Form().PlayListWidth(), c.playlist, 1) << c.window;
    }

    // A size the program sets (a film's own size, a skin's) is not the user's: the panel stays.
    w.Form().resize(760, 450);
    w.Pump(50);
    EXPECT_EQ(w.Form().PlayListWidth(), 200);

    // The user's new drag of the divider is the new share.
    w.Form().Layout().SetPlayListWidth(300);
    ASSERT_EQ(w.Form().PlayListWidth(), 300);
    DragRightBorder(w, 684);
    ASSERT_EQ(w.Form().width(), 684);
    EXPECT_NEAR(w.Form().PlayListWidth(), 270, 1);
}

}  // namespace
