// Window commands: full screen, the playlist panel, the control panel.
#include <gtest/gtest.h>

#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/VideoPanel.h"
#include "platform/OpticalDrives.h"
#include "playback/VideoPropsModel.h"

using namespace qv;

namespace {

// Puts the main window through full screen, stacking, minimizing, resizing and its panels, first
// as command rows and then as tests that build their own windows. In a row, the setup can leave
// values in Notes for the check to compare with, so a toggle can be tested from whatever state it
// starts in. Full screen ends in steps: FullScreen() goes false, then RestoringNormal() has to
// clear, and the checks of the window's size and place wait for both and pump before reading.
// Several expectations are relative, to an earlier size or to the screen's work area, and not
// fixed numbers.
CommandRows window{
    {QVC_WINDOW_FULLSCREEN,
     "the window fills the screen",
     PlayTwoFiles,
     {},
     [](WholeWindow& w) {
         EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().FullScreen(); }));
     }},
    {QVC_WINDOW_PLAYLIST,
     "the playlist panel comes and goes",
     [](WholeWindow& w) { w.Notes["shown"] = w.Form().PlayListVisible(); },
     {},
     [](WholeWindow& w) {
         const bool was = w.Notes["shown"].toBool();
         EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().PlayListVisible() != was; }));
     }},
    {QVC_WINDOW_CONTROL_PANEL,
     "the control panel comes and goes",
     [](WholeWindow& w) { w.Notes["shown"] = w.Form().Layout().ControlPanelVisible(); },
     {},
     [](WholeWindow& w) { EXPECT_NE(w.Form().Layout().ControlPanelVisible(), w.Notes["shown"].toBool()); }},
    {QVC_WINDOW_STAY_ON_TOP,
     "the window stays on top without leaving the screen, and the preference keeps it",
     [](WholeWindow& w) {
         w.Notes["window"] = qulonglong(w.Form().winId());
         // The qualified call picks QWidget's own windowHandle(), whatever the form declares under
         // that name.
         w.Notes["handle"] = quintptr(w.Form().QWidget::windowHandle());
         auto* hides = new HideCounter(&w.Form());
         w.Form().installEventFilter(hides);
         // Stored as a plain QObject pointer, which QVariant carries without extra registration;
         // the check casts it back to HideCounter.
         w.Notes["hides"] = QVariant::fromValue<QObject*>(hides);
     },
     {},
     [](WholeWindow& w) {
         EXPECT_TRUE(w.Form().Layout().StayOnTop());
         EXPECT_TRUE(w.Form().isVisible());
         // An unchanged id and handle mean the native window was kept and not made anew.
         EXPECT_EQ(qulonglong(w.Form().winId()), w.Notes["window"].toULongLong());
         EXPECT_EQ(quintptr(w.Form().QWidget::windowHandle()), w.Notes["handle"].value<quintptr>());
         // A hide followed by a show would leave isVisible() true, so the counter is needed to
         // reveal it.
         EXPECT_EQ(static_cast<HideCounter*>(w.Notes["hides"].value<QObject*>())->Hides, 0)
             << "the window was taken off the screen to change its stacking";
         // The native window and the widget each hold their own flags, and they can differ if the
         // hint is set on one alone, so both are checked.
         EXPECT_TRUE(w.Form().QWidget::windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
         EXPECT_TRUE(w.Form().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
         EXPECT_TRUE(w.Prefs().ReadBool("FrontEnd.StayOnTop"));
     }},
    {QVC_WINDOW_MINIMIZE,
     "the window minimizes and comes back",
     PlayTwoFiles,
     {},
     [](WholeWindow& w) {
         EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().IsMinimized(); }));
         // The same command is its own way back: sent to a minimized window, it restores it.
         w.Cmd(QVC_WINDOW_MINIMIZE);
         EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().IsMinimized(); }));
     }},
    {QVC_WINDOW_MAXIMIZE,
     "the window maximizes and comes back",
     PlayTwoFiles,
     {},
     [](WholeWindow& w) {
         EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().isMaximized(); }));
         w.Cmd(QVC_WINDOW_MAXIMIZE);
         EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().isMaximized(); }));
     }},
    {QVC_WINDOW_ORIGINAL,
     "from full screen with a zoomed, panned picture in another ratio: the film's own picture in a window "
     "of its size, centred",
     [](WholeWindow& w) {
         // The size goes into the renderer before the film opens, so the film is opened as a 480
         // by 270 picture.
         w.Renderer().videoWidth = 480;
         w.Renderer().videoHeight = 270;
         PlayTwoFiles(w);
         w.Cmd(QVC_VIDEO_ZOOM_IN);
         w.Cmd(QVC_VIDEO_RATIO_4_3);
         // The offset is written straight into the model, so GeometryChanged() has to follow to
         // carry it on.
         w.Form().Playback().VideoModel()->Ofs = QPoint(30, 20);
         w.Form().Playback().VideoModel()->GeometryChanged();
         // Guards the later check: with xZoom still 1 here, finding 1 afterwards would prove
         // nothing.
         ASSERT_NE(w.Renderer().xZoom, 1.0f);
         w.Cmd(QVC_WINDOW_FULLSCREEN);
         ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().FullScreen(); }));
     },
     {},
     [](WholeWindow& w) {
         EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Layout().FullScreen(); }));
         // The window's size after full screen comes back first.
         ASSERT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Layout().RestoringNormal(); }));
         w.Pump();
         // 100 and 100 is the unzoomed picture, and the ratio pair 0 and 0 below means that no
         // other ratio is forced.
         EXPECT_EQ(w.Form().PlayerView().currentZoom(), qMakePair(100, 100));
         EXPECT_EQ(w.Form().PlayerView().currentAspectRatio(), qMakePair(0, 0));
         EXPECT_EQ(w.Form().Playback().VideoModel()->Ofs, QPoint(0, 0));
         EXPECT_EQ(w.Renderer().xZoom, 1.0f);
         EXPECT_EQ(w.Renderer().xPan, 0);
         EXPECT_EQ(w.Renderer().yPan, 0);
         // At 100 percent the panel has exactly the film's pixels, 480 by 270.
         EXPECT_EQ(w.Form().VideoPanel()->size(), QSize(480, 270));
         const QRect work = w.Form().screen()->availableGeometry();
         // frameGeometry() counts the window's frame in. Whole-pixel centres are rounded, hence
         // the margin: an offset of 1 and 1 sums to 2 and passes, 2 and 1 sums to 3 and fails.
         EXPECT_LE((w.Form().frameGeometry().center() - work.center()).manhattanLength(), 2)
             << "the window is centred on the screen";
     }},
    {QVC_WINDOW_GET_USER_SIZE,
     "the window's place and size and the playlist's width are kept as the user's size",
     [](WholeWindow& w) {
         w.Form().Layout().SetPlayListWidth(230);
         // Four different numbers, so that two fields stored in each other's place would show.
         w.Form().setGeometry(40, 50, 640, 420);
         w.Pump();
     },
     {},
     [](WholeWindow& w) {
         // The geometry is read back and not taken as 40, 50, 640, 420, since the platform may
         // have adjusted it.
         const QRect g = w.Form().geometry();
         EXPECT_EQ(
             QRect(w.Prefs().ReadInteger("OnUserSize.USLeft"), w.Prefs().ReadInteger("OnUserSize.USTop"),
                   w.Prefs().ReadInteger("OnUserSize.USWidth"), w.Prefs().ReadInteger("OnUserSize.USHeight")),
             g);
         EXPECT_EQ(w.Prefs().ReadInteger("OnUserSize.USPLWidth"), 230);
         EXPECT_EQ(w.Prefs().ReadInteger("OnUserSize.USPnLeftW"), w.Prefs().ReadInteger("PLDir.PnLeftW"));
     }},
    {QVC_WINDOW_SET_USER_SIZE,
     "from full screen: the window takes the user's stored size and place, the playlist its width",
     [](WholeWindow& w) {
         PlayTwoFiles(w);
         w.Prefs().WriteInteger("OnUserSize.USLeft", 30);
         w.Prefs().WriteInteger("OnUserSize.USTop", 40);
         w.Prefs().WriteInteger("OnUserSize.USWidth", 700);  // wider than the window's least width
         w.Prefs().WriteInteger("OnUserSize.USHeight", 400);
         w.Prefs().WriteInteger("OnUserSize.USPLWidth", 210);
         w.Form().UpdateSettings();  // the snapshot takes the stored size
         w.Cmd(QVC_WINDOW_FULLSCREEN);
         ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().FullScreen(); }));
     },
     {},
     [](WholeWindow& w) {
         EXPECT_FALSE(w.Form().Layout().FullScreen());
         // After the platform's own restore of the window.
         ASSERT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Layout().RestoringNormal(); }));
         w.Pump();
         EXPECT_EQ(w.Form().geometry(), QRect(30, 40, 700, 400));
         w.Cmd(QVC_WINDOW_PLAYLIST);
         EXPECT_EQ(w.Form().PlayListWidth(), 210);
     }},
};

// Full screen takes the panels away and gives them back as they were before it, whatever was shown or
// hidden while it lasted; the playlist keeps its width. With "FrontEnd.RememberPanelsState" 3 the control
// panel stays away.
struct PanelCase {
    const char* name;
    bool playlist, control;                    // before full screen
    // May be empty, in which case nothing happens between entering and leaving full screen; the
    // test checks this before calling it, as calling an empty std::function throws.
    std::function<void(WholeWindow&)> inFull;  // what the user does in full screen
    QMap<QString, QString> prefs;
    bool playlistAfter, controlAfter;
};

// Adds nothing to the fixture but the parameter type; the window is built in the test body, since
// its preferences come from the case.
class PanelMemory : public testing::TestWithParam<PanelCase> {};

// Brings the panels to the case's starting state, goes into full screen, lets inFull act there,
// comes back and compares. For playlistShownInFull the playlist starts hidden, is shown during
// full screen and must be hidden again afterwards, so the state before full screen wins over the
// later change.
TEST_P(PanelMemory, PanelsComeBackAsTheyWereBeforeFullScreen) {
    const PanelCase& c = GetParam();
    // The first, empty member holds the command line, the second the preferences.
    WholeWindow w({{}, c.prefs});
    PlayTwoFiles(w);
    w.Form().Layout().SetPlayListWidth(230);
    // The command toggles, so it is sent only when the panel is not yet as the case wants it.
    if (w.Form().PlayListVisible() != c.playlist)
        w.Cmd(QVC_WINDOW_PLAYLIST);
    if (w.Form().Layout().ControlPanelVisible() != c.control)
        w.Cmd(QVC_WINDOW_CONTROL_PANEL);
    ASSERT_EQ(w.Form().PlayListVisible(), c.playlist);
    ASSERT_EQ(w.Form().Layout().ControlPanelVisible(), c.control);
    w.Cmd(QVC_WINDOW_FULLSCREEN);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().FullScreen(); }));
    w.Form().Layout().UpdateHoverPanels();  // an interface tick's look at the resting pointer
    EXPECT_FALSE(w.Form().PlayListVisible()) << "full screen shows the picture alone";
    EXPECT_FALSE(w.Form().Layout().ControlPanelVisible());
    if (c.inFull)
        c.inFull(w);
    w.Cmd(QVC_WINDOW_FULLSCREEN);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Layout().FullScreen(); }));
    w.Pump(200);
    EXPECT_EQ(w.Form().PlayListVisible(), c.playlistAfter);
    EXPECT_EQ(w.Form().Layout().ControlPanelVisible(), c.controlAfter);
    if (c.playlistAfter) {
        EXPECT_EQ(w.Form().PlayListWidth(), 230);
    }
}

const auto ShowPlaylist = [](WholeWindow& w) {
    w.Cmd(QVC_WINDOW_PLAYLIST);
    // Makes sure the playlist really appeared; without this the case could pass with nothing to
    // undo.
    ASSERT_TRUE(w.Form().PlayListVisible());
};
const auto ShowControls = [](WholeWindow& w) { w.Cmd(QVC_WINDOW_CONTROL_PANEL); };

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Window, PanelMemory,
    testing::Values(
        PanelCase{"both", true, true, {}, {}, true, true},
        PanelCase{"noPlaylist", false, true, {}, {}, false, true},
        PanelCase{"noControls", true, false, {}, {}, true, false},
        PanelCase{"playlistShownInFull", false, true, ShowPlaylist, {}, false, true},
        PanelCase{"controlsShownInFull", true, false, ShowControls, {}, true, false},
        PanelCase{
            "controlPanelKeptAway", true, true, {}, {{"FrontEnd.RememberPanelsState", "3"}}, true, false}),
    [](const testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

// "/FULLSCREEN" on the command line: the window fills the screen with the picture alone, also when the
// preferences put it there already (it is not toggled back), and the playlist is there once it ends.
TEST(StartSwitches, FullScreenStartShowsThePictureAloneAndThePlaylistAfter) {
    // The empty map starts with no preference of its own, so the switch alone has to bring full
    // screen.
    const QMap<QString, QString> starts[] = {
        {},
        {{"OnStart.Resize", "0"}, {"FrontEnd.ClosedInFL", "1"}},  // closed in full screen last time
        {{"OnStart.Resize", "2"}},                                // always full screen
    };
    QTemporaryDir media;
    const QString film = media.filePath("a film.mkv");
    QFile file(film);
    // An empty file is enough, as the test looks at the name the renderer was given and at the
    // window.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const auto& prefs : starts) {
        SCOPED_TRACE(QStringList(prefs.keys()).join(',').toStdString());
        WholeWindow w({{"/FULLSCREEN", film}, prefs});
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().FullScreen(); }));
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Renderer().openName == film; }));
        w.Pump(100);
        EXPECT_FALSE(w.Form().PlayListVisible()) << "full screen shows the picture alone";
        w.Cmd(QVC_WINDOW_FULLSCREEN);
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Layout().FullScreen(); }));
        EXPECT_TRUE(w.Form().PlayListVisible());
    }
}

// A film opened in full screen takes its window size once full screen ends, as when it opens in a window.
TEST(StartSwitches, LeavingFullScreenGivesAFilmOpenedThereItsWindowSize) {
    // Runs the same opening with or without full screen, in a new window each time, and returns
    // the video panel's size. ASSERT macros need a function returning void, so the checks in here
    // are EXPECTs.
    const auto sizeAfter = [](bool inFullScreen) {
        WholeWindow w;
        w.Renderer().videoWidth = 640;
        w.Renderer().videoHeight = 360;
        if (inFullScreen) {
            w.Cmd(QVC_WINDOW_FULLSCREEN);
            EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().FullScreen(); }));
        }
        EXPECT_TRUE(w.Open({w.MakeFile("film.mkv")}));
        if (inFullScreen) {
            w.Cmd(QVC_WINDOW_FULLSCREEN);
            EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Layout().FullScreen(); }));
            EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Layout().RestoringNormal(); }));
        }
        w.Pump();
        return w.Form().VideoPanel()->size();
    };
    const QSize windowed = sizeAfter(false);
    EXPECT_EQ(sizeAfter(true), windowed);
}

// With nothing playing a message is a notice in the caption; full screen hides the caption, so the
// notice shows under the idle picture until full screen ends.
TEST(IdleFullScreen, AMessageWithNothingPlayingShowsOverTheIdlePicture) {
    // Declared before the window, so it is destroyed after it; Override() is given its address,
    // and the test's last line clears that before it goes out of scope.
    FakeDiscDevices noDrives;
    DiscService::Override(&noDrives);
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    w.Cmd(QVC_WINDOW_FULLSCREEN);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().FullScreen(); }));
    w.Cmd(QVC_FILE_PLAY_DVD_DISC);
    // Taken from the language table, so the check does not depend on the language the program runs
    // in.
    const QString said = w.Form().PlayerEnv().lang("OSD.DVD.NotFound");
    EXPECT_EQ(w.Form().Messages().LastInfo(), said);
    EXPECT_EQ(w.Form().VideoPanel()->Notice(), said);
    w.Cmd(QVC_WINDOW_FULLSCREEN);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Layout().FullScreen(); }));
    EXPECT_TRUE(w.Form().VideoPanel()->Notice().isEmpty()) << "the caption carries it again";
    // The same command again, now in a window: the notice must stay empty.
    w.Cmd(QVC_FILE_PLAY_DVD_DISC);
    EXPECT_TRUE(w.Form().VideoPanel()->Notice().isEmpty()) << "a window shows its caption";
    DiscService::Override(nullptr);
}

// Home without a picture: a sound file's window takes the audio view's first size, a window with nothing
// loaded keeps its size; either way it comes back from full screen and is centred on the screen.
TEST(HomeWithoutAPicture, ASoundWindowTakesItsFirstSizeAndEveryWindowIsCentred) {
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "a sound file" : "nothing loaded");
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        if (sound) {
            w.Renderer().videoConnected = false;
            ASSERT_TRUE(w.Open({w.MakeFile("tone.wav")}));
        }
        // Sets a wide window near the screen's corner, so that both the narrowing and the centring
        // can be seen.
        w.Form().setGeometry(40, 30, 900, 640);
        w.Pump(200);
        // Read after the pump, since the platform may not grant exactly 900 by 640.
        const QSize before = w.Form().size();
        w.Cmd(QVC_WINDOW_FULLSCREEN);
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().FullScreen(); }));
        w.Cmd(QVC_WINDOW_ORIGINAL);
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Layout().FullScreen(); }));
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Layout().RestoringNormal(); }));
        w.Pump();
        if (sound) {  // the audio view's first height, as narrow as the skin allows
            EXPECT_EQ(w.Form().height(), w.Form().st.FInitHeightA);
            // The width is held just against the earlier one, because its lower limit comes from
            // the skin.
            EXPECT_LT(w.Form().width(), before.width());
        } else {
            EXPECT_EQ(w.Form().size(), before);
        }
        const QRect work = w.Form().screen()->availableGeometry();
        EXPECT_LE((w.Form().frameGeometry().center() - work.center()).manhattanLength(), 2)
            << "the window is centred on the screen";
    }
}

}  // namespace
