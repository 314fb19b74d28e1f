// The open sequence, per-file settings and the stream choice at open, against the fake renderer.
#include <gtest/gtest.h>

#include "PlaybackFixture.h"

using PlayerOpen = PlaybackFixture;

// The parts run on one player and one host, so the later ones also prove that an earlier exit left
// nothing blocking. The counts build up over the whole test.
TEST_F(PlayerOpen, ExitPathsAlwaysClearTheGuard) {
    // Empty playlist.
    player->PlayFile("/nowhere/a.mkv");
    EXPECT_EQ(host.LogCount("-TPlayer.PlayFile(Entry is null)"), 1);
    EXPECT_FALSE(FOpeningInProgress);

    // Missing file: broken, a missing-file pass requested, the playlist does not move.
    host.AddEntry(dir.filePath("gone.mkv"));
    // The entry was added without making its file, so this open stops at the file check and the
    // renderer never sees an OpenFile.
    player->PlayFile(dir.filePath("gone.mkv"));
    EXPECT_EQ(host.LogCount("-TPlayer.PlayFile(not found)"), 1);
    EXPECT_TRUE(host.entries.last().isBroken);
    EXPECT_EQ(host.missingPasses, 1);
    EXPECT_EQ(host.infos.last(),
              "Command.Category.0 \"" + dir.filePath("gone.mkv") + "\" Core.Alert.NotFound");
    EXPECT_EQ(host.infoDurations.last(), 2);
    EXPECT_EQ(fake.Count("OpenFile"), 0);
    EXPECT_FALSE(FOpeningInProgress);

    // The renderer cannot open it.
    fake.openResult = int(WZR_E_FAIL);
    Open("bad.mkv");
    EXPECT_EQ(host.LogCount("-TPlayer.PlayFile(loadmedia fail)"), 1);
    EXPECT_EQ(host.infos.last(), "Error.CantOpen");
    EXPECT_EQ(host.logoShown, 1);
    EXPECT_TRUE(player->LoadedFileName.isEmpty());
    EXPECT_FALSE(FOpeningInProgress);
    // An open refused by the renderer shows the logo and a message but does not ask for the next
    // entry, unlike an entry marked as broken.
    EXPECT_EQ(host.nextPosted, 0);

    // The next open still works.
    fake.openResult = 0;
    const QString good = Open("good.mkv");
    EXPECT_EQ(player->LoadedFileName, good);
    EXPECT_FALSE(FOpeningInProgress);
    // This counts just the plain closing line of the good open; the three earlier exits logged the
    // same text followed by their reason.
    EXPECT_EQ(host.LogCount("-TPlayer.PlayFile"), 1);
}

// The file exists, so the open gets past the file check and stops at the broken mark. The next
// step is posted to the host instead of being opened from inside PlayFile, and the guard is
// already clear when it returns.
TEST_F(PlayerOpen, EntryBrokenAfterLoadPostsTheNextStepInsteadOfRecursing) {
    const QString path = MakeFile("broken.mkv");
    host.AddEntry(path);
    host.entries.last().isBroken = true;
    // The fixed hash is the key under which the broken mark is looked up in the media store below.
    host.entries.last().hash = "abc";
    player->PlayFile(path);
    EXPECT_EQ(host.LogCount("-TPlayer.PlayFile(isbroken)"), 1);
    EXPECT_EQ(host.nextPosted, 1);
    EXPECT_EQ(host.media["abc"]["broken"], "1");
    EXPECT_TRUE(player->LoadedFileName.isEmpty());
    EXPECT_FALSE(FOpeningInProgress);
}

// A restarted player plays its first file at the remembered level, not the renderer's own 100.
TEST_F(PlayerOpen, RememberedVolumeAndMuteReachTheRendererBeforePlaybackStarts) {
    // Muting is expected as volume 0 on the same call, with the slider's 44 left out, not as a
    // call of its own.
    struct Case {
        int slider;
        bool muted;
        QString expected;
    };
    for (const Case& c :
         {Case{44, false, "SetStreamVolume(0, 44)"}, Case{44, true, "SetStreamVolume(0, 0)"}}) {
        // Emptied for each round, otherwise indexOf could find the calls of the round before.
        fake.calls.clear();
        host.sliderPos = c.slider;
        host.settings.Mute = c.muted;
        Open(c.muted ? "muted.mkv" : "loud.mkv");
        const qsizetype volume = fake.calls.indexOf(c.expected);
        const qsizetype play = fake.calls.indexOf(QString("SetState(%1)").arg(int(psPlaying)));
        // indexOf gives -1 for a missing call, which would pass the order check below, so its
        // presence is asserted first.
        ASSERT_GE(volume, 0) << fake.calls.join(' ').toStdString();
        EXPECT_LT(volume, play) << fake.calls.join(' ').toStdString();
    }
}

// A film's size is handed on as soon as its open returns, before the calls after it (which wait while the
// first frames are decoded), so that the window is fitted before the first frame is drawn. Sound alone
// and an open that fails hand on nothing.
TEST_F(PlayerOpen, AFilmsSizeIsHandedOnBeforeTheCallsAfterItsOpen) {
    QStringList callsAtSize;
    // Copies the call list at the moment the host is told the size. Its last entry then shows how
    // far the open had come.
    host.onVideoOpened = [&] { callsAtSize = fake.calls; };
    fake.videoWidth = 1280;
    fake.videoHeight = 720;
    Open("film.mkv");
    ASSERT_EQ(host.videosOpened, QList<QSize>{QSize(1280, 720)});
    ASSERT_FALSE(callsAtSize.isEmpty());
    EXPECT_TRUE(callsAtSize.last().startsWith("OpenFile(")) << callsAtSize.join(' ').toStdString();
    EXPECT_GT(fake.calls.size(), callsAtSize.size());  // the open's own calls came after

    // A size of 0 by 0 stands for sound alone.
    fake.videoWidth = fake.videoHeight = 0;
    Open("song.mp3");
    // The failing open gets a real size on purpose: were it left at 0, the unchanged count would
    // not show that the failure itself holds the size back.
    fake.videoWidth = 640;
    fake.videoHeight = 360;
    fake.openResult = int(WZR_E_FAIL);
    Open("broken.mkv");
    EXPECT_EQ(host.videosOpened.size(), 1);
}

// The renderer splits a stream's announcement into artist and title; what is shown keeps both.
TEST_F(PlayerOpen, StreamTitleKeepsItsArtist) {
    // The dash goes in just when both parts are there, so a lone artist or title carries no stray
    // separator and two empty parts give an empty text.
    struct Case {
        QString artist, title, shown;
    };
    const Case cases[] = {
        {"Artist One", "First Song", "Artist One - First Song"},
        {"", "Only A Title", "Only A Title"},
        {"Only An Artist", "", "Only An Artist"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        fake.streamArtist = c.artist;
        fake.streamTitle = c.title;
        EXPECT_EQ(video().StreamTitle(), c.shown) << c.shown.toStdString();
    }
}

TEST_F(PlayerOpen, OpenRequestedDuringAnOpenIsDropped) {
    // Set by hand as if another open were under way. The request must leave no PlayFile line in
    // the log and no renderer call, so it is turned away at the very start. TearDown resets the
    // flag, which would otherwise block the next test's opens.
    FOpeningInProgress = true;
    Open("a.mkv");
    EXPECT_EQ(fake.calls.size(), 0);
    EXPECT_TRUE(host.logLines.filter("PlayFile").isEmpty());
}

// Here the file is still there when the entry is added and is removed afterwards, so existence has
// to be checked at the open and not taken from the playlist.
TEST_F(PlayerOpen, FileVanishingBeforeTheOpenIsReportedMissing) {
    const QString path = MakeFile("vanish.mkv");
    host.AddEntry(path);
    QFile::remove(path);
    player->PlayFile(path);
    EXPECT_EQ(host.LogCount("-TPlayer.PlayFile(not found)"), 1);
    EXPECT_FALSE(FOpeningInProgress);
}

TEST_F(PlayerOpen, SubtitleFileOpensItsVideo) {
    const QString video = MakeFile("show.mp4");
    const QString subs = MakeFile("show.srt");
    // Only the subtitle file is in the playlist; show.mp4 is found through the shared base name in
    // the same folder, and it becomes the loaded file.
    host.AddEntry(subs);
    player->PlayFile(subs);
    EXPECT_EQ(fake.openName, video);
    EXPECT_EQ(player->LoadedFileName, video);
}

// Colours that cannot be read fall back to white text and a black border. The second open matters
// as much as the first: it would be dropped if a bad colour had left the opening guard set.
TEST_F(PlayerOpen, UnparsableColourDoesNotBreakLaterOpens) {
    host.settings.Subs.Primary = "not a colour";
    host.settings.Subs.Outline = "$zz";
    Open("a.mkv");
    Open("b.mkv");
    EXPECT_EQ(fake.Count("OpenFile"), 2);
    EXPECT_EQ(fake.subsTextColor, 0xFFFFFFu);
    EXPECT_EQ(fake.subsBorderColor, 0u);
}

TEST_F(PlayerOpen, LongMediaSlowsTheSeekBarAndTitlesComeFromTheStream) {
    fake.streamTitle = "Live Title";
    const QString path = MakeFile("long.mkv");
    host.AddEntry(path);
    // The length is put on the entry before the open; 250000 ms gives 4 skipped paints. The
    // stream's title replaces the entry's own.
    host.entries.last().durationMs = 250000;
    player->PlayFile(path);
    EXPECT_EQ(player->FSeekerSkipPaints, 4u);
    EXPECT_EQ(host.entries.last().title, "Live Title");
}

using MediaSettings = PlaybackFixture;

// Runs a full round: change the settings while playing, let StopMedia store them under the entry's
// hash, spoil the live values, then open the same file again.
TEST_F(MediaSettings, SavedSettingsComeBackAtTheNextOpen) {
    host.settings.AudioSw.Enabled = true;
    host.settings.MinMediaDurSeconds = 60;
    const QString path = Open("film.mkv");
    const QString hash = host.entries.last().hash;
    ASSERT_FALSE(hash.isEmpty());
    fake.position = 200000;
    video().SetAudioStream(1, -1);
    video().AudioChangeShift(-300);
    player->SetBCS(10, 90, 160);
    video().VideoSetAngle(0, 0, 90);
    video().StopMedia();

    // The stored position is five seconds earlier than the real one: 200000 - 5000 = 195000.
    EXPECT_EQ(host.media[hash]["PlayPos"], "195000");
    EXPECT_EQ(host.media[hash]["SoundStream"], "1");
    EXPECT_EQ(host.media[hash]["SoundDelay"], "-300");
    EXPECT_EQ(host.media[hash]["BCS"], "10,90,160");
    EXPECT_EQ(host.media[hash]["AnglesXYZ"], "0,0,90");
    // The zoom was not touched, so it reads as empty.
    EXPECT_EQ(host.media[hash]["Zoom"], "");

    // Puts other values in place first, so that what is checked after the open can come only from
    // the store.
    fake.audioIndex = 0;
    fake.audioShift = 0;
    GlobalBri = 0;
    player->PlayFile(path);
    // The open does not seek at once; it leaves the position and a flag in these globals for
    // later.
    EXPECT_EQ(PostponedSeekToLastPos_Value, 195000);
    EXPECT_TRUE(PostponedSeekToLastPos_Enabled);
    EXPECT_EQ(fake.audioIndex, 1);
    EXPECT_EQ(fake.audioShift, -300);
    // The stored triple is brightness, contrast, saturation, while the renderer's call has another
    // value, 0 here, before the saturation.
    EXPECT_EQ(fake.Last("ColorControl"), "ColorControl(10, 90, 0, 160)");
    EXPECT_EQ(fake.Last("SetAngle"), "SetAngle(0, 0, 90)");
}

// Each round writes its own stored position and length, then opens the same file. The value -1
// means that there is nothing to resume.
TEST_F(MediaSettings, ResumeRules) {
    struct Case {
        const char* name;
        qint64 duration;
        const char* stored;
        bool rewind;
        qint64 expected;
    };
    // The third row follows a resumed file, so a value of 100000 left over from it would show. At
    // 594000 of 600000 six seconds remain: rewinding turns that into 0, otherwise it is kept. A
    // stop at 2 s is stored as 2000 - 5000 = -3000. Text that is not wholly a number counts as
    // nothing stored.
    const Case cases[] = {
        {"short media never resume", 200000, "100000", false, -1},
        {"resume", 600000, "100000", false, 100000},
        {"a short file after a resumed one", 200000, "100000", false, -1},
        {"near the end with rewind", 600000, "594000", true, 0},
        {"near the end without rewind", 600000, "594000", false, 594000},
        {"stopped at the very start", 600000, "-3000", false, -3000},
        {"not a number", 600000, "12ab", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.duration = c.duration;
        host.settings.RewindAtEnd = c.rewind;
        const QString path = MakeFile("r.mkv");
        host.AddEntry(path);
        const QString hash = host.mediaHash(path);
        host.entries.last().hash = hash;
        // Written anew in each round, since StopMedia at the end of the round before stores a
        // position of its own.
        host.media[hash]["PlayPos"] = c.stored;
        player->PlayFile(path);
        EXPECT_EQ(PostponedSeekToLastPos_Value, c.expected);
        // The seek is armed for positions above 0 alone, so -3000 is kept as a value but does not
        // trigger one.
        EXPECT_EQ(PostponedSeekToLastPos_Enabled, c.expected > 0);
        video().StopMedia();
    }
}

// The stored picture and sound stream are ignored, and the brightness left from before goes back
// to its default. The stored position is still used, so resuming does not depend on this setting.
TEST_F(MediaSettings, WithoutApplySettingsOnlyThePictureIsReset) {
    host.settings.ApplyFileSettings = false;
    const QString path = MakeFile("p.mkv");
    host.AddEntry(path);
    const QString hash = host.mediaHash(path);
    host.entries.last().hash = hash;
    host.media[hash] = {{"BCS", "5,50,50"}, {"SoundStream", "1"}, {"PlayPos", "100000"}};
    GlobalBri = 30;
    player->PlayFile(path);
    EXPECT_EQ(GlobalBri, 0);
    EXPECT_EQ(GlobalSat, 150);
    EXPECT_EQ(fake.audioIndex, 0);
    EXPECT_EQ(PostponedSeekToLastPos_Value, 100000);
}

// Plays a file with a boost of 10 and then one without, to see that the first neither changes the
// general setting nor carries over to the second.
TEST_F(MediaSettings, BoostStaysWithItsFile) {
    host.settings.AudioSw.Boost = 0;
    host.prefs["AudioSw.Boost"] = "0";  // the store's own boost, which a file's boost leaves alone
    const QString loud = MakeFile("loud.mkv");
    host.AddEntry(loud);
    const QString loudHash = host.mediaHash(loud);
    host.entries.last().hash = loudHash;
    host.media[loudHash]["SoundBoost"] = "10";
    player->PlayFile(loud);
    EXPECT_EQ(fake.boost, 10);
    EXPECT_EQ(host.prefs["AudioSw.Boost"], "0");

    const QString quiet = Open("quiet.mkv");
    EXPECT_EQ(fake.boost, 0);
    video().StopMedia();
    // The first file's record still holds 10 after the second was opened and stopped, so the 0
    // went to the second file's hash alone.
    EXPECT_EQ(host.media[loudHash]["SoundBoost"], "10");
    EXPECT_EQ(host.media[host.mediaHash(quiet)]["SoundBoost"], "0");
}

TEST_F(MediaSettings, StoredSubtitleChoices) {
    const QString external = MakeFile("film.ru.srt");
    struct Case {
        const char* name;
        QString stored;
        int expectedIndex;
        int loads;
    };
    // The stored text is either a stream index or a file path. Index 5 does not exist among two
    // streams, so stream 0 stays. The external file is loaded once and becomes stream 2, after the
    // two embedded ones.
    const Case cases[] = {
        {"embedded index", "1", 1, 0},
        {"index beyond the streams is ignored", "5", 0, 0},
        {"external file not yet loaded", external, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists are set again for every row because loading an external file adds a stream to
        // them.
        fake.subsNames = {"eng", "rus"};
        fake.subsTypes = {0, 0};
        fake.subsIndex = 0;
        fake.calls.clear();
        const QString path = MakeFile("film.mkv");
        host.AddEntry(path);
        const QString hash = host.mediaHash(path);
        host.entries.last().hash = hash;
        host.media[hash] = {{"SubsStream", c.stored}};
        player->PlayFile(path);
        EXPECT_EQ(fake.subsIndex, c.expectedIndex);
        EXPECT_EQ(fake.Count("Subs_LoadExternal"), c.loads);
        video().StopMedia();
    }
    // Already among the streams (however the renderer names it): switched to, not loaded again. Another
    // file of the same kind is no match.
    const struct {
        QString streamName;
        int expectedIndex;
        int loads;
    } named[] = {
        {external, 1, 0},
        {external + " [subrip]", 1, 0},
        {"FILM.RU.SRT [ru, subrip]", 1, 0},
        {"film.en.srt [subrip]", 2, 1},
    };
    for (const auto& n : named) {
        SCOPED_TRACE(n.streamName.toStdString());
        fake.subsNames = {"eng", n.streamName};
        fake.subsTypes = {0, 1};
        fake.subsIndex = 0;
        fake.calls.clear();
        // Reuses the film.mkv entry left by the loop above and replaces its whole record, dropping
        // what StopMedia stored.
        host.media[host.entries.last().hash] = {{"SubsStream", external}};
        player->PlayFile(host.entries.last().fileName);
        EXPECT_EQ(fake.subsIndex, n.expectedIndex);
        EXPECT_EQ(fake.Count("Subs_LoadExternal"), n.loads);
        video().StopMedia();
    }
}

using StreamChoice = PlaybackFixture;

TEST_F(StreamChoice, PreferredAudioLanguage) {
    struct Case {
        QStringList streams;
        QStringList list;
        int expected;
    };
    // The order of the streams counts before the order of the list: English at 0 wins although
    // "rus" comes first. A code matches any part of a stream's name in any case, so "en" picks
    // French. Without a match the stream stays at 0.
    const Case cases[] = {
        {{"English", "Russian"}, {"rus", "eng"}, 0},
        {{"Russian", "French"}, {"en"}, 1},
        {{"German", "Russian"}, {"RUS"}, 1},
        {{"German", "Italian"}, {"jpn"}, 0},
    };
    for (const Case& c : cases) {
        fake.audioNames = c.streams;
        fake.audioIndex = 0;
        // The rounds open the same lang.mkv, so a stream stored by the round before would be
        // restored and hide the language choice.
        host.media.clear();
        host.SetList("/APP/SOUND/DEFAULTAUDIOLANG", c.list, "langstr");
        Open("lang.mkv");
        EXPECT_EQ(fake.audioIndex, c.expected) << c.list.join(',').toStdString();
        video().StopMedia();
        // A remembered switch could also decide for the next round's file, so it is forgotten.
        SwitchedAudioStream = -1;
    }
}

TEST_F(StreamChoice, DefaultStreamNumberAlwaysDecides) {
    struct Case {
        int ds;
        int expected;
    };
    fake.audioNames = {"English", "Russian", "Commentary"};
    fake.externalAudioIndex = 2;
    // This language alone would pick stream 1, so the results 0, 2 and -1 show that the number
    // wins.
    host.SetList("/APP/SOUND/DEFAULTAUDIOLANG", {"rus"}, "langstr");
    // 0 asks for no stream (-1), which goes to the renderer as it is.
    for (const Case c : {Case{2, 1}, Case{1, 0}, Case{7, 2}, Case{0, -1}}) {
        host.settings.DefaultAudioStream = c.ds;
        fake.audioIndex = 0;
        Open("ds.mkv");
        EXPECT_EQ(fake.audioIndex, c.expected) << c.ds;
        video().StopMedia();
    }
}

TEST_F(StreamChoice, RememberedSwitchCarriesOverToASimilarFileOnly) {
    Open("Show.S01E01.mkv");
    video().SetAudioStream(1, -1);
    video().StopMedia();
    // Back to the first stream, so that the 1 after the next open can come only from the
    // remembered switch.
    fake.audioIndex = 0;
    Open("Show.S01E02.mkv");
    EXPECT_EQ(fake.audioIndex, 1);
    video().StopMedia();
    // Sets up the remembered switch by hand again. The new name has nothing in common with the
    // previous one, so the switch must not be used.
    SwitchedAudioStream = 1;
    PreviousFileName = dir.filePath("Show.S01E02.mkv");
    fake.audioIndex = 0;
    Open("Completely Different Thing.avi");
    EXPECT_EQ(fake.audioIndex, 0);
}

TEST_F(StreamChoice, PreferredSubtitleLanguage) {
    // Without a preference the media's own choice stays, and with none the first stream shows.
    host.SetList("/APP/SUBTITLES/DEFAULTSUBSLANG", {}, "langstr");
    // The two starting values use different files, so neither open finds a record stored by the
    // other. A media choice of 1 stays, and -1 turns into stream 0.
    for (const int own : {1, -1}) {
        fake.subsIndex = own;
        Open(own < 0 ? "a.mkv" : "a2.mkv");
        EXPECT_EQ(fake.subsIndex, own < 0 ? 0 : own);
        video().StopMedia();
    }

    host.SetList("/APP/SUBTITLES/DEFAULTSUBSLANG", {"rus"}, "langstr");
    fake.subsIndex = 0;
    Open("b.mkv");
    EXPECT_EQ(fake.subsIndex, 1);
    video().StopMedia();

    fake.subsIndex = 0;
    // A count of 101 is handled as if there were no subtitles: one log line and no switch, even
    // with a preferred language set.
    fake.subsCountOverride = 101;
    fake.calls.clear();
    Open("c.mkv");
    EXPECT_EQ(fake.Count("Subs_SwitchStream("), 0);
    EXPECT_EQ(host.LogCount(" No subtitles streams"), 1);
}

// Two external files are present, and the first of them, stream 1, is chosen over both the
// embedded stream and the later file.
TEST_F(StreamChoice, ExternalSubtitleMadeActive) {
    host.settings.ExternalSubtitlesActive = true;
    fake.subsNames = {"eng", "/m/film.srt", "/m/film2.srt"};
    fake.subsTypes = {0, 1, 1};
    Open("film.mkv");
    EXPECT_EQ(fake.subsIndex, 1);
}

// The listed folders are Base64 texts, relative ones starting from the media file's own folder,
// with either kind of slash: "..\Sounds" from films leads to Sounds beside it.
TEST_F(PlayerOpen, ExternalAudioFoldersLoadMatchingTracks) {
    QDir(dir.path()).mkpath("films");
    QDir(dir.path()).mkpath("Sounds");
    QDir(dir.path()).mkpath("films/Dub");
    // Film.eng.mka belongs to film.mkv despite its capital letter and language part. Other.mka has
    // another base name and film.txt is no audio file, so neither may be loaded.
    MakeFile("Sounds/Film.eng.mka");
    MakeFile("Sounds/Other.mka");
    MakeFile("films/Dub/film.ac3");
    MakeFile("films/Dub/film.txt");
    host.settings.ExternalSoundFolders = true;
    host.lists["/APP/SOUND/EXTERNALFOLDERS"] = {
        {{"dir", QString::fromLatin1(QByteArray("..\\Sounds").toBase64())}},
        {{"dir", QString::fromLatin1(QByteArray(".\\Dub").toBase64())}},
        {{"dir", QString::fromLatin1(QByteArray("/no/such/folder").toBase64())}},
        // The same folder again, written otherwise: its tracks are not loaded twice.
        {{"dir", QString::fromLatin1(QByteArray("../Sounds/").toBase64())}},
    };
    // A hand-made list of thousands of missing folders.
    for (int i = 0; i < 5000; ++i)
        host.lists["/APP/SOUND/EXTERNALFOLDERS"].append(
            {{"dir", QString::fromLatin1(QByteArray("/no/such/folder" + QByteArray::number(i)).toBase64())}});
    Open("films/film.mkv");
    // Comparing the whole list checks the order of the folders and the absence of a second load at
    // the same time.
    EXPECT_EQ(fake.calls.filter("Sound_LoadExternal"),
              QStringList({"Sound_LoadExternal(\"" + dir.filePath("Sounds/Film.eng.mka") + "\")",
                           "Sound_LoadExternal(\"" + dir.filePath("films/Dub/film.ac3") + "\")"}));
    EXPECT_FALSE(FOpeningInProgress);
}

TEST_F(PlayerOpen, ExternalAudioOfThePreviousFileCarriesOver) {
    QDir(dir.path()).mkpath("dub");
    MakeFile("dub/ep2.rus.mka");
    // Stands for the track used with the file before. The new file's name takes the place of "ep1"
    // and the ending is kept, so ep2.mkv leads to ep2.rus.mka in the same dub folder.
    PreviousExternalAudio = dir.filePath("dub/ep1.rus.mka");
    Open("ep2.mkv");
    EXPECT_EQ(fake.Last("Sound_LoadExternal"),
              "Sound_LoadExternal(\"" + dir.filePath("dub/ep2.rus.mka") + "\")");
    // No track for ep3 exists in that folder, and the answer is an empty text, not the track of
    // another episode.
    EXPECT_EQ(CQVPlayerVideo::FindRelatedAudio(dir.filePath("dub/ep3.mkv")), "");
}

// A disc keeps its position in one record on the host, with title, chapter and time in separate
// fields, instead of under a media hash.
TEST_F(MediaSettings, DiscPositionSavedAndRestored) {
    const QString disc = MakeFile("VIDEO_TS.IFO");
    host.AddEntry(disc);
    host.entries.last().isDVD = true;
    host.settings.DoDVD = 2;
    player->PlayFile(disc);
    EXPECT_EQ(fake.Count("DVD_SetPosition"), 0);  // nothing remembered yet
    video().StopMedia();
    ASSERT_TRUE(host.disc);
    EXPECT_EQ(host.disc->value("dvd_Title"), "2");
    EXPECT_EQ(host.disc->value("dvd_Chapter"), "3");
    EXPECT_EQ(host.disc->value("dvd_M"), "12");
    // The disc's identifier is stored as a decimal number, so 0x1234 becomes "4660".
    EXPECT_EQ(host.disc->value("dvd_guid"), QString::number(0x1234));

    // The title scan stops at the first title with several chapters, then resumes there.
    player->PlayFile(disc);
    EXPECT_EQ(fake.Last("GoToPart"), "GoToPart(1, 1, 0)");
    // Stored titles and chapters count from 0 and the renderer's from 1: the saved 2 and 3 are
    // sent as 3 and 4, while the time is passed on unchanged.
    EXPECT_EQ(fake.Last("DVD_SetPosition"), "DVD_SetPosition(3, 4, 0, 12, 34)");
    EXPECT_TRUE(player->SeekToLastDVDPos());

    struct Case {
        const char* name;
        TPrefListItem record;
        bool restored;
    };
    // A record is refused when its title is negative or not a number, or when its hours are
    // missing or too large. Bad minutes do not spoil it; they are read as 0.
    const Case cases[] = {
        {"no title", {{"dvd_Title", "-1"}, {"dvd_H", "0"}}, false},
        {"no hours", {{"dvd_Title", "1"}, {"dvd_Chapter", "1"}}, false},
        {"title not a number", {{"dvd_Title", "x"}, {"dvd_Chapter", "1"}, {"dvd_H", "0"}}, false},
        {"hours beyond 32 bits", {{"dvd_Title", "1"}, {"dvd_Chapter", "1"}, {"dvd_H", "99999999999"}}, false},
        {"bad minutes read as 0",
         {{"dvd_Title", "1"}, {"dvd_Chapter", "0"}, {"dvd_H", "1"}, {"dvd_M", "zz"}},
         true},
    };
    for (const Case& c : cases) {
        host.disc = c.record;
        EXPECT_EQ(player->SeekToLastDVDPos(), c.restored) << c.name;
    }
    // Comes from the last row: title 0 + 1 would be wrong here, as title 1 gives 2, chapter 0
    // gives 1, one hour stays, and the minutes "zz" and the missing seconds become 0.
    EXPECT_EQ(fake.Last("DVD_SetPosition"), "DVD_SetPosition(2, 1, 1, 0, 0)");
    // The last row's record is still in place and was restored a moment ago, so the refusal comes
    // from the setting alone.
    host.settings.SeekLastPos = false;
    EXPECT_FALSE(player->SeekToLastDVDPos());

    // With this choice the open sends command 501 to the host, exactly once.
    host.settings.DoDVD = 1;
    host.commands.clear();
    player->PlayFile(disc);
    EXPECT_EQ(host.commands.count(501), 1);
}
