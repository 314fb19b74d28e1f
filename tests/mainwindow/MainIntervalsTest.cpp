// The playing file's intervals on their own, against a fake window and fake roles, with interval files in a
// temporary folder: the table of the file before kept only for a file of about its length, the marked
// stretch taken once both markers are set, an edit stored beside the loaded file, and the entry's bookmarks
// mirroring the table when asked to.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/CmdExec.h"
#include "core/CoreHost.h"
#include "core/ListRole.h"
#include "core/SettingsSnapshot.h"
#include "kit/QuietPlayback.h"
#include "mainwindow/MainIntervals.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

struct IntervalsFakeWindow : TIntervalsWindow {
    TPlayEntry* playing = nullptr;
    int redraws = 0;

    TPlayEntry* PlayingEntry() const override { return playing; }
    void RedrawBookmarks() override { ++redraws; }
    bool AskDeleteInterval() override { return false; }
};

struct IntervalsFakeList : TListRole {
    int playPos = -1;
    QString path;
    TPlayList model;  // the list the playing entry's edits go through

    TPlayList* PlayListModel() override { return &model; }

    int PlPlayPos() const override { return playPos; }
    QString PlPath(int) const override { return path; }
    bool PlAddKept(const QString&, const TQvpRead&, int) override { return false; }
    bool PlSaveQVPOnWorker(const QString&) override { return false; }
    void MHPlaySel(int) override {}
};

struct IntervalsFakeRoles : TSettingsRole, QuietPlayback {
    TSettingsSnapshot st;
    TSettingsSnapshot& Snapshot() override { return st; }
};

class MainIntervalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Table().clear();
        SkinState::Get().EtalonDurAutoSeek = 0;
        var_X1 = var_X2 = -1;
    }
    void TearDown() override {
        Table().clear();
        var_X1 = var_X2 = -1;
    }
    static QVector<TSeek>& Table() { return SkinState::Get().mSeek; }
    QString Media(const QString& base) const { return Dir.filePath(base + ".mkv"); }
    bool Stored(const QString& base) const { return QFile::exists(Dir.filePath(base + ".skip")); }

    QTemporaryDir Dir;
    IntervalsFakeWindow window;
    IntervalsFakeRoles roles;
    IntervalsFakeList list;
    TMainIntervals intervals{window, {roles, roles, list}};
};

}  // namespace

// A table carried over from the file before stays for a file within a minute and a half of its length.
TEST_F(MainIntervalsTest, TheTableOfTheFileBeforeStaysOnlyForAFileOfAboutItsLength) {
    const struct {
        qint64 duration;
        bool kept;
    } cases[] = {{600000, true}, {690000, true}, {510000, true}, {690001, false}, {509999, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        Table() = {TSeek{1000, 2000}};
        SkinState::Get().EtalonDurAutoSeek = 600000;
        roles.duration = c.duration;
        intervals.DropForeign();
        EXPECT_EQ(Table().size(), c.kept ? 1 : 0);
    }
}

// The stretch goes into the table only once both markers are set; the markers are then cleared, the table
// is drawn and, when asked, stored beside the playing entry's file.
TEST_F(MainIntervalsTest, AMarkedStretchGoesIntoTheTableOnceBothMarkersAreSet) {
    roles.duration = 60000;
    roles.st.stAutoSaveOE = true;
    list.playPos = 0;
    list.path = Media("a");
    var_X1 = 10000;
    intervals.TakeMarkedStretch();
    EXPECT_TRUE(Table().isEmpty());
    EXPECT_EQ(window.redraws, 0);
    EXPECT_EQ(var_X1, 10000) << "a marker set alone waits for the other";

    var_X2 = 20000;
    intervals.TakeMarkedStretch();
    ASSERT_EQ(Table().size(), 1);
    EXPECT_EQ(Table()[0].X1, 10000);
    EXPECT_EQ(Table()[0].X2, 20000);
    EXPECT_EQ(SkinState::Get().EtalonDurAutoSeek, 60000);
    EXPECT_EQ(window.redraws, 1);
    EXPECT_EQ(var_X1, -1);
    EXPECT_EQ(var_X2, -1);
    EXPECT_TRUE(Stored("a"));

    list.path = Media("b");
    roles.st.stAutoSaveOE = false;
    var_X1 = 30000, var_X2 = 40000;
    intervals.TakeMarkedStretch();
    EXPECT_EQ(Table().size(), 2);
    EXPECT_FALSE(Stored("b")) << "not stored unless asked";
}

// An edit on the seek bar puts the table in order, draws it and stores it beside the loaded file; the
// length it was made for is the loaded file's. Nothing is stored without a loaded file.
TEST_F(MainIntervalsTest, AnEditOnTheSeekBarIsOrderedDrawnAndStored) {
    roles.st.stAutoSaveOE = true;
    roles.duration = 90000;
    Table() = {TSeek{30000, 40000}, TSeek{5000, 1000}};
    intervals.TableEdited();
    ASSERT_EQ(Table().size(), 2);
    EXPECT_EQ(Table()[0].X1, 1000);
    EXPECT_EQ(Table()[0].X2, 5000);
    EXPECT_EQ(window.redraws, 1);
    EXPECT_EQ(SkinState::Get().EtalonDurAutoSeek, 90000);
    EXPECT_FALSE(Stored("c")) << "nothing loaded";

    roles.loaded = Media("c");
    intervals.TableEdited();
    EXPECT_TRUE(Stored("c"));
}

// The auto-seek dialog's table takes the table's place in order, made for the loaded file's length, and is
// drawn; the dialog stores it itself.
TEST_F(MainIntervalsTest, TheDialogsTableReplacesTheTable) {
    roles.duration = 120000;
    roles.loaded = Media("d");
    roles.st.stAutoSaveOE = true;
    Table() = {TSeek{1000, 2000}};
    intervals.Replace({TSeek{50000, 60000}, TSeek{10000, 20000}, TSeek{15000, 25000}});
    ASSERT_EQ(Table().size(), 2);
    EXPECT_EQ(Table()[0].X1, 10000);
    EXPECT_EQ(Table()[0].X2, 25000);
    EXPECT_EQ(Table()[1].X1, 50000);
    EXPECT_EQ(SkinState::Get().EtalonDurAutoSeek, 120000);
    EXPECT_EQ(window.redraws, 1);
    EXPECT_FALSE(Stored("d"));
}

// The playing entry's bookmarks follow the table only when the preferences ask for it and an entry plays.
TEST_F(MainIntervalsTest, TheEntrysBookmarksMirrorTheTableWhenAsked) {
    TPlayEntry entry;
    Table() = {TSeek{10000, 20000}};
    intervals.MirrorBookmarks();  // no entry plays
    window.playing = &entry;
    intervals.MirrorBookmarks();
    EXPECT_TRUE(entry.Bookmarks.isEmpty()) << "not asked";
    roles.st.stAddBookMarkOE = true;
    const quint64 revision = list.model.Revision();
    intervals.MirrorBookmarks();
    EXPECT_EQ(entry.Bookmarks.size(), 2) << "a bookmark at each end";
    EXPECT_GT(list.model.Revision(), revision) << "the list does not know its entry changed";
}
