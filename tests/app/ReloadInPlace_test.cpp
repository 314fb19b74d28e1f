// A film reloaded in place, by every road that reloads it (the settings window, the sound and picture
// menus, the audio properties, the seek bar's middle click, a subtitle the renderer takes only at open),
// from a pause and from play: once its open has completed it is back where it was, as it was, in a window
// left as it was, and it is never heard or seen from its start first. The opens are made aside, as the
// running program makes them, and complete later from the event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QTest>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "foundation/ModelMgr.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/Preview.h"
#include "menus/FullPopupMenu.h"
#include "menus/PlaybackSubmenus.h"
#include "menus/QuickMenuLists.h"
#include "playback/AudioProps.h"
#include "settings/CfgPgMouse.h"
#include "settings/ConfigCategories.h"
#include "skin/OptiSeeker.h"

using namespace qv;

namespace {

// The rounds of a road: from a pause, then from play, each at a place of its own.
struct Round {
    bool Paused;
    qint64 At;
};
constexpr Round kRounds[] = {{true, 37000}, {false, 81000}};

struct Road {
    const char* Name;
    // Reloads the film; `round` 0 and 1 ask for two different changes where the road needs one.
    std::function<void(WholeWindow&, int round)> Reload;
    QMap<QString, QString> Prefs = {};
};

TMenuItem* ItemNamed(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions()) {
        if (QMenu* sub = a->menu<QMenu*>()) {
            if (TMenuItem* found = ItemNamed(sub, text))
                return found;
        } else if (!a->isSeparator() && static_cast<TMenuItem*>(a)->LeftText() == text) {
            return static_cast<TMenuItem*>(a);
        }
    }
    return nullptr;
}

// The context menu filled by `fill`, its item `item` chosen (or the item of the command `code`).
void ChooseInMenu(WholeWindow& w, const std::function<void(TFullPopupMenu&)>& fill, const QString& item,
                  int code = 0) {
    TFullPopupMenu& menu = *w.Form().Popup().FullMenu();
    fill(menu);
    TMenuItem* chosen = code ? WholeWindow::MenuItemOf(menu.Items(), code) : ItemNamed(menu.Items(), item);
    ASSERT_NE(chosen, nullptr) << item.toStdString() << code;
    ASSERT_TRUE(chosen->isEnabled());
    chosen->trigger();
    menu.CloseMenu();
}

QWidget* VisiblePreview() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<TfrPreview*>(w) && w->isVisible())
            return w;
    return nullptr;
}

void ChooseDevice(WholeWindow& w, const QString& device) {
    ChooseInMenu(
        w,
        [](TFullPopupMenu& m) {
            m.Clear();
            CustomMenu(m, m.Items(), "3010");
        },
        device);
}

void ToggleAudioSwitcher(WholeWindow& w) {
    ChooseInMenu(
        w, [](TFullPopupMenu& m) { SetQuickCustom(m, QVC_SOUND_PROPERTIES); }, {}, 3000);
}

const std::vector<Road>& Roads() {
    static const std::vector<Road> roads{
        {"Settings > OK with another preview mode",
         [](WholeWindow& w, int round) {
             w.OnSettingsPage(cpMouse, [round](TfrConfig&, QWidget* page) {
                 auto* mode = page->findChild<QComboBox*>("Mouse.Preview.Enabled");
                 ASSERT_NE(mode, nullptr);
                 mode->setCurrentIndex(round == 0 ? 3 : 1);
             });
         }},
        {"another sound device in the menu",
         [](WholeWindow& w, int round) { ChooseDevice(w, round == 0 ? "Speakers" : "Headphones"); }},
        {"another renderer in the menu",
         [](WholeWindow& w, int round) {
             ChooseInMenu(
                 w,
                 [](TFullPopupMenu& m) {
                     m.Clear();
                     SetQuickVideo_Rend(m, m.Items());
                 },
                 round == 0 ? "OpenGL (EVR)" : "OpenGL (VMR-9)");
         }},
        {"the audio switcher's quick toggle", [](WholeWindow& w, int) { ToggleAudioSwitcher(w); }},
        {"the fast open's quick toggle",
         [](WholeWindow& w, int) {
             ChooseInMenu(
                 w, [](TFullPopupMenu& m) { SetQuickCustom(m, 450); }, {}, 22);
         }},
        {"the audio switcher in the audio properties",
         [](WholeWindow& w, int) {
             w.CatchWindows(
                 [&] { w.Cmd(QVC_SOUND_PROPERTIES); }, nullptr,
                 [](QWidget* window) {
                     if (auto* dialog = dynamic_cast<TfrAudioProps*>(window)) {
                         dialog->AudioSwitcher()->setChecked(!dialog->AudioSwitcher()->isChecked());
                         dialog->accept();
                     }
                 });
         }},
        {"a middle click on the seek bar switches the preview",
         [](WholeWindow& w, int) {
             auto* bar = w.Form().findChild<TOptiSeeker*>();
             ASSERT_NE(bar, nullptr);
             QTest::mouseClick(bar, Qt::MiddleButton, {}, bar->rect().center());
         },
         {{"Mouse.Preview.Enabled", "3"}}},
        {"a subtitle the renderer takes only at open",
         [](WholeWindow& w, int round) {
             w.Renderer().subsLoadResult = 1;
             w.Form().SubsLoadExternal(w.MakeFile(QString("film.%1.srt").arg(round), "1\n"));
         }},
    };
    return roads;
}

// The window's playback state as a word, as the renderer has it and the play button shows it.
const char* StateOf(WholeWindow& w) {
    const bool buttonPlays = w.Core().MdlMgr()->GetSInt32("App.SuperPlay") == 1;
    switch (w.Form().Playback().GetPlayerState()) {
        case psPaused:
            return buttonPlays ? "paused, the button says playing" : "paused";
        case psPlaying:
            return buttonPlays ? "playing" : "playing, the button says paused";
        default:
            return "neither";
    }
}

// Waits until the film is loaded again and its open's steps have run (the interface tick too, which makes
// a seek the open left waiting).
bool Reopened(WholeWindow& w, const QString& film) {
    const bool loaded = WholeWindow::WaitFor([&] {
        return w.Renderer().Count("OpenFile") >= 1 && w.Form().Playback().LoadedFileName() == film &&
               !w.Form().List().PlBusy();
    });
    w.Pump(600);
    return loaded;
}

// The film was never played, nor even opened, at its start: the renderer was told where the open starts
// before the open, and was asked to play (when it played) only after it.
void NeverAtTheStart(WholeWindow& w, const Round& round) {
    const QStringList& calls = w.Renderer().calls;
    const auto at = [&](const QString& prefix) {
        return std::find_if(calls.begin(), calls.end(),
                            [&](const QString& c) { return c.startsWith(prefix); }) -
               calls.begin();
    };
    const QString trace = calls.join(" ");
    const auto placed = at(QString("SetNextStart(%1)").arg(round.At));
    EXPECT_LT(placed, at("OpenFile(")) << "not placed before the open: " << trace.toStdString();
    if (round.Paused) {
        EXPECT_EQ(at("SetState(1)"), calls.size()) << "played: " << trace.toStdString();
    } else {
        EXPECT_LT(at("OpenFile("), at("SetState(1)")) << trace.toStdString();
    }
    EXPECT_EQ(at("SetPosition("), calls.size()) << "sought after the open: " << trace.toStdString();
}

// Opens the file and pauses it at `at`, where the window shows it.
void PausedAt(WholeWindow& w, const QString& path, qint64 at) {
    ASSERT_TRUE(w.Open({path}));
    w.Renderer().position = at;
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().PlayerView().globalPos() == at; }));
    w.Cmd(QVC_PLAYBACK_STOP);
    w.Pump();
    ASSERT_STREQ(StateOf(w), "paused");
}

}  // namespace

TEST(ReloadInPlace, EveryRoadBringsTheFilmBackWhereAndAsItWas) {
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.Name);
        QMap<QString, QString> prefs{{"OnOpen.SeekLastPos", "1"}, {"OnOpen.ApplySettings", "1"}};
        prefs.insert(road.Prefs);
        WholeWindow w(WholeWindow::WithPrefs(prefs));
        ASSERT_TRUE(w.Started());
        w.Renderer().videoWidth = 640;
        w.Renderer().videoHeight = 360;
        w.Renderer().devices = {{"pulse/speakers", "Speakers"}, {"pulse/headphones", "Headphones"}};
        w.Renderer().opensAside = true;
        w.Renderer().openDelayMs = 50;
        const QString film = w.MakeFile("film.mkv", "a film");
        ASSERT_TRUE(w.Open({film}));
        w.Pump(300);
        for (int i = 0; i < 2; ++i) {
            const Round& round = kRounds[i];
            SCOPED_TRACE(round.Paused ? "from a pause" : "from play");
            w.Cmd(round.Paused ? QVC_PLAYBACK_STOP : QVC_PLAYBACK_PLAY);  // the first pauses
            w.Pump();
            ASSERT_STREQ(StateOf(w), round.Paused ? "paused" : "playing");
            w.Renderer().position = round.At;
            w.Form().resize(w.Form().width() + 40, w.Form().height() + 30);
            const QRect place = w.Form().geometry();
            w.Renderer().calls.clear();

            road.Reload(w, i);
            ASSERT_TRUE(Reopened(w, film)) << w.Renderer().calls.join(" ").toStdString();

            EXPECT_EQ(w.Renderer().Count("OpenFile"), 1);
            EXPECT_NEAR(w.Renderer().position, round.At, 40);
            EXPECT_STREQ(StateOf(w), round.Paused ? "paused" : "playing");
            NeverAtTheStart(w, round);
            EXPECT_EQ(w.Form().geometry(), place);
        }
    }
}

// The seek bar's middle click switches the preview on: once the film is back the preview shows near the
// click; the next click switches it off and shows none.
TEST(ReloadInPlace, TheMiddleClickShowsThePreviewOnceTheFilmIsBack) {
    WholeWindow w(WholeWindow::WithPrefs({{"Mouse.Preview.Enabled", "3"}, {"Mouse.Preview.OnOff", "0"}}));
    ASSERT_TRUE(w.Started());
    w.Renderer().videoWidth = 640;
    w.Renderer().videoHeight = 360;
    w.Renderer().opensAside = true;
    w.Renderer().openDelayMs = 50;
    const QString film = w.MakeFile("film.mkv", "a film");
    ASSERT_TRUE(w.Open({film}));
    auto* bar = w.Form().findChild<TOptiSeeker*>();
    ASSERT_NE(bar, nullptr);
    // The pointer rests on the bar: the preview hides when it leaves.
    QCursor::setPos(bar->mapToGlobal(bar->rect().center()));
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        w.Renderer().calls.clear();
        QTest::mouseClick(bar, Qt::MiddleButton, {}, bar->rect().center());
        EXPECT_EQ(w.Prefs().ReadBool("Mouse.Preview.OnOff"), on);
        if (on) {
            EXPECT_TRUE(WholeWindow::WaitFor([] { return VisiblePreview() != nullptr; }));
            EXPECT_EQ(w.Form().Playback().LoadedFileName(), film);
        }
        ASSERT_TRUE(Reopened(w, film));
        if (VisiblePreview())
            VisiblePreview()->hide();
    }
}

// A second reload while the first's open is still on its way: the film opens once more for the second
// change, and comes back where and as it was before the first.
TEST(ReloadInPlace, ASecondReloadWhileTheFirstIsOnItsWay) {
    WholeWindow w(WholeWindow::WithPrefs({{"OnOpen.SeekLastPos", "1"}}));
    ASSERT_TRUE(w.Started());
    w.Renderer().opensAside = true;
    w.Renderer().devices = {{"pulse/speakers", "Speakers"}, {"pulse/headphones", "Headphones"}};
    const QString film = w.MakeFile("film.mkv", "a film");
    PausedAt(w, film, 37000);
    w.Renderer().calls.clear();

    w.Renderer().holdOpens = true;
    ChooseDevice(w, "Speakers");
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Renderer().Count("OpenFile") == 1; }));
    w.Pump(300);  // the interface tick runs meanwhile
    EXPECT_EQ(w.Form().PlayerView().globalPos(), 37000) << "the place shown while the open waits";
    ChooseDevice(w, "Headphones");  // while the open waits
    w.Renderer().holdOpens = false;
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Renderer().Count("OpenFile") == 2; }))
        << "the second change needs an open of its own";
    ASSERT_TRUE(Reopened(w, film));
    EXPECT_EQ(w.Renderer().Count("OpenFile"), 2);
    EXPECT_EQ(w.Renderer().audioDevice, "pulse/headphones");
    EXPECT_NEAR(w.Renderer().position, 37000, 40);
    EXPECT_STREQ(StateOf(w), "paused");
    EXPECT_EQ(w.Renderer().Count("SetState(1)"), 0) << w.Renderer().calls.join(" ").toStdString();
}

// Bad input. A film without a length (a stream) and a disc have no place to take along: they open again,
// paused as they were, with nothing sought. A file that has gone fails to open again, and nothing of the
// reload reaches its next open once it is back: it plays from its start.
TEST(ReloadInPlace, NoPlaceIsBroughtBackWhereThereIsNoneOrNoFile) {
    const struct {
        const char* Name;
        qint64 Length;
        const char* Path;  // in the test's folder
        bool Gone;         // removed before the reload, and back before the next open
        const char* After;
    } cases[] = {
        {"a stream (no length)", 0, "live.ts", false, "paused"},
        {"a disc", 600000, "disc/VIDEO_TS/VIDEO_TS.IFO", false, "paused"},
        {"a file that has gone", 600000, "film.mkv", true, "playing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        w.Renderer().opensAside = true;
        w.Renderer().duration = c.Length;
        const QString path = w.MakeFile(c.Path, "media");
        PausedAt(w, path, 37000);
        if (c.Gone) {
            ASSERT_TRUE(QFile::remove(path));
        }
        w.Renderer().calls.clear();
        ToggleAudioSwitcher(w);
        if (c.Gone) {
            w.Pump(300);
            EXPECT_TRUE(w.Form().Playback().LoadedFileName().isEmpty());
            w.MakeFile(c.Path, "media");
            w.Form().List().PlPlayEntry(0);
        }
        ASSERT_TRUE(Reopened(w, path));
        EXPECT_EQ(w.Renderer().Count("SetPosition") + w.Renderer().Count("SetNextStart"), 0)
            << w.Renderer().calls.join(" ").toStdString();
        EXPECT_STREQ(StateOf(w), c.After);
    }
}

// A film that has gone, in a playlist that steps over missing files: the reload opens the next entry
// instead, which starts as any open does (at its start, playing), not where or as the film was.
TEST(ReloadInPlace, TheEntryOpenedInsteadOfAFilmThatHasGoneStartsAsItsOwn) {
    WholeWindow w(WholeWindow::WithPrefs({{"Playlist.PlaylistSkipBrokens", "1"}}));
    ASSERT_TRUE(w.Started());
    w.Renderer().opensAside = true;
    const QString gone = w.MakeFile("gone.mkv", "media");
    const QString next = w.MakeFile("next.mkv", "media");
    ASSERT_TRUE(w.Open({gone, next}));
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == gone; }));
    w.Renderer().position = 37000;
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().PlayerView().globalPos() == 37000; }));
    w.Cmd(QVC_PLAYBACK_STOP);
    w.Pump();
    ASSERT_STREQ(StateOf(w), "paused");
    ASSERT_TRUE(QFile::remove(gone));
    w.Renderer().calls.clear();

    ToggleAudioSwitcher(w);
    ASSERT_TRUE(Reopened(w, next));
    EXPECT_EQ(w.Renderer().Count("SetPosition") + w.Renderer().Count("SetNextStart"), 0)
        << w.Renderer().calls.join(" ").toStdString();
    EXPECT_STREQ(StateOf(w), "playing");
}
