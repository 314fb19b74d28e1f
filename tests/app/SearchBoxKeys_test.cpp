// Keys typed into the playlist's search box are the box's alone: Return plays the entry found, Esc empties
// the search and then ends it, and neither reaches the window's own bindings (Return there is full screen,
// Esc the exit). The search key gives a box with the keyboard focus, the list coming with it when it is
// hidden, and hides the box the user is not typing in.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "core/CmdCodes.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/PlayListPanel.h"
#include "playlist/PlayGrid.h"
#include "skin/SkinState.h"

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
        bool SearchGoesOn;    // the box keeps the input
        const char* Text;     // what the box holds then (null: the search ended, the box shows its hint)
    };
    const Case cases[] = {
        {"Return plays the entry found", Qt::Key_Return, Qt::NoModifier, "gamma.mkv", true, "gam"},
        {"Enter of the keypad too", Qt::Key_Enter, Qt::KeypadModifier, "gamma.mkv", true, "gam"},
        {"Ctrl+Return runs its binding, the play of the entry found", Qt::Key_Return, Qt::ControlModifier,
         "gamma.mkv", true, "gam"},
        {"Esc empties the search", Qt::Key_Escape, Qt::NoModifier, "alpha.mkv", true, ""},
        {"Alt+Return, the window's maximize, does nothing here", Qt::Key_Return, Qt::AltModifier, "alpha.mkv",
         true, "gam"},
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
        EXPECT_EQ(box->text(), c.Text ? QString(c.Text) : SearchPanel(w).SearchDemoText());
    }
}

// Out of the box the same keys go to the bindings as before: Return is full screen.
TEST(SearchBoxKeys, ReturnOnTheWindowIsStillFullScreen) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    w.Form().show();
    TypeIntoTheSearchBox(w);
    QTest::keyClick(SearchPanel(w).edtSearch, Qt::Key_Escape);
    QTest::keyClick(SearchPanel(w).edtSearch, Qt::Key_Escape);
    ASSERT_FALSE(SearchPanel(w).Searching());
    w.Key(Qt::Key_Return);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().FullScreen(); }));
}

namespace {

// Where a key the user presses goes: the control of the window that has the keyboard focus.
QWidget* KeyTarget(WholeWindow& w) {
    if (!w.Form().isActiveWindow()) {
        w.Form().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w.Form(), kHangMs));
    }
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == &w.Form() ? focus : &w.Form();
}

void Press(WholeWindow& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(KeyTarget(w), key, modifiers);
    w.Pump();
}

// Each letter typed goes where the focus is when it comes.
void TypeText(WholeWindow& w, const char* text) {
    for (const char* c = text; *c; ++c) {
        QTest::keyClick(KeyTarget(w), *c);
        w.Pump();
    }
}

QStringList FiveClips(WholeWindow& w) {
    QStringList clips;
    for (int i = 1; i <= 5; ++i)
        clips << w.MakeFile(QString("clip%1.mkv").arg(i));
    return clips;
}

bool PlaysClip(WholeWindow& w, const QString& name) {
    return WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName().endsWith("/" + name); });
}

// The window shown with five clips in its list, and the list shown.
bool FiveClipsListed(WholeWindow& w) {
    if (!w.Started())
        return false;
    w.Form().show();
    if (!w.Open(FiveClips(w)))
        return false;
    if (!w.Form().PlayListVisible())
        w.Cmd(QVC_WINDOW_PLAYLIST);
    return w.Form().PlayListVisible();
}

}  // namespace

// Shift+W, "clip3", Return plays it; Esc ends the search; Shift+W searches again in the box still shown:
// the letters are the box's (not "p", the playlist's key, nor "l"), and the Esc that ends the second search
// does not end the program.
TEST(SearchBoxKeys, TheSearchKeySearchesAgainInTheBoxShown) {
    WholeWindow w;
    ASSERT_TRUE(FiveClipsListed(w));
    TPlayListPanel& panel = SearchPanel(w);
    QLineEdit* box = panel.edtSearch;
    Press(w, Qt::Key_W, Qt::ShiftModifier);
    TypeText(w, "clip3");
    Press(w, Qt::Key_Return);
    EXPECT_TRUE(PlaysClip(w, "clip3.mkv"));
    Press(w, Qt::Key_Escape);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(box->isVisible());

    Press(w, Qt::Key_W, Qt::ShiftModifier);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->hasFocus());
    TypeText(w, "clip5");
    EXPECT_EQ(box->text(), "clip5");
    EXPECT_EQ(panel.PlayGrid->SelIndex, 4);
    EXPECT_TRUE(w.Form().PlayListVisible());
    // Shift+W in the box begins a new search there.
    Press(w, Qt::Key_W, Qt::ShiftModifier);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_TRUE(box->text().isEmpty());
    Press(w, Qt::Key_Escape);
    EXPECT_TRUE(w.Form().isVisible()) << "the program ended";
    EXPECT_TRUE(PlaysClip(w, "clip3.mkv"));

    // The menu's item still shows and hides the bar.
    w.Cmd(QVC_PLAYLIST_SHOW_HIDE_SEARCH);
    EXPECT_FALSE(box->isVisible());
    w.Cmd(QVC_PLAYLIST_SHOW_HIDE_SEARCH);
    EXPECT_TRUE(box->isVisible());
}

// With the playlist hidden, in the video look and in the audio look, Shift+W brings the list with a box that
// has the focus: the names typed are searched, not taken as the window's keys.
TEST(SearchBoxKeys, TheSearchKeyBringsTheHiddenListWithItsBox) {
    for (const bool audio : {false, true}) {
        SCOPED_TRACE(audio ? "the audio look" : "the video look");
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        w.Form().show();
        w.Renderer().videoConnected = !audio;
        ASSERT_TRUE(w.Open(FiveClips(w)));
        if (audio) {
            ASSERT_TRUE(WholeWindow::WaitFor([] { return SkinState::Get().curVisualMode == 1; }));
        }
        if (w.Form().PlayListVisible())
            w.Cmd(QVC_WINDOW_PLAYLIST);
        ASSERT_FALSE(w.Form().PlayListVisible());
        Press(w, Qt::Key_W, Qt::ShiftModifier);
        EXPECT_TRUE(w.Form().PlayListVisible());
        QLineEdit* box = SearchPanel(w).edtSearch;
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(box->hasFocus());
        TypeText(w, "clip4");
        EXPECT_EQ(SearchPanel(w).PlayGrid->SelIndex, 3);
        EXPECT_TRUE(w.Form().PlayListVisible());
        Press(w, Qt::Key_Return);
        EXPECT_TRUE(PlaysClip(w, "clip4.mkv"));
        EXPECT_FALSE(w.Form().Layout().FullScreen());
    }
}

// While a search goes on, the program moving the focus elsewhere (a control that takes it for itself) does
// not end it: the keys still go to the box, the box takes the focus back, and Esc empties and then ends the
// search, never the program.
TEST(SearchBoxKeys, EscEndsASearchWhoseFocusTheProgramMovedAway) {
    WholeWindow w;
    ASSERT_TRUE(FiveClipsListed(w));
    TPlayListPanel& panel = SearchPanel(w);
    Press(w, Qt::Key_W, Qt::ShiftModifier);
    TypeText(w, "cli");
    panel.PlayGrid->setFocus();
    QTest::keyClick(KeyTarget(w), 'p');  // at once, before the event loop turned
    EXPECT_EQ(panel.edtSearch->text(), "clip");
    EXPECT_TRUE(w.Form().PlayListVisible());
    w.Pump(50);
    EXPECT_TRUE(panel.edtSearch->hasFocus());
    panel.PlayGrid->setFocus();
    Press(w, Qt::Key_Escape);
    EXPECT_TRUE(panel.edtSearch->text().isEmpty());
    EXPECT_TRUE(panel.flag_InkSearch);
    panel.PlayGrid->setFocus();
    Press(w, Qt::Key_Escape);
    EXPECT_TRUE(w.Form().isVisible()) << "the program ended";
    EXPECT_EQ(panel.edtSearch->text(), panel.SearchDemoText());
    EXPECT_FALSE(panel.flag_InkSearch);
}

// The box left shown at the last exit is there at the start, but no search goes on until the user asks for
// one: the window's keys act on the film opened from the command line (Space pauses, Right seeks), and the
// box still searches when the user clicks into it.
TEST(SearchBoxKeys, ABoxShownAtTheStartLeavesTheKeysToTheWindow) {
    WholeWindow w(WholeWindow::WithPrefs({{"Playlist.SearchBoxVisible", "1"}}));
    ASSERT_TRUE(w.Started());
    w.Form().show();
    w.Form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.Form(), kHangMs));
    QStringList clips = FiveClips(w);
    ASSERT_TRUE(w.Open({clips[0]}));
    TPlayListPanel& panel = SearchPanel(w);
    ASSERT_TRUE(w.Form().PlayListVisible());
    ASSERT_TRUE(panel.edtSearch->isVisible());
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().GetPlayerState() == psPlaying; }));
    w.Renderer().position = 10000;
    Press(w, Qt::Key_Space);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().GetPlayerState() == psPaused; }))
        << "Space did not pause";
    Press(w, Qt::Key_Space);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().GetPlayerState() == psPlaying; }))
        << "Space did not play on";
    Press(w, Qt::Key_Right);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Renderer().position == 15000; }))
        << w.Renderer().calls.join('\n').toStdString();
    EXPECT_EQ(panel.edtSearch->text(), panel.SearchDemoText()) << "the keys went into the box";
    EXPECT_FALSE(panel.Searching());

    ASSERT_TRUE(w.Open(clips));
    QTest::mouseClick(panel.edtSearch, Qt::LeftButton);
    w.Pump();
    EXPECT_TRUE(panel.edtSearch->hasFocus());
    TypeText(w, "clip4");
    Press(w, Qt::Key_Return);
    EXPECT_TRUE(PlaysClip(w, "clip4.mkv"));
    Press(w, Qt::Key_Escape);  // empties the search
    Press(w, Qt::Key_Escape);  // ends it
    EXPECT_TRUE(w.Form().isVisible()) << "the program ended";
    EXPECT_FALSE(panel.Searching());
}

// The box shown while the user is not typing in it is hidden by the search key, whichever way the user came
// to be out of it; the key then shows it again with a search in it.
TEST(SearchBoxKeys, TheSearchKeyHidesTheBoxTheUserIsNotTypingIn) {
    struct Road {
        const char* What;
        std::function<void(WholeWindow&, TPlayListPanel&)> LeaveTheBox;
        bool ShownAtStart = false;  // else the road shows it
    };
    const Road roads[] = {
        {"the box left shown at the last exit", [](WholeWindow&, TPlayListPanel&) {}, true},
        {"a search ended by its Esc presses",
         [](WholeWindow& w, TPlayListPanel&) {
             Press(w, Qt::Key_W, Qt::ShiftModifier);
             TypeText(w, "clip2");
             Press(w, Qt::Key_Escape);
             Press(w, Qt::Key_Escape);
         }},
        {"a search ended by its idle time",
         [](WholeWindow& w, TPlayListPanel& panel) {
             w.Prefs().WriteInteger("Playlist.SearchTimeOut", 0);
             w.Form().UpdateSettings();
             Press(w, Qt::Key_W, Qt::ShiftModifier);
             TypeText(w, "clip2");
             EXPECT_TRUE(WholeWindow::WaitFor([&] { return !panel.Searching(); }));
         }},
        {"a search the user left by a click in the list",
         [](WholeWindow& w, TPlayListPanel& panel) {
             Press(w, Qt::Key_W, Qt::ShiftModifier);
             TypeText(w, "clip2");
             QTest::mouseClick(panel.PlayGrid->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
             w.Pump();
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.What);
        WholeWindow w(WholeWindow::WithPrefs({{"Playlist.SearchBoxVisible", road.ShownAtStart ? "1" : "0"}}));
        ASSERT_TRUE(FiveClipsListed(w));
        TPlayListPanel& panel = SearchPanel(w);
        QLineEdit* box = panel.edtSearch;
        ASSERT_EQ(box->isVisible(), road.ShownAtStart);
        road.LeaveTheBox(w, panel);
        ASSERT_TRUE(box->isVisible());
        ASSERT_FALSE(panel.Searching());

        Press(w, Qt::Key_W, Qt::ShiftModifier);
        EXPECT_FALSE(box->isVisible());
        EXPECT_FALSE(w.Form().Snapshot().stSearchBoxVisible);
        EXPECT_FALSE(w.Prefs().ReadBool("Playlist.SearchBoxVisible"));
        EXPECT_TRUE(w.Form().PlayListVisible());

        Press(w, Qt::Key_W, Qt::ShiftModifier);
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(box->hasFocus());
        TypeText(w, "clip4");
        EXPECT_EQ(panel.PlayGrid->SelIndex, 3);
        EXPECT_TRUE(w.Prefs().ReadBool("Playlist.SearchBoxVisible"));
    }
}

// The window starts with the keys where they are without the box, whether the box was left shown at the
// last exit or not: Up and Down change the volume and leave the list's selection alone.
TEST(SearchBoxKeys, AtTheStartTheArrowsAreTheVolumesWithTheBoxShownOrNot) {
    for (const char* shown : {"0", "1"}) {
        SCOPED_TRACE(std::string("Playlist.SearchBoxVisible=") + shown);
        WholeWindow w(WholeWindow::WithPrefs({{"Playlist.SearchBoxVisible", shown}}));
        ASSERT_TRUE(w.Started());
        // The list is in before the window first shows, as a list kept from the last exit is.
        ASSERT_TRUE(w.Open(FiveClips(w)));
        if (!w.Form().PlayListVisible())
            w.Cmd(QVC_WINDOW_PLAYLIST);
        w.Form().show();
        w.Form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.Form(), kHangMs));
        TPlayListPanel& panel = SearchPanel(w);
        // Under a window manager the activation gives the focus to the first control in the Tab order, the
        // box where it is shown; without one nothing does, so the test gives it as the activation does.
        if (panel.edtSearch->isVisible() && !QApplication::focusWidget())
            panel.edtSearch->setFocus(Qt::ActiveWindowFocusReason);
        w.Pump(50);
        ASSERT_EQ(panel.edtSearch->isVisible(), shown == std::string("1"));
        const int selected = panel.PlayGrid->SelIndex;
        w.Cmd(QVC_SOUND_VOLUME_DEC);
        const int volume = w.Form().Bars().Volume();
        Press(w, Qt::Key_Up);
        EXPECT_GT(w.Form().Bars().Volume(), volume) << "Up did not raise the volume";
        Press(w, Qt::Key_Down);
        Press(w, Qt::Key_Down);
        EXPECT_LT(w.Form().Bars().Volume(), volume) << "Down did not lower the volume";
        EXPECT_EQ(panel.PlayGrid->SelIndex, selected) << "the arrows moved the list's selection";
        EXPECT_FALSE(panel.Searching());
    }
}
