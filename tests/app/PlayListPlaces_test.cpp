// Where the playing entry stands after the playlist changes under it, as the caption's "[n/N]" and the
// list show it: a mouse drag, a deleted file, a saved playlist opened while one of its files plays; and
// which entry an opened list plays when the playlist holds its first entry already.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"
#include "playlist/DeleteFiles.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"

using namespace qv;

namespace {

QString Place(const TfrMain& form) {
    return QString("[%1/%2]").arg(form.List().PlPlayPos() + 1).arg(form.List().PlCount());
}

// A left-button drag on the grid from one row to another, as the mouse makes it.
void DragRow(TPlayGrid* grid, int from, int to) {
    QWidget* rows = grid->viewport();
    const int h = grid->DefaultRowHeight();
    const auto point = [h](int row) { return QPoint(20, row * h + h / 2); };
    QMouseEvent press(QEvent::MouseButtonPress, point(from), rows->mapToGlobal(point(from)), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(rows, &press);
    const int step = to > from ? 1 : -1;
    for (int row = from + step; row != to + step; row += step) {
        QMouseEvent move(QEvent::MouseMove, point(row), rows->mapToGlobal(point(row)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(rows, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, point(to), rows->mapToGlobal(point(to)), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(rows, &release);
}

struct DragCase {
    const char* name;
    int playing, from, to;
    QStringList order;  // after the drag
};

class CaptionAfterDrag : public testing::TestWithParam<DragCase> {};

TEST_P(CaptionAfterDrag, FollowsThePlayingEntry) {
    const DragCase& c = GetParam();
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    const QStringList files{w.MakeFile("a.mkv"), w.MakeFile("b.mkv"), w.MakeFile("c.mkv")};
    w.Form().List().PlAddList(files);
    w.Form().List().PlPlayEntry(c.playing);
    ASSERT_TRUE(
        WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == files[c.playing]; }));
    w.Form().Layout().ShowPlayList(true, true);
    w.Pump();
    TPlayGrid* grid = w.Form().ListView().PlayListPanel()->PlayGrid;
    ASSERT_TRUE(grid->isVisible());
    DragRow(grid, c.from, c.to);
    w.Pump();
    ASSERT_EQ(w.PlayListNames(), c.order);
    EXPECT_TRUE(w.Form().Messages().GetCaption().contains(Place(w.Form())))
        << w.Form().Messages().GetCaption().toStdString() << " != " << Place(w.Form()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(PlayList, CaptionAfterDrag,
                         testing::Values(DragCase{"playingToTheEnd", 0, 0, 2, {"b.mkv", "c.mkv", "a.mkv"}},
                                         DragCase{"playingToTheTop", 2, 2, 0, {"c.mkv", "a.mkv", "b.mkv"}},
                                         DragCase{
                                             "anotherOverThePlaying", 1, 0, 2, {"b.mkv", "c.mkv", "a.mkv"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// F8 on a file before the playing one: the caption counts what is left.
TEST(CaptionAfterDelete, CountsTheEntriesLeft) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    QStringList files;
    for (const char* name : {"a.mkv", "b.mkv", "c.mkv", "d.mkv", "e.mkv"})
        files << w.MakeFile(name);
    w.Form().List().PlAddList(files);
    w.Form().List().PlPlayEntry(3);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == files[3]; }));
    ASSERT_TRUE(w.Form().Messages().GetCaption().contains("[4/5]"))
        << w.Form().Messages().GetCaption().toStdString();
    w.Form().List().PlSelect(0);
    w.CatchWindows([&] { w.Key(Qt::Key_F8); }, nullptr,
                   [](QWidget* window) {
                       if (auto* dialog = qobject_cast<TfrmDelFiles*>(window))
                           dialog->btnOk->click();
                   });
    ASSERT_EQ(w.PlayListNames(), QStringList({"b.mkv", "c.mkv", "d.mkv", "e.mkv"}));
    EXPECT_TRUE(w.Form().Messages().GetCaption().contains("[3/4]"))
        << w.Form().Messages().GetCaption().toStdString();
}

// A saved list [a, b, c] opened by the Open command while b plays alone: the list's order, and every
// duration known (b's from the film, the others' from the list).
struct SavedListCase {
    const char* name;
    const char* suffix;
    const char* text;  // %1, %2, %3: the three files
};

class SavedPlaylistWhilePlaying : public testing::TestWithParam<SavedListCase> {};

TEST_P(SavedPlaylistWhilePlaying, KeepsItsOrderAndTheDurations) {
    const SavedListCase& c = GetParam();
    WholeWindow w({{}, {{"Nastr.GlobalOpenWinNew", "3"}}});
    ASSERT_TRUE(w.Started());
    const QString a = w.MakeFile("a.mkv"), b = w.MakeFile("b.mkv"), f = w.MakeFile("c.mkv");
    const QString list = w.Folder() + "/saved." + c.suffix;
    QFile saved(list);
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write(QString(c.text).arg(a, b, f).toUtf8());
    saved.close();
    ASSERT_TRUE(w.Open({b}));
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().List().PlayingEntry()->Duration > 0; }));
    const qint64 known = w.Form().List().PlayingEntry()->Duration;

    Answer(QVC_FILE_OPEN, QFileInfo(list).fileName())(w);
    const QStringList names{"a.mkv", "b.mkv", "c.mkv"};
    EXPECT_EQ(WaitForValue([&] { return w.PlayListNames(); }, names), names);
    TPlayList* pl = w.Form().List().PlayListModel();
    ASSERT_EQ(pl->Count(), 3);
    // The entry the open plays takes the player's duration; the others keep what they knew.
    const qint64 listed[] = {61000, known, 63000};
    for (int i = 0; i < 3; ++i) {
        const bool playing = pl->Entries[i]->PathFileName == w.Form().Playback().LoadedFileName();
        EXPECT_EQ(pl->Entries[i]->Duration, playing ? known : listed[i]) << i;
    }
    EXPECT_TRUE(w.Form().Messages().GetCaption().contains(Place(w.Form())))
        << w.Form().Messages().GetCaption().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    PlayList, SavedPlaylistWhilePlaying,
    testing::Values(SavedListCase{"qvp", "qvp", "%1\n>D 61000\n\n%2\n>D 0\n\n%3\n>D 63000\n\n"},
                    SavedListCase{"m3u", "m3u",
                                  "#EXTM3U\n#EXTINF:61,a\n%1\n#EXTINF:0,b\n%2\n#EXTINF:63,c\n%3\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A list opened by the Open command (F2) whose first entry the playlist holds already plays that entry, as
// for any list: not the first one the open added, nor the playlist's last.
TEST(OpenedListHeldFirst, PlaysTheListsFirstEntry) {
    const QString first = "http://127.0.0.1:9/first", second = "http://127.0.0.1:9/second";
    const struct {
        const char* suffix;
        const char* text;  // %1, %2: the two addresses
    } cases[] = {
        {"qvpl", "%1|First Station\n%2|Second Station\n"},
        {"qvu", "%1\n"},
        {"asx",
         "<asx version=\"3.0\"><entry><ref href=\"%1\"/></entry><entry><ref href=\"%2\"/></entry></asx>\n"},
        {"m3u", "#EXTM3U\n%1\n%2\n"},
        {"pls", "[playlist]\nNumberOfEntries=2\nFile1=%1\nFile2=%2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        WholeWindow w(WholeWindow::WithPrefs({{"Nastr.GlobalOpenWinNew", "3"}}));
        ASSERT_TRUE(w.Started());
        const QString film = w.MakeFile("film.mkv");
        w.Form().List().PlAddList({first});
        ASSERT_TRUE(w.Open({film}));
        const QString list =
            w.MakeFile(QString("stations.") + c.suffix, QString(c.text).arg(first, second).toUtf8());
        Answer(QVC_FILE_OPEN, QFileInfo(list).fileName())(w);
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() != film; }))
            << w.Form().Playback().LoadedFileName().toStdString();
        w.Pump(100);
        EXPECT_EQ(w.Form().Playback().LoadedFileName().toStdString(), first.toStdString());
        EXPECT_EQ(w.Form().List().PlIndexOf(first), 0) << "one entry for the address";
    }
}

}  // namespace
