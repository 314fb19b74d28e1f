// Keys typed into the playlist's search box are the box's alone: Return plays the entry found, Esc ends the
// search, and neither reaches the window's own bindings (Return there is full screen, Esc the exit).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "core/CmdCodes.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"
#include "playlist/PlayGrid.h"

using namespace qv;

namespace {

TPlayListPanel& SearchPanel(WholeWindow& w) {
    return *w.Form().ListView().PlayListPanel();
}

// Three films, the first playing; the search box has the input and "gam" typed into it.
void TypeIntoTheSearchBox(WholeWindow& w) {
    ASSERT_TRUE(w.Open({w.MakeFile("alpha.mkv"), w.MakeFile("beta.mkv"), w.MakeFile("gamma.mkv")}));
    if (!w.Form().PlayListVisible())
        w.Cmd(QVC_WINDOW_PLAYLIST);
    if (SearchPanel(w).pnPlayListBottom2->isHidden())
        w.Cmd(QVC_PLAYLIST_SHOW_HIDE_SEARCH);
    w.Form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.Form(), kHangMs));
    QLineEdit* box = SearchPanel(w).edtSearch;
    box->setFocus();
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return box->hasFocus(); }));
    QTest::keyClicks(box, "gam");
    w.Pump();
    ASSERT_EQ(SearchPanel(w).PlayGrid->SelIndex, 2) << "the search found gamma.mkv";
}

}  // namespace

TEST(SearchBoxKeys, TheBoxsKeysNeverReachTheWindowsBindings) {
    struct Case {
        const char* What;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Playing;  // the file playing afterwards
        bool SearchGoesOn;    // the box keeps the input and the text typed
    };
    const Case cases[] = {
        {"Return plays the entry found", Qt::Key_Return, Qt::NoModifier, "gamma.mkv", true},
        {"Enter of the keypad too", Qt::Key_Enter, Qt::KeypadModifier, "gamma.mkv", true},
        {"Ctrl+Return runs its binding, the play of the entry found", Qt::Key_Return, Qt::ControlModifier,
         "gamma.mkv", true},
        {"Esc ends the search", Qt::Key_Escape, Qt::NoModifier, "alpha.mkv", false},
        {"Alt+Return, the window's maximize, does nothing here", Qt::Key_Return, Qt::AltModifier, "alpha.mkv",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        w.Form().show();
        TypeIntoTheSearchBox(w);
        if (HasFatalFailure())
            return;
        const QSize size = w.Form().size();
        QLineEdit* box = SearchPanel(w).edtSearch;
        QTest::keyClick(box, c.Key, c.Modifiers);
        w.Pump(100);
        EXPECT_TRUE(WholeWindow::WaitFor([&] {
            return w.Form().Playback().LoadedFileName().endsWith(QString("/") + c.Playing);
        })) << w.Form().Playback().LoadedFileName().toStdString();
        EXPECT_FALSE(w.Form().Layout().FullScreen());
        EXPECT_FALSE(w.Form().isMaximized());
        EXPECT_EQ(w.Form().size(), size);
        EXPECT_TRUE(w.Form().isVisible()) << "the program ended";
        EXPECT_EQ(box->hasFocus(), c.SearchGoesOn);
        EXPECT_EQ(box->text(), c.SearchGoesOn ? QString("gam") : SearchPanel(w).SearchDemoText());
    }
}

// Out of the box the same keys go to the bindings as before: Return is full screen.
TEST(SearchBoxKeys, ReturnOnTheWindowIsStillFullScreen) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    w.Form().show();
    TypeIntoTheSearchBox(w);
    QTest::keyClick(SearchPanel(w).edtSearch, Qt::Key_Escape);
    w.Key(Qt::Key_Return);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().FullScreen(); }));
}
