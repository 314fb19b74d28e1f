// The history count of the main window driven tick by tick by a fake player, recording into real
// history files in a temporary folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include "mainwindow/HistoryCount.h"
#include "mediainfo/IniFile.h"
#include "tests/mediainfo/HeldHistoryFiles.h"

using namespace qv;

namespace {

// Drives the count of watched seconds without a clock: a test names the loaded file, calls the
// one-second tick by hand and then reads the history files. History.ini holds one section per file
// hash with its totals, while HistoryDet.ini numbers the keys by play, such as prosm1 and prosm2.
// Saves are written on another thread, so the fixture's reading helpers first wait for them. The
// environment's fields are the whole of the player the count sees, and changing them between ticks
// plays the part of the user.
class FakeHistoryEnv : public THistoryEnv {
public:
    // The saves log from the history files' thread.
    void Log(const QString& line) override {
        // Both the ticks and the saving thread may log. The tests read Lines without the lock,
        // which works because they call Value or Recorded first and so have waited for the saves.
        const QMutexLocker lock(&LinesLock);
        Lines << line;
    }
    QString LoadedFileName() const override { return Loaded; }
    TPlayerState PlayerState() const override { return State; }
    bool LagLoad() const override { return Loading; }
    std::optional<TEntry> PlayingEntry() const override { return TEntry{Hash, HasVideo}; }
    qint64 Duration() const override { return Dur; }
    qint64 Position() const override { return Pos; }
    // A fixed time, so that the stored EndPlay can be compared as text: 04.03.2026 05:06:07.
    QDateTime Now() const override { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); }

    QString Loaded, Hash;
    bool HasVideo = true, Loading = false;
    TPlayerState State = psPlaying;
    qint64 Dur = 3600000, Pos = 0;
    QStringList Lines;
    QMutex LinesLock;
};

// Gives each test its own empty folder, with the history switched on and a play time of 30
// seconds, the limit that the tick numbers in the tests are built around.
class HistoryCountTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Count.Settings.EnableHistory = true;
        Count.Settings.HistoryPath = Dir.path() + '/';
        Count.Settings.PlayTimeHistory = 30;
    }
    // A new run of the program.
    void Restart() {
        // Just the memory of the count is reset. The settings and the files on disk stay, so a
        // test that needs empty files removes them itself.
        Count.HistCountPlay = Count.zahod = false;
        Count.kolvosek = 0;
        Count.PredFN.clear();
        Count.PredHash.clear();
    }
    // The player opens a file: the first open of the run names it, later ones are seen by the tick.
    void Open(const QString& name, const QString& hash, bool video = true) {
        // Env has to agree with what FileOpened is told, because later ticks take the name and
        // hash from Env.
        Env.Loaded = name;
        Env.Hash = hash;
        Env.HasVideo = video;
        Count.FileOpened(name, hash, video);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Count.Timer1000Timer();
    }
    // The files once every save given has been written.
    TMemIniFile Ini(const char* name) const {
        // Without this wait a test could read the files as they were before the last save.
        WaitForHistoryFiles();
        TMemIniFile ini;
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(ini.LoadFromFile(Dir.path() + '/' + name));
        return ini;
    }
    QString Value(const char* file, const QString& key, const QString& name) const {
        // The default tells a key that is missing from one that is stored empty.
        return Ini(file).ReadString(key, name, "<none>");
    }
    bool Recorded() const {
        WaitForHistoryFiles();
        return QFile::exists(Dir.path() + "/History.ini");
    }

    QTemporaryDir Dir;
    FakeHistoryEnv Env;
    // Declared after Env, which it is built on, so it is made later and destroyed earlier.
    THistoryCount Count{Env};
};

}  // namespace

TEST_F(HistoryCountTest, NothingCountsBeforeTheFirstOpen) {
    // The name is set without FileOpened, so the ticks see a loaded file that was never announced.
    Env.Loaded = "/m/a.mkv";
    EXPECT_FALSE(Count.Timer1000Timer());
    Ticks(40);
    EXPECT_EQ(Count.kolvosek, 0);
    EXPECT_FALSE(Recorded());
}

// The seconds a file plays before another file replaces it decide whether the play is recorded.
TEST_F(HistoryCountTest, APlayIsRecordedAfterThePlayTime) {
    struct Case {
        int seconds;
        bool recorded;
    } cases[] = {{29, false}, {30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Both cases share the folder, so files left by one must not be taken for a record of the
        // next.
        QFile::remove(Dir.path() + "/History.ini");
        QFile::remove(Dir.path() + "/HistoryDet.ini");
        Restart();
        Open("/m/a.mkv", "H1");
        Ticks(c.seconds);
        Env.Loaded = "/m/b.mkv";
        Env.Hash = "H2";
        Ticks(1);
        EXPECT_EQ(Recorded(), c.recorded);
        EXPECT_EQ(Count.PredFN, "/m/b.mkv");
        // The tick that notices the new file also counts its first second.
        EXPECT_EQ(Count.kolvosek, 1);
    }
    EXPECT_EQ(Value("History.ini", "H1", "prosm"), "30");
    EXPECT_EQ(Value("History.ini", "H1", "Count"), "1");
    EXPECT_EQ(Value("History.ini", "H1", "fpatch"), "/m/a.mkv");
    EXPECT_EQ(Value("History.ini", "H1", "EndPlay"), "04.03.2026 05:06:07");
    EXPECT_EQ(Value("History.ini", "H1", "Size"), "-1");
    EXPECT_EQ(Value("History.ini", "H1", "Razdel"), "2");
    EXPECT_EQ(Value("HistoryDet.ini", "H1", "EndPlay1"), "04.03.2026 05:06:07");
    EXPECT_EQ(Value("HistoryDet.ini", "H1", "prosm1"), "30");
    EXPECT_TRUE(Env.Lines.contains("History 1: PredFN=LoadedFileName /m/a.mkv [H1]"));
    EXPECT_TRUE(Env.Lines.contains("PredHash 1=H2"));
}

// The saves are written on the history files' own thread: files held elsewhere (a slow disk, a long edit)
// never hold the ticks, a stop or the opening of the history window; the saves land in order afterwards.
TEST_F(HistoryCountTest, SavesWaitForHeldFilesOffTheInterfaceThread) {
    Open("/m/a.mkv", "H1");
    {
        // Holds the files until the block ends. The values are read after it, because Value waits
        // for the saves and these cannot finish before.
        const THeldHistoryFiles held;
        Ticks(30);  // the first save, at the play time
        // 34 seconds are one more than the 30 + 3 a stop needs to add them, so the total becomes
        // 30 + 34 = 64.
        Ticks(34);
        Env.Pos = 64000;
        Count.SaveWatched();
        EXPECT_TRUE(held.Held()) << "a save waited for the files on the interface thread";
    }
    EXPECT_EQ(Value("History.ini", "H1", "Count"), "1");
    EXPECT_EQ(Value("History.ini", "H1", "prosm"), "64");
    EXPECT_EQ(Value("History.ini", "H1", "PlayPos"), "64000");
    EXPECT_EQ(Value("HistoryDet.ini", "H1", "prosm1"), "64");
}

TEST_F(HistoryCountTest, PausedSecondsDoNotCount) {
    Open("/m/a.mkv", "H1");
    Ticks(20);
    Env.State = psPaused;
    Ticks(20);
    EXPECT_FALSE(Recorded());
    Env.State = psSpeedPlay;
    // Fast play counts like normal play: 20 + 9 = 29 is still one short, and the next tick makes
    // 30. The 20 paused ticks add nothing.
    Ticks(9);
    EXPECT_FALSE(Recorded());
    Ticks(1);
    EXPECT_EQ(Value("History.ini", "H1", "prosm"), "30");
}

// After the first record, a stop adds the seconds counted since only when there are more than T + 3.
TEST_F(HistoryCountTest, StopAddsOnlyMoreThanThreeSecondsOverThePlayTime) {
    Open("/m/a.mkv", "H1");
    Ticks(30);
    // Exactly 30 + 3 is not enough, so the stop below adds nothing. It keeps the 33 seconds,
    // though: one more tick makes 34, and the next stop stores 30 + 34 = 64.
    Ticks(33);
    Env.Pos = 63000;
    Count.SaveWatched();
    EXPECT_EQ(Value("History.ini", "H1", "prosm"), "30");
    Ticks(1);
    Count.SaveWatched();
    EXPECT_EQ(Count.kolvosek, 0);
    EXPECT_EQ(Value("History.ini", "H1", "prosm"), "64");
    EXPECT_EQ(Value("History.ini", "H1", "PlayPos"), "63000");
    EXPECT_EQ(Value("History.ini", "H1", "Count"), "1");
    EXPECT_EQ(Value("HistoryDet.ini", "H1", "prosm1"), "64");
    EXPECT_EQ(Value("HistoryDet.ini", "H1", "PlayPos1"), "63000");
}

TEST_F(HistoryCountTest, ReturningAfterAnotherFileIsANewPlayWhileReopeningContinuesIt) {
    Open("/m/a.mkv", "H1");
    Ticks(30);
    Env.Loaded = "/m/a.mkv";  // the same file opened again: the same play
    Ticks(40);
    Count.SaveWatched();
    EXPECT_EQ(Value("History.ini", "H1", "Count"), "1");
    EXPECT_EQ(Value("HistoryDet.ini", "H1", "prosm1"), "70");

    Env.Loaded = "/m/b.mkv";
    Env.Hash = "H2";
    // Five seconds are too few to record the second file, but they are enough to make the return
    // to the first one a new play.
    Ticks(5);
    Env.Loaded = "/m/a.mkv";
    Env.Hash = "H1";
    Ticks(30);
    EXPECT_EQ(Value("History.ini", "H1", "Count"), "2");
    // The total runs over both plays, 70 + 30 = 100, while prosm2 holds the second play alone.
    EXPECT_EQ(Value("History.ini", "H1", "prosm"), "100");
    EXPECT_EQ(Value("HistoryDet.ini", "H1", "prosm2"), "30");
    EXPECT_EQ(Value("HistoryDet.ini", "H1", "EndPlay2"), "04.03.2026 05:06:07");
    EXPECT_EQ(Value("History.ini", "H2", "prosm"), "<none>");
}

TEST_F(HistoryCountTest, AFileStillOpeningIsNotNamedUntilItIsLoaded) {
    Open("/m/a.mkv", "H1");
    Ticks(3);
    Env.Loaded = "/m/b.mkv";
    Env.Hash = "H2";
    Env.Loading = true;
    // While the new file loads, the tick counts nothing and keeps the old name, so no seconds are
    // booked to a file that is not open yet.
    EXPECT_FALSE(Count.Timer1000Timer());
    EXPECT_EQ(Count.PredFN, "/m/a.mkv");
    Env.Loading = false;
    EXPECT_TRUE(Count.Timer1000Timer());
    EXPECT_EQ(Count.PredFN, "/m/b.mkv");
    EXPECT_EQ(Count.PredHash, "H2");
}

TEST_F(HistoryCountTest, OffOrWithoutAKeyNothingIsWritten) {
    Count.Settings.EnableHistory = false;
    Open("/m/a.mkv", "H1");
    Ticks(40);
    EXPECT_FALSE(Recorded());
    EXPECT_EQ(Count.kolvosek, 0);

    Count.Settings.EnableHistory = true;
    Env.Hash.clear();
    // Open has already handed H1 to the count, so clearing the hash in Env alone would leave a key
    // behind.
    Count.PredHash.clear();
    Ticks(40);
    EXPECT_FALSE(Recorded());
    EXPECT_TRUE(Env.Lines.contains("SaveInfo "));
}

// The category of a new record, from the kind and length of the media.
TEST_F(HistoryCountTest, NewRecordsTakeTheirCategory) {
    // Sound is left out with videoOnly, goes to 4 with razdelAudio and otherwise to 2. With
    // razdelShort a video goes to 5 below 30 minutes; at exactly 30 minutes it is 2 again.
    struct Case {
        bool video, videoOnly, razdelAudio, razdelShort;
        qint64 duration;
        QString razdel;  // "<none>": not recorded
    } cases[] = {
        {false, true, true, false, 600000, "<none>"}, {false, false, true, false, 600000, "4"},
        {false, false, false, false, 600000, "2"},    {true, false, true, true, 29 * 60000, "5"},
        {true, false, true, true, 30 * 60000, "2"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // A key of its own for each case keeps the records apart, as they all go into the same
        // History.ini.
        const QString key = "K" + QString::number(n++);
        Restart();
        Count.Settings.VideoOnly = c.videoOnly;
        Count.Settings.RazdelAudio = c.razdelAudio;
        Count.Settings.RazdelShort = c.razdelShort;
        Env.Dur = c.duration;
        Open("/m/" + key + ".mkv", key, c.video);
        Ticks(30);
        EXPECT_EQ(Value("History.ini", key, "Razdel"), c.razdel);
    }
}

TEST_F(HistoryCountTest, AKnownCategoryIsKeptAndDoubledSeparatorsAreStoredSingle) {
    TMemIniFile ini;
    ini.WriteString("H1", "Razdel", "7");
    ini.WriteString("H1", "prosm", "100");
    ini.WriteString("H1", "Count", "3");
    // The record has to be on disk before the ticks: the save adds to it, giving 100 + 30 = 130
    // and play 3 + 1 = 4. That play number also names prosm4, though HistoryDet.ini has no earlier
    // plays.
    ASSERT_TRUE(ini.SaveToFile(Dir.path() + "/History.ini", true));
    Open("/m//a.mkv", "H1");
    Ticks(30);
    EXPECT_EQ(Value("History.ini", "H1", "Razdel"), "7");
    EXPECT_EQ(Value("History.ini", "H1", "Count"), "4");
    EXPECT_EQ(Value("History.ini", "H1", "prosm"), "130");
    EXPECT_EQ(Value("History.ini", "H1", "fpatch"), "/m/a.mkv");
    EXPECT_EQ(Value("HistoryDet.ini", "H1", "prosm4"), "30");
}

TEST_F(HistoryCountTest, ExitRecordsOnlyWhileAFilePlaysOrIsPaused) {
    Open("/m/a.mkv", "H1");
    Ticks(30 + 34);
    Env.State = psStopped;
    Count.SaveOnExit();
    // The exit while stopped stores nothing and leaves the 34 seconds counted, so the exit while
    // paused can still add them: 30 + 34 = 64.
    EXPECT_EQ(Value("History.ini", "H1", "prosm"), "30");
    Env.State = psPaused;
    Count.SaveOnExit();
    EXPECT_EQ(Value("History.ini", "H1", "prosm"), "64");
}

TEST_F(HistoryCountTest, ABrokenTotalEndsTheSaveAndLeavesTheFileAsItWas) {
    TMemIniFile ini;
    // Adding 30 gives 2147483670, which is past the largest 32-bit signed value, 2147483647.
    ini.WriteString("H1", "prosm", "2147483640");
    ASSERT_TRUE(ini.SaveToFile(Dir.path() + "/History.ini", true));
    Open("/m/a.mkv", "H1");
    Ticks(30);
    EXPECT_EQ(Value("History.ini", "H1", "prosm"), "2147483640");
    EXPECT_EQ(Value("History.ini", "H1", "Count"), "<none>");
    EXPECT_TRUE(Env.Lines.contains("SaveInfo 4"));
    // The counter starts again although nothing was stored.
    EXPECT_EQ(Count.kolvosek, 0);
}

TEST_F(HistoryCountTest, OnlyATickThatCountsAsksForTheGridToBeRepainted) {
    Open("/m/a.mkv", "H1");
    Ticks(2);
    Env.State = psPaused;
    // The tick's result is the request to repaint: false when paused, stopped or switched off,
    // true when a second was counted.
    EXPECT_FALSE(Count.Timer1000Timer());
    const int counted = Count.kolvosek;
    Env.State = psStopped;
    EXPECT_FALSE(Count.Timer1000Timer());
    EXPECT_EQ(Count.kolvosek, counted);
    Env.State = psPlaying;
    EXPECT_TRUE(Count.Timer1000Timer());
    EXPECT_EQ(Count.kolvosek, counted + 1);
    Count.Settings.EnableHistory = false;
    EXPECT_FALSE(Count.Timer1000Timer()) << "nothing is counted without the history";
}
