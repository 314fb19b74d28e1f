// Disc navigation going back to where a disc was left, and radio recording: the file a recording goes
// to, the stream kinds, the recording message, and the split-stream start on a new title.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/CmdCodes.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVSysStringsHelper.h"
#include "mainwindow/RadioRecording.h"
#include "mainwindow/RendererEvents.h"
#include "playback/QVPlayerVideo.h"
#include "radio/RadioFormats.h"
#include "renderer/WZRTypes.h"

using namespace qv;

namespace {

// Answers the router's questions from plain fields and notes what it asks for, so a test can
// change an answer between two events and then count the requests. By default a disc is loaded,
// going back is on and a position is stored.
class DiscEnv : public TRendererEventEnv {
public:
    bool Ready() const override { return true; }
    bool FileLoaded() const override { return true; }
    // The tests send their events with this same number as the last argument, so they belong to
    // what is playing now.
    int CurrentGeneration() const override { return 1; }
    bool PlayingIsDVD() const override { return true; }
    bool PlayingExists() const override { return true; }
    void PlayerDone() override {}
    void SeekLanded() override {}
    void RefreshCaption() override {}
    bool LoadedHasPicture() const override { return true; }
    void Info(const QString&) override {}
    void PostInfo(const QString&) override {}
    void SetCaptionText(const QString&) override {}
    void SetPlayingTitle(const QString& title) override { Title = title; }
    void SetPlayPosRadioInfo(const QStringList& fields, bool) override { Fields = fields; }
    QStringList Fields;
    void Log(const QString& line) override { Lines << line; }
    // The index counts from 0 and the text from 1: DvdCurrentTitle's 1 reads "Title 2: Chapter".
    QString DvdTitleText(int titleIndex) const override {
        return QString("Title %1: Chapter").arg(titleIndex + 1);
    }
    int DvdCurrentTitle() const override { return 1; }
    bool SeekLastPosEnabled() const override { return SeekLastPos; }
    bool SeekToLastDVDPos() override {
        // Counted before the answer, so a failed attempt shows in DiscSeeks too.
        ++DiscSeeks;
        return DiscSeekWorks;
    }
    std::optional<qint64> DiscLastPos() const override { return StoredPos; }
    void SeekTo(qint64 ms) override { Seeks << ms; }
    bool SubsHidden() const override { return Hidden; }
    void ShowSubs() override { ++SubsShown; }
    bool FullScreenDown() const override { return Full; }
    void Cmd(int code) override { Cmds << code; }
    bool ShoutcastSplitRecording() const override { return Split; }
    void StartRecording(const QString& title) override { Recordings << title; }

    bool SeekLastPos = true, DiscSeekWorks = true, Hidden = false, Full = false, Split = false;
    // In milliseconds, 1:30:00. An empty value means that no position was stored, which is
    // separate from whether SeekToLastDVDPos works.
    std::optional<qint64> StoredPos = 5400000;
    int DiscSeeks = 0, SubsShown = 0;
    QList<qint64> Seeks;
    QList<int> Cmds;
    QStringList Lines, Recordings;
    QString Title;
};

void Domain(TRendererEventRouter& events, int domain) {
    events.OnVideoEvent(WZR_EC_DVD_DOMAIN_CHANGE, domain, 1);
}

}  // namespace

TEST(DiscEvents, FirstPlayGoesBackToTheDiscPositionOnce) {
    DiscEnv env;
    TPlayingStation station;
    TRendererEventRouter events(env, station);
    // The first attempt fails, which must leave the check open for the next first play.
    env.DiscSeekWorks = false;
    Domain(events, WZR_DVD_DOMAIN_FIRSTPLAY);
    EXPECT_TRUE(events.dvdIsRootDomain);  // not found yet: asked again at the next first play
    env.DiscSeekWorks = true;
    Domain(events, WZR_DVD_DOMAIN_FIRSTPLAY);
    EXPECT_TRUE(env.Lines.contains(" Seek to last dvd pos is Successful"));
    EXPECT_FALSE(events.dvdIsRootDomain);
    EXPECT_TRUE(events.dvdIsRootDomainChecked);
    Domain(events, WZR_DVD_DOMAIN_FIRSTPLAY);
    // One failed and one successful attempt. The third first play asks for nothing and writes a
    // log line instead.
    EXPECT_EQ(env.DiscSeeks, 2);
    EXPECT_TRUE(env.Lines.contains(" .. dvdIsRootDomain looks like already checked"));
    // A disc opened again starts over.
    events.ResetDiscState();
    Domain(events, WZR_DVD_DOMAIN_FIRSTPLAY);
    EXPECT_EQ(env.DiscSeeks, 3);
}

TEST(DiscEvents, MenuThenTitleSeeksToTheStoredPositionOnlyOnce) {
    DiscEnv env;
    TPlayingStation station;
    TRendererEventRouter events(env, station);
    // The disc position is restored in the menu, but the seek to the stored time has to wait for a
    // title. waitForTitleStart carries that from one event to the next.
    Domain(events, WZR_DVD_DOMAIN_VMGM);
    EXPECT_TRUE(events.waitForTitleStart);
    EXPECT_TRUE(events.dvdIsVMMDomainChecked);
    Domain(events, WZR_DVD_DOMAIN_VMGM);  // the menu again: no second restore
    EXPECT_EQ(env.DiscSeeks, 1);
    Domain(events, WZR_DVD_DOMAIN_TITLE);
    EXPECT_EQ(env.Seeks, QList<qint64>({5400000}));
    EXPECT_TRUE(env.Lines.contains("Seeking to last play pos: 5400000 (1:30:00)"));
    EXPECT_FALSE(events.waitForTitleStart);
    EXPECT_EQ(events.dvdCurrentTitle, "Title 2: Chapter");
    EXPECT_EQ(env.SubsShown, 1);
    // The first title cleared waitForTitleStart, so a later title does not seek again and pull the
    // viewer back.
    Domain(events, WZR_DVD_DOMAIN_TITLE);
    EXPECT_EQ(env.Seeks.size(), 1);

    // The title-set menu has its own check; without a stored position nothing is sought; hidden
    // subtitles stay hidden.
    env.StoredPos.reset();
    env.Hidden = true;
    // The disc menu was checked above, yet this menu still starts a wait. The title then ends the
    // wait even though there is no position to seek to.
    Domain(events, WZR_DVD_DOMAIN_VTSM);
    EXPECT_TRUE(events.waitForTitleStart);
    Domain(events, WZR_DVD_DOMAIN_TITLE);
    EXPECT_EQ(env.Seeks.size(), 1);
    EXPECT_FALSE(events.waitForTitleStart);
    // The two titles that came before Hidden was set showed the subtitles once each; the third
    // added nothing.
    EXPECT_EQ(env.SubsShown, 2);

    // With going back switched off the menus leave the disc where it is.
    DiscEnv off;
    off.SeekLastPos = false;
    TPlayingStation plainStation;
    TRendererEventRouter plain(off, plainStation);
    Domain(plain, WZR_DVD_DOMAIN_VMGM);
    EXPECT_EQ(off.DiscSeeks, 0);
    EXPECT_FALSE(plain.waitForTitleStart);
}

// The caption names the title that plays: a title change by the number it comes with (from 1), the
// title domain and a chapter's start (which comes with the chapter's number) by the title playing.
TEST(DiscEvents, TheCaptionNamesTheTitleThatPlays) {
    // Three routes to one text. The change to title 2 becomes index 1, while the other two ask
    // DvdCurrentTitle, which also gives 1. If the chapter's 5 were taken for a title, the text
    // would name another one.
    const struct {
        int Code, Param;
    } cases[] = {{WZR_EC_DVD_TITLE_CHANGE, 2},
                 {WZR_EC_DVD_DOMAIN_CHANGE, WZR_DVD_DOMAIN_TITLE},
                 {WZR_EC_DVD_CHAPTER_START, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        // Made anew for each case, so a text left by the case before cannot satisfy the check.
        DiscEnv env;
        TPlayingStation station;
        TRendererEventRouter events(env, station);
        events.OnVideoEvent(c.Code, c.Param, 1);
        EXPECT_EQ(events.dvdCurrentTitle, "Title 2: Chapter");
    }
}

TEST(DiscEvents, LateFullScreenSwitchRunsOnceAfterAnyDomain) {
    DiscEnv env;
    TPlayingStation station;
    TRendererEventRouter events(env, station);
    events.LateDVDFUllscreenSwitch = true;
    env.Full = true;  // already in full screen: kept for later
    Domain(events, WZR_DVD_DOMAIN_VMGM);
    EXPECT_TRUE(env.Cmds.isEmpty());
    // Full stays false after the command, because this environment only notes it. That a second
    // title sends no second command is therefore due to the router's own flag.
    env.Full = false;
    Domain(events, WZR_DVD_DOMAIN_TITLE);
    Domain(events, WZR_DVD_DOMAIN_TITLE);
    EXPECT_EQ(env.Cmds, QList<int>({QVC_WINDOW_FULLSCREEN}));
}

TEST(RadioEvents, NewTitleOnASplitStreamStartsARecording) {
    DiscEnv env;
    TPlayingStation station;
    TRendererEventRouter events(env, station);
    // This flag is global and outlives the test, so it is set before the first event and put back
    // at the end. Left on, it would reach later tests in the same process.
    RecordRadioStatus = false;
    events.OnRadioEvent(WZR_RADIO_TITLE_SPLIT, 0, "  Artist - Song  ", 1);
    EXPECT_TRUE(env.Recordings.isEmpty());
    EXPECT_FALSE(RecordRadioStatus);
    // The title is trimmed and shown even when the stream is not split and nothing is recorded.
    EXPECT_EQ(env.Title, "Artist - Song");
    env.Split = true;
    events.OnRadioEvent(WZR_RADIO_TITLE_SPLIT, 0, "Next - One", 1);
    EXPECT_EQ(env.Recordings, QStringList({"Next - One"}));
    // StartRecording here just notes the title, so it is the router that turned the flag on.
    EXPECT_TRUE(RecordRadioStatus);
    events.OnRadioEvent(WZR_RADIO_TITLE, 0, "Plain title", 1);  // event 4 never records
    EXPECT_EQ(env.Recordings.size(), 1);
    RecordRadioStatus = false;
}

TEST(RadioEvents, StreamTextsAreCappedBeforeTheyAreShownOrRecorded) {
    DiscEnv env;
    env.Split = true;
    TPlayingStation station;
    TRendererEventRouter events(env, station);
    const QString endless = QString(3000, QChar('t')) + "\r\nnext line";
    events.OnRadioEvent(WZR_RADIO_TITLE_SPLIT, 0, endless, 1);
    // An assertion that stops the test, because the lines below read the first recording.
    ASSERT_EQ(env.Recordings.size(), 1);
    // The ellipsis counts towards the limit: it is the last of the kOutsideTextMax characters, not
    // one more.
    EXPECT_EQ(env.Recordings[0].size(), kOutsideTextMax);
    EXPECT_TRUE(env.Recordings[0].endsWith(QChar(0x2026)));
    for (const QString& shown : {env.Title, env.Recordings[0]}) {
        EXPECT_LE(shown.size(), kOutsideTextMax);
        EXPECT_FALSE(shown.contains('\n'));
    }
    // The bar separates the fields, and each is capped by itself. A cap on the whole text would
    // leave the second field five characters short, the length of "Name|".
    events.OnRadioEvent(WZR_RADIO_STATION_INFO, 0, "Name|" + endless + "|Rock", 1);
    ASSERT_GE(env.Fields.size(), 2);
    EXPECT_EQ(env.Fields[1].size(), kOutsideTextMax);
    // The split title above turned recording on, so it is switched off for the tests that follow.
    RecordRadioStatus = false;
}

TEST(RadioRecording, StreamKinds) {
    // "HE-AAC+ v2" contains AAC too, so the longer name has to win over the shorter. Case does not
    // matter, as "aac" and "ogg vorbis" show, and a type that names no known kind gives a question
    // mark.
    const std::pair<const char*, const char*> cases[] = {{"audio/mpeg; MP3", "MP3"}, {"ogg vorbis", "OGG"},
                                                         {"HE-AAC+ v2", "AAC+"},     {"aac", "AAC"},
                                                         {"audio/mpeg", "?"},        {"", "?"}};
    for (const auto& [kind, name] : cases)
        EXPECT_EQ(CheckMimeToString(kind), name) << kind;
}

TEST(RadioRecording, FileNameFromTheTemplate) {
    // Two folders, so that the last check can tell the fallback from the folder asked for.
    QTemporaryDir prefs, save;
    ASSERT_TRUE(prefs.isValid() && save.isValid());
    TRecordNameInput in;
    in.SavePath = save.path();
    in.PrefsDir = prefs.path();
    in.Template = "[{TIME}] {TITLE}";
    in.SplitStream = true;
    in.PlayPosTitle = "Station";
    // A fixed time, so that the names with {TIME} and {DATE} can be written out below. The hour
    // and minute are joined by a hyphen.
    in.Now = QDateTime(QDate(2026, 3, 4), QTime(9, 5));
    const QString folder = save.path() + "/";
    // An unsplit stream takes the station's PlayPosTitle and leaves the song's title out. An empty
    // title or an unknown placeholder ends as "Unkown", and an unclosed brace is still read. AAC+
    // is saved as .aac and an unknown kind as .mp3. Slashes, line breaks and colons become
    // underscores, so "../../etc/passwd" stays one file name inside the folder.
    struct Case {
        const char* templ;
        const char* st;
        const char* ext;
        bool split;
        QString expected;
    } cases[] = {
        {"[{TIME}] {TITLE}", "A - B", "MP3", true, folder + "[09-05] A - B.mp3"},
        {"{DATE} {TITLE}", "", "AAC+", true, folder + "2026.03.04 Unkown.aac"},
        {"{TITLE}", "A - B", "ogg", false, folder + "Station.ogg"},
        {"{WHAT}", "A - B", "?", true, folder + "Unkown.mp3"},
        {"{TITLE", "x", "aac", true, folder + "x.aac"},
        {"{TITLE}", "../../etc/passwd", "MP3", true, folder + ".._.._etc_passwd.mp3"},
        {"{TITLE}", "a\nb:c", "MP3", true, folder + "a_b_c.mp3"},
    };
    for (const Case& c : cases) {
        in.Template = c.templ;
        in.SplitStream = c.split;
        EXPECT_EQ(GetNameRecord(c.st, c.ext, in), c.expected) << c.templ << " " << c.st;
    }
    in.Template = "{TITLE}";
    // Each of these characters takes three bytes in UTF-8, 1200 in all, while Linux file systems
    // commonly allow a name 255 bytes. The limit is therefore checked in bytes, without the folder
    // but with the extension: 251 bytes remain for the title, which is 83 such characters.
    const QString longName = GetNameRecord(QString(400, QChar(0x4E2D)), "MP3", in);
    EXPECT_TRUE(longName.endsWith(".mp3"));
    EXPECT_LE(longName.mid(folder.size()).toUtf8().size(), 255);
    // A save folder that does not exist sends the recording to the preference folder.
    in.SavePath = save.path() + "/missing";
    EXPECT_EQ(GetNameRecord("A", "MP3", in), prefs.path() + "/A.mp3");
}

TEST(RadioRecording, RecordingMessageWrapsOnlyLongPathsInTheRecordingFolder) {
    const QFont font("Sans", 20);
    const QString folder = "/home/u/Radio/";
    const QString path = folder + "[09-05] Artist - A rather long song title.mp3";
    // At a width of 4000 the text fits, and the path comes back unchanged.
    EXPECT_EQ(CQVPlayerVideo::TestSizeRadio(path, "Recording: %1", font, 4000, folder), path);
    // At 200 it does not fit: the folder and the file name each get a line of their own, with a
    // break in front of the folder too.
    EXPECT_EQ(CQVPlayerVideo::TestSizeRadio(path, "Recording: %1", font, 200, folder),
              "\r\n" + folder + "\r\n[09-05] Artist - A rather long song title.mp3");
    // Just as narrow, but outside the recording folder, so there is no place to split it and it
    // stays whole.
    EXPECT_EQ(
        CQVPlayerVideo::TestSizeRadio("/tmp/x.mp3" + QString(80, 'y'), "Recording: %1", font, 200, folder),
        "/tmp/x.mp3" + QString(80, 'y'));
}
