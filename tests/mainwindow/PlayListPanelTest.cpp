/*
 * Exercises the playlist panel on three levels: static decision functions fed from tables, panel
 * methods called directly, and Qt events sent to widgets. In the fixture a real list and panel sit
 * between two fakes, so a test acts on the panel and then reads the outcome from the list's
 * entries, the calls recorded by the panel host, or the list host's log. Settings live in a struct
 * the panel is bound to by address, which lets a test change a switch after construction and see
 * it in the next drop or key press. Dropped media files are created in a temporary directory,
 * while tests about search and selection make do with invented paths.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include "core/CmdC.h"
#include "core/SettingsSnapshot.h"
#include "core/VirtualKeys.h"
#include "kit/WaitUntil.h"
#include "kit/WorkCost.h"
#include "mainwindow/PlayListPanel.h"
#include "platform/LocalHttpServer.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/PlayList.h"

namespace {

// Takes the window's place and acts on nothing: a request to play, load a track or move is stored,
// and the tests compare the stored values. An empty container therefore proves that the panel did
// not ask.
class FakePanelHost : public TPlayListPanelHost {
public:
    struct Play {
        int entry, bookmark;
        bool doPlaying;
    };
    QList<Play> plays;
    QStringList subtitles, soundTracks;
    // True by default, so a drop of audio on the control panel meets a loaded video unless a test
    // says otherwise.
    bool hasVideo = true;
    std::pair<bool, bool> prevNext{true, true};

    qv::TCorePrefs* Prefs() override { return nullptr; }  // the panel's switches land in its settings only
    bool LoadedHasVideo() override { return hasVideo; }
    void SoundLoadExternal(const QString& path) override { soundTracks.append(path); }
    void SubsLoadExternal(const QString& path) override { subtitles.append(path); }
    void PlayEntry(int entry, int bookmark, bool doPlaying) override {
        plays.append({entry, bookmark, doPlaying});
    }
    void SetPrevNextEnabled(bool prev, bool next) override { prevNext = {prev, next}; }
    // The value (-1, -1) marks that no move was requested; the drag test puts it back to detect a
    // second, unwanted move.
    QPoint moved{-1, -1};
    bool WindowMovable() override { return true; }
    QPoint WindowPos() override { return {100, 100}; }
    void MoveWindow(const QPoint& p) override { moved = p; }
};

QUrl Local(const QString& path) {
    return QUrl::fromLocalFile(path);
}

// Members are destroyed in reverse order, so the panel goes first, while the list, host, command
// centre and settings it was given pointers to still exist. Keep it declared last. The list in
// turn depends on the host declared above it.
class PlayListPanelTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakePlayListHost host;
    qv::TSettingsSnapshot st;  // the window's settings the panel reads
    TPlayList list{&host};
    FakePanelHost panelHost;
    qv::TCommandCenter commands;
    std::unique_ptr<TPlayListPanel> panel;

    void SetUp() override {
        // The list takes its settings from its host and the panel reads its own struct, so the
        // extension switch is turned on for both before either is used.
        host.prefs["Playlist.ExtPrecise"] = true;
        st.stExtPrecise = true;
        st.stAskOnDropFiles = false;
        // The tests that need another placement override this: 2 puts dropped files at the top of
        // the list.
        st.stDragToPL = 1;
        st.stSearchBoxVisible = true;
        st.stSearchInPath = true;
        list.ApplySettings(host.settings);
        panel = std::make_unique<TPlayListPanel>(&list, &panelHost, &commands);
        // Binding passes the address, not a snapshot of the values: later assignments to st in a
        // test body take effect without binding again.
        panel->BindSettings(&st);
        panel->resize(300, 400);
    }

    // Every file gets the same one-byte content, so whatever kind the panel assigns to it can come
    // from the name alone.
    QString Media(const QString& name) { return WriteFile(dir.path(), name, "x"); }

    // Puts entries into the list directly, bypassing the drop code, so no play request or
    // placement rule is involved. The files need not exist. The display name is the part after the
    // last slash: "/m/a.mkv" gives "a.mkv".
    void AddEntries(const QStringList& paths) {
        for (const QString& p : paths) {
            auto e = std::make_unique<TPlayEntry>();
            e->PathFileName = p;
            e->FileName = p.section('/', -1);
            list.InsertEntry(list.Count(), std::move(e));
        }
        // The panel took no part in the insertion, so its grid has to be told to catch up before a
        // test reads or moves the selection.
        panel->PlayGrid->SetManualInvalidate(true);
        panel->PlayGrid->Invalidate();
    }

    // Reads the list itself rather than the grid, in list order, so comparing it checks both
    // content and placement.
    QStringList Names() const {
        QStringList names;
        for (const auto& e : list.Entries)
            names.append(e->FileName);
        return names;
    }
};

// Position -1 means no current entry, and then both buttons stay enabled, even with a count of 0.
// Otherwise the ends decide: with 3 entries, position 2 has no next and position 0 has no
// previous, while a single entry has neither.
TEST(PlayListPanelButtons, PrevNextByCountAndPosition) {
    struct Case {
        int n, p;
        bool prev, next;
    } cases[] = {{1, 0, false, false}, {3, 2, true, false}, {3, 0, false, true},
                 {3, 1, true, true},   {0, -1, true, true}, {3, -1, true, true}};
    for (const Case& c : cases) {
        const auto [prev, next] = TPlayListPanel::PrevNextEnabled(c.n, c.p);
        EXPECT_EQ(prev, c.prev) << c.n << "/" << c.p;
        EXPECT_EQ(next, c.next) << c.n << "/" << c.p;
    }
}

// Checks the drop rules without files or a panel: the items come already classified and the state
// is filled in by hand. Paths here are labels, since DecideDrop is judged on the flags beside
// them.
TEST(PlayListPanelDrop, DecisionTable) {
    const TDropItem video{"/v/a.mkv", true, false, false};
    const TDropItem video2{"/v/b.mkv", true, false, false};
    const TDropItem audio{"/v/t.mp3", true, true, false};
    const TDropItem subs{"/v/a.srt", true, false, true};
    const TDropItem refused{"/v/notes.txt", false, false, false};
    TDropState base;
    // Most rows need a list that already holds something, because an empty one changes whether a
    // drop on the playlist panel starts playing.
    base.playlistEmpty = false;
    struct Case {
        const char* name;
        QList<TDropItem> items;
        TDropZone zone;
        // Adjusts a fresh copy of the base state for one row, so no row inherits the switches of
        // the one before it.
        std::function<void(TDropState&)> tune;
        TDropAction action;
        bool clear, playFirst, askPlace;
        // For a drop that goes into the playlist panel this carries the dragToPL setting: 2 for
        // the top, 3 together with askPlace, 1 when the setting is untouched. It is -1 for the
        // other zones and also when the list is cleared, as there is nothing to be placed against.
        int place;
    } cases[] = {
        {"nothing accepted", {refused}, TDropZone::Video, {}, TDropAction::Nothing, false, false, false, -1},
        {"video panel, keep",
         {video, video2},
         TDropZone::Video,
         {},
         TDropAction::Add,
         false,
         true,
         false,
         -1},
        {"video panel, replace on video",
         {video, video2},
         TDropZone::Video,
         [](TDropState& s) { s.addReplacing = 1; },
         TDropAction::Add,
         true,
         true,
         false,
         -1},
        {"control panel, replace only on video",
         {video},
         TDropZone::Control,
         [](TDropState& s) { s.addReplacing = 1; },
         TDropAction::Add,
         false,
         true,
         false,
         -1},
        {"outside the panels plays nothing",
         {video},
         TDropZone::None,
         {},
         TDropAction::Add,
         false,
         false,
         false,
         -1},
        {"always replace",
         {video},
         TDropZone::None,
         [](TDropState& s) { s.addReplacing = 2; },
         TDropAction::Add,
         true,
         true,
         false,
         -1},
        {"add-not-play",
         {video},
         TDropZone::Video,
         [](TDropState& s) { s.addNotPlay = true; },
         TDropAction::Add,
         false,
         false,
         false,
         -1},
        {"playlist panel at the start",
         {video, video2},
         TDropZone::PlayList,
         [](TDropState& s) {
             s.playlistShown = true;
             s.dragToPL = 2;
         },
         TDropAction::Add,
         false,
         false,
         false,
         2},
        {"playlist panel, empty list plays",
         {video},
         TDropZone::PlayList,
         [](TDropState& s) {
             s.playlistShown = true;
             // The empty list is what turns playFirst on here; the row above, with a filled list,
             // leaves the current playback alone.
             s.playlistEmpty = true;
         },
         TDropAction::Add,
         false,
         true,
         false,
         1},
        {"playlist panel asks",
         {video},
         TDropZone::PlayList,
         [](TDropState& s) {
             s.playlistShown = true;
             s.dragToPL = 3;
         },
         TDropAction::Add,
         false,
         false,
         true,
         3},
        {"playlist panel, replace",
         {video},
         TDropZone::PlayList,
         [](TDropState& s) {
             s.playlistShown = true;
             // Replacing overrides the placement, hence -1, but does not start playback on this
             // panel. The same setting with a drop outside the panels does play the first file.
             s.addReplacing = 2;
         },
         TDropAction::Add,
         true,
         false,
         false,
         -1},
        {"subtitle while a file plays",
         {subs},
         TDropZone::Video,
         [](TDropState& s) {
             // A loaded file is what makes the subtitle an external track. The replacing mode is
             // set to 2 on purpose, to show that it does not clear the list in this case.
             s.fileLoaded = true;
             s.addReplacing = 2;
         },
         TDropAction::ExternalSubtitles,
         false,
         false,
         false,
         -1},
        {"mixed list ending in a subtitle is added, not lost",
         {video, subs},
         TDropZone::Video,
         [](TDropState& s) {
             // The same state as the row above with a video placed before the subtitle: the drop
             // is now an ordinary addition, and mode 2 clears the list again.
             s.fileLoaded = true;
             s.addReplacing = 2;
         },
         TDropAction::Add,
         true,
         true,
         false,
         -1},
        {"subtitle with nothing loaded is added",
         {subs},
         TDropZone::Video,
         {},
         TDropAction::Add,
         false,
         true,
         false,
         -1},
        {"audio on the control panel over video",
         {audio},
         TDropZone::Control,
         [](TDropState& s) { s.fileLoaded = s.loadedHasVideo = true; },
         TDropAction::ExternalAudio,
         false,
         false,
         false,
         -1},
        {"audio on the video panel is media",
         {audio},
         TDropZone::Video,
         [](TDropState& s) { s.fileLoaded = s.loadedHasVideo = true; },
         TDropAction::Add,
         false,
         true,
         false,
         -1},
    };
    for (const Case& c : cases) {
        TDropState s = base;
        s.zone = c.zone;
        // Rows without an adjustment hold an empty std::function, and calling one throws.
        if (c.tune)
            c.tune(s);
        const TDropDecision d = TPlayListPanel::DecideDrop(c.items, s);
        EXPECT_EQ(int(d.action), int(c.action)) << c.name;
        // The remaining fields are compared for additions only; in rows with another action their
        // expected values are placeholders.
        if (d.action != TDropAction::Add)
            continue;
        EXPECT_EQ(d.clear, c.clear) << c.name;
        EXPECT_EQ(d.playFirst, c.playFirst) << c.name;
        EXPECT_EQ(d.askPlace, c.askPlace) << c.name;
        EXPECT_EQ(d.place, c.place) << c.name;
    }
}

// The path goes through the same two steps as in a real drop: the URL is turned into a path, then
// the path is classified. A refused file still yields an item, with accepted false, which is why
// first() can be used on the result for notes.txt.
TEST_F(PlayListPanelTest, DroppedItemsAreClassified) {
    // The folder has to exist on disk, as its name has no extension that could identify it.
    QDir(dir.path()).mkdir("folder");
    struct Case {
        QUrl url;
        bool accepted, audio, subtitle;
    } cases[] = {
        {Local(Media("a b.mkv")), true, false, false},
        {Local(Media("song.flac")), true, true, false},
        {Local(Media("a b.srt")), true, false, true},
        {Local(Media("notes.txt")), false, false, false},
        {Local(dir.path() + "/folder"), true, false, false},
        {QUrl("http://127.0.0.1:8000/live"), true, false, false},
    };
    const TDropState state = panel->CurrentDropState(TDropZone::Video);
    for (const Case& c : cases) {
        const QString path = TPlayListPanel::DroppedPath(c.url);
        // An empty path means the URL was rejected, so classifying it would say nothing about the
        // case.
        ASSERT_FALSE(path.isEmpty()) << c.url.toString().toStdString();
        const TDropItem item = panel->ClassifyDrop({path}, state).first();
        EXPECT_EQ(item.accepted, c.accepted) << path.toStdString();
        EXPECT_EQ(item.audio, c.audio) << path.toStdString();
        EXPECT_EQ(item.subtitle, c.subtitle) << path.toStdString();
    }
    EXPECT_EQ(TPlayListPanel::DroppedPath(Local("/tmp/x y.mkv")), "/tmp/x y.mkv");
    for (const char* other : {"javascript:alert(1)", "mailto:a@b.c", "smb://host/share/a.mkv", "http:///a"})
        EXPECT_TRUE(TPlayListPanel::DroppedPath(QUrl(other)).isEmpty()) << other;
}

TEST_F(PlayListPanelTest, DropOnTheVideoPanelReplacesAndPlaysTheFirst) {
    AddEntries({Media("old.mkv")});
    // Mode 1 replaces for drops on the video panel; the decision table shows that the control
    // panel still adds with it.
    st.stPlaylistAddReplacing = 1;
    panel->OnDropFiles({Local(Media("one.mkv")), Local(Media("two.mkv"))}, TDropZone::Video, {});
    EXPECT_EQ(Names(), (QStringList{"one.mkv", "two.mkv"}));
    ASSERT_EQ(panelHost.plays.size(), 1);
    EXPECT_EQ(panelHost.plays[0].entry, 0);
    // The log names the branch that was taken, which the final list alone would not reveal.
    EXPECT_TRUE(host.Logged("TfrMain.OnDropFiles: videopanel - second case"));
}

TEST_F(PlayListPanelTest, DropOnTheShownPanelInsertsAtTheTopWithoutPlaying) {
    AddEntries({Media("old.mkv")});
    // The panel has to be shown first, because the rules for inserting at a chosen place apply to
    // a visible playlist.
    panel->ShowPlayList(true, false);
    st.stDragToPL = 2;
    panel->OnDropFiles({Local(Media("one.mkv")), Local(Media("two.mkv"))}, TDropZone::PlayList, {});
    EXPECT_EQ(Names(), (QStringList{"one.mkv", "two.mkv", "old.mkv"}));
    EXPECT_TRUE(panelHost.plays.isEmpty());
}

TEST_F(PlayListPanelTest, SubtitleWhilePlayingLeavesThePlaylistAlone) {
    AddEntries({Media("film.mkv")});
    // Setting the host's file name is how a test pretends that a file is loaded; no player is
    // involved.
    host.loadedFileName = list.Entries[0]->PathFileName;
    st.stPlaylistAddReplacing = 2;
    const QString subs = Media("film.srt");
    panel->OnDropFiles({Local(subs)}, TDropZone::Video, {});
    EXPECT_EQ(panelHost.subtitles, QStringList{subs});
    EXPECT_EQ(Names(), QStringList{"film.mkv"});
}

TEST_F(PlayListPanelTest, MixedDropEndingInASubtitleKeepsTheMedia) {
    AddEntries({Media("film.mkv")});
    host.loadedFileName = list.Entries[0]->PathFileName;
    st.stPlaylistAddReplacing = 2;
    panel->OnDropFiles({Local(Media("next.mkv")), Local(Media("next.srt"))}, TDropZone::Video, {});
    // Checks membership and not the whole list, so the test leaves open whether the subtitle gets
    // an entry of its own.
    EXPECT_TRUE(Names().contains("next.mkv")) << Names().join(',').toStdString();
    EXPECT_FALSE(Names().contains("film.mkv"));
    EXPECT_TRUE(panelHost.subtitles.isEmpty());
}

TEST_F(PlayListPanelTest, AudioOnTheControlPanelBecomesATrack) {
    AddEntries({Media("film.mkv")});
    host.loadedFileName = list.Entries[0]->PathFileName;
    const QString track = Media("dub.mp3");
    panel->OnDropFiles({Local(track)}, TDropZone::Control, {});
    EXPECT_EQ(panelHost.soundTracks, QStringList{track});
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(PlayListPanelTest, NonMediaDropsAreOnlyLogged) {
    AddEntries({Media("film.mkv")});
    // With mode 2 an accepted drop would clear the list. Here neither item is accepted, so the old
    // entry has to survive.
    st.stPlaylistAddReplacing = 2;
    panel->OnDropFiles({Local(Media("notes.txt")), QUrl("javascript:alert(1)")}, TDropZone::Video, {});
    EXPECT_EQ(Names(), QStringList{"film.mkv"});
    EXPECT_TRUE(host.Logged(" Unknown file type for: " + dir.path() + "/notes.txt"));
    EXPECT_FALSE(host.Logged(" Passed cycle"));
}

TEST_F(PlayListPanelTest, DroppedUrlIsAdded) {
    panel->OnDropFiles({QUrl("http://127.0.0.1:8000/radio")}, TDropZone::None, {});
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Entries[0]->PathFileName, "http://127.0.0.1:8000/radio");
}

// A folder of thousands of files comes in whole, at a cost that grows with it as linear work does (a folder
// of a tenth of them is dropped first, beside it).
TEST_F(PlayListPanelTest, DroppedFolderOfThousandsOfFiles) {
    // The counts differ by a factor of 10, the same factor handed to GrowsLinearly below.
    for (const auto& [name, count] : {std::pair{QString("small"), 300}, {QString("big"), 3000}}) {
        QDir(dir.path()).mkdir(name);
        for (int i = 0; i < count; ++i)
            QFile(QString("%1/%2/track%3.mp3").arg(dir.path(), name).arg(i, 4, 10, QChar('0')))
                .open(QIODevice::WriteOnly);
        // A file that is not media lies among the tracks, so the exact counts of 300 and 3000 also
        // prove that it was left out.
        QFile(dir.path() + "/" + name + "/cover.txt").open(QIODevice::WriteOnly);
    }
    const auto drop = [&](const QString& name) {
        return CostOf([&] { panel->OnDropFiles({Local(dir.path() + "/" + name)}, TDropZone::Video, {}); }, {},
                      CostClock::Thread, 1);
    };
    const qint64 tenth = drop("small");
    ASSERT_EQ(list.Count(), 300);
    // Both the list and the recorded plays are reset, so the second measurement starts from an
    // empty list like the first and the single play found afterwards belongs to the big folder.
    list.Clear();
    panelHost.plays.clear();
    const qint64 whole = drop("big");
    EXPECT_TRUE(GrowsLinearly(tenth, whole, 10));
    EXPECT_EQ(list.Count(), 3000);
    EXPECT_EQ(panel->PlayGrid->RowCount(), 3000);
    ASSERT_EQ(panelHost.plays.size(), 1);
    // Numbers are padded to four digits, so sorting by name equals sorting by number and
    // track0000.mp3 is the expected first entry.
    EXPECT_EQ(list.Entries[panelHost.plays[0].entry]->FileName, "track0000.mp3");
}

TEST_F(PlayListPanelTest, SearchPassesCompareLiterally) {
    AddEntries(
        {"/music/xabc.mp3", "/music/ABC.mp3", "/abc dir/song.mp3", "/m/a+b (1).[x].mp3", "/m/end.mp3"});
    // Both ends of the range are searched, and from greater than to means backwards. Letter case
    // is ignored. A name beginning with the text beats a nearer partial match: "X" from 4 down to
    // 0 passes "a+b (1).[x].mp3" at 3 and returns 0, "xabc.mp3".
    struct Case {
        const char* text;
        bool inPath;
        int from, to, found;
    } cases[] = {
        {"abc", true, 0, 4, 1},        // a file name beginning with the text wins over paths containing it
        {"abc", true, 2, 4, 2},        // from the third entry on only a path holds it
        {"abc", false, 2, 4, -1},      // paths only searched when asked
        {"dir song", true, 0, 4, 2},   // every word somewhere in the path
        {"a+b (1).[", true, 0, 4, 3},  // regex characters are plain text
        {".*", true, 0, 4, -1},        // and never a pattern
        {"X", true, 4, 0, 0},          // backwards from the end
        {"abc", true, 1, 0, 1},        // backwards, nearest first
        {"", true, 0, 4, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TPlayListPanel::SearchPasses(list, c.text, c.inPath, c.from, c.to), c.found)
            << c.text << " " << c.from;
}

// Entering the box empties it for typing; it still says what it is for, so an opened box is seen.
TEST_F(PlayListPanelTest, AnEnteredEmptySearchBoxShowsItsHint) {
    panel->show();
    panel->edtSearchEnter();
    ASSERT_TRUE(panel->edtSearch->text().isEmpty());
    EXPECT_EQ(panel->edtSearch->placeholderText(), panel->SearchDemoText());
    const QImage box = panel->edtSearch->grab().toImage();
    // The corner pixel serves as the background colour, so the check does not depend on the
    // style's palette or font.
    const QRgb corner = box.pixel(0, 0);
    bool drawn = false;
    for (int y = 0; y < box.height() && !drawn; ++y)
        for (int x = 0; x < box.width() && !drawn; ++x)
            drawn = box.pixel(x, y) != corner;
    EXPECT_TRUE(drawn) << "the empty box is one flat colour";
}

TEST_F(PlayListPanelTest, TypingSearchesAndEscapeRestoresTheHint) {
    AddEntries({"/music/xabc.mp3", "/music/ABC.mp3", "/music/abd.mp3"});
    // The play position is put away from the expected match, so that a search which moved it would
    // be noticed.
    list.SetPlayPos(2);
    panel->show();
    panel->edtSearchEnter();
    EXPECT_TRUE(panel->flag_InkSearch);
    panel->edtSearch->setText("ab");
    // Setting the text runs the search at once. Entry 0 merely contains "ab", while entry 1 begins
    // with it, so 1 is selected.
    EXPECT_EQ(panel->PlayGrid->SelIndex, 1);
    EXPECT_EQ(list.GetPlayPos(), 2);  // shown, not played
    panel->edtSearch->setText("abd");
    EXPECT_EQ(panel->PlayGrid->SelIndex, 2);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    panel->edtSearch->setText("ab");
    // Must follow setText, whose search would move the selection back to 1. From 2, Up looks for
    // the previous match and finds 1.
    panel->PlayGrid->SelIndex = 2;
    EXPECT_TRUE(panel->edtSearchKeyDown(&up));
    EXPECT_EQ(panel->PlayGrid->SelIndex, 1);
    // Esc empties the search, a second one ends it.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(panel->edtSearchKeyDown(&esc));
    EXPECT_TRUE(panel->flag_InkSearch);
    EXPECT_TRUE(panel->edtSearch->text().isEmpty());
    EXPECT_TRUE(panel->edtSearchKeyDown(&esc));
    EXPECT_FALSE(panel->flag_InkSearch);
    // Outside a search the hint is the box's actual text, in italics, and not a placeholder. The
    // search text kept apart from it must therefore be empty, or the hint could be taken for a
    // query.
    EXPECT_EQ(panel->edtSearch->text(), panel->SearchDemoText());
    EXPECT_TRUE(panel->edtSearch->font().italic());
    EXPECT_TRUE(panel->txt_InkSearch.isEmpty());
}

// Ticks are delivered by calling the timer's handler, so nothing waits for real time. With a limit
// of 2 the search survives two ticks and ends on the third.
TEST_F(PlayListPanelTest, SearchTimesOut) {
    st.stEnableTimerSearch = true;
    st.stSearchTimeOut = 2;
    panel->edtSearchEnter();
    for (int i = 0; i < 2; ++i)
        panel->TimerInkSearchTimer();
    EXPECT_TRUE(panel->flag_InkSearch);
    panel->TimerInkSearchTimer();
    EXPECT_FALSE(panel->flag_InkSearch);
}

TEST_F(PlayListPanelTest, KeysOnTheGrid) {
    QList<int> run;
    // The Delete key reaches the grid by way of the command centre: the bound key yields code 258,
    // and the sink performs the deletion as the window would.
    commands.SetCommandSink([&](int code) {
        run.append(code);
        if (code == 258)
            panel->PlayGrid->Delete();
    });
    commands.SetKey(258, qv::KeyNameOf(Qt::Key_Delete, Qt::NoModifier));
    AddEntries({"/m/0.mkv", "/m/1.mkv", "/m/2.mkv", "/m/3.mkv"});
    TPlayGrid* grid = panel->PlayGrid;
    grid->SelectItem(1);
    auto selected = [&] {
        QList<int> s;
        for (int i = 0; i < list.Count(); ++i) {
            if (list.Entries[i]->Selected)
                s.append(i);
        }
        return s;
    };
    // The rows share one grid and build on each other, starting from entry 1. Down selects 2,
    // Shift+Up extends to 1, End jumps to 3 and Shift+Home extends back to 0. The last Down gives
    // 1 because it moves from 0, the end that moved, not from the anchor at 3.
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QList<int> selected;
    } cases[] = {
        {Qt::Key_Down, Qt::NoModifier, {2}}, {Qt::Key_Up, Qt::ShiftModifier, {1, 2}},
        {Qt::Key_End, Qt::NoModifier, {3}},  {Qt::Key_Home, Qt::ShiftModifier, {0, 1, 2, 3}},
        {Qt::Key_Down, Qt::NoModifier, {1}},
    };
    for (const Case& c : cases) {
        QTest::keyClick(grid, Qt::Key(c.key), c.mods);
        EXPECT_EQ(selected(), c.selected) << c.key;
    }
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(run, QList<int>{258});
    // The preceding Down left entry 1 selected, so that is the one removed.
    EXPECT_EQ(Names(), (QStringList{"0.mkv", "2.mkv", "3.mkv"}));

    st.stFocusPL = true;
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(panelHost.plays.size(), 1);
    // Compared with the grid's own index, since the row that becomes current after a deletion is
    // the grid's choice.
    EXPECT_EQ(panelHost.plays[0].entry, grid->SelIndex);
}

// The panel's width is the window's to set (its widths' owner): showing and hiding leave it alone.
TEST_F(PlayListPanelTest, ShowingTwiceDoesNothingTheSecondTime) {
    // Fixed before the first show, then checked after showing and hiding with both values of the
    // second argument.
    panel->setFixedWidth(240);
    panel->ShowPlayList(true, false);
    EXPECT_TRUE(panel->PlayListDown());
    EXPECT_TRUE(host.Logged("TfrMain.ShowPlayList(True, False)"));
    const int lines = host.log.size();
    panel->ShowPlayList(true, false);  // already so: nothing, not even a log line
    EXPECT_EQ(host.log.size(), lines);
    panel->ShowPlayList(false, true);
    EXPECT_FALSE(panel->PlayListDown());
    panel->ShowPlayList(true, true);
    EXPECT_EQ(panel->width(), 240);
}

TEST_F(PlayListPanelTest, DropEventTakesTheUrlsOfTheMimeData) {
    panel->ShowPlayList(true, false);
    // The events keep a pointer to this object and do not own it, so it has to outlive both of
    // them.
    QMimeData mime;
    mime.setUrls({Local(Media("one.mkv")), Local(Media("two.srt")), Local(Media("three.mp3"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Qt hands a drop to the widget that accepted the preceding drag enter, so the enter event has
    // to be sent first.
    QApplication::sendEvent(panel.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel.get(), &drop);
    EXPECT_TRUE(Names().contains("one.mkv"));
    EXPECT_TRUE(Names().contains("three.mp3"));
    // The list was empty: its first file plays.
    ASSERT_EQ(panelHost.plays.size(), 1);
    EXPECT_EQ(list.Entries[panelHost.plays[0].entry]->FileName, "one.mkv");
}

TEST_F(PlayListPanelTest, DropsOnTheWindowAreRoutedByThePanelUnderThem) {
    // Owns the widgets created below, including the second panel, and deletes them at the end of
    // the test, before the fixture's list and host go away.
    QWidget window;
    window.resize(600, 400);
    auto* video = new QWidget(&window);
    // Both areas are plain widgets, so apart from their geometry the object name is what
    // distinguishes them for ZoneOf.
    video->setObjectName("pnVideo");
    video->setGeometry(0, 0, 400, 350);
    auto* control = new QWidget(&window);
    control->setObjectName("pnControl");
    control->setGeometry(0, 350, 600, 50);
    // Shares the list and the host with the fixture's own panel, and works without a command
    // centre. The single play expected at the end shows that just one of the two panels handled
    // the drop.
    auto* windowPanel = new TPlayListPanel(&list, &panelHost, nullptr, &window);
    windowPanel->BindSettings(&st);
    windowPanel->setGeometry(400, 0, 200, 350);
    window.show();
    EXPECT_EQ(windowPanel->ZoneOf(window.childAt(10, 10)), TDropZone::Video);
    EXPECT_EQ(windowPanel->ZoneOf(window.childAt(10, 380)), TDropZone::Control);
    EXPECT_EQ(windowPanel->ZoneOf(windowPanel->PlayGrid), TDropZone::PlayList);
    EXPECT_EQ(windowPanel->ZoneOf(&window), TDropZone::None);

    AddEntries({Media("old.mkv")});
    st.stPlaylistAddReplacing = 1;
    QMimeData mime;
    mime.setUrls({Local(Media("new.mkv"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Sent to the window, not to the panel: the panel has to pick up drops aimed at its
    // surroundings and derive the zone from the position, here (10, 10) inside pnVideo.
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    // On the video panel with replacing for the video panel: the list is replaced and the file plays.
    EXPECT_EQ(Names(), QStringList{"new.mkv"});
    ASSERT_EQ(panelHost.plays.size(), 1);
    EXPECT_EQ(panelHost.plays[0].entry, 0);
}

// An address nobody answers, or that answers with an HTTP error or a redirect to itself, is marked broken
// and nothing else happens: what plays goes on.
TEST_F(PlayListPanelTest, DoubleClickedAddressIsProbedWithoutBlocking) {
    LocalHttpServer server;
    server.Route("/busy",
                 [&server](int fd) { server.SendAll(fd, LocalHttpServer::Answer(503, "Busy", "")); });
    const QString alive = server.Url("/ok");
    QString refused;
    {
        // The inner scope ends the server's life while its address is kept, which gives a port on
        // this machine that was valid a moment ago.
        LocalHttpServer closed;  // its port refuses connections once it is gone
        refused = closed.Url("/ok");
    }
    const QStringList dead = {refused, server.Url("/404"), server.Url("/busy"), server.Url("/loop")};
    AddEntries(QStringList{alive} + dead);
    // AddEntries fills in just the path and name, so the entries have to be marked as addresses by
    // hand.
    for (const auto& e : list.Entries)
        e->IsURL = true;
    TPlayGrid* grid = panel->PlayGrid;
    // The working address is entry 0, so the dead ones start at 1 and entry i corresponds to
    // dead[i - 1].
    for (int i = 1; i <= dead.size(); ++i) {
        grid->SelIndex = i;
        grid->WMDblClick();
        EXPECT_FALSE(list.Entries[i]->IsBroken);  // the answer comes later, on this thread
        // Waiting this way runs the event loop, without which the result of the probe could not be
        // delivered to this thread.
        EXPECT_TRUE(QTest::qWaitFor([&] { return list.Entries[i]->IsBroken; }, kHangMs))
            << dead[i - 1].toStdString();
    }
    EXPECT_TRUE(panelHost.plays.isEmpty());

    grid->SelIndex = 0;
    grid->WMDblClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panelHost.plays.isEmpty(); }, kHangMs));
    // The wait above does not stop the test when it fails, and value(0) keeps a missing play from
    // indexing an empty list.
    EXPECT_EQ(panelHost.plays.value(0).entry, 0);
    EXPECT_FALSE(list.Entries[0]->IsBroken);
}

TEST_F(PlayListPanelTest, PressOnThePanelDragsTheWindow) {
    // Near the bottom left corner of the 300 by 400 panel. The event is sent to the panel
    // directly, so no child widget receives it.
    const QPoint at(5, 395);
    const QPoint global = panel->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(panel.get(), &press);
    QMouseEvent move(QEvent::MouseMove, at + QPoint(30, 10), global + QPoint(30, 10), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(panel.get(), &move);
    // The window starts at (100, 100) and the pointer moved by (30, 10), which gives (130, 110).
    EXPECT_EQ(panelHost.moved, QPoint(130, 110));
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(panel.get(), &release);
    panelHost.moved = {-1, -1};
    // The same move event still reports the left button as held, so ignoring it proves that the
    // panel ends the drag on the release and does not rely on the button state in the move.
    QApplication::sendEvent(panel.get(), &move);
    EXPECT_EQ(panelHost.moved, QPoint(-1, -1));
}

}  // namespace
