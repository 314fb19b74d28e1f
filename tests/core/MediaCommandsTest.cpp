// The video, subtitle, sound and navigation arms of the executor over a fake window and a player bound
// to the recording renderer.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "FakeCoreHost.h"
#include "core/AppLogic.h"
#include "core/CmdCodes.h"
#include "core/CmdExec.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "core/SubsystemSettings.h"
#include "core/ZoomAspect.h"
#include "foundation/ModelMgr.h"
#include "foundation/OtherGlobalVars.h"
#include "playback/FakeHost.h"
#include "playback/FakeRenderer.h"
#include "playback/Player.h"
#include "playback/VideoPropsModel.h"

using namespace qv;

namespace {

// The player reads and writes the core's own preference store, and takes its settings from a snapshot of
// it, as in the program.
class SharedPrefsHost : public FakeHost {
public:
    // Null until SetUp points it at the core's preferences; while null, writes are dropped and the
    // player gets the plain settings of the base fake.
    TCorePrefs* store = nullptr;
    void setPrefText(const QString& key, const QString& value) override {
        if (store)
            store->WriteString(key, value);
    }
    // The snapshot is built anew from the store on each call, so a preference that a test or a
    // command has just written counts the next time the player asks for its settings.
    TPlayerSettings playerSettings() const override {
        if (!store)
            return settings;
        TSettingsSnapshot st;
        UpdateSettings(st, *store, TSnapshotContext());
        return PlayerSettingsOf(st);
    }
};

// Builds a real core and a real player for each test, with fakes at both edges: host records what
// reaches the window, fake what reaches the renderer. A test writes preferences, runs a command
// code through Run, then compares the model, the preferences and the recorded calls.
class MediaCommands : public ::testing::Test {
protected:
    // The order matters: the folders and the language file come first, then the core, then the
    // player on the core's store, and last the video model, which takes both the core's model
    // manager and the player. The globals and the recorded calls are reset at the end, so that the
    // test sees only what its own commands did.
    void SetUp() override {
        QDir().mkpath(program.filePath("Langs"));
        QFile lang(program.filePath("Langs/English.txt"));
        ASSERT_TRUE(lang.open(QIODevice::WriteOnly));
        lang.write("LangName=English\n");
        lang.close();
        // Set before the core is made, so that anything it looks up under the home folder lands in
        // the temporary one.
        qputenv("HOME", user.path().toUtf8());
        TCoreOptions options;
        options.ProgramPath = program.filePath("qorvane");
        options.ProgramFolder = program.path() + "/";
        options.UserDataFolder = user.path() + "/";
        options.RuntimeDir = runtime.path();
        options.MakePrefs = [] { return std::make_unique<TXMLCorePrefs>(); };
        // Each text is its own key, which lets the tests compare messages without a translation.
        // The keys whose arguments matter get placeholders as well: a subtitle shift of -100 then
        // reads "OSD.SubtitleShift -100 OSD.SubtitleShiftKind.F".
        options.LangText = [](const QString& key) -> QString {
            if (key == "Subs.Hidden" || key == "Subs.Visible")
                return key + " %1";
            if (key == "OSD.SubtitleShift")
                return key + " %1 %2";
            return key;
        };
        core = std::make_unique<TCore>(options, &host);
        core->PostCreate();
        ASSERT_FALSE(core->Terminated());
        core->AppLogic()->ModelsLink();

        // The store must be in place before the player is made and initialised, or its first
        // settings would come from the fake's defaults instead of the core's preferences.
        playerHost.store = core->Prefs();
        playerHost.prefsFolder = playerHost.programFolder = media.path();
        player = std::make_unique<TPlayer>(playerHost, fake.Resolver());
        ASSERT_TRUE(player->Init());
        const QString file = media.filePath("film.mkv");
        // An empty file will do: it only has to exist, since the fake renderer does the playing.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        playerHost.AddEntry(file);
        player->PlayFile(file);
        // Set by hand, as there is no real media to find streams in; a test that wants a film
        // without sound clears HasAudio again.
        player->DSH->HasVideo = player->DSH->HasAudio = true;
        model = std::make_unique<TVideoPropsModel>(core->MdlMgr(), playerHost, *player);
        // A command is given as a bare code, so the player and the model are reached through the
        // host. These are plain pointers; the fixture keeps the ownership.
        host.player = player.get();
        host.videoModel = model.get();
        host.loaded = file;
        host.screenshotEnabled = true;
        // These are globals that outlive the fixture. Left alone, the aspect cycle would start
        // wherever an earlier test had stopped it, and a toggle would go the wrong way.
        HideSubs = HideSubs2 = false;
        SwitchedAspectRatio = -1;
        DeltaRatio = 1;
        DebugOSD = StatsOSD = false;
        dvdVolume = false;
        // Starting and opening the file have made calls of their own; without this a count such as
        // the single UpdateRendererParams would include them.
        fake.calls.clear();
        host.calls.clear();
    }
    // Users go before what they use: the model refers to the player and to the core's model
    // manager, and the player's host reads the core's store. GoogleTest also runs this after a
    // fatal failure in SetUp, when some of the pointers are still null; resetting those does
    // nothing.
    void TearDown() override {
        model.reset();
        player.reset();
        core.reset();
    }
    TCorePrefs& prefs() { return *core->Prefs(); }
    bool Run(int code) { return ExecuteQVCommand(quint32(code)); }
    // The messages shown since the calls were last cleared, oldest first, without the five
    // characters of "Info ". Calling last() on the result needs at least one message, as a Qt list
    // has no last element when empty.
    QStringList Infos() const {
        QStringList infos;
        for (const QString& call : host.calls) {
            if (call.startsWith("Info "))
                infos << call.mid(5);
        }
        return infos;
    }

    // Declared first and so destroyed last: the folders stay on disk until the core and the player
    // are gone.
    QTemporaryDir program, user, runtime, media;
    FakeCoreHost host;
    std::unique_ptr<TCore> core;
    FakeRenderer fake;
    SharedPrefsHost playerHost;
    std::unique_ptr<TPlayer> player;
    std::unique_ptr<TVideoPropsModel> model;
};

TEST_F(MediaCommands, TheAspectCycleRunsItsPresetsInOrderWithTheirTexts) {
    // The spaces are deliberate: the seventh step must still come out as 47:20.
    prefs().WriteString("Video.AspectRatioCustom", " 47 : 20 ");
    const struct {
        QPoint ratio;
        QString text;
    } cycle[] = {
        {{0, 0}, "OSD.AspectRatioAsIs"},      {{16, 9}, "OSD.AspectRatio: 16:9"},
        {{4, 3}, "OSD.AspectRatio: 4:3"},     {{1, 0}, "OSD.AspectRatioByWidth"},
        {{0, 1}, "OSD.AspectRatioByHeight"},  {{-10, -10}, "OSD.AspectRatioPixel"},
        {{47, 20}, "OSD.AspectRatio: 47:20"}, {{-1, -1}, "OSD.AspectRatioFree"},
        {{0, 0}, "OSD.AspectRatioAsIs"},
    };
    // Eight presets and a ninth step, which must wrap round to the first. SetUp left the position
    // at -1, so the first step lands on the first preset.
    for (const auto& step : cycle) {
        host.calls.clear();
        EXPECT_TRUE(Run(QVC_VIDEO_RATIO_SWITCH));
        EXPECT_EQ(model->Ratio, step.ratio) << step.text.toStdString();
        EXPECT_EQ(Infos(), QStringList{step.text});
    }
    // Backwards from the start the last preset comes first.
    SwitchedAspectRatio = -1;
    DeltaRatio = -1;
    Run(QVC_VIDEO_RATIO_SWITCH);
    EXPECT_EQ(model->Ratio, QPoint(-1, -1));
    // The free preset has to reach the renderer too, not only the model.
    EXPECT_EQ(fake.prefAspect, parNoAR);
}

TEST_F(MediaCommands, ACustomRatioThatNamesNoShapeChangesNothing) {
    // In turn: no colon, a zero side, a negative side, letters, two empty sides, and no text at
    // all.
    for (const char* text : {"47", "0:9", "-4:3", "a:b", ":", ""}) {
        // Put back in each round, so that a text wrongly accepted fails under its own name and
        // does not spoil the next one.
        model->Ratio = QPoint(4, 3);
        host.calls.clear();
        prefs().WriteString("Video.AspectRatioCustom", text);
        Run(QVC_VIDEO_RATIO_CUSTOM);
        EXPECT_EQ(model->Ratio, QPoint(4, 3)) << text;
        EXPECT_TRUE(Infos().isEmpty()) << text;
    }
    int x = 0, y = 0;
    // Only whole numbers are taken, so 2.35:1 is refused; spaces around a number are allowed.
    EXPECT_TRUE(ParseCustomRatio("2.35:1", x, y) == false);
    EXPECT_TRUE(ParseCustomRatio(" 21 :9", x, y));
    EXPECT_EQ(QPoint(x, y), QPoint(21, 9));
}

TEST_F(MediaCommands, ZoomStepsShowBothAxes) {
    // Two steps of 25 take the zoom from 100 to 150, which the renderer receives as the factor
    // 1.5; one step out gives 125.
    prefs().WriteString("Mouse.WheelChange.DeltaZoom", "25");
    Run(QVC_VIDEO_ZOOM_IN);
    Run(QVC_VIDEO_ZOOM_IN);
    EXPECT_EQ(model->Zoom, QPoint(150, 150));
    EXPECT_EQ(Infos().last(), "150% x 150%");
    EXPECT_FLOAT_EQ(fake.xZoom, 1.5f);
    Run(QVC_VIDEO_ZOOM_OUT);
    EXPECT_EQ(model->Zoom, QPoint(125, 125));
}

TEST_F(MediaCommands, ScaleStepsRememberTheWindowOnceAndRestoreBringsItBack) {
    const QRect before = host.bounds;
    Run(QVC_VIDEO_SCALE_50);
    // Stands for the window after the first scaling. If the second scale command remembered the
    // bounds again, the restore would bring back this 300 by 200 rectangle instead of the first
    // one.
    host.bounds = QRect(0, 0, 300, 200);
    Run(QVC_VIDEO_SCALE_200);
    // IndexOfCall gives a negative number when the call was not recorded, so >= 0 means that it
    // was made.
    EXPECT_GE(host.IndexOfCall("ResizeScaled 50 1"), 0);
    EXPECT_GE(host.IndexOfCall("ResizeScaled 200 1"), 0);
    // Zoom and offset are moved off their defaults, so that the restore has something to reset.
    model->SetZoom(QPoint(180, 180));
    model->Ofs = QPoint(5, 5);
    Run(QVC_VIDEO_SETS_RESTORE);
    EXPECT_EQ(host.bounds, before);
    EXPECT_EQ(model->Zoom, QPoint(100, 100));
    EXPECT_EQ(model->Ofs, QPoint(0, 0));
    EXPECT_EQ(Infos().last(), "OSD.VideoSetsRestored");
    // Nothing remembered now: restore only resets the picture.
    host.calls.clear();
    Run(QVC_VIDEO_SETS_RESTORE);
    EXPECT_EQ(host.calls.filter("SetWindowBounds").size(), 0);
}

TEST_F(MediaCommands, RotationStepsBackByQuarterTurnsToZero) {
    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
        Run(QVC_VIDEO_ROTATE_Z);
        seen << player->AngleZ;
    }
    // The fourth quarter turn ends at 0 and not at -360: the angle starts over after a full
    // circle.
    EXPECT_EQ(seen, QList<int>({-90, -180, -270, 0}));
    EXPECT_EQ(fake.Last("SetAngle"), "SetAngle(0, 0, 0)");
}

TEST_F(MediaCommands, OverlaysRendererSwitchesAndPictureAdjustment) {
    // With the type at 7 the command must leave both the flag and the renderer alone; with 5 it
    // switches them. The renderer is told "on" as -1.
    prefs().WriteString("Video.Renderer.Type", "7");
    Run(QVC_VIDEO_DEBUG_OSD);
    EXPECT_FALSE(DebugOSD);
    EXPECT_EQ(fake.Count("ShowDebugInfo"), 0);
    prefs().WriteString("Video.Renderer.Type", "5");
    Run(QVC_VIDEO_DEBUG_OSD);
    EXPECT_TRUE(DebugOSD);
    EXPECT_EQ(fake.Last("ShowDebugInfo"), "ShowDebugInfo(-1)");
    Run(QVC_VIDEO_SHOW_STATS);
    EXPECT_EQ(fake.Last("ShowStats"), "ShowStats(-1)");

    // Read first, so that the test holds whichever way the default is set; the message is chosen
    // by the same value.
    const bool was = prefs().ReadBool("Video.Renderer.Presentation.Use16235OutputRange");
    Run(QVC_VIDEO_USE_16_235_OR);
    EXPECT_EQ(prefs().ReadBool("Video.Renderer.Presentation.Use16235OutputRange"), !was);
    EXPECT_EQ(fake.Count("UpdateRendererParams"), 1);
    EXPECT_EQ(Infos().last(), was ? "OSD.Use16235OutputRange.Off" : "OSD.Use16235OutputRange.On");

    Run(QVC_VIDEO_SATURATION_DEC);
    Run(QVC_VIDEO_BRIGHTNESS_INC);
    // Each call carries the whole set of values, so the last one shows both steps: brightness up
    // from 0 to 2, saturation down from 150 to 147, the two between untouched.
    EXPECT_EQ(fake.Last("ColorControl"), "ColorControl(2, 100, 0, 147)");
    Run(QVC_VIDEO_COLOR_RESET);
    EXPECT_EQ(fake.Last("ColorControl"), "ColorControl(0, 100, 0, 150)");
    EXPECT_EQ(Infos().last(), "Color.Reset");

    Run(QVC_VIDEO_PAN_SCAN_LEFT);
    Run(QVC_VIDEO_PAN_SCAN_DOWN);
    EXPECT_EQ(fake.xPan, -1);
    EXPECT_EQ(fake.yPan, 1);
}

TEST_F(MediaCommands, ScreenshotCommandsNeedTheirButtonAndAFile) {
    Run(QVC_VIDEO_SCREENSHOT_CB);
    EXPECT_GE(host.IndexOfCall("ScreenShot 1"), 0);
    host.screenshotEnabled = false;
    host.calls.clear();
    Run(QVC_VIDEO_SCREENSHOT);
    EXPECT_EQ(host.calls.filter("ScreenShot").size(), 0);
    // The screenshot button is still off here: thumbnails do not depend on it, only on a loaded
    // file.
    Run(QVC_VIDEO_SAVE_THUMBNAILS);
    EXPECT_GE(host.IndexOfCall("SaveThumbnails"), 0);
    host.loaded.clear();
    host.calls.clear();
    Run(QVC_VIDEO_SAVE_THUMBNAILS);
    EXPECT_LT(host.IndexOfCall("SaveThumbnails"), 0);
}

TEST_F(MediaCommands, SubtitleVisibilityTogglesThePreferenceTheFlagAndTheModel) {
    const bool shown = prefs().ReadBool("Subtitles.Show");
    Run(QVC_SUBTITLES_SHOW);
    EXPECT_TRUE(HideSubs);
    // The model's value runs against its name: it is 1 while the subtitles are hidden and 0 while
    // they are shown.
    EXPECT_EQ(core->MdlMgr()->GetSInt32("Subtitles.Show"), 1);
    EXPECT_EQ(fake.Last("ShowHideStream"), "ShowHideStream(-1)");
    EXPECT_EQ(Infos().last(), "Subs.Hidden #1");
    Run(QVC_SUBTITLES_SHOW);
    EXPECT_FALSE(HideSubs);
    EXPECT_EQ(prefs().ReadBool("Subtitles.Show"), shown);
    EXPECT_EQ(core->MdlMgr()->GetSInt32("Subtitles.Show"), 0);
}

TEST_F(MediaCommands, StreamSwitchesCycleAndSayWhenThereIsNone) {
    fake.subsNames = {"eng", "rus", "ger"};
    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
        Run(QVC_SUBTITLES_SWITCH);
        seen << fake.subsIndex;
    }
    // Three streams from index 0: the third step wraps to 0 and the fourth begins the next round.
    EXPECT_EQ(seen, QList<int>({1, 2, 0, 1}));
    fake.subsNames.clear();
    Run(QVC_SUBTITLES_SWITCH);
    EXPECT_EQ(Infos().last(), "OSD.SubsStreamNo");

    fake.audioNames = {"a", "b"};
    fake.audioIndex = 1;
    Run(QVC_SOUND_SWITCH_STREAM);
    EXPECT_EQ(fake.audioIndex, 0);
}

TEST_F(MediaCommands, DelaysStepByATenthOfASecond) {
    Run(QVC_SUBTITLES_TS_DEC);
    EXPECT_EQ(prefs().ReadInteger("Subtitles.View.Timing.Delay"), -100);
    EXPECT_EQ(Infos().last(), "OSD.SubtitleShift -100 OSD.SubtitleShiftKind.F");
    prefs().WriteBool("AudioSw.Enabled", true);
    Run(QVC_SOUND_TS_PLUS);
    EXPECT_EQ(fake.audioShift, 100);
    // Both signs of sound are removed, the player's flag and the renderer's stream names, to reach
    // the message for a film without any.
    player->DSH->HasAudio = false;
    fake.audioNames.clear();
    Run(QVC_SOUND_TS_PLUS);
    EXPECT_EQ(Infos().last(), "OSD.NoAudioStream");
}

TEST_F(MediaCommands, VolumeStepsMoveAPickerADiscMenuOrTheVolume) {
    prefs().WriteString("Sound.VolumeStep", "5");
    Run(QVC_SOUND_VOLUME_DEC);
    // One step of 5 down from 50. With the picker open the next step goes to the picker, and the
    // volume must stay at 45.
    EXPECT_EQ(host.volumeBar, 45);
    host.pickerOpen = true;
    Run(QVC_SOUND_VOLUME_INC);
    EXPECT_EQ(host.volumeBar, 45);
    EXPECT_GE(host.IndexOfCall("PickerStepDrive 1"), 0);
    host.pickerOpen = false;

    // In a disc menu a key always moves the selection; another source moves it once, then the volume.
    fake.menuActive = 1;
    // While this is false the first step goes to the menu's selection; the second one then raises
    // the volume from 45 to 50.
    dvdVolume = false;
    Run(QVC_SOUND_VOLUME_INC);
    EXPECT_EQ(fake.Last("DVD_SelectButton"), "DVD_SelectButton(1)");
    Run(QVC_SOUND_VOLUME_INC);
    EXPECT_EQ(host.volumeBar, 50);
    Run(QVC_SOUND_MUTE);
    EXPECT_GE(host.IndexOfCall("SoundMute"), 0);
}

TEST_F(MediaCommands, PitchStepsAreClampedToTheirDelta) {
    prefs().WriteString("Video.PitchDelta", "250");
    Run(QVC_SOUND_PITCH_INC);
    EXPECT_EQ(prefs().ReadInteger("Video.PitchList"), 1100);
    Run(QVC_SOUND_PITCH_DEF_ONE);
    EXPECT_EQ(prefs().ReadInteger("Video.PitchList"), 1000);
}

TEST_F(MediaCommands, NavigationNeedsAFileAndSendsTheMenus) {
    Run(QVC_NAVIGATION_AUDIO);
    EXPECT_EQ(fake.Last("DVD_SetMenu"), "DVD_SetMenu(5, 0)");
    host.loaded.clear();
    // Clears the menu call made above, so that the zero below speaks only of the command run
    // without a file.
    fake.calls.clear();
    Run(QVC_NAVIGATION_TITLE);
    EXPECT_EQ(fake.Count("DVD_SetMenu"), 0);
}

// The windows decide themselves whether the media suits them; only the picker needs a file loaded.
TEST_F(MediaCommands, SettingsWindowsAndPickersOpen) {
    struct Case {
        int code;
        const char* window;
        bool needsFile;  // nothing opens while no file is loaded
    };
    const Case cases[] = {
        {QVC_VIDEO_PROPERTIES, "VideoProps", false},
        {QVC_SUBTITLES_PROPERTIES, "SubtitleProps", false},
        {QVC_SOUND_PROPERTIES, "AudioProps", false},
        {QVC_SUBTITLES_LOAD_TV, "ShowSubsPicker", true},
        {QVC_VIDEO_RATIO_CUSTOM_SET, "CustomAspectRatioDialog", false},
    };
    // Kept aside because the loop empties host.loaded in every second round.
    const QString file = host.loaded;
    for (const Case& c : cases) {
        for (const bool loaded : {true, false}) {
            host.loaded = loaded ? file : QString();
            host.calls.clear();
            // The command counts as handled even when no window opens for want of a file.
            EXPECT_TRUE(Run(c.code));
            EXPECT_EQ(host.IndexOfCall(c.window) >= 0, loaded || !c.needsFile) << c.window << " " << loaded;
        }
    }
}

TEST_F(MediaCommands, TheInformationLineGoesToTheClipboardWithItsTypedLineBreaks) {
    // The clipboard is shared by the whole process, so a known text is put there first to tell a
    // copy from a leftover.
    QGuiApplication::clipboard()->setText("before");
    // The line holds typed backslashes and letters, not control characters. Both the small and the
    // capital spelling must turn into real line breaks.
    host.infoLine = "Film\\r\\n1920x1080\\R\\N2 ch";
    Run(QVC_VIDEO_OSD_INFO_CB);
    EXPECT_GE(host.IndexOfCall("FileOSDInfo OSD.Copied"), 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Film\r\n1920x1080\r\n2 ch");

    // An empty line (the line switched off, a stream) leaves the clipboard as it was; so does no file.
    QGuiApplication::clipboard()->setText("before");
    host.infoLine.clear();
    Run(QVC_VIDEO_OSD_INFO_CB);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    host.infoLine = "Film";
    host.loaded.clear();
    host.calls.clear();
    Run(QVC_VIDEO_OSD_INFO_CB);
    EXPECT_LT(host.IndexOfCall("FileOSDInfo OSD.Copied"), 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

TEST_F(MediaCommands, UpdateVideoLaysOutThePictureAndTheDisplay) {
    EXPECT_TRUE(Run(QVC_UPDATE_VIDEO));
    EXPECT_GE(host.IndexOfCall("MapOSD"), 0);
    // The executor's answer can be false as well, which gives the true results checked elsewhere
    // their meaning.
    EXPECT_FALSE(Run(QVC_VIDEO_SUBS_DEBUG_OSD));
}

}  // namespace
