// Staying on top in the running window: the settings dialog over a window on top keeps its place and its
// modal run on every page, the stay-on-top modes follow playback and full screen, and a mode changed
// while a dialog is open leaves the dialog and the window answering.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainPopup.h"
#include "menus/FullPopupMenu.h"
#include "menus/SkinOnTopMenus.h"
#include "settings/Config.h"
#include "settings/ConfigCategories.h"

using namespace qv;

namespace {

bool OnTopFlag(const QWidget* w) {
    return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// What was seen of the dialog while it ran.
struct DialogWalk {
    QStringList Faults;
    QList<bool> OnTop;  // per page visited, as soon as the page shows (before any event is handled)
    bool Ran = false;
};

// Opens the settings dialog as F10 does and, inside its modal run, shows each page in turn for a few
// of the dialog's timer ticks, then `inside` and Cancel. A page's stacking is the same when it shows and
// after the ticks.
DialogWalk WalkSettings(WholeWindow& w, const QList<int>& pages, const std::function<void()>& inside = {}) {
    DialogWalk walk;
    QTimer::singleShot(0, [&] {
        QPointer<TfrConfig> dialog = frConfig;
        if (!dialog) {
            walk.Faults << "no dialog";
            return;
        }
        walk.Ran = true;
        auto* hides = new HideCounter(dialog);
        dialog->installEventFilter(hides);
        const auto check = [&](const QString& where) {
            if (!dialog || frConfig != dialog) {
                walk.Faults << where + ": the dialog ended";
                return false;
            }
            if (!dialog->isVisible() || hides->Hides > 0)
                walk.Faults << where + ": the dialog was hidden";
            if (QApplication::activeModalWidget() != dialog)
                walk.Faults << where + ": the dialog is no longer modal";
            return true;
        };
        const auto dwell = [&](int page) {
            const bool onTop = OnTopFlag(dialog);
            walk.OnTop << onTop;
            w.Pump(350);
            const QString where = "page " + QString::number(page);
            if (check(where) && OnTopFlag(dialog) != onTop)
                walk.Faults << where + ": the stacking changed after the page showed";
        };
        check("opened");
        if (!walk.Faults.isEmpty())
            return;
        dwell(dialog->CfgPageIndex);
        for (int page : pages)
            if (dialog) {
                dialog->SelectPosition(int(dialog->MasIndCat.indexOf(page)));
                dwell(page);
            }
        if (inside && dialog) {
            inside();
            check("inside");
        }
        if (dialog)
            dialog->btCancelClick();
    });
    w.Cmd(QVC_APPLICATION_PREFERENCES);
    return walk;
}

// The window answers the keyboard again: the pause key pauses the film.
void ExpectWindowAnswers(WholeWindow& w) {
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(frConfig, nullptr);
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top != &w.Form() && top->isVisible() && qobject_cast<TfrConfig*>(top))
            << "a settings dialog stayed on the screen";
    ASSERT_EQ(w.Form().Playback().GetPlayerState(), psPlaying);
    w.Cmd(QVC_PLAYBACK_STOP_PLAY);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().GetPlayerState() == psPaused; }));
}

struct OnTopCase {
    const char* Name;
    int FirstPage;     // "Config.ActivePage": the page the dialog opens on
    QList<int> Pages;  // then chosen in turn
    QList<bool> OnTop;
};

class SettingsOverWindowOnTop : public testing::TestWithParam<OnTopCase> {};

// The dialog keeps itself above the window on top on the System, File types and Decoders pages and not
// on the others, without leaving the screen or its modal run.
TEST_P(SettingsOverWindowOnTop, KeepsTheDialogOpenAndTheWindowAnswering) {
    const OnTopCase& c = GetParam();
    WholeWindow w({{},
                   {{"FrontEnd.StayOnTop", "1"},
                    {"FrontEnd.Expert", "1"},
                    {"Config.ActivePage", QString::number(c.FirstPage)}}});
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    ASSERT_TRUE(w.Form().Layout().StayOnTop());
    const DialogWalk walk = WalkSettings(w, c.Pages);
    EXPECT_TRUE(walk.Ran);
    EXPECT_TRUE(walk.Faults.isEmpty()) << walk.Faults.join("; ").toStdString();
    EXPECT_EQ(walk.OnTop, c.OnTop);
    ExpectWindowAnswers(w);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SettingsOverWindowOnTop,
    testing::Values(OnTopCase{"EachPageInTurn",
                              cpInterface,
                              {cpSystem, cpOSD, cpFileTypes, cpDirectShow, cpVideo},
                              {false, true, false, true, true, false}},
                    OnTopCase{"OpenedOnTheSystemPage", cpSystem, {cpInterface}, {true, false}},
                    OnTopCase{"OpenedOnTheFileTypesPage", cpFileTypes, {}, {true}},
                    OnTopCase{"OpenedOnTheDecodersPage", cpDirectShow, {cpFileTypes}, {true, true}}),
    [](const testing::TestParamInfo<OnTopCase>& info) { return std::string(info.param.Name); });

// Picks a stay-on-top mode in the caption button's menu, as a click on its item does.
void PickOnTopMode(WholeWindow& w, int mode) {
    TFullPopupMenu* menu = w.Form().Popup().FullMenu();
    ASSERT_TRUE(menu);
    SetQuickOnTop(*menu);
    TMenuItem* item = nullptr;
    for (QAction* a : menu->Items()->actions()) {
        auto* candidate = static_cast<TMenuItem*>(a);
        if (!a->isSeparator() && candidate->isEnabled() && candidate->HelpContext == mode)
            item = candidate;
    }
    ASSERT_TRUE(item) << "no item for mode " << mode;
    item->trigger();
    w.Pump(50);
}

TEST(StayOnTopModes, ModeThreeKeepsTheWindowOnTopWhilePlayingInFullScreen) {
    WholeWindow w;
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    PickOnTopMode(w, 3);
    EXPECT_EQ(w.Prefs().ReadInteger("Video.OnTop.Index"), 3);
    EXPECT_FALSE(w.Form().Layout().StayOnTop()) << "playing in a window";

    w.Cmd(QVC_WINDOW_FULLSCREEN);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().FullScreen(); }));
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().StayOnTop(); }));
    EXPECT_TRUE(OnTopFlag(&w.Form()));

    w.Cmd(QVC_PLAYBACK_STOP_PLAY);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().GetPlayerState() == psPaused; }));
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Layout().StayOnTop(); })) << "paused";
    w.Cmd(QVC_PLAYBACK_STOP_PLAY);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().StayOnTop(); })) << "playing again";

    w.Cmd(QVC_WINDOW_FULLSCREEN);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Layout().FullScreen(); }));
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Layout().StayOnTop(); })) << "back in a window";
    EXPECT_FALSE(OnTopFlag(&w.Form()));
}

// A mode picked while the settings dialog runs changes the window's stacking in place: the dialog stays
// open and modal, and the window answers once it closed.
TEST(StayOnTopModes, ModeChangesWhileTheSettingsDialogIsOpenAreSafe) {
    WholeWindow w;
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    const DialogWalk walk = WalkSettings(w, {cpSystem}, [&] {
        for (int mode : {1, 2, 0, 1})
            PickOnTopMode(w, mode);
        w.Pump(250);
    });
    EXPECT_TRUE(walk.Ran);
    EXPECT_TRUE(walk.Faults.isEmpty()) << walk.Faults.join("; ").toStdString();
    EXPECT_TRUE(w.Form().Layout().StayOnTop());
    EXPECT_TRUE(w.Form().isVisible());
    ExpectWindowAnswers(w);
}

QWidget* ShownWindow(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && WholeWindow::WindowName(top) == name)
            return top;
    return nullptr;
}

// The windows the player opens while it stays on top open above it (a window manager keeps any other
// under it), and come down again when it no longer stays on top; without it they open as any window.
TEST(StayOnTopWindows, WindowsOpenedWhileOnTopOpenAboveTheWindow) {
    const struct {
        const char* What;
        std::function<void(WholeWindow&)> Open;
        const char* Window;
    } windows[] = {
        {"the separate playlist window, Alt+P", [](WholeWindow& w) { w.Key(Qt::Key_P, Qt::AltModifier); },
         "frAdvPList"},
        {"the full-screen media picker", [](WholeWindow& w) { w.Cmd(QVC_FILE_OPEN_TV); }, "frmOpenExDialog"},
    };
    for (const auto& c : windows)
        for (const bool onTop : {true, false}) {
            SCOPED_TRACE(std::string(c.What) + (onTop ? ", on top" : ", not on top"));
            WholeWindow w(WholeWindow::WithPrefs({{"FrontEnd.StayOnTop", onTop ? "1" : "0"}}));
            ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
            ASSERT_EQ(w.Form().Layout().StayOnTop(), onTop);
            c.Open(w);
            w.Pump(100);
            QWidget* window = ShownWindow(c.Window);
            ASSERT_NE(window, nullptr) << "not opened";
            EXPECT_EQ(OnTopFlag(window), onTop);
            if (!onTop)
                continue;
            w.Cmd(QVC_WINDOW_STAY_ON_TOP);
            ASSERT_FALSE(w.Form().Layout().StayOnTop());
            EXPECT_FALSE(OnTopFlag(window)) << "still above the window that no longer stays on top";
            EXPECT_TRUE(window->isVisible());
            // On top again: the window that is open goes above it too.
            w.Cmd(QVC_WINDOW_STAY_ON_TOP);
            ASSERT_TRUE(w.Form().Layout().StayOnTop());
            EXPECT_TRUE(OnTopFlag(window));
        }
}

}  // namespace
