// A selection of thousands of files handed to the running window while a film plays: its paths are looked
// at on a worker and its files added part by part, the window turning in between; a command line handed
// over meanwhile waits for it and comes after it.
#include <gtest/gtest.h>

#include <QTimer>

#include "core/QVCore.h"
#include "core/QVProxyWnd.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainPlayList.h"

using namespace qv;

TEST(SelectionHandoverWindow, ALongSelectionComesInPartsAndWhatFollowsWaitsForIt) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    const QString playing = w.MakeFile("playing.mkv");
    ASSERT_TRUE(w.Open({playing}));
    QStringList selection;
    for (int i = 0; i < 3000; ++i)
        selection << w.MakeFile(QString("selection/film %1.mkv").arg(i, 4, 10, QChar('0')));
    const QStringList after{w.MakeFile("after 1.mkv"), w.MakeFile("after 2.mkv")};
    const int total = 1 + int(selection.size() + after.size());

    w.Core().OnHandover({0, w.Folder(), QStringList{"/ADD"} + selection, true, {}});
    w.Core().OnHandover({0, w.Folder(), QStringList{"/ADD"} + after, true, {}});
    EXPECT_EQ(w.Form().List().PlCount(), 1) << "the selection was added before the window turned";

    // The turns of the event loop that find the selection in part.
    int turnsWhileAdding = 0;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const int count = w.Form().List().PlCount();
        turnsWhileAdding += count > 1 && count < total ? 1 : 0;
    });
    turn.start(0);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().List().PlCount() == total; }));
    turn.stop();
    EXPECT_GE(turnsWhileAdding, 2) << "the selection did not come in parts";
    QStringList paths;
    for (int i = 0; i < w.Form().List().PlCount(); ++i)
        paths << w.Form().List().PlPath(i);
    EXPECT_TRUE(paths == QStringList{playing} + selection + after);
    EXPECT_EQ(w.Form().Playback().LoadedFileName(), playing) << "an add plays nothing";
}
