// The playback facade against a renderer that records calls.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "PlaybackFixture.h"
#include "foundation/OtherGlobalVars.h"

using Facade = PlaybackFixture;

// A module that lacks functions is refused; the log names every missing one, the start-up message a few
// and how many more (a library that is no renderer module lacks them all, and the box must fit the screen).
TEST(FacadeBinding, EveryExportResolvedOrTheMissingOnesNamed) {
    // The fake's resolver stands in for the module file's export lookup. First it resolves
    // everything and binding must succeed; then the same fake is told to withhold one, five and
    // seven names in turn.
    FakeHost host;
    FakeRenderer fake;
    {
        CQVPlayerVideo video(host, nullptr, fake.Resolver());
        EXPECT_TRUE(video.InitLibrary());
        EXPECT_TRUE(video.HasLibrary());
    }
    // None of these names contains another, so counting the names found in the message cannot
    // count one twice. A case takes its first entries from the list.
    const QStringList seven = {"Lib_Subs_FontIncDec", "Lib_Subs_SetParams", "Lib_Video_SetAngle",
                               "Lib_Sound_SetParams", "Lib_DVD_SetMenu",    "Lib_Playback_GetRate",
                               "Lib_System_ShowStats"};
    const struct {
        const char* name;
        qsizetype missing;
        const char* more;  // in the message
    } cases[] = {{"one", 1, nullptr}, {"five", 5, nullptr}, {"seven", 7, " and 2 more"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList missing = seven.mid(0, c.missing);
        fake.missing = QSet<QString>(missing.begin(), missing.end());
        // The fake host is shared by the cases, so an earlier case's log lines would otherwise
        // satisfy the search below.
        host.logLines.clear();
        CQVPlayerVideo video(host, nullptr, fake.Resolver());
        EXPECT_FALSE(video.InitLibrary());
        EXPECT_FALSE(video.HasLibrary());
        const QString message = video.StartupError();
        // Each hit adds 1, so this is the number of missing functions that the message spells out.
        int named = 0;
        for (const QString& name : missing) {
            EXPECT_TRUE(host.logLines.join('\n').contains(name)) << name.toStdString();
            named += message.contains(name);
        }
        // The message names at most five. With seven missing it names five and ends in " and 2
        // more"; with exactly five it names them all and has no such ending.
        EXPECT_EQ(named, std::min<qsizetype>(c.missing, 5)) << message.toStdString();
        EXPECT_EQ(message.contains(" more"), c.more != nullptr) << message.toStdString();
        if (c.more) {
            EXPECT_TRUE(message.endsWith(c.more)) << message.toStdString();
        }
    }
}

TEST(FacadeBinding, MissingModuleFileFailsWithAMessage) {
    // Both folders the host reports are empty, and no resolver is passed, so the player has to
    // look for the module itself and cannot find it there.
    QTemporaryDir empty;
    FakeHost host;
    host.programFolder = empty.path();
    host.prefsFolder = empty.path();
    CQVPlayerVideo video(host, nullptr);
    EXPECT_FALSE(video.InitLibrary());
    EXPECT_FALSE(video.StartupError().isEmpty());
}

TEST(FacadeBinding, WithoutTheModuleEveryOperationGivesItsNeutralValue) {
    // The picture values checked at the end are globals, so whatever another test left in them has
    // to be cleared first.
    ResetPlaybackGlobals();
    FakeHost host;
    // InitLibrary is deliberately not called. Stream indexes and loads answer -1, counts and times
    // 0, and the drawing rectangle is empty whatever area is asked about.
    CQVPlayerVideo video(host, nullptr);
    EXPECT_EQ(video.GetAudioStreamIndex(), -1);
    EXPECT_EQ(video.GetSubsStreamIndex(), -1);
    EXPECT_EQ(video.GetAudioStreamsCount(), 0);
    EXPECT_EQ(video.GetPlayingPos(), 0);
    EXPECT_EQ(video.GetDuration(), 0);
    EXPECT_EQ(video.GetPlayerState(), psStopped);
    EXPECT_EQ(video.GetDrawRect(QRect(0, 0, 640, 480)), QRect(0, 0, 0, 0));
    EXPECT_EQ(video.POssibleNewTitle(), "undefined");
    EXPECT_EQ(video.RequestBufferingData(), -1);
    EXPECT_EQ(video.SoundSetPrms(video.audioParams), WZR_E_FAIL);
    EXPECT_EQ(video.SubsLoadExternal("/x/a.srt"), -1);
    EXPECT_FALSE(video.StopMedia());
    // Without the module the setter must not even store its values: the globals differ from the
    // 10, 20 and 30 passed here.
    video.SetVideoBCS(10, 20, 30);
    EXPECT_EQ(GlobalBri, 0);
    EXPECT_EQ(GlobalCon, 100);
    EXPECT_EQ(GlobalSat, 150);
}

// With one stream the switch is made and logged but not announced. With several, the last one is
// taken and announced, so an external track at the end of the list wins.
TEST_F(Facade, ApplyEndSoundAnnouncesOnlyWhenThereIsAChoice) {
    Open("movie.mkv");
    fake.audioNames = {"only"};
    // Opening may have shown messages of its own; they are dropped so that the check sees just
    // this call.
    host.infos.clear();
    video().ApplyEndSound();
    EXPECT_TRUE(host.infos.isEmpty());
    EXPECT_EQ(fake.Last("Sound_SwitchStream"), "Sound_SwitchStream(0)");
    EXPECT_EQ(host.LogCount("CQVPlayerVideo.ApplyEndSound(0)"), 1);

    fake.audioNames = {"a", "b", "ext.mka"};
    video().ApplyEndSound();
    // The message counts from 1 while the stored index counts from 0: the third of three streams
    // shows as 3/3 and is kept as 2.
    EXPECT_EQ(host.infos.last(), "OSD.AudioStream ext.mka (3/3)");
    EXPECT_EQ(SwitchedAudioStream, 2);
}

// Checks the order of the renderer calls during an open: clean up, set up, open the file, then
// play.
TEST_F(Facade, LoadMediaSetsUpOpensAndPlays) {
    const QString path = Open("movie.mkv");
    EXPECT_EQ(player->LoadedFileName, path);
    const QStringList& c = fake.calls;
    const int cleanUp = c.indexOf("CleanUp()");
    const int setup = c.indexOf("Setup(0, -1)");
    // The recorded call contains the path, so it is matched by pattern. Matching in a string list
    // covers the whole string, hence the trailing wildcard.
    const int open = c.indexOf(QRegularExpression("^OpenFile.*"));
    const int play = c.indexOf("SetState(1)");
    // An absent call gives index -1, which would pass the first "less than" check. Once this one
    // is known to be present, the rising chain below proves that the others are there too.
    ASSERT_GE(cleanUp, 0);
    EXPECT_LT(cleanUp, setup);
    EXPECT_LT(setup, open);
    EXPECT_LT(open, play);
    EXPECT_EQ(fake.openName, path);
    EXPECT_EQ(fake.openDirs, ".|");
    EXPECT_EQ(fake.settingsPath, QDir(dir.path()).filePath("QV-Renderer.ini"));
    EXPECT_TRUE(host.entries.last().hasVideo);
    EXPECT_FALSE(host.entries.last().isBroken);
}

// The folder of the previous subtitle, not the file itself, goes to the renderer and is appended
// to the search folders after the "|" separator.
TEST_F(Facade, PreviousSubtitleFolderIsSearchedAgain) {
    // This has to be set before the open, which is when the folder is worked out from it.
    PreviousSubtitle = "/media/Subs/a.srt";
    Open("movie.mkv");
    EXPECT_EQ(fake.openSubs, "/media/Subs/");
    EXPECT_EQ(fake.openDirs, ".|/media/Subs/");
    EXPECT_TRUE(SubtitleToLoad.isEmpty());
    EXPECT_EQ(player->LoadedExternalSubtitle, "/media/Subs/");
}

// An open counts as failed when either the file or the start of play is refused. A refused sound
// setup alone does not fail it.
TEST_F(Facade, OpenOutcomes) {
    struct Case {
        const char* name;
        int openResult, setStateResult, soundResult;
        bool opens;
    };
    const Case cases[] = {
        {"renderer refuses the file", int(WZR_E_FAIL), 0, 0, false},
        {"negative status", -2, 0, 0, false},
        {"play refused", 0, int(WZR_E_FAIL), 0, false},
        {"sound setup refused alone", 0, 0, int(WZR_E_FAIL), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.openResult = c.openResult;
        fake.setStateResult = c.setStateResult;
        fake.soundSetParamsResult = c.soundResult;
        // The results are set and the calls cleared for each round, so the SetState(0) looked for
        // below can come from this open alone.
        fake.calls.clear();
        const QString path = MakeFile("m.avi");
        // AddEntry also makes the new entry the playing one, so the broken mark lands on the last
        // entry in the list.
        host.AddEntry(path);
        EXPECT_EQ(video().LoadMedia(path, false), c.opens);
        EXPECT_EQ(host.entries.last().isBroken, !c.opens);
        // A failed open must leave the renderer stopped, and a successful one must not have
        // stopped it on the way.
        EXPECT_EQ(fake.Count("SetState(0)") > 0, !c.opens);
        // The next round starts with no loaded name, whatever this one left behind.
        player->LoadedFileName.clear();
    }
}

// StopMedia reports whether there was something to stop, so it gives false before the open and
// again after the first stop.
TEST_F(Facade, StopMediaSavesAndResets) {
    EXPECT_FALSE(video().StopMedia());
    Open("movie.mkv");
    // Writing straight into the store bypasses setPrefText, so the settings keep their own shift.
    // The 120 is a marker that gives way to "0" only if the stop really writes this key.
    host.prefs["AudioSw.Shift"] = "120";  // the stop writes the store; the settings follow it there
    EXPECT_TRUE(video().StopMedia());
    EXPECT_TRUE(player->LoadedFileName.isEmpty());
    EXPECT_EQ(host.prefs["AudioSw.Shift"], "0");
    EXPECT_EQ(host.LogCount("+TPlayer.SaveMediaSettings"), 1);
    EXPECT_EQ(fake.Last("SetState"), "SetState(0)");
    EXPECT_FALSE(video().StopMedia());
}

// At the program's end the stop saves as ever but only pauses the core: no seek back, no clean-up.
TEST_F(Facade, StopMediaAtTheEndOnlyPausesTheCore) {
    Open("movie.mkv");
    fake.calls.clear();
    // This flag is a global, so it is put back right after the stop. The checks in between do not
    // abort the test, which means the reset is reached even when one of them fails.
    TerminateEventSigned = true;
    EXPECT_TRUE(video().StopMedia());
    TerminateEventSigned = false;
    EXPECT_TRUE(player->LoadedFileName.isEmpty());
    EXPECT_EQ(host.LogCount("+TPlayer.SaveMediaSettings"), 1);
    // An ordinary stop sends SetState(0) here; state 3 is the pause.
    EXPECT_EQ(fake.Last("SetState"), "SetState(3)");
    EXPECT_EQ(fake.calls.indexOf("CleanUp()"), -1);
}

// Times are not cut down to the second, so 500 ms and 900 ms both read 0:00:01. The percentage
// does not follow the displayed times: 500 of 1000 ms gives 0%, although both times read one
// second. The third row is 3723 s, which is 3600 + 120 + 3 and so 1:02:03.
TEST_F(Facade, SeekMessagePercentages) {
    struct Case {
        qint64 pos, duration;
        const char* text;
    };
    const Case cases[] = {
        {5000, 10000, "OSD.Seek: 0:00:05 / 0:00:10 (50%)"},
        {500, 1000, "OSD.Seek: 0:00:01 / 0:00:01 (0%)"},
        {900, 600000, "OSD.Seek: 0:00:01 / 0:10:00 (0%)"},
        {3723000, 7446000, "OSD.Seek: 1:02:03 / 2:04:06 (50%)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(video().SeekMessage(c.pos, c.duration), c.text);
    // Without the total time its part disappears together with the slash, but the percentage
    // stays.
    host.settings.ShowTotalTime = false;
    EXPECT_EQ(video().SeekMessage(5000, 10000), "OSD.Seek: 0:00:05 (50%)");
}

TEST_F(Facade, SeeksClampAndRespectTheDiscMenu) {
    Open("movie.mkv");
    host.infos.clear();
    video().SetPosition(-50);
    // A negative target is raised to 0 and still counts as a seek, so it also shows its one
    // message.
    EXPECT_EQ(fake.Last("SetPosition"), "SetPosition(0, 0)");
    EXPECT_EQ(host.infos.size(), 1);
    video().SetPosition(fake.duration + 10);  // at the end: nothing
    // The count is still that of the first seek, so nothing was sent for a target past the end.
    EXPECT_EQ(fake.Count("SetPosition"), 1);
    // While a disc menu is active a jump is swallowed whole: no renderer call and no new message.
    // The message count of 1 below covers both ignored seeks.
    fake.menuActive = 1;
    video().JumpBackward(1000);
    EXPECT_EQ(fake.Count("JumpBackward"), 0);
    EXPECT_EQ(host.infos.size(), 1);
}

// A target past the duration becomes a request for the next entry instead of a seek. The second
// jump comes before the request is carried out and must not post another, or an entry would be
// skipped.
TEST_F(Facade, JumpPastTheEndMovesOnOncePerEntry) {
    Open("movie.mkv");
    video().JumpForward(fake.duration + 5000);
    video().JumpForward(fake.duration + 5000);
    EXPECT_EQ(host.nextPosted, 1);
    EXPECT_EQ(fake.Count("JumpForward"), 0);
}

TEST_F(Facade, KeyFrameJumpThatFallsBackIsRepeatedExactly) {
    Open("movie.mkv");
    host.settings.KeyMaxTest = true;
    // Playback is at 60000 and the target is 70000, but the first jump lands at 59000, behind the
    // starting point. Left so, a jump forward would have moved back.
    host.globalPosition = 60000;
    fake.jumpLandsAt = 59000;
    video().JumpForward(70000);
    // The second argument changes from -1 to 0 for the repeat, which then reaches the target
    // exactly.
    EXPECT_EQ(fake.calls.filter("JumpForward"),
              QStringList({"JumpForward(70000, -1)", "JumpForward(70000, 0)"}));
    EXPECT_EQ(fake.position, 70000);
}

// The stream volume tops out at 100 and each further 10 points of the slider add 1 to the boost:
// 200 gives (200 - 100) / 10 = 10.
TEST_F(Facade, VolumeAboveFullTurnsIntoBoost) {
    Open("movie.mkv");
    host.settings.VolumeExtended = true;
    struct Case {
        int vol, streamVolume, boost;
    };
    // The 100 that follows 300 shows that the boost is taken back to 0 and does not linger from
    // the louder setting.
    for (const Case c : {Case{200, 100, 10}, Case{300, 100, 20}, Case{100, 100, 0}, Case{50, 50, 0}}) {
        video().SetVolume(c.vol);
        EXPECT_EQ(fake.volume, c.streamVolume) << c.vol;
        EXPECT_EQ(fake.boost, c.boost) << c.vol;
    }
    EXPECT_EQ(host.sliderMax, 300);
}

TEST_F(Facade, WithoutExtendedVolumeTheSliderStopsAtFull) {
    Open("movie.mkv");
    host.settings.VolumeExtended = false;
    // The slider starts with the range and position that extended volume could have left, so the
    // call has to shrink both as well as limit the stream volume.
    host.sliderMax = 300;
    host.sliderPos = 150;
    video().SetVolume(150);
    EXPECT_EQ(host.sliderMax, 100);
    EXPECT_EQ(host.sliderPos, 100);
    EXPECT_EQ(fake.volume, 100);
}

TEST_F(Facade, SpeedPlayButtonDecidesTheState) {
    Open("movie.mkv");
    video().PauseMedia();
    EXPECT_EQ(video().GetPlayerState(), psPaused);
    // The button held down wins over what the renderer reports: the media is still paused here,
    // yet the state is speed play.
    host.speedPlay = true;
    EXPECT_EQ(video().GetPlayerState(), psSpeedPlay);
}

TEST_F(Facade, PictureGeometry) {
    fake.aspect = 1.5f;
    // A ratio with a zero side cannot be divided. The mode is still passed on, while the earlier
    // aspect of 1.5 stays as it was.
    video().SetRatio(parUser, 16, 0);
    EXPECT_EQ(fake.prefAspect, parUser);
    EXPECT_FLOAT_EQ(fake.aspect, 1.5f);
    video().SetRatio(parUser, 16, 9);
    EXPECT_FLOAT_EQ(fake.aspect, 16.0f / 9.0f);
    // Zoom comes in per cent and goes out as a factor, so 150 becomes 1.5.
    video().SetZoom(100, 150);
    EXPECT_FLOAT_EQ(fake.xZoom, 1.0f);
    EXPECT_FLOAT_EQ(fake.yZoom, 1.5f);
    // Position, ratio and zoom are set in one call. The default mode sends aspect 0, so the 16:9
    // set before does not survive.
    video().SetPRZ(3, 4, parDefault, 4, 0, 100, 100);
    EXPECT_FLOAT_EQ(fake.aspect, 0.0f);
    int x = 0, y = 0;
    video().GetPan(x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(3, 4));
    // The facade hands on the rectangle the renderer computes: here a tenth is left free on each
    // side, 10 + 80 + 10 across and 5 + 40 + 5 down.
    EXPECT_EQ(video().GetDrawRect(QRect(0, 0, 100, 50)), QRect(10, 5, 80, 40));
    video().SetVideoBCS(5, 90, 140);
    // The three values go out in order with a 0 put between the second and the third.
    EXPECT_EQ(fake.Last("ColorControl"), "ColorControl(5, 90, 0, 140)");
    EXPECT_EQ(GlobalCon, 90);
}

TEST_F(Facade, AudioStreamSwitching) {
    // With nothing loaded, asking for a stream shows a message saying there is none.
    video().SetAudioStream(1, -1);
    EXPECT_EQ(host.infos.last(), "OSD.NoAudioStream");
    Open("movie.mkv");
    host.infos.clear();
    // Index 5 is outside the two streams, so the first is chosen, neither the last nor the
    // remainder 5 % 2 = 1.
    video().SetAudioStream(5, -1);
    EXPECT_EQ(fake.Last("Sound_SwitchStream"), "Sound_SwitchStream(0)");
    EXPECT_EQ(host.infos.last(), "OSD.AudioStream English (1/2)");
    EXPECT_EQ(PreviousFileName, player->LoadedFileName);
    // With a single stream there is nothing to switch to, so even a valid index makes no renderer
    // call.
    fake.audioNames = {"one"};
    fake.calls.clear();
    video().SetAudioStream(0, -1);
    EXPECT_EQ(fake.Count("Sound_SwitchStream"), 0);
}

TEST_F(Facade, SubtitleStreamSwitching) {
    Open("movie.mkv");
    host.infos.clear();
    // Index -1 turns the subtitles off, and the message says so in place of a stream name.
    video().SetSubsStream(-1, -1);
    EXPECT_EQ(host.infos.last(), "Subtitles #1: Popup.NoSubs");
    video().SetSubsStream(1, -1);
    EXPECT_EQ(host.infos.last(), "Subtitles #1: rus (2 OSD.SubsStream.Of 2)");
    // The second subtitle line switches silently, which the unchanged message count proves.
    const int shown = host.infos.size();
    video().SetSubsStream2(0, -1);
    EXPECT_EQ(fake.Last("Subs_SwitchStream2"), "Subs_SwitchStream2(0)");
    EXPECT_EQ(host.infos.size(), shown);
    // Up to 100 streams count; more are treated as none.
    fake.subsCountOverride = 40;
    EXPECT_EQ(video().GetSubsStreamsCount(), 40);
    fake.subsCountOverride = 101;
    EXPECT_EQ(video().GetSubsStreamsCount(), 0);
}

// Colours are given by name, as hexadecimal after "$" or as a plain number, with red in the lowest
// byte, so clRed is 0x0000FF. Text that is none of these falls back to white.
TEST_F(Facade, SubtitleStyleFromPreferences) {
    struct Case {
        const char* text;
        quint32 color;
    };
    const Case cases[] = {{"clRed", 0x0000FF},    {"$00FF0000", 0xFF0000},  {"255", 255},
                          {"clNoSuch", 0xFFFFFF}, {"purple-ish", 0xFFFFFF}, {"", 0xFFFFFF}};
    for (const Case& c : cases) {
        host.settings.Subs.Primary = c.text;
        video().SetSubsPrefs();
        EXPECT_EQ(fake.subsTextColor, c.color) << c.text;
    }
    EXPECT_EQ(fake.subsFont, "Arial");

    host.settings.Subs.PreferXySub = true;
    host.settings.Subs.BlockVSFilter = false;
    // With this renderer type the preference for XySub alone is not enough; it takes effect once
    // VSFilter is blocked as well.
    host.settings.RendererType = 4;
    video().SetSubsPrefs();
    EXPECT_FALSE(fake.subsPreferXy);
    host.settings.Subs.BlockVSFilter = true;
    video().SetSubsPrefs();
    EXPECT_TRUE(fake.subsPreferXy);

    // The flag works once: the first call overrides the styles and uses it up, so the second call
    // no longer does.
    subsApplyStylesOnce_Red = true;
    video().SetSubsPrefs();
    EXPECT_TRUE(fake.subsOverride);
    video().SetSubsPrefs();
    EXPECT_FALSE(fake.subsOverride);
}

// Both settings are positions that are turned into the renderer's alignment numbers. The index in
// each array is the setting and the value is the expected number.
TEST_F(Facade, OnScreenAlignmentTables) {
    const int osd[] = {4, 5, 6, 1, 2, 3, 5, 5};
    for (int pos = 0; pos < 8; ++pos) {
        host.settings.Osd.Pos = pos;
        EXPECT_EQ(video().GetOSDAlign(), osd[pos]) << pos;
    }
    // Positions 4 and 5 give 6, the same as position 1, which is the top right corner.
    const int battery[] = {4, 6, 1, 3, 6, 6};
    for (int pos = 0; pos < 6; ++pos) {
        host.settings.Osd.BatteryPos = pos;
        EXPECT_EQ(video().GetBatteryAlign(), battery[pos]) << pos;
    }
}

// With the skin's colours chosen, messages wear the skin's colours when it has them; else the own ones.
TEST_F(Facade, DisplayMessageTakesTheSkinsColoursWhenChosen) {
    host.settings.Osd.TextColor = 14539042;
    host.settings.Osd.BackColor = 1122867;
    host.settings.Osd.Background = true;
    host.settings.Osd.OutlineColor = 255;
    host.settings.Osd.Outline = true;
    // The members run text, background, outline, while the renderer call takes text, outline,
    // bold, background. The expected strings are therefore in another order: 0x101010 is 1052688
    // and comes before 0x202020, which is 2105376.
    const TOsdMessageColors skin{0xF0F0F0, 0x202020, 0x101010};
    struct Case {
        const char* useSkin;
        std::optional<TOsdMessageColors> skinHas;
        const char* colours;  // text, outline, bold, background
    } cases[] = {
        {"1", skin, ", 15790320, 1052688, -1, 2105376)"},
        {"0", skin, ", 14539042, 255, -1, 1122867)"},
        {"1", std::nullopt, ", 14539042, 255, -1, 1122867)"},
    };
    for (const Case& c : cases) {
        // The third case asks for the skin's colours when the skin has none, so the own ones must
        // come through as if the choice were off.
        host.settings.Osd.UseSkinColor = QString(c.useSkin) == "1";
        host.skinOsd = c.skinHas;
        video().DisplayMessage("hi");
        EXPECT_TRUE(fake.Last("DisplayMessage").endsWith(c.colours))
            << c.useSkin << " " << c.skinHas.has_value() << " " << fake.Last("DisplayMessage").toStdString();
    }
}

TEST_F(Facade, DisplayMessageColoursAndRedirect) {
    // Black would be 0, but 0 is what the renderer gets when background or outline is off. A
    // chosen black therefore goes out as 1, as the first expectation shows.
    host.settings.Osd.BackColor = 0;
    host.settings.Osd.Background = true;
    host.settings.Osd.OutlineColor = 0;
    host.settings.Osd.Outline = true;
    host.settings.Osd.FontSize = 10;
    host.settings.Osd.DurationSeconds = 3;
    host.settings.Osd.FontFamily = "Sans";
    // The extra duration is added to the configured one before conversion to milliseconds: (3 + 2)
    // * 1000 = 5000.
    video().DisplayMessage("hi", 2, 1);
    EXPECT_EQ(fake.Last("DisplayMessage"),
              "DisplayMessage(5, \"hi\", 5000, 16, \"Sans\", 16777215, 1, -1, 1)");
    host.settings.Osd.Background = false;
    host.settings.Osd.Outline = false;
    video().DisplayMessage("hi");
    EXPECT_TRUE(fake.Last("DisplayMessage").endsWith(", 0, -1, 0)"));

    // With messages over the video turned off, the text goes to the host instead, together with
    // the extra 2 seconds.
    host.settings.Osd.WithVideo = false;
    fake.calls.clear();
    video().DisplayMessage("to core", 2, 1);
    EXPECT_EQ(fake.Count("DisplayMessage"), 0);
    EXPECT_EQ(host.infos.last(), "to core");
    EXPECT_EQ(host.infoDurations.last(), 2);

    // A stream title of 3,000 characters reaches either display capped.
    video().DisplayMessage("Now: " + QString(3000, 'x'));
    EXPECT_LE(host.infos.last().size(), 512);
    host.settings.Osd.WithVideo = true;
    video().DisplayMessage("Now: " + QString(3000, 'x'));
    // The recorded call holds the other arguments besides the text, so the bound is looser than
    // the 512 allowed for the text itself.
    EXPECT_LT(fake.Last("DisplayMessage").size(), 700);
}

TEST_F(Facade, BatteryIndicatorHiddenForUnknownChargeOrMadVR) {
    video().SetBatteryCharge(50);
    EXPECT_EQ(fake.Count("ShowBattery"), 0);  // nothing loaded
    Open("movie.mkv");
    host.settings.Osd.BatteryEnabled = true;
    host.settings.Osd.BatteryTrans = 0;
    host.settings.Osd.BatteryPos = 1;  // top right
    video().SetBatteryCharge(50);
    // The first argument is the visibility, -1 for shown and 0 for hidden. The last is the
    // alignment that position 1 maps to.
    EXPECT_EQ(fake.Last("ShowBattery"), "ShowBattery(-1, 50, 0, 6)");
    video().SetBatteryCharge(-1);
    EXPECT_EQ(fake.Last("ShowBattery"), "ShowBattery(0, -1, 0, 6)");
    // With this renderer type the indicator is hidden even for a known charge, and the charge is
    // sent as -1 instead of 80.
    host.settings.RendererType = 7;
    video().SetBatteryCharge(80);
    EXPECT_EQ(fake.Last("ShowBattery"), "ShowBattery(0, -1, 0, 6)");
}

// A position in milliseconds between brackets in a chapter's name reads as [H:MM:SS].
TEST_F(Facade, ChapterNamesShowTheirPositionAsATime) {
    // 5125000 ms is 5125 s, or 3600 + 25 * 60 + 25, hence 1:25:25. The first closing bracket ends
    // the number, and text that is no number reads as 0. The name stays as it is when a closing
    // bracket comes before any opening one, when a second opening bracket stands in between, or
    // when the brackets are empty.
    fake.chapterNames = QStringList{"[5125000] Intro",    "Plain",          "[abc] Odd", "x[45000]y]z",
                                    "] [45000] Too late", "[12 [3000] Two", "[]Empty"};
    const QStringList expected{"[1:25:25] Intro",    "Plain",          "[0:00:00] Odd", "x[0:00:45]y]z",
                               "] [45000] Too late", "[12 [3000] Two", "[]Empty"};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(video().DvdGetChapterName(i, 2), expected[i]) << i;
    EXPECT_EQ(fake.Last("GetPartName"), QString("GetPartName(1, 2, %1)").arg(expected.size() - 1));
}

TEST_F(Facade, ExternalAudioLoadedOnceWhateverTheCase) {
    Open("movie.mkv");
    video().SoundLoadExternal("/m/Extra.MKA");
    // The path differs from the first just in case, so it counts as loaded already. It is logged
    // and skipped, and the spelling of the first load is the one kept.
    video().SoundLoadExternal("/m/extra.mka");
    EXPECT_EQ(fake.Count("Sound_LoadExternal"), 1);
    EXPECT_EQ(host.LogCount("Already present, so skip it."), 1);
    EXPECT_EQ(LoadedExternalAudioStream, "/m/Extra.MKA");
}

TEST_F(Facade, SoundParametersAndEqualizer) {
    Open("movie.mkv");
    // The device from the settings replaces the one in the passed parameters.
    host.settings.AudioSw.OutDevice = "pulse/hdmi";
    TAudioSetupVelko prms;
    prms.audio_out_device = "other";
    video().SoundSetPrms(prms);
    EXPECT_EQ(fake.audioDevice, "pulse/hdmi");

    host.settings.AudioSw.EqBands[0] = 300;
    host.settings.AudioSw.Enabled = false;
    // With the audio switcher off nothing is sent, although a band has already been changed.
    video().SaveEq();
    EXPECT_EQ(fake.Count("SetEqParams"), 0);
    host.settings.AudioSw.Enabled = true;
    host.settings.AudioSw.EqEnabled = true;
    video().SaveEq();
    EXPECT_EQ(fake.Last("SetEqParams"), "SetEqParams(0, 12, 0, 0)");  // not yet read
    // SaveEq sends a copy of the equalizer settings that UpdateEqs takes. Before this call neither
    // the enabled flag nor the band value 300 arrives; after it the flag is -1 and the band is
    // there.
    video().UpdateEqs();
    video().SaveEq();
    EXPECT_EQ(fake.Last("SetEqParams"), "SetEqParams(-1, 12, 300, 0)");
}

TEST_F(Facade, AudioDelayStepStoresWhatTheRendererReports) {
    Open("movie.mkv");
    host.settings.AudioSw.Enabled = false;
    // With the audio switcher off the step is refused with a warning, and the renderer's shift
    // stays at 0.
    video().AudioChangeShift(300);
    EXPECT_EQ(host.alerts, QStringList{"Warning.AudioSwitcher"});
    EXPECT_EQ(fake.audioShift, 0);
    host.settings.AudioSw.Enabled = true;
    video().AudioChangeShift(-300);
    EXPECT_EQ(host.prefs["AudioSw.Shift"], "-300");
    EXPECT_EQ(host.infos.last(), "OSD.AudioShift -300");
}

TEST_F(Facade, ExternalSubtitleLoadOutcomes) {
    Open("movie.mkv");
    // The two streams of the movie hold indexes 0 and 1, so the loaded file becomes stream 2 and
    // is switched to at once.
    EXPECT_EQ(video().SubsLoadExternal("/m/movie.srt"), 2);
    EXPECT_EQ(fake.Last("Subs_SwitchStream"), "Subs_SwitchStream(2)");
    EXPECT_EQ(host.reloadsPosted, 0);

    // This result means that the subtitle needs the media opened again. Only the first of the
    // three load calls below posts that reload, though all of them return -1.
    fake.subsLoadResult = WZR_S_FALSE;
    EXPECT_EQ(video().SubsLoadExternal("/m/movie.idx"), -1);
    EXPECT_EQ(host.reloadSubtitle, "/m/movie.idx") << "the reload brings the subtitle itself";
    EXPECT_EQ(host.reloadsPosted, 1);
    EXPECT_EQ(video().SubsLoadExternalNow("/m/movie.idx"), -1);
    EXPECT_EQ(host.reloadsPosted, 1) << "an open's own load never reloads";
    EXPECT_EQ(video().SubsLoadExternal2("/m/movie.idx"), -1);
    EXPECT_EQ(host.reloadsPosted, 1);

    // An outright failure also returns -1, but without a message.
    fake.subsLoadResult = int(WZR_E_FAIL);
    host.infos.clear();
    EXPECT_EQ(video().SubsLoadExternal("/m/bad.srt"), -1);
    EXPECT_TRUE(host.infos.isEmpty());
}

TEST_F(Facade, CopyCurrentLines) {
    Open("movie.mkv");
    struct Case {
        const char* line1;
        const char* line2;
        int index1, index2;
        const char* clipboard;
    };
    const Case cases[] = {
        {"one\\Ntwo", "", 0, -1, "one\r\ntwo"},       {"", "second", 0, 0, "second"},
        {"@crashproof@", "second", 0, 1, "second"},   {"first", "second", 0, -1, "first"},
        {"first", "second", 1, 0, "first\r\nsecond"}, {"first", "", -1, 0, ""},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a text copied earlier cannot pass for the result.
        host.clipboard.clear();
        fake.line1 = c.line1;
        fake.line2 = c.line2;
        fake.subsIndex = c.index1;
        fake.subs2Index = c.index2;
        video().SubsCopyCurrentLinesCB();
        EXPECT_EQ(host.clipboard, c.clipboard) << c.line1 << " / " << c.line2;
    }
}

TEST_F(Facade, SubtitleFontStepsNeedAStream) {
    Open("movie.mkv");
    fake.subsCountOverride = 0;
    video().SubsFontInc();
    EXPECT_EQ(SubsFontSzChange, 0);
    // The value -1 lifts the override, so the movie's own streams count again.
    fake.subsCountOverride = -1;
    video().SubsFontInc();
    video().SubsFontInc();
    video().SubsFontDec();
    // One step is worth 2: two up and one down give 2 + 2 - 2 = 2.
    EXPECT_EQ(SubsFontSzChange, 2);
    EXPECT_EQ(host.infos.last(), "OSD.FontIncDec 2");
}

TEST_F(Facade, LineSeekShowsPositionWithPercentage) {
    Open("movie.mkv");
    fake.position = 302000;  // the next line starts at 0:05:05
    video().SubSeekToNextLine();
    EXPECT_EQ(fake.Count("SubNext"), 1);
    // The message shows the position after the seek, not the 302000 before it. 305 of 600 seconds
    // is 50.8%, which is cut to 50%.
    EXPECT_EQ(host.infos.last(), "OSD.Seek: 0:05:05 / 0:10:00 (50%)");
}

// A jump to key frames reads its target until it lands on the key frame past it: its message, while it
// is still the last one shown, then says where it landed, once, by whichever road the seek came.
TEST_F(Facade, ASeeksMessageSaysWhereTheSeekLanded) {
    struct Case {
        const char* road;
        qint64 landing;
        bool otherMessageFirst;
        QStringList shown;
    };
    const QString asked = "OSD.Seek: 0:00:20 / 0:10:00 (3%)";
    const Case cases[] = {
        {"forward", 24000, false, {asked, "OSD.Seek: 0:00:24 / 0:10:00 (4%)"}},
        {"backward", 16000, false, {asked, "OSD.Seek: 0:00:16 / 0:10:00 (2%)"}},
        {"bar", 16000, false, {asked, "OSD.Seek: 0:00:16 / 0:10:00 (2%)"}},
        {"forward", 20000, false, {asked}},           // landed on its target
        {"forward", 24000, true, {asked, "Volume"}},  // another message stands
    };
    Open("movie.mkv");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.road) + " to " + std::to_string(c.landing));
        // The jump calls take a target, not a distance, so each road asks for 0:00:20 from here,
        // even the one called backward.
        fake.position = 10000;
        host.infos.clear();
        const QString road = c.road;
        if (road == "forward")
            video().JumpForward(20000);
        else if (road == "backward")
            video().JumpBackward(20000);
        else
            video().SetPosition(20000);
        // Moves the fake to the landing point after the seek has shown its target, as a key frame
        // jump would.
        fake.position = c.landing;
        if (c.otherMessageFirst)
            host.info("Volume", 0, 0);
        video().SeekLanded();
        video().SeekLanded();  // a landing told again changes nothing
        EXPECT_EQ(host.infos, c.shown);
    }
}

TEST_F(Facade, SpeedPlayFromTheMenu) {
    Open("movie.mkv");
    // During speed play the volume falls to the given percentage of the normal one: 50% of 80 is
    // 40.
    host.settings.AdvSpeedVolume = true;
    host.settings.ProcVolSpeed = 50;
    host.sliderPos = 80;
    host.normalVolume = 80;
    JustUnpress = true;
    // The rate is given in tenths, so 40 plays at 4.0 and 13 at 1.3. It is also stored as given.
    video().SwitchPlaybackSpeed(40);
    EXPECT_FLOAT_EQ(fake.rate, 4.0f);
    EXPECT_EQ(host.prefs["Video.SpeedPlayRate"], "40");
    EXPECT_EQ(host.sliderPos, 40);
    EXPECT_EQ(host.infos.last(), "Command.104: x4.0");
    EXPECT_FALSE(JustUnpress);
    video().SwitchPlaybackSpeed(13);
    EXPECT_FLOAT_EQ(fake.rate, 1.3f);
    // At this slower rate the slider is back at the normal volume.
    EXPECT_EQ(host.sliderPos, 80);
}
