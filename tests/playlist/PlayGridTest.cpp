/*
 * Drives the play list's grid with made-up mouse, wheel and key events and with direct calls, then
 * checks its rows, selection, entry order, colours and painted pixels. The fixture joins one list
 * to one grid through two fake hosts: the list takes its settings and the loaded file from the
 * first, and the grid sends plays, seeks and probes to the second, which records them. Changed
 * settings are handed to the list with ApplySettings, and the grid then needs NewFont, NewColors
 * or a refresh before a check. The selection flags live in the entries, so they outlast a grid and
 * are shared by grids over the same list.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <thread>

#include "foundation/OtherGlobalVars.h"
#include "kit/WorkCost.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"

namespace {

// Records what the grid asks of the player, so that a test can tell a play from a seek or from no
// request at all. Tests that need other answers derive from it.
class FakeGridHost : public TPlayGridHost {
public:
    struct Play {
        int entry, bookmark;
        bool doPlaying;
    };
    QList<Play> plays;
    QList<qint64> seeks;
    int stops = 0, rewinds = 0;
    bool urlAlive = true;
    QStringList probed;
    bool panelVisible = true;

    bool PlaylistPanelVisible() override { return panelVisible; }
    void PlayEntry(int entry, int bookmark, bool doPlaying) override {
        plays.append({entry, bookmark, doPlaying});
    }
    void StopMedia() override { ++stops; }
    void SeekTo(qint64 ms) override { seeks.append(ms); }
    void Rewind() override { ++rewinds; }
    // The answer comes before this call returns, so a test can check the outcome of a probe right
    // after the double click, without running the event loop.
    void ProbeURL(const QString& url, int, std::function<void(bool)> done) override {
        probed.append(url);
        done(urlAlive);
    }
};

// The grid holds pointers to the list and to its host. It is declared last, so it is destroyed
// before both of them.
class PlayGridTest : public ::testing::Test {
protected:
    FakePlayListHost host;
    TPlayList list{&host};
    FakeGridHost gridHost;
    std::unique_ptr<TPlayGrid> grid;

    void SetUp() override {
        grid = std::make_unique<TPlayGrid>(&list, &gridHost);
        // The height leaves room for about twenty rows. Tests count on it: row 15 can be clicked
        // below a list of eight, and an entry 40 rows down is out of view.
        grid->resize(300, 20 * grid->DefaultRowHeight() + 4);
    }

    // Entries "/m/fileN.mkv"; bookmarks[i] bookmarks for entry i.
    void Fill(int n, const QList<int>& bookmarks = {}) {
        // Entries go in after those already there, but the names start at file0 on each call, so a
        // test that reads Order() after a second fill has to clear the list first. Fill(0) adds
        // nothing and only refreshes the grid.
        for (int i = 0; i < n; ++i) {
            auto e = std::make_unique<TPlayEntry>();
            e->PathFileName = QString("/m/file%1.mkv").arg(i);
            // Order() reads the entry's number out of this name, so it has to keep the form file,
            // number, dot, extension.
            e->FileName = QString("file%1.mkv").arg(i);
            // An entry past the end of the bookmarks argument gets none. The others stand at 1000,
            // 2000, 3000 ms and so on, so bookmark index 1 is at 2000.
            for (int b = 0; b < bookmarks.value(i, 0); ++b)
                e->AddTitledBookMark((b + 1) * 1000, QString("mark %1").arg(b + 1), QString(), false);
            list.InsertEntry(list.Count(), std::move(e));
        }
        Refresh();
    }
    // The grid keeps its row count until it is invalidated: entries put into the list do not show
    // in RowCount() before this.
    void Refresh() {
        grid->SetManualInvalidate(true);
        grid->Invalidate();
    }
    QList<int> Selected() const {
        QList<int> s;
        for (int i = 0; i < list.Count(); ++i) {
            if (list.Entries[i]->Selected)
                s.append(i);
        }
        return s;
    }
    QStringList Order() const {
        QStringList names;
        // Cuts "file12.mkv" at the dot and drops the four letters of "file", which leaves "12".
        for (const auto& e : list.Entries)
            names.append(e->FileName.section('.', 0, 0).mid(4));
        return names;
    }
    void Select(const QList<int>& entries) {
        for (int i : entries)
            list.Entries[i]->Selected = true;
    }
    // Gives the middle of a row in the viewport's coordinates. Rows are counted from the top one
    // in view: with TopRow() at 1, row 3 lies two and a half row heights down.
    QPoint RowPoint(int row) const {
        const int h = grid->DefaultRowHeight();
        return QPoint(20, (row - grid->TopRow()) * h + h / 2);
    }
    // The event is sent, not posted, so the grid has handled it when this returns. The first
    // button is the one that changed, the second argument the ones still held: a drag is a move
    // with no changed button and the left one held.
    void Mouse(QEvent::Type type, int row, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QPointF pos = RowPoint(row);
        QMouseEvent ev(type, pos, grid->viewport()->mapToGlobal(pos), button, buttons, mods);
        QApplication::sendEvent(grid->viewport(), &ev);
    }
    void Click(int row, Qt::KeyboardModifiers mods = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonPress, row, button, button, mods);
        Mouse(QEvent::MouseButtonRelease, row, button, Qt::NoButton, mods);
    }
};

// The bookmarks of an entry follow it as rows of their own: four entries and three bookmarks make
// seven rows. A row past the end gives -1 for both numbers.
TEST_F(PlayGridTest, RowsMapToEntriesAndBookmarks) {
    Fill(4, {0, 2, 0, 1});
    EXPECT_EQ(grid->RowCount(), 7);
    struct Case {
        int row, entry, bookmark;
    } cases[] = {{0, 0, -1}, {1, 1, -1}, {2, 1, 0},   {3, 1, 1},    {4, 2, -1},
                 {5, 3, -1}, {6, 3, 0},  {7, -1, -1}, {100, -1, -1}};
    for (const Case& c : cases) {
        // Values that no row can give, so an output that PosToEntry leaves unwritten fails the
        // checks.
        int e = 99, b = 99;
        grid->PosToEntry(c.row, e, b);
        EXPECT_EQ(e, c.entry) << "row " << c.row;
        EXPECT_EQ(b, c.bookmark) << "row " << c.row;
        // EntryRow is the way back, and it leads to the row of the entry itself, not to those of
        // its bookmarks.
        if (c.bookmark < 0 && c.entry >= 0) {
            EXPECT_EQ(grid->EntryRow(c.entry), c.row);
        }
    }
    grid->SetShowBookmarks(false);
    EXPECT_EQ(grid->RowCount(), 4);
}

TEST_F(PlayGridTest, PlayingOnlyBookmarkRowsFollowThePlayPosition) {
    host.settings.BookmarksPlayingOnly = true;
    list.ApplySettings(host.settings);
    Fill(3, {2, 3, 1});
    list.SetPlayPos(1);
    Refresh();
    // Three entries and the three bookmarks of entry 1, the playing one. Rows 2 to 4 are those
    // bookmarks, so row 3 is bookmark 1 and row 5 is entry 2. With entry 2 playing there are three
    // entries and one bookmark, four rows.
    EXPECT_EQ(grid->RowCount(), 6);
    int e = -1, b = -1;
    grid->PosToEntry(3, e, b);
    EXPECT_EQ(e, 1);
    EXPECT_EQ(b, 1);
    grid->PosToEntry(5, e, b);
    EXPECT_EQ(e, 2);
    EXPECT_EQ(b, -1);
    list.SetPlayPos(2);
    Refresh();
    EXPECT_EQ(grid->RowCount(), 4);
}

TEST_F(PlayGridTest, EmptyListHasNoRowsAndHidesTheGrid) {
    grid->show();
    Fill(0);
    EXPECT_EQ(grid->RowCount(), 0);
    EXPECT_FALSE(grid->isVisible());
    Fill(1);
    EXPECT_TRUE(grid->isVisible());
}

// With the panel hidden the rows are still counted, here 2 + 3, but the refresh must not make the
// grid visible.
TEST_F(PlayGridTest, HiddenPanelCountsRowsWithoutShowing) {
    Fill(2);
    gridHost.panelVisible = false;
    Fill(3);
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_FALSE(grid->isVisible());
}

TEST_F(PlayGridTest, TitlesAreNumberedToTheCountsWidth) {
    host.settings.ShowNumbers = true;
    list.ApplySettings(host.settings);
    grid->NewFont();
    Fill(9);
    EXPECT_EQ(grid->TitleText(6), " 7. file6.mkv");
    // 141 more entries make 150, so each number is padded to three digits, where nine entries
    // needed one.
    Fill(141);
    EXPECT_EQ(grid->TitleText(6), " 007. file6.mkv");
    host.settings.ShowNumbers = false;
    list.ApplySettings(host.settings);
    grid->NewFont();
    EXPECT_EQ(grid->TitleText(6), " file6.mkv");
}

TEST_F(PlayGridTest, DurationsHaveOneForm) {
    // Rounded to the second: minutes without a leading zero below an hour, hours from an hour on.
    const std::pair<qint64, const char*> cases[] = {
        {59000, "0:59"},    {59999, "1:00"},      {60000, "1:00"},      {605000, "10:05"},
        {3599499, "59:59"}, {3599500, "1:00:00"}, {3600000, "1:00:00"}, {36061000, "10:01:01"}};
    // Halves round up: 3599499 ms stays at 59:59, while 3599500 ms becomes 3600 s and so takes the
    // form with hours.
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(TPlayGrid::FormatDuration(ms), text) << ms;
    TPlayEntry e;
    // An entry whose duration is not set shows dashes in place of a time.
    EXPECT_EQ(grid->DurationText(&e, false), " --:--");
    e.Duration = 61000;
    EXPECT_EQ(grid->DurationText(&e, false), " 1:01");
}

// A name of 500 letters ends before the duration's column: between them the row shows its background.
TEST_F(PlayGridTest, ALongNameStopsBeforeTheDurationColumn) {
    host.settings.ShowDuration = true;
    list.ApplySettings(host.settings);
    grid->NewFont();
    Fill(1);
    list.Entries[0]->FileName = QString(500, QChar(u'W')) + ".mkv";
    list.Entries[0]->Duration = 125000;
    Refresh();
    const QImage row = grid->viewport()->grab().toImage();
    const QRect cell(0, 0, grid->viewport()->width(), grid->DefaultRowHeight());
    const QFont font = grid->CellFont();
    const int column = grid->DurationColumnLeft(cell);
    // The left end of the drawn duration: 125000 ms is 2:05, and the text ends 8 pixels before the
    // right edge of the cell. One is added because QRect::right() is the last column inside the
    // rectangle.
    const int text = cell.right() + 1 - 8 - QFontMetrics(font).horizontalAdvance(" 2:05");
    ASSERT_LE(column, text);
    int lit = 0;
    // Looks at each pixel from three columns before the duration's column up to its first digit. A
    // single one that is not background means the name has run too far.
    for (int x = column - 3; x < text; ++x)
        for (int y = 0; y < cell.height(); ++y)
            lit += row.pixelColor(x, y) != grid->BackgroundColor ? 1 : 0;
    EXPECT_EQ(lit, 0) << "the name runs under the duration";
}

// The title starts further right with each digit of the bookmark's number. The steps differ: 9
// pixels for the second digit, 6 for the third.
TEST_F(PlayGridTest, BookmarkTitleColumns) {
    for (auto [number, x] : {std::pair{1, 49}, {9, 49}, {10, 58}, {99, 58}, {100, 64}})
        EXPECT_EQ(TPlayGrid::BookmarkTitleX(number), x) << number;
}

TEST_F(PlayGridTest, SkinValuesOutOfRangeFallBack) {
    struct Case {
        int size, expectedSize, spacing, expectedSpacing;
    } cases[] = {{0, 11, -1, 5}, {100, 11, 101, 5}, {99, 99, 100, 100}, {1, 1, 0, 0}};
    // Sizes from 1 to 99 and spacings from 0 to 100 are taken as they are. Anything outside
    // becomes 11 or 5; it is not moved to the nearest limit.
    for (const Case& c : cases) {
        grid->skin_SetDefaultFontSz(c.size);
        grid->skin_SetRowHeight(c.spacing);
        EXPECT_EQ(grid->skin_DefaultFontSz(), c.expectedSize);
        EXPECT_EQ(grid->skin_RowHeight(), c.expectedSpacing);
    }
    grid->skin_SetDefaultFont("No Such Font Family 123");
    // A family that is not installed is replaced at once, so the getter gives the replacement and
    // not the name that was set.
    EXPECT_EQ(grid->skin_DefaultFont(), "Tahoma");
    grid->skin_SetRowHeightCalcMode("AUTO");
    // The mode is stored in lower case, and a word other than "auto" is stored as an empty string.
    EXPECT_EQ(grid->skin_RowHeightCalcMode(), "auto");
    grid->skin_SetRowHeightCalcMode("fixed");
    EXPECT_EQ(grid->skin_RowHeightCalcMode(), "");
}

TEST_F(PlayGridTest, ColorsFromTheSkinColumn) {
    class SkinHost : public FakeGridHost {
    public:
        QImage image;
        QColor textSelGlobal;
        bool SkinLoaded() override { return true; }
        QImage SkinImage(const QString& id) override { return id == "Color.PL" ? image : QImage(); }
        void SetTextSelColorGlobal(const QColor& c) override { textSelGlobal = c; }
    } skinHost;
    host.settings.UseSkinColor = true;
    list.ApplySettings(host.settings);
    TPlayGrid skinned(&list, &skinHost);
    for (int height : {12, 11}) {
        skinHost.image = QImage(1, height, QImage::Format_RGB32);
        // The red part of each pixel is ten times its row, so a colour tells which row it was read
        // from: red 30 for the selection background is row 3, red 80 is row 8.
        for (int y = 0; y < height; ++y)
            skinHost.image.setPixel(0, y, qRgb(10 * y, 1, 2));
        skinned.NewColors();
        EXPECT_EQ(skinned.BackgroundColor, QColor(0, 1, 2));
        EXPECT_EQ(skinned.TextColor, QColor(10, 1, 2));
        EXPECT_EQ(skinned.SelBGColor, QColor(30, 1, 2));
        EXPECT_EQ(skinned.BookmarkActiveColor, QColor(80, 1, 2));
        EXPECT_EQ(skinHost.textSelGlobal, QColor(100, 1, 2));
        // Without a twelfth row audio entries take the normal text colour.
        EXPECT_EQ(skinned.SoundColor, height == 12 ? QColor(110, 1, 2) : skinned.TextColor) << height;
    }
}

TEST_F(PlayGridTest, ColorsFromThePreferences) {
    host.settings.UseSkinColor = false;
    host.settings.BackgroundColor = "8388608";
    host.settings.SelectionColor = "$000000FF";
    host.settings.DeletedFileColor = "128";
    list.ApplySettings(host.settings);
    grid->NewColors();
    // The preferences hold colours as numbers with blue in the high byte and red in the low one:
    // 8388608 is 0x800000, which is blue 0x80, and 128 is red 0x80. The number may be decimal or
    // hexadecimal after a dollar sign.
    EXPECT_EQ(grid->BackgroundColor, QColor(0, 0, 0x80));
    EXPECT_EQ(grid->SelBGColor, QColor(255, 0, 0));
    EXPECT_EQ(grid->BrokenFileColor, QColor(128, 0, 0));
    EXPECT_EQ(grid->LastPlayedColor, QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(PlayGridTest, MouseSelection) {
    using M = Qt::KeyboardModifiers;
    struct Press {
        int row;
        M mods;
    };
    struct Case {
        const char* name;
        QList<Press> clicks;
        QList<int> selected;
        int selIndex;
    } cases[] = {
        {"plain click", {{2, {}}}, {2}, 2},
        {"second plain click moves", {{2, {}}, {4, {}}}, {4}, 4},
        {"shift range down", {{2, {}}, {5, Qt::ShiftModifier}}, {2, 3, 4, 5}, 5},
        {"shift range up", {{5, {}}, {2, Qt::ShiftModifier}}, {2, 3, 4, 5}, 2},
        {"shift range regrown", {{3, {}}, {6, Qt::ShiftModifier}, {1, Qt::ShiftModifier}}, {1, 2, 3}, 1},
        {"ctrl adds", {{1, {}}, {3, Qt::ControlModifier}, {5, Qt::ControlModifier}}, {1, 3, 5}, 5},
        {"ctrl toggles off", {{1, {}}, {3, Qt::ControlModifier}, {1, Qt::ControlModifier}}, {3}, 1},
        {"plain click ends a multi-selection", {{1, {}}, {3, Qt::ControlModifier}, {3, {}}}, {3}, 3},
        {"click below the rows selects nothing", {{2, {}}, {15, {}}}, {2}, 2},
    };
    // A shift click selects from the last plain click, not from the last click: after 3, shift 6
    // and shift 1 the range is 1 to 3, and 4 to 6 are dropped. A ctrl click makes its row the
    // current one even when it takes the selection off it.
    for (const Case& c : cases) {
        grid = std::make_unique<TPlayGrid>(&list, &gridHost);
        grid->resize(300, 20 * grid->DefaultRowHeight() + 4);
        // The list outlives the cases: the first one fills it with eight entries, and the later
        // ones only refresh their new grid.
        Fill(list.Count() == 0 ? 8 : 0);
        // The entries still carry the flags of the case before, which a new grid does not clear.
        grid->ResetSelection();
        for (const Press& k : c.clicks)
            Click(k.row, k.mods);
        EXPECT_EQ(Selected(), c.selected) << c.name;
        EXPECT_EQ(grid->SelIndex, c.selIndex) << c.name;
    }
}

TEST_F(PlayGridTest, ShiftRangeSelectsBookmarkRowsByTheirBookmarks) {
    Fill(4, {0, 2});
    Click(0);
    Click(3, Qt::ShiftModifier);  // rows 0..3: entry 0, entry 1, its two bookmarks
    EXPECT_EQ(Selected(), (QList<int>{0, 1}));
    EXPECT_TRUE(list.Entries[1]->Bookmarks[0].Selected);
    EXPECT_TRUE(list.Entries[1]->Bookmarks[1].Selected);
    // Row 2 is the first bookmark of entry 1. A plain click on it selects the bookmark alone:
    // SelIndex names its entry, but the entry itself is no longer selected.
    Click(2);
    EXPECT_EQ(grid->SelIndex, 1);
    EXPECT_EQ(grid->BmkSelIndex, 0);
    EXPECT_TRUE(Selected().isEmpty());
    EXPECT_TRUE(list.Entries[1]->Bookmarks[0].Selected);
    EXPECT_FALSE(list.Entries[1]->Bookmarks[1].Selected);
}

TEST_F(PlayGridTest, KeySelectionMoves) {
    enum Op { Down, Up, Home, End };
    struct Step {
        Op op;
        // True is the plain key, which drops the old selection; false is the key with shift, which
        // extends it.
        bool reset;
    };
    struct Case {
        const char* name;
        int start;
        QList<Step> steps;
        QList<int> selected;
        int selIndex;
    } cases[] = {
        {"down", 2, {{Down, true}}, {3}, 3},
        {"down on the last changes nothing", 5, {{Down, true}}, {5}, 5},
        {"up on the first keeps only the first", 0, {{Up, true}}, {0}, 0},
        {"shift down extends", 1, {{Down, false}, {Down, false}}, {1, 2, 3}, 3},
        {"shift up extends", 4, {{Up, false}}, {3, 4}, 3},
        {"home", 3, {{Home, true}}, {0}, 0},
        {"shift home", 3, {{Home, false}}, {0, 1, 2, 3}, 0},
        {"end", 2, {{End, true}}, {5}, 5},
        {"shift end", 3, {{End, false}}, {3, 4, 5}, 5},
    };
    Fill(6);
    for (const Case& c : cases) {
        // Starts each case from one selected entry, so the six entries can serve all the cases
        // without a refill.
        grid->SelectItem(c.start);
        for (const Step& s : c.steps) {
            switch (s.op) {
                case Down:
                    grid->SelectDown(s.reset);
                    break;
                case Up:
                    grid->SelectUp(s.reset);
                    break;
                case Home:
                    grid->SelectHome(s.reset);
                    break;
                case End:
                    grid->SelectEnd(s.reset);
                    break;
            }
        }
        EXPECT_EQ(Selected(), c.selected) << c.name;
        EXPECT_EQ(grid->SelIndex, c.selIndex) << c.name;
    }
}

TEST_F(PlayGridTest, DragMovesTheSelectedBlock) {
    struct Case {
        const char* name;
        QList<int> selected;
        int pressRow, moveRow;
        QString order;
    } cases[] = {
        {"one row down", {1, 2, 3}, 2, 3, "0,4,1,2,3,5,6"},
        {"two rows down in one move keeps the passed entries in order", {1, 2, 3}, 2, 4, "0,4,5,1,2,3,6"},
        {"one row up", {2, 3}, 3, 2, "0,2,3,1,4,5,6"},
        {"past the end does nothing", {4, 5}, 4, 6, "0,1,2,3,4,5,6"},
        {"above the top does nothing", {1, 2}, 2, 0, "0,1,2,3,4,5,6"},
    };
    // The selected entries move by the distance from the pressed row to the row under the mouse.
    // In the second case that is 4 - 2, so entries 4 and 5 come before the block. A move that
    // would take one end of the block out of the list is not cut short but ignored: entry 5 by two
    // rows would land on 7 of 0 to 6.
    for (const Case& c : cases) {
        list.Clear();
        Fill(7);
        Select(c.selected);
        // Select() sets only the flags of the entries, so the grid's own note that several are
        // selected is set here to agree with them.
        grid->bMultiSelect = c.selected.size() > 1;
        Mouse(QEvent::MouseButtonPress, c.pressRow, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, c.moveRow, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, c.moveRow, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(Order().join(','), c.order) << c.name;
        // The dragged block stays selected after the release.
        EXPECT_EQ(Selected().size(), c.selected.size()) << c.name;
    }
}

TEST_F(PlayGridTest, MovingWithoutAHeldButtonDoesNotReorder) {
    Fill(5);
    Mouse(QEvent::MouseButtonPress, 1, Qt::RightButton, Qt::RightButton);
    // The release went to a context menu: the grid only sees a move with no button.
    Mouse(QEvent::MouseMove, 3, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(Order().join(','), "0,1,2,3,4");
}

TEST_F(PlayGridTest, Delete) {
    struct Case {
        const char* name;
        QList<int> selected;
        int selIndex;
        int playPos;
        bool keepPlaying;
        QString order;
        int newSelIndex;
    } cases[] = {
        {"middle entries", {1, 2}, 2, -1, false, "0,3,4,5", 1},
        {"last entries move the current to the new last", {4, 5}, 5, -1, false, "0,1,2,3", 3},
        {"playing entry kept, others go, current stays", {2, 3, 4}, 3, 3, true, "0,1,3,5", 3},
        {"playing entry removed without the setting keeps the index", {2, 3}, 3, 3, false, "0,1,4,5", 3},
        {"everything", {0, 1, 2, 3, 4, 5}, 0, -1, false, "", 0},
    };
    // Two cases traced: with 1 and 2 deleted, the current index 2 becomes 1, which is now entry 3.
    // With 4 and 5 deleted only indexes 0 to 3 are left, so the current one ends at 3.
    for (const Case& c : cases) {
        list.Clear();
        Fill(6);
        host.settings.NotDeletePlayFile = c.keepPlaying;
        list.ApplySettings(host.settings);
        // The playing entry is given both as the loaded file and as the play position. Without one
        // the name is emptied, so that none is left over from the case before.
        host.loadedFileName = c.playPos >= 0 ? list.Entries[c.playPos]->PathFileName : QString();
        if (c.playPos >= 0)
            list.SetPlayPos(c.playPos);
        Select(c.selected);
        grid->SelIndex = c.selIndex;
        grid->Delete();
        EXPECT_EQ(Order().join(','), c.order) << c.name;
        EXPECT_EQ(grid->SelIndex, c.newSelIndex) << c.name;
        // After a delete exactly the new current entry is selected. An emptied list has no entry
        // to look at and leaves the index at 0.
        if (list.Count() > 0) {
            EXPECT_EQ(Selected(), QList<int>{c.newSelIndex}) << c.name;
        }
    }
    host.loadedFileName.clear();
}

TEST_F(PlayGridTest, DeletingTheCurrentBookmarkSelectsThePreviousOne) {
    Fill(2, {0, 3});
    list.Entries[1]->Bookmarks[2].Selected = true;
    grid->SelIndex = 1;
    grid->BmkSelIndex = 2;
    grid->Delete();
    EXPECT_EQ(list.Entries[1]->BookmarksCount, 2);
    EXPECT_EQ(grid->SelIndex, 1);
    EXPECT_EQ(grid->BmkSelIndex, 1);
    EXPECT_TRUE(list.Entries[1]->Bookmarks[1].Selected);

    // The first delete left bookmark 1 selected, so the selection is emptied before both remaining
    // bookmarks are marked. With the last bookmark gone, the current row falls back to the entry
    // itself, and BmkSelIndex becomes -1.
    grid->ResetSelection();
    for (int b = 0; b < 2; ++b)
        list.Entries[1]->Bookmarks[b].Selected = true;
    grid->Delete();
    EXPECT_EQ(list.Entries[1]->BookmarksCount, 0);
    EXPECT_EQ(grid->SelIndex, 1);
    EXPECT_EQ(grid->BmkSelIndex, -1);
    EXPECT_EQ(Selected(), QList<int>{1});
}

TEST_F(PlayGridTest, DeleteDoesNothingWhileAnOpenRuns) {
    Fill(3);
    Select({1});
    // This is a global: left true, it would make the deletes of later tests in the same process do
    // nothing.
    FOpeningInProgress = true;
    grid->Delete();
    FOpeningInProgress = false;
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(PlayGridTest, MoveUpAndDown) {
    struct Case {
        const char* name;
        QList<int> selected;
        int selIndex;
        bool up;
        QString order;
        int newSelIndex;
    } cases[] = {
        {"up", {2, 3}, 3, true, "0,2,3,1,4", 2},
        {"up with the first selected changes nothing", {0, 1}, 1, true, "0,1,2,3,4", 1},
        {"down", {1, 3}, 1, false, "0,2,1,4,3", 2},
        {"down with the last selected changes nothing", {3, 4}, 3, false, "0,1,2,3,4", 3},
    };
    // Each selected entry changes places with its neighbour, and the current index goes along.
    // With 1 and 3 moved down, 1 passes 2 and 3 passes 4, giving 0,2,1,4,3. If one selected entry
    // is already at the edge, none of them moves.
    for (const Case& c : cases) {
        list.Clear();
        Fill(5);
        Select(c.selected);
        grid->SelIndex = c.selIndex;
        grid->BmkSelIndex = -1;
        c.up ? grid->MoveUp() : grid->MoveDown();
        EXPECT_EQ(Order().join(','), c.order) << c.name;
        EXPECT_EQ(grid->SelIndex, c.newSelIndex) << c.name;
    }
}

TEST_F(PlayGridTest, FindMatchesWholePathsOnly) {
    Fill(4);
    // The path is changed through the list and not in the entry, because the list finds entries by
    // an index of their paths, which a direct change would leave with the old key.
    list.SetEntryPath(list.Entries[1], "/m/a.avi");
    list.SetEntryPath(list.Entries[3], "/m/A.AVI.mkv");
    grid->SelIndex = 2;
    // Found above the current entry, letter case ignored.
    EXPECT_EQ(grid->FindFirst("/M/a.AVI"), 1);
    EXPECT_EQ(grid->FindNext(), -1);
    // An entry whose path only lies inside the key is another file.
    EXPECT_EQ(grid->FindFirst("/m/a.avi.mkv.part"), -1);
    EXPECT_EQ(grid->FindFirst("/m/a.avi.mkv"), 3);
}

TEST_F(PlayGridTest, ScrollingCentresAndSelectsThePlayingEntry) {
    Fill(200);
    host.loadedFileName = list.Entries[120]->PathFileName;
    list.SetPlayPos(120);
    grid->Scrolling();
    EXPECT_EQ(grid->SelIndex, 120);
    EXPECT_EQ(Selected(), QList<int>{120});
    EXPECT_LE(grid->TopRow(), 120);
    EXPECT_GE(grid->LastFullyVisibleRow(), 120);
    const int middle = (grid->TopRow() + grid->LastFullyVisibleRow()) / 2;
    // The row in the middle of the view may be up to two rows off the playing entry. Entry 1 is
    // too near the start to be centred, so there the view stops at row 0.
    EXPECT_LE(std::abs(middle - 120), 2);

    list.SetPlayPos(1);
    grid->Scrolling();
    EXPECT_EQ(grid->TopRow(), 0);
    host.loadedFileName.clear();
}

// The view moves only for a target out of view: one in view keeps the rows where they are; the last entry of
// a long list comes to the bottom of the view, with and without bookmark rows.
TEST_F(PlayGridTest, ScrollingMovesTheViewOnlyForATargetOutOfView) {
    struct Case {
        const char* what;
        bool bookmarkRows;
        int top, target;
        int expectedTop;  // -1: the target ends in view at the bottom
    };
    const Case cases[] = {
        {"in view", false, 100, 105, 100},
        {"in view, bookmark rows shown", true, 100, 105, 100},
        {"last entry, out of view", false, 0, 299, -1},
        {"last entry, bookmark rows shown", true, 0, 299, -1},
    };
    // None of these entries has bookmarks, so the row numbers are the entry numbers whether
    // bookmark rows are shown or not.
    Fill(300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid->SetShowBookmarks(c.bookmarkRows);
        Refresh();
        grid->SetTopRow(c.top);
        // A top row that was not taken would make the check for an unmoved view meaningless, so
        // the test stops here.
        ASSERT_EQ(grid->TopRow(), c.top);
        host.loadedFileName = list.Entries[c.target]->PathFileName;
        list.SetPlayPos(c.target);
        grid->Scrolling();
        EXPECT_EQ(grid->SelIndex, c.target);
        if (c.expectedTop >= 0) {
            EXPECT_EQ(grid->TopRow(), c.expectedTop);
        }
        EXPECT_LE(grid->TopRow(), c.target);
        EXPECT_GE(grid->LastFullyVisibleRow(), c.target);
    }
    host.loadedFileName.clear();
}

TEST_F(PlayGridTest, WheelScrollsThreeRowsWhateverTheDistance) {
    Fill(100);
    // The size of the turn does not count, only its direction: an eighth of a notch and six
    // notches each move three rows. The top goes 0, 3, 6, 9, and the turn back ends at 6.
    for (int delta : {-120, -15, -720}) {
        const int top = grid->TopRow();
        QWheelEvent ev(QPointF(10, 10), grid->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &ev);
        EXPECT_EQ(grid->TopRow(), top + 3) << delta;
    }
    QWheelEvent up(QPointF(10, 10), grid->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &up);
    EXPECT_EQ(grid->TopRow(), 6);
}

TEST_F(PlayGridTest, DoubleClickPlaysOrMarksBroken) {
    QTemporaryDir dir;
    const QString real = WriteFile(dir.path(), "real.mkv", "x");
    Fill(3);
    list.SetEntryPath(list.Entries[0], real);
    list.Entries[0]->IsBroken = true;  // exists again: the mark goes
    list.SetEntryPath(list.Entries[1], dir.path() + "/missing.mkv");
    list.SetEntryPath(list.Entries[2], "http://127.0.0.1:1/stream");
    // This flag is what sends the entry to the host's probe; the other two are looked up on the
    // disk.
    list.Entries[2]->IsURL = true;

    // Neither a missing file nor a dead address is played: each is marked broken and no play is
    // requested. Only the entry whose file exists reaches PlayEntry, and it loses its old mark on
    // the way.
    grid->SelIndex = 1;
    grid->WMDblClick();
    EXPECT_TRUE(list.Entries[1]->IsBroken);
    EXPECT_TRUE(gridHost.plays.isEmpty());

    gridHost.urlAlive = false;
    grid->SelIndex = 2;
    grid->WMDblClick();
    EXPECT_EQ(gridHost.probed, QStringList{"http://127.0.0.1:1/stream"});
    EXPECT_TRUE(list.Entries[2]->IsBroken);
    EXPECT_TRUE(gridHost.plays.isEmpty());

    grid->SelIndex = 0;
    grid->WMDblClick();
    ASSERT_EQ(gridHost.plays.size(), 1);
    EXPECT_EQ(gridHost.plays[0].entry, 0);
    EXPECT_TRUE(gridHost.plays[0].doPlaying);
    EXPECT_FALSE(list.Entries[0]->IsBroken);
    EXPECT_FALSE(list.Playfile_is_Busy);
}

TEST_F(PlayGridTest, PlayingTheLoadedEntryAgainRewindsOrSeeksToTheBookmark) {
    Fill(2, {0, 2});
    host.loadedFileName = list.Entries[1]->PathFileName;
    list.SetPlayPos(1);
    grid->SelIndex = 1;
    grid->BmkSelIndex = 1;
    grid->PlaySelection(true);
    // Bookmark 1 stands at 2000 ms. As its file is already loaded, the player only seeks and
    // nothing is opened again. Without a bookmark the same call asks the host to play the entry.
    EXPECT_EQ(gridHost.seeks, QList<qint64>{2000});
    EXPECT_TRUE(gridHost.plays.isEmpty());
    grid->BmkSelIndex = -1;
    grid->PlaySelection(true);
    ASSERT_EQ(gridHost.plays.size(), 1);
    EXPECT_EQ(gridHost.plays[0].entry, 1);
    host.loadedFileName.clear();
}

TEST_F(PlayGridTest, KeysGoToTheMainWindow) {
    class KeyHost : public FakeGridHost {
    public:
        QList<int> sent;
        // Returning true tells the grid that the key was used, and the grid then accepts the
        // event.
        bool SendToMainWindow(QEvent* e) override {
            sent.append(static_cast<QKeyEvent*>(e)->key());
            return true;
        }
    } keyHost;
    TPlayGrid keyed(&list, &keyHost);
    for (int key : {Qt::Key_Up, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_A}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&keyed, &press);
        // Keys the grid does not resend are left to its parents.
        EXPECT_EQ(press.isAccepted(), key != Qt::Key_Down && key != Qt::Key_A) << key;
    }
    EXPECT_EQ(keyHost.sent, (QList<int>{Qt::Key_Up, Qt::Key_PageUp, Qt::Key_PageDown}));
}

}  // namespace

namespace {

// A window of 300 by 200 at (100, 100) in a work area of 1000 by 700. MoveWindow only notes the
// place asked for, so each case starts again from the same position.
class MoveHost : public FakeGridHost {
public:
    QPoint moved{-1, -1};
    QPoint WindowPos() override { return {100, 100}; }
    QSize WindowSize() override { return {300, 200}; }
    bool WindowMovable() override { return true; }
    QRect WorkArea() override { return {0, 0, 1000, 700}; }
    void MoveWindow(const QPoint& p) override { moved = p; }
};

TEST_F(PlayGridTest, PressBelowTheRowsMovesTheWindowWithinTheWorkArea) {
    MoveHost moveHost;
    TPlayGrid movable(&list, &moveHost);
    movable.resize(300, 400);
    Fill(2);
    // Fill() refreshes the fixture's own grid, so this second grid has to be told of the two
    // entries itself.
    movable.SetManualInvalidate(true);
    movable.Invalidate();
    // The distance at which an edge catches the window depends on the screen's width, so the cases
    // are built from it. For the left edge x comes to snap - 1, just near enough, and becomes 0;
    // for the right edge x is 701 - snap and becomes 1000 - 300.
    const int snap = movable.screen()->geometry().width() / 85;
    struct Case {
        const char* name;
        bool sticky, inside;
        QPoint travel, expected;
    } cases[] = {
        {"free", false, false, {-95, 20}, {5, 120}},
        {"snaps to the left edge", true, false, {-100 + snap - 1, 0}, {0, 100}},
        {"beyond the edge stays without the area rule", true, false, {-150, 0}, {-50, 100}},
        {"clamped to the area", false, true, {-150, 700}, {0, 500}},
        {"snapped and pulled in", true, true, {-150, 0}, {0, 100}},
        {"snaps to the right edge", true, false, {600 - snap + 1, 0}, {700, 100}},
    };
    // The area rule keeps the whole window inside: a travel of (-150, 700) asks for (-50, 800) and
    // gets (0, 500), as 700 - 200 is the lowest top. Stickiness alone leaves a window at -50 where
    // it is, beyond the reach of the edge.
    for (const Case& c : cases) {
        host.settings.Sticky = c.sticky;
        host.settings.InsideWorkArea = c.inside;
        list.ApplySettings(host.settings);
        // Two rows take up only the top of a grid 400 pixels high, so this point lies under them,
        // where a press takes hold of the window instead of an entry.
        const QPoint below(10, 390);
        const QPoint global = movable.viewport()->mapToGlobal(below);
        QMouseEvent press(QEvent::MouseButtonPress, below, global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(movable.viewport(), &press);
        EXPECT_EQ(movable.PLMouseAction, maMoveWindow) << c.name;
        QMouseEvent move(QEvent::MouseMove, below + c.travel, global + c.travel, Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(movable.viewport(), &move);
        EXPECT_EQ(moveHost.moved, c.expected) << c.name;
        QMouseEvent release(QEvent::MouseButtonRelease, below, global, Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(movable.viewport(), &release);
        EXPECT_EQ(movable.PLMouseAction, maNone) << c.name;
    }
}

}  // namespace

namespace {

TEST_F(PlayGridTest, RepaintRequestedFromAWorkerRunsOnTheInterfaceThread) {
    Fill(2);
    auto e = std::make_unique<TPlayEntry>();
    e->PathFileName = "/m/late.mkv";
    list.InsertEntry(list.Count(), std::move(e));
    // The request is only queued for the thread of the grid. The worker has ended before the count
    // is checked, so a count still at 2 shows that the work waits for the event loop, which
    // processEvents() then runs.
    std::thread worker([this] { grid->RequestRepaint(); });
    worker.join();
    EXPECT_EQ(grid->RowCount(), 2);  // nothing ran on the worker
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->RowCount(), 3);
}

TEST_F(PlayGridTest, RowCountWaitsForTheEndOfABatch) {
    Fill(2);
    list.UpdateBegin();
    list.InsertEntry(0, std::make_unique<TPlayEntry>());
    Refresh();
    // Between UpdateBegin and UpdateEnd even a forced refresh leaves the count alone. It needs
    // another refresh after the end to take the new entry.
    EXPECT_EQ(grid->RowCount(), 2);
    list.UpdateEnd();
    Refresh();
    EXPECT_EQ(grid->RowCount(), 3);
}

TEST_F(PlayGridTest, DeletePausesTheMissingFileCheck) {
    class CheckHost : public FakeGridHost {
    public:
        QStringList calls;
        void PauseMissingFileCheck() override { calls << "pause"; }
        void ResumeMissingFileCheck() override { calls << "resume"; }
    } checkHost;
    TPlayGrid checked(&list, &checkHost);
    Fill(3);
    Select({1});
    checked.Delete();
    // The check is paused only when the setting for it is on, which it is not yet. Once it is, the
    // pause comes before the resume, one of each for a delete.
    EXPECT_TRUE(checkHost.calls.isEmpty());
    host.settings.CheckMissingAtStart = true;
    list.ApplySettings(host.settings);
    checked.ResetSelection();
    Select({0});
    checked.Delete();
    EXPECT_EQ(checkHost.calls, (QStringList{"pause", "resume"}));
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace

namespace {

// A name of ten million characters is drawn as fast as a short one: only what fits the row is measured and
// drawn (drawing it whole took seconds a repaint).
TEST_F(PlayGridTest, AHugeNameIsDrawnOnlyAsFarAsTheRowShows) {
    Fill(3);
    QImage image(grid->viewport()->size(), QImage::Format_RGB32);
    const auto drawingWith = [&](const QString& name) {
        // Both texts are set, so the name is a long one whichever of them the row shows.
        list.Entries[1]->Title = name;
        list.Entries[1]->FileName = name;
        Refresh();
        return CostOf(
            [&] {
                for (int i = 0; i < 3; ++i)
                    grid->viewport()->render(&image);
            },
            {}, CostClock::Thread, 1);
    };
    const qint64 shortName = drawingWith(QString(200, QChar('w')));
    const qint64 hugeName = drawingWith(QString(10'000'000, QChar('w')));
    // Both names are wider than the row, so both are cut. The second is 50,000 times as long, so a
    // repaint whose cost grew with the length would go far beyond ten times; comparing the two
    // keeps the speed of the machine out of it.
    EXPECT_LT(hugeName, 10 * shortName) << "processor time of a repaint, µs: " << hugeName / 1000
                                        << " against " << shortName / 1000 << " with a name of 200 letters";
}

}  // namespace

namespace {

// Rows that come at the end of a long list, a part at a time: the scroll bar takes each part, and the
// rows shown are painted again only when new ones come into view or the numbers grow a digit (a long
// list coming in repainted the whole view after every part).
TEST_F(PlayGridTest, RowsAppendedRepaintOnlyWhatTheViewShows) {
    // Only counts: returning false lets each paint go on to the viewport as usual.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    };
    const struct {
        const char* what;
        int before, added;
        bool numbers;
        bool repainted;
    } cases[] = {
        {"past the view", 40, 20, false, false},
        {"past the view, numbered", 40, 20, true, false},
        {"into the view", 5, 3, false, true},
        {"a digit more", 95, 10, true, true},
    };
    // Rows added after 40 lie below the view, and those after 5 lie in it. With 95 and 10 more the
    // new rows are out of view too, but at 105 the numbers go from two digits to three, which
    // changes each row shown.
    for (const auto& c : cases) {
        list.Clear();
        host.settings.ShowNumbers = c.numbers;
        list.ApplySettings(host.settings);
        grid->NewFont();
        // A widget that is not shown gets no paint events, and the count would stay at 0 whatever
        // the grid did.
        grid->show();
        Fill(c.before);
        PaintCounter counter;
        grid->viewport()->installEventFilter(&counter);
        // The paints caused by showing and filling are let through first, then the count starts
        // from 0.
        QCoreApplication::processEvents();
        counter.paints = 0;
        for (int i = 0; i < c.added; ++i) {
            auto e = std::make_unique<TPlayEntry>();
            e->PathFileName = QString("/m/more%1.mkv").arg(i);
            list.InsertEntry(list.Count(), std::move(e));
        }
        // Takes the place of the full refresh: the new rows come in through this call alone, and
        // the paints it asks for arrive with processEvents().
        grid->RowsAppended();
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->RowCount(), c.before + c.added) << c.what;
        // The bar counts in rows and ends where the last page begins. A list shorter than a page
        // gives 0.
        EXPECT_EQ(grid->verticalScrollBar()->maximum(),
                  std::max(0, c.before + c.added - grid->verticalScrollBar()->pageStep()))
            << c.what;
        EXPECT_EQ(counter.paints > 0, c.repainted) << c.what;
        grid->viewport()->removeEventFilter(&counter);
    }
}

// Draws the viewport at once, without waiting for a paint event, so two grids of the same size can
// be compared pixel by pixel.
QImage Painted(TPlayGrid& grid) {
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    grid.viewport()->render(&image);
    return image;
}

// The grid keeps the names' cut forms and the texts' widths between paints: after a rename, a new
// width or a new font it paints what a grid made afresh in that state paints, not the kept forms.
TEST_F(PlayGridTest, APaintAfterAChangeShowsNoKeptMeasureOfBefore) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"title",
         [this] { list.Entries[1]->FileName = "another, much longer name " + list.Entries[1]->FileName; }},
        {"duration", [this] { list.Entries[2]->Duration = 4 * 3600000; }},
        {"bookmark title",
         [this] { list.Entries[0]->Bookmarks[0].Title = "renamed mark, now long enough to be cut short"; }},
        {"width", [this] { grid->resize(grid->width() * 2 / 3, grid->height()); }},
        {"font",
         [this] {
             host.settings.FontSize = 12;
             host.settings.FontBold = true;
             list.ApplySettings(host.settings);
             grid->NewFont();
         }},
    };
    host.settings.ShowDuration = true;
    host.settings.ShowNumbers = true;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Each change starts from the same state: the width and font changes alter the grid and
        // the settings, and would otherwise carry over into the next pass.
        list.Clear();
        host.settings.FontSize = 8;
        host.settings.FontBold = false;
        list.ApplySettings(host.settings);
        grid->NewFont();
        grid->resize(300, 20 * grid->DefaultRowHeight() + 4);
        // One bookmark on entry 0, which the bookmark title change renames.
        Fill(4, {1});
        for (int i = 0; i < list.Count(); ++i) {
            list.Entries[i]->FileName =
                QString("a name of some length for row %1, cut at the column.mkv").arg(i);
            list.Entries[i]->Duration = 61000 * (i + 1);
        }
        Refresh();
        // This paint is what fills the kept forms and widths. Without it there would be nothing
        // old for the later paint to show by mistake.
        const QImage before = Painted(*grid);
        change.apply();
        Refresh();
        const QImage after = Painted(*grid);
        // The new grid reads the same list and settings but has kept nothing, so its picture is
        // the measure. It needs the same font and size as the changed grid, or the two could
        // differ for other reasons.
        TPlayGrid fresh(&list, &gridHost);
        fresh.NewFont();
        fresh.resize(grid->size());
        fresh.SetManualInvalidate(true);
        fresh.Invalidate();
        const QImage expected = Painted(fresh);
        ASSERT_EQ(after.size(), expected.size());
        // A change that made no difference to the picture would let the comparison below pass
        // without proving anything. After the width change the sizes differ, so this check is left
        // out there.
        if (after.size() == before.size()) {
            EXPECT_NE(after, before) << "the change shows";
        }
        EXPECT_EQ(after, expected);
    }
}

}  // namespace
