// What the core, the player and the end-of-media steps ask of the running window: speed play and the
// volume it changes, the end of a file with its one-shot actions, the entry a command line plays, the
// remote pickers and the skipped mark.
#include <gtest/gtest.h>

#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#include "app/CommandTable.h"
#include "browse/AdvDirPanel.h"
#include "core/CmdCodes.h"
#include "core/CmdExec.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "core/QVProxyWnd.h"
#include "foundation/ModelMgr.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/BrowseWindowsHost.h"
#include "mainwindow/MainButtons.h"
#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainEvents.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainMeters.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PowerActions.h"
#include "mainwindow/TrayIcon.h"
#include "playback/Player.h"
#include "playlist/PlayGrid.h"
#include "renderer/WZRTypes.h"
#include "skin/HoverButtons.h"
#include "skin/OptiSeeker.h"
#include "skin/OptiSlider.h"

using namespace qv;

namespace {

TEST(WindowHooks, SpeedPlayLowersTheVolumeFromTheNormalOneAndGivesItBack) {
    WholeWindow w(
        {{}, {{"Nastr.AdvSpeedVolume", "1"}, {"Nastr.ProcVolSpeed", "50"}, {"Video.SpeedPlayRate", "40"}}});
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
    w.Form().Bars().SetVolume(80);
    w.Cmd(QVC_PLAYBACK_SPEED_PLAY);
    EXPECT_EQ(w.Form().Playback().GetPlayerState(), psSpeedPlay);
    EXPECT_EQ(w.Form().Bars().Volume(), 40);
    // Speed play started again while it runs takes half of the normal volume, not of the lowered one.
    w.Form().Playback().SpeedPlay(true);
    EXPECT_EQ(w.Form().Bars().Volume(), 40);
    w.Cmd(QVC_PLAYBACK_SPEED_PLAY);  // off again
    EXPECT_EQ(w.Form().Playback().GetPlayerState(), psPlaying);
    EXPECT_EQ(w.Form().Bars().Volume(), 80);
}

TEST(WindowHooks, SpeedPlayChosenFromTheMenuLatchesTheButton) {
    WholeWindow w({{}, {{"Nastr.AdvSpeedVolume", "1"}, {"Nastr.ProcVolSpeed", "50"}}});
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
    w.Form().Bars().SetVolume(60);
    JustUnpress = true;
    w.Form().Player()->Video->SwitchPlaybackSpeed(40);
    EXPECT_TRUE(w.Form().PlayerView().speedPlayDown());
    EXPECT_EQ(w.Form().Playback().GetPlayerState(), psSpeedPlay);
    EXPECT_EQ(w.Form().Bars().Volume(), 30);
    w.Cmd(QVC_PLAYBACK_SPEED_PLAY);
    EXPECT_FALSE(w.Form().PlayerView().speedPlayDown());
    EXPECT_EQ(w.Form().Bars().Volume(), 60);
}

// The end of the last file of the list, with the preferences given; the renderer's calls after it.
struct EndCase {
    const char* name;
    QMap<QString, QString> prefs;
    std::function<void(WholeWindow&)> check;
};

class EndOfLastFile : public testing::TestWithParam<EndCase> {};

// A schedule that fired and is spent: the caption drops its mark and the scheduler button is let up.
void SchedulerShownDisarmed(WholeWindow& w) {
    EXPECT_TRUE(w.Notes["caption"].toString().contains("[")) << "armed before the end";
    EXPECT_FALSE(w.Form().Messages().GetCaption().contains("["))
        << w.Form().Messages().GetCaption().toStdString();
    EXPECT_EQ(w.Core().MdlMgr()->GetSInt32("Application.Scheduler"), 0);
}

TEST_P(EndOfLastFile, ActsAndSpendsItsOneShotSettings) {
    WholeWindow w({{}, GetParam().prefs});
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
    w.Renderer().calls.clear();
    w.Notes["caption"] = w.Form().Messages().GetCaption();
    w.Renderer().state = psStopped;  // the renderer lets go of a file that played out
    w.RendererEvent(WZR_EC_COMPLETE);
    w.Pump(100);
    GetParam().check(w);
}

INSTANTIATE_TEST_SUITE_P(
    Window, EndOfLastFile,
    testing::Values(EndCase{"end_of_list_action_is_one_shot",
                            {{"Playlist.OnPlayListEnd", "3"}, {"Scheduler.SaveState", "0"}},
                            [](WholeWindow& w) {
                                EXPECT_EQ(w.Prefs().ReadInteger("Playlist.OnPlayListEnd"), -1);
                                EXPECT_EQ(w.Form().st.stPlaylistOnPlayListEnd, -1);
                            }},
                    EndCase{"scheduler_file_end_action_is_switched_off_and_refits_the_video",
                            {{"Scheduler.PowerOff.Enabled", "1"},
                             {"Scheduler.PowerOff.OnFileEnd", "1"},
                             {"Scheduler.PowerOff.Action", "5"},
                             {"Scheduler.SaveState", "0"}},
                            [](WholeWindow& w) {
                                EXPECT_FALSE(w.Prefs().ReadBool("Scheduler.PowerOff.Enabled"));
                                EXPECT_FALSE(w.Prefs().ReadBool("Scheduler.PowerOff.OnFileEnd"));
                                EXPECT_FALSE(w.Form().st.stSchedulerPowerOffEnabled);
                                EXPECT_EQ(w.Renderer().Count("UpdatePosition"), 1)
                                    << w.Renderer().calls.join("\n").toStdString();
                                SchedulerShownDisarmed(w);
                                // The file played out: the player is stopped, not left playing nothing.
                                EXPECT_TRUE(w.Form().Playback().LoadedFileName().isEmpty());
                            }},
                    EndCase{"scheduler_pause_at_file_end_leaves_the_file_paused",
                            {{"Scheduler.PowerOff.Enabled", "1"},
                             {"Scheduler.PowerOff.OnFileEnd", "1"},
                             {"Scheduler.PowerOff.Action", "3"},
                             {"Scheduler.SaveState", "0"}},
                            [](WholeWindow& w) {
                                SchedulerShownDisarmed(w);
                                EXPECT_TRUE(w.Form().Playback().LoadedFileName().endsWith("a.mkv"));
                                EXPECT_EQ(w.Form().Playback().GetPlayerState(), psPaused)
                                    << w.Renderer().calls.join("\n").toStdString();
                                w.Key(Qt::Key_Space);  // and the usual key plays it again
                                EXPECT_EQ(w.Form().Playback().GetPlayerState(), psPlaying);
                            }},
                    EndCase{"kept_scheduler_stays_on",
                            {{"Scheduler.PowerOff.Enabled", "1"},
                             {"Scheduler.PowerOff.OnFileEnd", "1"},
                             {"Scheduler.PowerOff.Action", "5"},
                             {"Scheduler.SaveState", "1"}},
                            [](WholeWindow& w) {
                                EXPECT_TRUE(w.Prefs().ReadBool("Scheduler.PowerOff.Enabled"));
                            }},
                    EndCase{"rewind_at_the_end_opens_the_file_again_and_leaves_it_paused",
                            {{"OnDone.Rewind", "1"}},
                            [](WholeWindow& w) {
                                const QStringList calls = w.Renderer().calls;
                                const auto open =
                                    std::find_if(calls.begin(), calls.end(),
                                                 [](const QString& c) { return c.startsWith("OpenFile"); });
                                ASSERT_NE(open, calls.end()) << calls.join("\n").toStdString();
                                EXPECT_TRUE(open->contains("a.mkv"));
                                QString lastState;
                                for (auto c = open; c != calls.end(); ++c)
                                    if (c->startsWith("SetState("))
                                        lastState = *c;
                                EXPECT_EQ(lastState, "SetState(3)") << calls.join("\n").toStdString();
                                EXPECT_FALSE(w.Form().Playback().LoadedFileName().isEmpty());
                            }},
                    EndCase{"repeat_one_file_opens_the_file_again_and_plays_it",
                            {{"Playlist.RepeatOneFile", "1"}},
                            [](WholeWindow& w) {
                                EXPECT_EQ(w.Renderer().Count("OpenFile"), 1)
                                    << w.Renderer().calls.join("\n").toStdString();
                                EXPECT_TRUE(w.Form().Playback().LoadedFileName().endsWith("a.mkv"));
                                EXPECT_EQ(w.Form().Playback().GetPlayerState(), psPlaying);
                            }},
                    EndCase{"leaving_full_screen_at_the_end_refits_the_video",
                            {{"OnDone.SwitchToOriginalSz", "1"}},
                            [](WholeWindow& w) { EXPECT_GE(w.Renderer().Count("UpdatePosition"), 1); }}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// A power action that fires at its time and is spent: the caption drops its mark and the scheduler
// button is let up, as after the end of a file.
TEST(WindowHooks, APowerActionAtItsTimeIsSpentAndShownSo) {
    WholeWindow w({{},
                   {{"Scheduler.PowerOff.Enabled", "1"},
                    {"Scheduler.PowerOff.Action", "5"},
                    {"Scheduler.PowerOff.Cond", "0"},
                    {"Scheduler.PowerOff.TimeKind", "1"},
                    {"Scheduler.SaveState", "0"}}});
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
    w.Notes["caption"] = w.Form().Messages().GetCaption();
    TPowerActions& power = w.Form().Desktop().Power();
    const QTime now = QTime::currentTime();
    power.Scheduler.PowerOff_Time_Set = now.hour() * 100 + now.minute();
    power.TmrPowerOff_OnTimer();
    w.Pump();
    EXPECT_FALSE(w.Prefs().ReadBool("Scheduler.PowerOff.Enabled"));
    SchedulerShownDisarmed(w);
}

// Shuffle without repeat plays each entry of the list once in a random order, then stops.
TEST(WindowHooks, ShuffleWithoutRepeatStopsOnceEveryEntryHasPlayed) {
    WholeWindow w({{}, {{"Playlist.Repeat", "0"}, {"Playlist.RepeatOneFile", "0"}}});
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv"), w.MakeFile("b.mkv"), w.MakeFile("c.mkv")}));
    w.Cmd(QVC_PLAYLIST_SHUFFLE);
    ASSERT_TRUE(isShuffleActivated);
    QStringList played;
    for (int end = 0; end < 4; ++end) {
        w.Renderer().state = psStopped;  // the renderer lets go of a file that played out
        w.RendererEvent(WZR_EC_COMPLETE);
        w.Pump(50);
        if (!w.Form().Playback().LoadedFileName().isEmpty())
            played << QFileInfo(w.Form().Playback().LoadedFileName()).fileName();
    }
    w.Cmd(QVC_PLAYLIST_SHUFFLE);  // off again for the next window of this process
    QStringList sorted = played;
    sorted.sort();
    EXPECT_EQ(sorted, QStringList({"a.mkv", "b.mkv", "c.mkv"})) << played.join(",").toStdString();
    EXPECT_TRUE(w.Form().Playback().LoadedFileName().isEmpty());
}

// A file that breaks off after it loaded says why on screen, and the playlist moves on as after its end;
// the last one leaves the player stopped with the message still to be read.
TEST(WindowHooks, PlaybackThatBreaksOffSaysWhyAndMovesOn) {
    struct Case {
        int why;
        const char* reason;
    } const cases[] = {{WZR_ABORT_VIDEO_OUTPUT, "the picture output could not be started"},
                       {WZR_ABORT_READ, "the file could not be read further"}};
    // The renderer's events come through the event loop: each check waits for the state it looks at.
    for (const Case& c : cases) {
        WholeWindow w;
        PlayTwoFiles(w);
        w.RendererEvent(WZR_EC_ERRORABORT, c.why);
        const QString said = QString("Playback stopped: ") + c.reason;
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Messages().LastInfo() == said; }))
            << w.Form().Messages().LastInfo().toStdString();
        EXPECT_TRUE(WholeWindow::WaitFor([&] {
            return w.Form().Playback().LoadedFileName().endsWith("two.mkv");
        })) << c.reason;
        w.Form().Messages().ForgetLastInfo();
        w.RendererEvent(WZR_EC_ERRORABORT, c.why);
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().GetPlayerState() != psPlaying; }));
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Messages().LastInfo() == said; }))
            << w.Form().Messages().LastInfo().toStdString();
        // Nothing plays to show it over: the caption says it.
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Messages().GetCaption().contains(said); }))
            << w.Form().Messages().GetCaption().toStdString();
    }
    WholeWindow w;
    PlayTwoFiles(w);
    w.RendererEvent(WZR_EC_COMPLETE);
    ASSERT_TRUE(
        WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName().endsWith("two.mkv"); }));
    EXPECT_FALSE(w.Form().Messages().LastInfo().startsWith("Playback stopped"))
        << "a file that played out says nothing of it";
}

// Without a sound output a file of sound alone breaks off as it starts: it is tried once and the player
// says why once, with the list on repeat and a next file waiting as without.
TEST(WindowHooks, WithoutASoundOutputASoundFileIsTriedOnceAndSaysWhyOnce) {
    for (const char* repeat : {"0", "1"}) {
        SCOPED_TRACE(std::string("repeat ") + repeat);
        WholeWindow w(WholeWindow::WithPrefs({{"Playlist.Repeat", repeat}}));
        ASSERT_TRUE(w.Started());
        w.Renderer().videoConnected = false;
        ASSERT_TRUE(w.Open({w.MakeFile("first.mp3"), w.MakeFile("second.mp3")}));
        w.Form().Messages().ForgetLastInfo();
        w.RendererEvent(WZR_EC_ERRORABORT, WZR_ABORT_AUDIO_OUTPUT);
        const QString said = "Playback stopped: the sound output could not be started";
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Messages().LastInfo() == said; }))
            << w.Form().Messages().LastInfo().toStdString();
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().GetPlayerState() == psStopped; }));
        w.Form().Messages().ForgetLastInfo();
        w.Pump(300);  // a step posted to open an entry again would have run
        EXPECT_EQ(w.Renderer().Count("OpenFile"), 1) << w.Renderer().calls.join('\n').toStdString();
        EXPECT_TRUE(w.Form().Playback().LoadedFileName().isEmpty());
        EXPECT_TRUE(w.Form().Messages().LastInfo().isEmpty())
            << "said again: " << w.Form().Messages().LastInfo().toStdString();

        // Tried again by the user, the file breaks off while its open is still on its way (the renderer
        // knows its sound output fails at once now): it is said again, not left "playing" in silence.
        w.Renderer().opensAside = true;
        w.Renderer().openDelayMs = 200;
        w.Renderer().onOpen = [&w] {
            w.Renderer().videoEvents << qMakePair(int(WZR_EC_ERRORABORT), int(WZR_ABORT_AUDIO_OUTPUT));
            QCoreApplication::postEvent(&w.Form(), new RendererWakeEvent(WZR_CHANNEL_VIDEO));
        };
        w.Key(Qt::Key_Space);
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Messages().LastInfo() == said; }))
            << w.Form().Messages().LastInfo().toStdString();
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().GetPlayerState() == psStopped; }));
        EXPECT_EQ(w.Renderer().Count("OpenFile"), 2);
        w.Renderer().onOpen = nullptr;
    }
}

TEST(WindowHooks, ACommandLineBeginningWithAListPlaysTheListsFirstEntry) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    const QString a = w.MakeFile("list/a.mkv"), b = w.MakeFile("list/b.mkv");
    const QString list = w.MakeFile("list/l.m3u", "a.mkv\nb.mkv\n");
    const QString c = w.MakeFile("c.mkv");
    w.Core().ProcessCmdLine({{list, c}, w.Folder()});
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Playback().LoadedFileName().isEmpty(); }));
    EXPECT_EQ(w.Form().Playback().LoadedFileName(), a);
    EXPECT_EQ(w.Form().List().PlCount(), 3);
}

// Nothing plays to show a message over: a file named on the command line that is not there, and a command's
// own message, are said in the caption for a while.
TEST(WindowHooks, WithNothingLoadedMessagesGoToTheCaption) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    const QString missing = w.Folder() + "/not-here.mkv";
    w.Core().ProcessCmdLine({{missing}, w.Folder()});
    EXPECT_TRUE(w.Form().Messages().GetCaption().contains("\"" + missing + "\" was not found"))
        << w.Form().Messages().GetCaption().toStdString();
    w.Cmd(QVC_SOUND_MUTE);
    EXPECT_FALSE(w.Form().Messages().LastInfo().isEmpty());
    EXPECT_EQ(w.Form().Messages().GetCaption(), w.Form().Messages().LastInfo());
    // A while later the idle window shows its own title again.
    EXPECT_TRUE(WholeWindow::WaitFor(
        [&] { return w.Form().Messages().GetCaption() != w.Form().Messages().LastInfo(); }));
    EXPECT_TRUE(w.Form().Messages().GetCaption().contains("Qorvane v"))
        << w.Form().Messages().GetCaption().toStdString();
}

TEST(WindowHooks, ASubtitleOnTheCommandLinePlaysItsVideo) {
    WholeWindow w({{}, {{"Playlist.ExtPrecise", "0"}}});  // else only media files are taken
    ASSERT_TRUE(w.Started());
    const QString film = w.MakeFile("film.mkv");
    w.MakeFile("film.avi");  // the first of the video kinds that exists is the one taken
    const QString subs = w.MakeFile("film.srt", "1\n00:00:01,000 --> 00:00:02,000\nHi\n");
    w.Core().ProcessCmdLine({{subs}, w.Folder()});
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Playback().LoadedFileName().isEmpty(); }));
    EXPECT_EQ(w.Form().Playback().LoadedFileName(), w.Folder() + "/film.avi");
    EXPECT_EQ(w.Form().List().PlIndexOf(film), -1);
}

TEST(WindowHooks, ClosingAPickerCancelsTheMediaPickerFirst) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    EXPECT_FALSE(w.Form().Tools().ClosePicker());
    w.Form().Tools().Browse().ShowRemotePicker(TfrmOpenExDialog::Kind::Media);
    w.Form().Tools().Browse().ShowRemotePicker(TfrmOpenExDialog::Kind::Subtitles);
    w.Pump();
    EXPECT_TRUE(w.Form().Tools().ClosePicker());
    w.Pump();
    EXPECT_EQ(w.Form().Tools().Browse().RemotePicker(TfrmOpenExDialog::Kind::Media), nullptr);
    EXPECT_NE(w.Form().Tools().Browse().RemotePicker(TfrmOpenExDialog::Kind::Subtitles), nullptr);
    EXPECT_TRUE(w.Form().Tools().ClosePicker());
    w.Pump();
    EXPECT_FALSE(w.Form().Tools().ClosePicker());
}

TEST(WindowHooks, TheSkipCommandIsTickedForASkippedSelection) {
    WholeWindow w;
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv"), w.MakeFile("b.mkv")}));
    w.Form().ListView().PlayListPanel()->PlayGrid->SelectItem(1);
    w.Pump();
    EXPECT_FALSE(IsCMDActive(QVC_PLAYLIST_SKIP_FILE));
    w.Cmd(QVC_PLAYLIST_SKIP_FILE);
    EXPECT_TRUE(IsCMDActive(QVC_PLAYLIST_SKIP_FILE));
    w.Form().ListView().PlayListPanel()->PlayGrid->SelectItem(0);
    w.Pump();
    EXPECT_FALSE(IsCMDActive(QVC_PLAYLIST_SKIP_FILE));
}

}  // namespace

namespace {

template <typename T>
T* SkinControl(WholeWindow& w) {
    T* control = w.Form().findChild<T*>();
    if (control && !control->isVisible())
        return nullptr;
    return control;
}

TEST(WindowHooks, ARightClickOnTheVolumeSliderSwitchesTheBoost) {
    WholeWindow w({{}, {{"AudioSw.Enabled", "1"}, {"Sound.max_Volume", "200"}, {"Sound.Enable_Boost", "1"}}});
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
    TOptiSlider* slider = SkinControl<TOptiSlider>(w);
    ASSERT_NE(slider, nullptr);
    w.Form().Bars().SetVolume(150);
    EXPECT_EQ(w.Form().Bars().Volume(), 150);
    QTest::mouseClick(slider, Qt::RightButton, {}, QPoint(5, 5));
    w.Pump();
    EXPECT_FALSE(w.Prefs().ReadBool("Sound.Enable_Boost"));
    EXPECT_EQ(w.Form().Bars().Volume(), 100);
    EXPECT_EQ(w.Form().PlayerView().volumeSliderMax(), 100);
    EXPECT_EQ(w.Renderer().volume, 100);
    QTest::mouseClick(slider, Qt::RightButton, {}, QPoint(5, 5));
    w.Pump();
    EXPECT_TRUE(w.Prefs().ReadBool("Sound.Enable_Boost"));
    EXPECT_EQ(w.Form().PlayerView().volumeSliderMax(), 200);
}

// The volume bar spans the range the settings give from the start: a click at its right end sets the
// boost's top while the boost is on, 100 while it is off, and its middle half of that.
TEST(WindowHooks, TheVolumeSliderSpansTheBoostRangeTheSettingsGive) {
    struct Case {
        const char* boost;
        int top;
    };
    for (const Case c : {Case{"1", 200}, Case{"0", 100}}) {
        SCOPED_TRACE(std::string("boost ") + c.boost);
        WholeWindow w(
            {{}, {{"AudioSw.Enabled", "1"}, {"Sound.max_Volume", "200"}, {"Sound.Enable_Boost", c.boost}}});
        ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
        TOptiSlider* slider = SkinControl<TOptiSlider>(w);
        ASSERT_NE(slider, nullptr);
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 1, slider->height() / 2));
        w.Pump();
        EXPECT_EQ(w.Form().Bars().Volume(), c.top);
        EXPECT_EQ(w.Renderer().volume, 100) << "the stream plays at most at 100; the rest is boost";
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, slider->height() / 2));
        w.Pump();
        EXPECT_NEAR(w.Form().Bars().Volume(), c.top / 2, c.top / 20);
    }
}

// The middle button on the volume slider folds the folder view's bottom strip (its search and mask
// boxes) away and back; with the playlist showing it changes nothing.
TEST(WindowHooks, AMiddleClickOnTheVolumeSliderFoldsTheFolderViewsBottomStrip) {
    WholeWindow w;
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
    TOptiSlider* slider = SkinControl<TOptiSlider>(w);
    ASSERT_NE(slider, nullptr);
    const int volume = w.Form().Bars().Volume();
    QTest::mouseClick(slider, Qt::MiddleButton, {}, QPoint(5, 5));
    w.Pump();
    EXPECT_FALSE(w.Form().Radio().AdvDirHost().Built()) << "the playlist shows: no folder view is made";
    w.Cmd(QVC_WINDOW_ADVDIR);
    TAdvDirPanel* panel = w.Form().Radio().AdvDirHost().Panel();
    ASSERT_TRUE(panel && panel->isVisible());
    ASSERT_TRUE(panel->GoBox()->isVisible());
    QTest::mouseClick(slider, Qt::MiddleButton, {}, QPoint(5, 5));
    w.Pump();
    EXPECT_FALSE(panel->GoBox()->isVisible());
    QTest::mouseClick(slider, Qt::MiddleButton, {}, QPoint(5, 5));
    w.Pump();
    EXPECT_TRUE(panel->GoBox()->isVisible());
    EXPECT_EQ(w.Form().Bars().Volume(), volume) << "the middle button sets no volume";
}

void TurnTrayWheel(WholeWindow& w, int angle) {
    QWheelEvent wheel(QPointF(), QPointF(), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w.Form().Desktop().Tray().Icon(), &wheel);
    w.Pump();
}

// The wheel over the tray icon: the volume or a seek as the tray settings say, the other way round with
// the wheel inverted, and nothing once the settings switch it off.
TEST(WindowHooks, TheWheelOverTheTrayIconActsAsTheTraySettingsSay) {
    WholeWindow w({{}, {{"FrontEnd.Tray.Middle_Wheel", "0"}}});
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
    ASSERT_TRUE(w.Form().Desktop().Tray().WheelHooked());
    w.Form().Bars().SetVolume(50);
    TurnTrayWheel(w, 120);
    const int up = w.Form().Bars().Volume();
    EXPECT_GT(up, 50);
    w.Prefs().WriteBool("Mouse.WheelInvert", true);
    w.Form().UpdateSettings();
    TurnTrayWheel(w, 120);
    EXPECT_LT(w.Form().Bars().Volume(), up);

    w.Prefs().WriteBool("Mouse.WheelInvert", false);
    w.Prefs().WriteInteger("FrontEnd.Tray.Middle_Wheel", 1);
    w.Form().UpdateSettings();
    w.Renderer().position = 30000;
    TurnTrayWheel(w, 120);
    EXPECT_TRUE(w.Renderer().position > 30000 || w.Renderer().Count("JumpForward") > 0)
        << w.Renderer().calls.join('\n').toStdString();

    w.Prefs().WriteInteger("FrontEnd.Tray.Middle_Wheel", 3);
    w.Form().UpdateSettings();
    EXPECT_FALSE(w.Form().Desktop().Tray().WheelHooked());
    const int calls = w.Renderer().calls.size();
    TurnTrayWheel(w, -240);
    EXPECT_EQ(w.Renderer().calls.size(), calls) << w.Renderer().calls.join('\n').toStdString();
}

TEST(WindowHooks, SwitchingThePreviewByTheMiddleButtonReopensTheFileWhereItWas) {
    WholeWindow w({{}, {{"Mouse.Preview.Enabled", "3"}, {"Mouse.Preview.OnOff", "1"}}});
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
    TOptiSeeker* seeker = SkinControl<TOptiSeeker>(w);
    ASSERT_NE(seeker, nullptr);
    w.Form().Playback().SeekTo(42000);
    w.Cmd(QVC_PLAYBACK_STOP);  // pauses
    ASSERT_EQ(w.Form().Playback().GetPlayerState(), psPaused);
    const int opens = w.Renderer().Count("OpenFile");
    QTest::mouseClick(seeker, Qt::MiddleButton, {}, QPoint(10, seeker->height() / 2));
    w.Pump();
    EXPECT_FALSE(w.Prefs().ReadBool("Mouse.Preview.OnOff"));
    EXPECT_FALSE(w.Form().st.stMousePreviewOnOff) << "the window's settings follow the store";
    EXPECT_EQ(w.Renderer().Count("OpenFile"), opens + 1);
    EXPECT_EQ(w.Form().Playback().Position(), 42000);
    EXPECT_EQ(w.Form().Playback().GetPlayerState(), psPaused);
}

TEST(WindowHooks, ThePlayButtonsFollowPlaybackAndAHeldFrameStepIsReleasedByPlay) {
    WholeWindow w;
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
    ASSERT_NE(HoverButtons[hiPlay], nullptr);
    EXPECT_TRUE(HoverButtons[hiPlay]->Down());
    EXPECT_FALSE(HoverButtons[hiStop]->Down());
    w.Cmd(QVC_PLAYBACK_STOP);
    EXPECT_FALSE(HoverButtons[hiPlay]->Down());
    EXPECT_TRUE(HoverButtons[hiStop]->Down());
    w.Cmd(QVC_SEEK_FRAME_STEP);
    EXPECT_TRUE(w.Form().Buttons().FrameStepHeld());
    w.Cmd(QVC_PLAYBACK_PLAY);
    EXPECT_FALSE(w.Form().Buttons().FrameStepHeld());
    EXPECT_TRUE(HoverButtons[hiPlay]->Down());
}

}  // namespace

namespace {

void PlayingAt12s(WholeWindow& w) {
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    w.Form().Playback().SeekTo(12000);
}

auto LandsAt(qint64 ms, const char* shown) {
    return [ms, shown](WholeWindow& w) {
        EXPECT_EQ(w.Form().Playback().Position(), ms);
        EXPECT_TRUE(
            w.Form().Messages().LastInfo().startsWith(w.Form().PlayerEnv().lang("OSD.Seek") + ": " + shown))
            << w.Form().Messages().LastInfo().toStdString();
    };
}

CommandRows subtitleLines{
    {QVC_SEEK_SUBTITLE_NEXT,
     "playback jumps to the next subtitle line and says where",
     PlayingAt12s,
     {},
     LandsAt(15000, "0:00:15")},
    {QVC_SEEK_SUBTITLE_PREV,
     "playback jumps back to the subtitle line before and says where",
     PlayingAt12s,
     {},
     LandsAt(10000, "0:00:10")},
};

}  // namespace

namespace {

// Stay on top makes a new native window; a dialog opened afterwards still belongs to it, so it opens
// above the player and the player answers again once it closes.
TEST(WindowHooks, ADialogOpenedUnderStayOnTopBelongsToTheWindow) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    w.Cmd(QVC_WINDOW_STAY_ON_TOP);
    ASSERT_TRUE(w.Form().Layout().StayOnTop());
    w.Pump(100);
    QWindow* owner = w.Form().QWidget::windowHandle();
    ASSERT_NE(owner, nullptr);
    int dialogs = 0;
    w.CatchWindows(
        [&] { w.Cmd(QVC_PLAYLIST_ADD_FILES); }, nullptr,
        [&](QWidget* window) {
            if (window == &w.Form() || !window->isWindow() || !(window->windowFlags() & Qt::Dialog))
                return;
            ++dialogs;
            EXPECT_EQ(window->parentWidget() ? window->parentWidget()->window() : nullptr, &w.Form())
                << WholeWindow::WindowName(window).toStdString();
            ASSERT_NE(window->windowHandle(), nullptr);
            EXPECT_EQ(window->windowHandle()->transientParent(), owner)
                << WholeWindow::WindowName(window).toStdString();
        });
    EXPECT_GE(dialogs, 1);
    EXPECT_TRUE(w.Form().isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace

namespace {

// The player knows while a Ctrl+drag on the video moves the picture (its pan messages follow it).
TEST(WindowHooks, ACtrlDragOnTheVideoIsAPictureDrag) {
    WholeWindow w;
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    QWidget* video = reinterpret_cast<QWidget*>(w.Form().VideoPanel());
    const QPoint at(video->width() / 2, video->height() / 2);
    const auto send = [&](QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, pos, video->mapToGlobal(pos), button, buttons, Qt::ControlModifier);
        QApplication::sendEvent(video, &e);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(w.Form().PlayerView().userDraggingPicture());
    send(QEvent::MouseMove, at + QPoint(12, 7), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(w.Form().PlayerView().userDraggingPicture());
    send(QEvent::MouseButtonRelease, at + QPoint(12, 7), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(w.Form().PlayerView().userDraggingPicture());
}

// The playlist of a new start is drawn as the preferences say, as it is after a change of look.
TEST(WindowHooks, ThePlayListOfANewStartFollowsItsPreferences) {
    WholeWindow w({{}, {{"PlayList.ShowNumbers", "1"}, {"PlayList.ShowDuration", "1"}}});
    ASSERT_TRUE(w.Started());
    const TPlayGrid* grid = w.Form().ListView().PlayListPanel()->PlayGrid;
    EXPECT_TRUE(grid->ShowNumbers);
    EXPECT_TRUE(grid->ShowDuration);
}

}  // namespace

// An address handed over by a second start joins the end of a long list and comes into view, played or (with
// "/ADD") only selected.
TEST(WindowHooks, AnAddressHandedOverComesIntoView) {
    const struct {
        const char* what;
        QStringList extra;
    } cases[] = {{"played", {}}, {"added", {"/ADD"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        w.Form().resize(900, 600);
        w.Form().show();
        QStringList files;
        for (int i = 0; i < 300; ++i)
            files << w.MakeFile(QString("list/%1.mkv").arg(i, 3, 10, QChar('0')));
        ASSERT_TRUE(w.Open(files));
        w.Pump();
        TPlayGrid& grid = *w.Form().ListView().PlayListPanel()->PlayGrid;
        ASSERT_TRUE(grid.isVisible());
        ASSERT_EQ(grid.TopRow(), 0);
        const QString url = "http://127.0.0.1:1/live";
        w.Core().OnHandover({0, w.Folder(), c.extra + QStringList{url}, true, {}});
        const int entry = w.Form().List().PlIndexOf(url);
        ASSERT_EQ(entry, 300);
        if (c.extra.isEmpty()) {
            ASSERT_TRUE(w.WaitFor([&] { return w.Form().Playback().LoadedFileName() == url; }));
        }
        w.Pump();
        EXPECT_EQ(grid.SelIndex, entry);
        EXPECT_LE(grid.TopRow(), grid.EntryRow(entry));
        EXPECT_GE(grid.LastFullyVisibleRow(), grid.EntryRow(entry))
            << "top " << grid.TopRow() << ", last in view " << grid.LastFullyVisibleRow();
    }
}
