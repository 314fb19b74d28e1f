// Files dropped on the running window's playlist from a file manager: added where the preference says,
// names with blanks and accents kept, the playing entry still the playing one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "core/CorePrefs.h"
#include "kit/WholeWindow.h"
#include "kit/WorkCost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"

using namespace qv;

namespace {

// The window's drop handler, as a drop from a file manager reaches it over the playlist (a synthetic
// drop event is not delivered outside a drag the platform runs).
void DropOnPlayList(WholeWindow& w, const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    TPlayListPanel* panel = w.Form().ListView().PlayListPanel();
    panel->OnDropFiles(urls, panel->ZoneOf(panel->PlayGrid), panel->mapToGlobal(QPoint(10, 10)));
    w.Pump();
}

TEST(PlayListDropWindow, DroppedFilesJoinWhereThePreferenceSaysAndThePlayingEntryStays) {
    struct Case {
        const char* place;
        QStringList expected;
    } const cases[] = {
        {"1", {"a.mkv", "b.mkv", "c d.mkv", "ünï.mkv"}},  // the end
        {"2", {"c d.mkv", "ünï.mkv", "a.mkv", "b.mkv"}},  // the start
        {"0", {"a.mkv", "b.mkv", "c d.mkv", "ünï.mkv"}},  // after the playing entry
    };
    for (const Case& c : cases) {
        WholeWindow w({{}, {{"Playlist.AskOnDropFiles", "0"}, {"Playlist.DragToPL", c.place}}});
        ASSERT_TRUE(w.Open({w.MakeFile("a.mkv"), w.MakeFile("b.mkv")}));
        w.Form().List().PlPlayEntry(1);
        ASSERT_TRUE(
            WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName().endsWith("b.mkv"); }));
        DropOnPlayList(w, {w.MakeFile("c d.mkv"), w.MakeFile("ünï.mkv")});
        EXPECT_EQ(w.PlayListNames().join(",").toStdString(), c.expected.join(",").toStdString()) << c.place;
        EXPECT_EQ(QFileInfo(w.Form().List().PlPath(w.Form().List().PlPlayPos())).fileName(), "b.mkv")
            << c.place;
        EXPECT_TRUE(w.Form().Playback().LoadedFileName().endsWith("b.mkv")) << c.place;
    }
}

// A drop from the desktop onto the main window as the window gets it: the drag's enter, then the drop
// over the video. Returns whether the window took the drag.
bool DropOnWindow(WholeWindow& w, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QWidget& form = w.Form();
    const QPoint at = form.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
    w.Pump();
    return enter.isAccepted() && drop.isAccepted();
}

// The window takes drops from its start: the playlist panel was never shown.
TEST(WindowDrop, TakenBeforeThePlaylistWasEverShown) {
    // The playlist was closed at the last end.
    WholeWindow w(WholeWindow::WithPrefs({{"PlayList.OpenState.wasClosed", "1"}}));
    ASSERT_TRUE(w.Started());
    w.Form().show();
    w.Pump();
    ASSERT_FALSE(w.Form().PlayListVisible());
    const QString folder = w.Folder() + "/season";
    QDir().mkpath(folder);
    QFile(folder + "/ep 1.mkv").open(QIODevice::WriteOnly);
    QFile(folder + "/ep 2.mkv").open(QIODevice::WriteOnly);
    const QString film = w.MakeFile("film.mkv");
    // A file and a folder play the file and bring the folder's films; an address that is no file or
    // stream is passed over.
    ASSERT_TRUE(
        DropOnWindow(w, {QUrl::fromLocalFile(film), QUrl::fromLocalFile(folder), QUrl("about:blank")}));
    EXPECT_EQ(w.PlayListNames(), (QStringList{"film.mkv", "ep 1.mkv", "ep 2.mkv"}));
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == film; }));
}

TEST(WindowDrop, TenThousandFilesJoinWhole) {
    WholeWindow w(WholeWindow::WithPrefs({{"Playlist.AskOnDropFiles", "0"}, {"PlayList.AddNotPlay", "1"}}));
    ASSERT_TRUE(w.Started());
    const QString folder = w.Folder() + "/many";
    QDir().mkpath(folder);
    QList<QUrl> urls;
    for (int i = 0; i < 10000; ++i) {
        const QString path = folder + QString::asprintf("/%05d.mp3", i);
        QFile(path).open(QIODevice::WriteOnly);
        urls << QUrl::fromLocalFile(path);
    }
    // A drop of a tenth of them first: the whole drop costs no more than linear work does beside it.
    const qint64 tenth =
        CostOf([&] { ASSERT_TRUE(DropOnWindow(w, urls.mid(0, 1000))); }, {}, CostClock::Thread, 1);
    ASSERT_EQ(w.Form().List().PlCount(), 1000);
    w.Form().List().PlClear();
    w.Pump();
    const qint64 whole = CostOf([&] { ASSERT_TRUE(DropOnWindow(w, urls)); }, {}, CostClock::Thread, 1);
    EXPECT_TRUE(GrowsLinearly(tenth, whole, 10));
    EXPECT_EQ(w.Form().List().PlCount(), 10000);
    EXPECT_EQ(w.PlayListNames().last(), "09999.mp3");
}

}  // namespace
