/*
 * Checks how station addresses are read from playlist files and how TRadioFolder switches between
 * a film and the radio folder. TRadioFolder acts through its host, here FakePanel, which keeps the
 * panel, player and window as plain fields that the tests set and read. Switching on opens the
 * folder, selects the last station and plays it; switching off brings back the earlier file with
 * its position and state. RadioOnOff(false) is the user's toggle, so calling it twice goes there
 * and back, while true is the start-up switch.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "foundation/SysHlp.h"
#include "radio/RadioFolder.h"
#include "radio/StationFiles.h"

using namespace qv;

namespace {

// Creates missing parent folders and returns the path, so a caller can write and assign in one
// step. The bytes go out unchanged, which keeps CR LF and a byte order mark intact.
QString WriteFileAt(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// A main window with a directory panel that acts as the real one does on the calls radio mode makes.
class FakePanel : public TRadioFolderHost {
public:
    FakePanel() { FPrefs.LoadDefaults(); }

    TXMLCorePrefs FPrefs;
    TSettingsSnapshot St;
    bool External = false;
    bool DirMode = false, Built = false, PLVisible = true, Shown = true;
    // Selected is the panel's choice, Played the file last played from the panel, Loaded what the
    // player holds, and Parked the playlist's file that PlayCommand() brings back.
    QString Folder, Selected, Played, Loaded, Parked;
    TPlayerState State = psStopped;
    qint64 Position = 0;  // of the loaded file
    QList<int> Commands;
    QList<TOpenStart> Starts;  // how each play was asked to start
    int Captions = 0;

    // The tests set the preferences; the snapshot is loaded from them as the settings dialog's OK does.
    TSettingsSnapshot& Snapshot() override {
        // Runs on every call, so a preference written between two toggles already counts at the
        // second.
        UpdateSettings(St, FPrefs, {});
        return St;
    }
    bool PlaylistExternal() const override { return External; }
    bool AdvDir() const override { return DirMode; }
    bool PanelBuilt() const override { return Built; }
    QString PanelFolder() const override { return Folder; }
    QString PanelPlayedFile() const override { return Played; }
    void SelectFN(const QString& file) override {
        // Has to come before the assignment, because GoMyPath() clears Selected.
        GoMyPath(QFileInfo(file).path() + '/');
        Selected = file;
    }
    void ChangePL_DIR(bool on) override {
        // Once built, the panel stays built after directory mode ends.
        Built = Built || on;
        DirMode = on;
    }
    void GoMyPath(const QString& folder) override {
        DirMode = Built = PLVisible = true;
        Folder = folder;
        Selected.clear();
    }
    bool DeadStations = false;  // a station's address does not answer: nothing plays
    void AdvDirPlay(TOpenStart start) override {
        // Returns without touching Loaded or State, so whatever was playing goes on.
        if (Selected.isEmpty() || DeadStations)
            return;
        Loaded = Played = Selected;
        Opened(start);
    }
    // The open completes at once here, and starts as it was asked to.
    void Opened(const TOpenStart& start) {
        Starts << start;
        Position = start.Position.value_or(0);
        State = start.State == TOpenStart::TState::Paused      ? psPaused
                : start.State == TOpenStart::TState::SpeedPlay ? psSpeedPlay
                                                               : psPlaying;
    }
    // Describes the loaded file so that it can be reopened later as it was. With nothing loaded
    // the result is empty; a state other than paused or speed play, even psStopped, is reported as
    // Playing.
    TOpenStart StartOfLoaded() const override {
        TOpenStart start;
        if (Loaded.isEmpty())
            return start;
        start.File = Loaded;
        start.Position = Position;
        start.State = State == psPaused      ? TOpenStart::TState::Paused
                      : State == psSpeedPlay ? TOpenStart::TState::SpeedPlay
                                             : TOpenStart::TState::Playing;
        return start;
    }
    // The command is logged even with nothing parked. The requested position and state apply if
    // start.For() accepts the parked file; otherwise a default start is used, so they do not carry
    // over to a different file.
    void PlayCommand(TOpenStart start) override {
        Commands << QVC_PLAYBACK_PLAY;
        if (Parked.isEmpty())
            return;
        Loaded = Parked;
        Opened(start.For(Loaded) ? start : TOpenStart());
    }
    QString LoadedFileName() const override { return Loaded; }
    TPlayerState PlayerState() const override { return State; }
    bool PlaylistVisible() const override { return PLVisible; }
    bool WindowShown() const override { return Shown; }
    void Stop() override {
        Loaded.clear();
        State = psStopped;
    }
    void Cmd(int code) override {
        Commands << code;
        // Both window commands are toggles, as sending one twice restores the first state. The
        // caller has to look at the current state first, or it would undo what it wants.
        if (code == QVC_WINDOW_MINIMIZE)
            Shown = !Shown;
        else if (code == QVC_WINDOW_PLAYLIST)
            PLVisible = !PLVisible;
    }
    void RefreshCaption() override { ++Captions; }
};

// A radio folder with two stations, the second played last; a film playing in playlist mode.
struct RadioFixture : ::testing::Test {
    QTemporaryDir Dir;
    FakePanel H;
    // Built from H, so H must be declared first.
    TRadioFolder Radio{H};
    QString RadioDir, Jazz, Rock, Film;

    void SetUp() override {
        RadioDir = Dir.filePath("Radio") + '/';
        Jazz = WriteFileAt(RadioDir + "Jazz.qvu", "http://127.0.0.1:1/jazz\r\n");
        Rock = WriteFileAt(RadioDir + "Rock.m3u", "#EXTM3U\r\nhttp://127.0.0.1:1/rock\r\n");
        Film = WriteFileAt(Dir.filePath("films/film.mkv"), "x");
        H.FPrefs.WriteString("Radio.Play.PlayPath", TSystemHelper::StrToHexStr(RadioDir));
        H.FPrefs.WriteString("Radio.Play.LastPlayRadio", Rock);
        H.Parked = H.Loaded = Film;
        H.State = psPlaying;
        // GoMyPath() will show the playlist; starting hidden lets a test see whether it is hidden
        // again.
        H.PLVisible = false;
    }
};

}  // namespace

TEST(StationAddress, M3UAndPLSReadersTakeTheFirstAddress) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray text;
        const char* url;
    };
    // M3U: comment and blank lines are skipped even if they contain an address, blanks around a
    // line are trimmed, a leading byte order mark is ignored, and local.mp3 is passed over for the
    // next address. PLS: the File1 key alone counts, in upper or lower case, so File10 does not
    // match although it comes first, and a local File1 gives an empty result despite the address
    // in File2.
    const Case cases[] = {
        {"a.m3u", "#EXTM3U\r\n#EXTINF:-1,http://comment/x\r\n\r\n  http://h:8000/live  \r\nhttp://h/2\r\n",
         "http://h:8000/live"},
        {"b.m3u", "\xEF\xBB\xBFhttp://bom/x\n", "http://bom/x"},
        {"c.m3u", "#EXTM3U\n#only comments http://x\n", ""},
        {"d.m3u", "local.mp3\nhttps://h/after\n", "https://h/after"},
        {"e.m3u", "", ""},
        {"a.pls",
         "[playlist]\nNumberOfEntries=2\nFile10=http://h/ten\nfile1 = http://h/one \nFile2=http://h/2\n",
         "http://h/one"},
        {"b.pls", "[playlist]\nFile1=local.mp3\nFile2=http://h/2\n", ""},
        {"c.pls", "", ""},
    };
    for (const Case& c : cases) {
        const QString path = WriteFileAt(dir.filePath(c.name), c.text);
        const QString got = QString(c.name).endsWith(".pls") ? GetFromPLS(path) : GetFromM3U(path);
        EXPECT_EQ(got, QString(c.url)) << c.name;
    }
    EXPECT_EQ(GetFromM3U(dir.filePath("missing.m3u")), "");
}

TEST(StationAddress, NewUrlTakesAddressesAndStationLists) {
    QTemporaryDir dir;
    FakePanel h;
    TRadioFolder radio(h);
    const QString m3u = WriteFileAt(dir.filePath("s.M3U"), "#EXTM3U\nhttp://h/m3u\n");
    const QString pls = WriteFileAt(dir.filePath("s.pls"), "[playlist]\nFile1=http://h/pls\n");
    const QString qvu = WriteFileAt(dir.filePath("s.qvu"), "http://h/qvu\n");
    const QString empty = WriteFileAt(dir.filePath("e.m3u8"), "#EXTM3U\n");

    EXPECT_FALSE(radio.NewUrl("http://h/x"));  // the panel was never built
    h.Built = true;
    struct Case {
        QString arg;
        bool taken;
        const char* url;
    };
    const Case cases[] = {
        {"http://h/x", true, "http://h/x"},
        {m3u, true, "http://h/m3u"},
        {pls, true, "http://h/pls"},
        {qvu, false, ""},
        {empty, false, ""},
        {dir.filePath("n.mp3"), false, ""},
    };
    // One object serves all cases in order, so the refused s.qvu must also clear the address left
    // by s.pls before it.
    for (const Case& c : cases) {
        EXPECT_EQ(radio.NewUrl(c.arg), c.taken) << c.arg.toStdString();
        EXPECT_EQ(radio.NameUrlAdvDir(), QString(c.url)) << c.arg.toStdString();
    }
}

TEST_F(RadioFixture, WithoutARadioFolderTheToggleDoesNothing) {
    // An unset path, a path of blanks and a folder that does not exist all count as no radio
    // folder.
    for (const QString& path : {QString(), TSystemHelper::StrToHexStr("   "),
                                TSystemHelper::StrToHexStr(Dir.filePath("nowhere"))}) {
        H.FPrefs.WriteString("Radio.Play.PlayPath", path);
        Radio.RadioOnOff(false);
        Radio.RadioOnOff(true);
        EXPECT_EQ(Radio.Status(), TRadioFolder::NeverUsed);
        EXPECT_EQ(H.Loaded, Film);
        EXPECT_FALSE(H.DirMode);
    }
    H.FPrefs.WriteString("Radio.Play.PlayPath", TSystemHelper::StrToHexStr(RadioDir));
    // The folder is valid now, so it is the external playlist alone that blocks the toggle.
    H.External = true;
    Radio.RadioOnOff(false);
    EXPECT_EQ(H.Loaded, Film);
}

TEST_F(RadioFixture, ToggleOnPlaysTheLastStationAndToggleOffBringsTheFilmBack) {
    Radio.RadioOnOff(false);
    EXPECT_EQ(Radio.Status(), TRadioFolder::On);
    EXPECT_TRUE(H.DirMode);
    EXPECT_EQ(H.Folder, RadioDir);
    EXPECT_EQ(H.Loaded, Rock);
    EXPECT_EQ(H.State, psPlaying);
    EXPECT_GE(H.Captions, 1);

    Radio.RadioOnOff(false);
    EXPECT_EQ(Radio.Status(), TRadioFolder::Off);
    EXPECT_FALSE(H.DirMode);
    EXPECT_EQ(H.Loaded, Film);
    EXPECT_EQ(H.State, psPlaying);
    EXPECT_TRUE(H.Commands.contains(QVC_PLAYBACK_PLAY));
    EXPECT_FALSE(H.PLVisible);  // hidden before, hidden again
}

// The station's own play replaces the film: a last station that does not answer leaves the film playing.
TEST_F(RadioFixture, ADeadLastStationLeavesTheFilmPlaying) {
    // This holds only if the toggle does not stop the film before trying the station, since Stop()
    // would clear Loaded.
    H.DeadStations = true;
    Radio.RadioOnOff(false);
    EXPECT_EQ(H.Folder, RadioDir);
    EXPECT_EQ(H.Selected, Rock);
    EXPECT_EQ(H.Loaded, Film);
    EXPECT_EQ(H.State, psPlaying);
    Radio.RadioOnOff(false);
    EXPECT_FALSE(H.DirMode);
    EXPECT_EQ(H.Loaded, Film);
    EXPECT_EQ(H.State, psPlaying);
}

// The film comes back where and as it was: its pause or its speed goes with its open (nothing is loaded to
// pause until the open has completed), from the folder view as from the playlist.
TEST_F(RadioFixture, APausedOrFastFilmComesBackWhereAndAsItWas) {
    struct Case {
        TPlayerState before;
        bool folderView;
        QList<int> commands;
    };
    // From the playlist the film returns through the play command. From the folder view it is
    // played by the panel, so no command is expected, and a stopped film is not started at all.
    const Case cases[] = {
        {psPaused, false, {QVC_PLAYBACK_PLAY}},
        {psSpeedPlay, false, {QVC_PLAYBACK_PLAY}},
        {psPlaying, false, {QVC_PLAYBACK_PLAY}},
        {psPaused, true, {}},
        {psStopped, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << (c.folderView ? " in the folder view" : ""));
        FakePanel h;
        h.FPrefs.WriteString("Radio.Play.PlayPath", TSystemHelper::StrToHexStr(RadioDir));
        h.FPrefs.WriteString("Radio.Play.LastPlayRadio", Rock);
        h.Parked = h.Loaded = Film;
        if (c.folderView)
            h.SelectFN(Film), h.Played = Film;
        h.State = c.before;
        h.Position = 46000;
        // Set after SelectFN(), which makes the playlist visible.
        h.PLVisible = false;
        TRadioFolder radio(h);
        radio.RadioOnOff(false);
        ASSERT_EQ(h.Loaded, Rock);
        radio.RadioOnOff(false);
        // Hiding the playlist again sends this command; removing it leaves the play commands to
        // compare.
        h.Commands.removeAll(QVC_WINDOW_PLAYLIST);
        EXPECT_EQ(h.Commands, c.commands);
        if (c.before == psStopped) {
            EXPECT_EQ(h.State, psStopped);
            continue;
        }
        EXPECT_EQ(h.Loaded, Film);
        EXPECT_EQ(h.State, c.before);
        // A start that lost its position would open the film at 0, as Opened() falls back to
        // value_or(0).
        EXPECT_EQ(h.Position, 46000);
    }
}

TEST_F(RadioFixture, BrowsingAwayMakesTheNextToggleSwitchOnAgain) {
    Radio.RadioOnOff(false);
    // The folder is changed directly on the fake, so the notice that the real panel would send is
    // given by hand.
    H.Folder = Dir.filePath("films") + '/';
    Radio.PanelFolderChanged(H.Folder);
    EXPECT_EQ(Radio.Status(), TRadioFolder::Off);
    Radio.RadioOnOff(false);
    EXPECT_EQ(Radio.Status(), TRadioFolder::On);
    EXPECT_EQ(H.Folder, RadioDir);
    EXPECT_EQ(H.Loaded, Rock);
    Radio.PanelFolderChanged(RadioDir.chopped(1));  // the same folder without its slash
    EXPECT_EQ(Radio.Status(), TRadioFolder::On);
}

TEST_F(RadioFixture, PanelOnTheRadioFolderWithNothingLoadedLeavesDirectoryMode) {
    H.GoMyPath(RadioDir);
    H.Stop();
    // The panel already shows the radio folder, so the toggle counts as switching off, although
    // radio mode was never switched on here.
    Radio.RadioOnOff(false);
    EXPECT_FALSE(H.DirMode);
    EXPECT_TRUE(H.Loaded.isEmpty());
    // The start-up switch plays even then.
    H.GoMyPath(RadioDir);
    Radio.RadioOnOff(true);
    EXPECT_EQ(H.Loaded, Rock);
}

TEST_F(RadioFixture, NoLastStationSelectsNothingAndMinimizeFollowsThePreference) {
    H.FPrefs.WriteString("Radio.Play.LastPlayRadio", Dir.filePath("gone.qvu"));
    H.FPrefs.WriteBool("Radio.Play.OnRadioMinimize", true);
    Radio.RadioOnOff(false);
    EXPECT_EQ(H.Folder, RadioDir);
    EXPECT_TRUE(H.Selected.isEmpty());
    // With no station to take over, the film is stopped, unlike with a station that fails to
    // answer.
    EXPECT_TRUE(H.Loaded.isEmpty());
    EXPECT_FALSE(H.Shown);
    // Minimize is a toggle, so the window comes back because the command is sent a second time.
    Radio.RadioOnOff(false);  // nothing played, yet switching off restores what was before
    EXPECT_TRUE(H.Shown);
    EXPECT_EQ(H.Loaded, Film);
    EXPECT_EQ(Radio.Status(), TRadioFolder::Off);
}
