// Files dropped on the running window's playlist from a file manager: added where the preference says,
// names with blanks and accents kept, the playing entry still the playing one.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QUrl>

#include "core/CorePrefs.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/PlayListPanel.h"

using namespace qv;

namespace {

// The window's drop handler, as a drop from a file manager reaches it over the playlist (a synthetic
// drop event is not delivered outside a drag the platform runs).
void DropOnPlayList(WholeWindow& w, const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    TPlayListPanel* panel = w.Form().PlayListPanel();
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
        w.Form().PlPlayEntry(1);
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().LoadedFileName().endsWith("b.mkv"); }));
        DropOnPlayList(w, {w.MakeFile("c d.mkv"), w.MakeFile("ünï.mkv")});
        EXPECT_EQ(w.PlayListNames().join(",").toStdString(), c.expected.join(",").toStdString()) << c.place;
        EXPECT_EQ(QFileInfo(w.Form().PlPath(w.Form().PlPlayPos())).fileName(), "b.mkv") << c.place;
        EXPECT_TRUE(w.Form().LoadedFileName().endsWith("b.mkv")) << c.place;
    }
}

}  // namespace
