// The main window wired to its playlist grid, panel, seek bar and player: a recording renderer module
// plays, the playlist talks to the window through the core's playlist host.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "core/CmdCodes.h"
#include "core/CmdExec.h"
#include "core/CorePlayListHost.h"
#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "core/SubsystemSettings.h"
#include "foundation/MediaSettings.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/WaitUntil.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/PlayListPanel.h"
#include "mediainfo/HistoryTable.h"
#include "mediainfo/IniFile.h"
#include "platform/ScreenSaver.h"
#include "playback/FakeRenderer.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"
#include "playlist/ThreadDeleteFiles.h"
#include "skin/OptiButton.h"
#include "skin/SkinHost.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

// Plays files through a real main window whose renderer is a recording fake, with the playlist
// joined to the window by the core's playlist host. SetUp loads default preferences, creates the
// window, builds the host on the window's roles, and then fills the settings snapshot from which
// the playlist takes its own settings. A test usually makes small files in a temporary folder,
// opens one, changes what the fake reports, and checks the calls the fake recorded or the state of
// the window. Some state, such as the interval table and the markers, is global and lives longer
// than a test.
class MainFormWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenSaverService::Override(&Saver);
        Prefs.LoadDefaults();
        Form = std::make_unique<TfrMain>(Fake.Resolver());
        Form->CreateMainWindow();
        // The host is built on the window's roles, so the window must exist first. The last
        // callback returns the key itself as its text.
        Host = std::make_unique<TCorePlayListHost>(Prefs, Form->Roles(), nullptr, Dir.path() + "/",
                                                   [](const QString& key) { return key; });
        Form->PlayList().SetHost(Host.get());
        // The snapshot has to be filled before the playlist settings are derived from it. Tests
        // that need another setting later write to Form->st directly.
        qv::UpdateSettings(Form->st, Prefs, qv::TSnapshotContext());
        Form->PlayList().ApplySettings(qv::PlayListSettingsOf(Form->st));
        Form->setGeometry(100, 100, 800, 500);
        Form->ShowMainWindow();
    }
    void TearDown() override {
        // The playlist drops its pointer to the host first, so nothing in the window can reach the
        // host while both are taken down.
        Form->PlayList().SetHost(nullptr);
        Form.reset();
        Host.reset();
        ScreenSaverService::Override(nullptr);
    }

    // Returns the full path of a one-byte file. The content does not matter to the fake renderer.
    // EXPECT is used because the ASSERT macros need a function that returns void.
    QString MakeFile(const QString& name) {
        QFile file(Dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return file.fileName();
    }
    // Adds the path only if the list lacks it, so a file can be opened again without a second
    // entry. It then waits until the player names the file as loaded. A failed ASSERT here leaves
    // this helper only, not the calling test.
    void Open(const QString& path) {
        if (Form->List().PlIndexOf(path) < 0)
            Form->List().PlAddList({path});
        Form->List().PlPlayEntry(Form->List().PlIndexOf(path));
        ASSERT_EQ(WaitForValue([&] { return Form->Playback().LoadedFileName(); }, path, kHangMs), path);
    }
    // The index must belong to an existing entry, as the entry is used unchecked. Positions keep
    // the order in which the entry stores them.
    QList<qint64> EntryBookmarks(int index) const {
        QList<qint64> positions;
        for (const TBookMark& b : Form->PlayList().GetEntryByIndex(index)->Bookmarks)
            positions << b.Pos;
        return positions;
    }
    // Returns the first button in the control panel with this link, or null if there is none. The
    // tests load a skin before they ask for one.
    TOptiButton* SkinButton(const QString& link) const {
        for (TOptiButton* button : Form->ControlPanel()->findChildren<TOptiButton*>())
            if (button->Link.Name() == link)
                return button;
        return nullptr;
    }

    QTemporaryDir Dir;
    FakeScreenSaver Saver;
    FakeRenderer Fake;
    TXMLCorePrefs Prefs;
    std::unique_ptr<TfrMain> Form;
    std::unique_ptr<TCorePlayListHost> Host;
};

}  // namespace

TEST_F(MainFormWiringTest, SeekBarShowsTheBookmarksOfThePlayingEntryOnly) {
    const QString first = MakeFile("first.mkv");
    const QString second = MakeFile("second.mkv");
    Form->List().PlAddList({first, second});
    Open(first);
    for (const qint64 ms : {12000, 47000}) {
        // The bookmark is taken at the position the player reports, so moving the fake first gives
        // two different marks.
        Fake.position = ms;
        Form->ListView().PlSetCurrentBookmark();
    }
    const QList<qint64> marks = EntryBookmarks(Form->List().PlIndexOf(first));
    ASSERT_EQ(marks.size(), 2);
    EXPECT_LT(marks[0], marks[1]);
    EXPECT_EQ(QList<qint64>(Form->Bars().SeekBarMarks()), marks);
    // The seek bar draws what its host hands it.
    EXPECT_EQ(SkinContext::Bars().PlayingBookmarks(), Form->Bars().SeekBarMarks());

    // Another file has none of them; coming back brings them again.
    Open(second);
    EXPECT_TRUE(Form->Bars().SeekBarMarks().isEmpty());
    Open(first);
    EXPECT_EQ(QList<qint64>(Form->Bars().SeekBarMarks()), marks);
}

TEST_F(MainFormWiringTest, RadioRecordingGoesToTheRecordingFolderAndIsReported) {
    const QString stream = MakeFile("stream.mp3");
    Open(stream);
    Fake.shoutcast = true;
    Fake.streamTitle = "Artist - Song";
    Form->st.stRrSavePath = Dir.path();
    Form->st.stRrFNTemplate = "{TITLE}";
    Form->st.stCodecs_QVBB_RecSS = true;
    ASSERT_TRUE(Form->Radio().RadioIsShoutcast());
    Form->Radio().RadioRecStart();
    // The template {TITLE} becomes the stream title "Artist - Song", which gives the name "Artist
    // - Song.mp3" in the save folder.
    const QString file = Dir.path() + "/Artist - Song.mp3";
    EXPECT_EQ(Fake.Last("RadioRecStart"), "RadioRecStart(\"" + file + "\")");
    EXPECT_EQ(Form->Messages().LastInfo(),
              "Bass.Radio.Recording");  // the language text without a language file
    Form->Radio().RadioRecStop();
    EXPECT_EQ(Fake.Count("RadioRecStop"), 1);
    EXPECT_EQ(Form->Messages().LastInfo(), "Bass.Radio.Stopped");
    Form->Radio().RadioRecStop();  // nothing is being written any more
    EXPECT_EQ(Fake.Count("RadioRecStop"), 1);

    Fake.recStartResult = -1;
    // Set to true beforehand, so that finding it false shows the failed start cleared it.
    RecordRadioStatus = true;
    Form->Radio().RadioRecStart();
    EXPECT_FALSE(RecordRadioStatus);
    EXPECT_EQ(Form->Messages().LastInfo(), "No QVBS available? Stream not a shoutcast?");
}

TEST_F(MainFormWiringTest, SkinColoursReachTheGridAndThePanel) {
    Prefs.WriteString("PlayList.UseSkinColor", "1");
    TPlayGrid* grid = Form->ListView().PlayListPanel()->PlayGrid;
    grid->NewColors();  // no skin yet: the preference colours
    const QColor before = grid->BackgroundColor;

    Form->LoadSkin(QString());

    // The built-in skin's playlist colours are the column of its colour image at (1, 18) downwards.
    const QImage colors(":/builtin/skin/color.png");
    ASSERT_FALSE(colors.isNull());
    // The expected colours are read from the image itself, so the test holds no colour values of
    // its own. Rows 18, 19 and 21 serve as background, text and selection background.
    const QColor background = colors.pixelColor(1, 18);
    ASSERT_NE(background.rgb(), before.rgb()) << "the fixture must tell the two apart";
    EXPECT_EQ(grid->BackgroundColor.rgb(), background.rgb());
    EXPECT_EQ(grid->TextColor.rgb(), colors.pixelColor(1, 19).rgb());
    EXPECT_EQ(grid->SelBGColor.rgb(), colors.pixelColor(1, 21).rgb());
    EXPECT_EQ(Form->ListView().PlayListPanel()->plColor.rgb(), background.rgb());
    EXPECT_EQ(grid->viewport()->palette().color(QPalette::Window).rgb(), background.rgb());
}

TEST_F(MainFormWiringTest, DroppedExtrasReachTheLoadedFile) {
    const QString film = MakeFile("film.mkv");
    Open(film);
    const QString subs = MakeFile("film.srt");
    // The drop handler is called directly with the video zone as its target, so no real drag is
    // needed. A film must already be loaded to receive the subtitle.
    Form->ListView().PlayListPanel()->OnDropFiles({QUrl::fromLocalFile(subs)}, TDropZone::Video, QPoint());
    EXPECT_EQ(Fake.Count("Subs_LoadExternal"), 1);
    EXPECT_TRUE(Fake.Last("Subs_LoadExternal").contains(subs))
        << Fake.Last("Subs_LoadExternal").toStdString();
    // The subtitle joins the playing film; the playlist keeps just the film.
    EXPECT_EQ(Form->List().PlCount(), 1);
    EXPECT_EQ(Form->Playback().LoadedFileName(), film);
}

TEST_F(MainFormWiringTest, ShowingThePlaylistScrollsToThePlayingEntry) {
    QStringList paths;
    // The numbers are padded to three digits, clip000 to clip299. So many rows keep entry 250 well
    // away from the selected entry 0, which tells scrolling to the playing entry from scrolling to
    // the selection.
    for (int i = 0; i < 300; ++i)
        paths << MakeFile(QString("clip%1.mkv").arg(i, 3, 10, QChar('0')));
    Form->List().PlAddList(paths);
    ASSERT_EQ(Form->List().PlCount(), 300);
    Form->List().PlSelect(0);
    Form->List().PlSetPlayPos(250);

    Form->Layout().ShowPlayList(true, false);
    QApplication::processEvents();

    TPlayGrid* grid = Form->ListView().PlayListPanel()->PlayGrid;
    // Integer division drops a partly visible last row. With 20 whole rows and row 240 at the top,
    // rows 240 to 259 pass.
    const int rowsInView = grid->viewport()->height() / grid->DefaultRowHeight();
    ASSERT_GT(rowsInView, 0);
    const int playingRow = grid->EntryRow(250);
    EXPECT_LE(grid->TopRow(), playingRow);
    EXPECT_LT(playingRow, grid->TopRow() + rowsInView);
}

TEST_F(MainFormWiringTest, SkinStepButtonsFollowThePlayingPosition) {
    Form->LoadSkin(QString());
    TOptiButton* prev = SkinButton("PlayList.Prev");
    TOptiButton* next = SkinButton("PlayList.Next");
    ASSERT_TRUE(prev && next);
    QStringList paths;
    for (int i = 0; i < 3; ++i)
        paths << MakeFile(QString("step%1.mkv").arg(i));
    // The cases are the first, middle and last of three entries, and a single entry, which has
    // neither a previous nor a next one.
    struct Case {
        int count, playPos;
        bool prev, next;
    } cases[] = {{3, 0, false, true}, {3, 1, true, true}, {3, 2, true, false}, {1, 0, false, false}};
    for (const Case& c : cases) {
        Form->List().PlClear();
        Form->List().PlAddList(paths.mid(0, c.count));
        Form->List().PlSetPlayPos(c.playPos);
        Form->ListView().RefreshPlaylistButtons();
        EXPECT_EQ(prev->isEnabled(), c.prev) << c.count << " " << c.playPos;
        EXPECT_EQ(next->isEnabled(), c.next) << c.count << " " << c.playPos;
    }
}

// The meters reach the caption and the on-screen display, and playback holds the screen saver off.
TEST_F(MainFormWiringTest, MetersAndScreenSaverFollowThePlayingFile) {
    TMeterTimers& meters = Form->MainMeters().Meters();
    EXPECT_FALSE(meters.tmrBattery.isActive()) << "no file to meter";
    EXPECT_FALSE(meters.tmrCPU.isActive());  // "Core.CpuUsage" is not set
    // The text is put in by hand and the timer started, because the caption carries the meter's
    // text only while that timer runs. Once it is stopped, the prefix is gone although the text is
    // still set.
    meters.CPUUsage_Str = "[CPU: 05%]";
    meters.tmrCPU.start();
    Form->SetCaption(QString());
    EXPECT_TRUE(Form->Messages().GetCaption().startsWith("[CPU: 05%] "))
        << Form->Messages().GetCaption().toStdString();
    meters.tmrCPU.stop();
    Form->SetCaption(QString());
    EXPECT_TRUE(Form->Messages().GetCaption().startsWith(" Qorvane"))
        << Form->Messages().GetCaption().toStdString();

    Open(MakeFile("chapters.mkv"));
    EXPECT_TRUE(meters.tmrBattery.isActive());
    Form->Playback().Play();
    EXPECT_TRUE(Saver.Inhibited);
    Fake.state = psPlaying;
    // Counting from 0, chapter 3 is the last name, whose prefix gives its start in milliseconds:
    // 60000 is shown as 0:01:00.
    Fake.chapterNames = QStringList{"One", "Two", "Three", "[60000] Four"};  // the fake is in chapter 3
    Fake.position = 90000;
    meters.tmrPosChapterTimer();  // too far from the chapter's start
    EXPECT_NE(Form->Messages().LastInfo(), "[0:01:00] Four");
    // The tick before may already have noted chapter 3 as seen, so the memory is reset. At 61000
    // the position is one second past the start and the chapter is announced, while 90000 was
    // thirty seconds past it.
    meters.predIndChapter = -1;
    Fake.position = 61000;
    meters.tmrPosChapterTimer();
    EXPECT_EQ(Form->Messages().LastInfo(), "[0:01:00] Four");

    Form->Playback().Pause();
    EXPECT_FALSE(Saver.Inhibited);
}

// The open names the file to count, the one-second timer records it, a stop adds the seconds since.
TEST_F(MainFormWiringTest, APlayingFileIsCountedIntoThePlaybackHistory) {
    THistoryCount& history = Form->History();
    // The history settings must be in place before the file is opened, since the open is what
    // names the file to count and its hash.
    history.Settings.EnableHistory = true;
    history.Settings.HistoryPath = Dir.path() + "/";
    history.Settings.PlayTimeHistory = 1;
    Form->List().MediaSettings()->Options.MediaHistory =
        true;  // the history is one of the settings that hash files
    const QString path = MakeFile("a.mkv");
    Open(path);
    EXPECT_TRUE(history.HistCountPlay);
    EXPECT_EQ(history.PredFN, path);
    ASSERT_FALSE(history.PredHash.isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(Dir.filePath("History.ini")); }, kHangMs));
    TMemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(Dir.filePath("History.ini")));
    EXPECT_EQ(ini.ReadString(history.PredHash, "fpatch", ""), path);
    // A missing number becomes -1 and fails the next check instead of passing for a count.
    const qint64 first = ini.ReadNumber(history.PredHash, "prosm").value_or(-1);
    EXPECT_GE(first, 1);

    // Stands in for fifty seconds of playing. The stop adds them to the stored number, so 1 would
    // become 51, and sets the counter back to 0.
    history.kolvosek = 50;
    Form->Playback().Stop();
    EXPECT_EQ(history.kolvosek, 0);
    WaitForHistoryFiles();  // the save is written on the history files' thread
    ASSERT_TRUE(ini.LoadFromFile(Dir.filePath("History.ini")));
    EXPECT_EQ(ini.ReadNumber(history.PredHash, "prosm"), first + 50);
}

// A starting file takes the intervals of its ".skip" file, and the seek timer jumps over them.
TEST_F(MainFormWiringTest, AnOpenedFilesIntervalsAreJumpedOver) {
    // The interval table is global, so it is emptied here and again at the end to keep one test's
    // intervals out of another.
    SkinState::Get().mSeek.clear();
    Form->st.stLoadOE = true;
    Form->st.stEnableOE = true;  // the seek timer follows the snapshot at every tick
    const QString path = MakeFile("b.mkv");
    QFile skip(Dir.filePath("b.skip"));
    ASSERT_TRUE(skip.open(QIODevice::WriteOnly));
    // The file shares the film's base name and marks 0 to 5 seconds. The fake stands at 1000 ms,
    // inside that stretch, so the timer jumps to 5100, which is 100 ms past its end.
    skip.write("[OE1]\r\nE=1\r\nX1=00:00:00\r\nX2=00:00:05\r\n");
    skip.close();
    Fake.position = 1000;
    Open(path);
    ASSERT_EQ(SkinState::Get().mSeek.size(), 1);
    EXPECT_EQ(SkinState::Get().EtalonDurAutoSeek, Fake.duration);
    ASSERT_EQ(
        WaitForValue([&] { return Fake.Last("SetPosition"); }, QString("SetPosition(5100, 0)"), kHangMs),
        QString("SetPosition(5100, 0)"));
    SkinState::Get().mSeek.clear();
}

// The marker commands hand the finished stretch to the window, which puts it into the table.
TEST_F(MainFormWiringTest, MarkedStretchesReachTheIntervalTable) {
    SkinState::Get().mSeek.clear();
    Open(MakeFile("c.mkv"));
    EXPECT_EQ(var_X1, -1);  // no marker is set when the window starts
    var_X1 = 10000;
    // The command counts as handled even though one marker is still -1, but nothing enters the
    // table until both are set. Afterwards both return to -1, ready for the next stretch.
    EXPECT_TRUE(Form->ExecuteOther(QVC_SEEK_SET_O));  // the end marker is still missing
    EXPECT_TRUE(SkinState::Get().mSeek.isEmpty());
    var_X2 = 20000;
    EXPECT_TRUE(Form->ExecuteOther(QVC_SEEK_SET_E));
    ASSERT_EQ(SkinState::Get().mSeek.size(), 1);
    EXPECT_EQ(SkinState::Get().mSeek[0].X1, 10000);
    EXPECT_EQ(SkinState::Get().mSeek[0].X2, 20000);
    EXPECT_EQ(var_X1, -1);
    EXPECT_EQ(var_X2, -1);
    SkinState::Get().mSeek.clear();
}

namespace {

// An add asks the window's missing-file check for a pass; the grid's Delete stops a running one and loses
// nothing.
TEST_F(MainFormWiringTest, AnAddFindsTheFilesThatWentMissing) {
    const QString a = MakeFile("a.mkv"), b = MakeFile("b.mkv");
    Form->List().PlAddList({a, b});
    QFile::remove(a);
    Form->List().PlAddList({MakeFile("c.mkv")});
    TPlayList& list = Form->PlayList();
    // EntryExists gives the index of a path, or -1 if it is not listed. The index is looked up
    // again on each try rather than kept. The add of c.mkv is what sets off the check that finds
    // a.mkv gone.
    ASSERT_TRUE(WaitUntil([&] { return list.GetEntryByIndex(list.EntryExists(a))->IsBroken; }, kHangMs));
    EXPECT_FALSE(list.GetEntryByIndex(list.EntryExists(b))->IsBroken);
    ASSERT_TRUE(WaitUntil([&] { return !Form->List().MissingFileCheck().PassRunning(); }, kHangMs));

    // Delete works on the selection, so b.mkv is selected first. The missing a.mkv stays listed as
    // broken, which leaves two entries.
    Form->List().PlSelect(list.EntryExists(b));
    Form->ListView().PlayListPanel()->PlayGrid->Delete();
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.EntryExists(b), -1);

    // Passes go on after the deletion.
    const QString c = Dir.filePath("c.mkv");
    QFile::remove(c);
    Form->List().PlAddList({MakeFile("d.mkv")});
    ASSERT_TRUE(WaitUntil([&] { return list.GetEntryByIndex(list.EntryExists(c))->IsBroken; }, kHangMs));
}

}  // namespace
