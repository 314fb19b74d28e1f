// An open tells the renderer how the arrow keys will seek in the film, before the film opens, so that its
// decoder is made for that kind of seek from the start.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/CommandTable.h"
#include "mainwindow/MainForm.h"

using namespace qv;

TEST(OpenSeekMode, EachOpenCarriesHowTheArrowsSeek) {
    const struct {
        bool keyFrames;
        const char* told;
    } cases[] = {{true, "SetNextSeeks(0)"}, {false, "SetNextSeeks(1)"}, {true, "SetNextSeeks(0)"}};
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    const QString film = w.MakeFile("film.mkv", "a film");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        w.Form().Snapshot().stKeyFrame = c.keyFrames;
        w.Renderer().calls.clear();
        ASSERT_TRUE(w.Open({film}));
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Renderer().Count("OpenFile") > 0; }));
        const QStringList& calls = w.Renderer().calls;
        const qsizetype told = calls.indexOf(c.told);
        ASSERT_GE(told, 0) << calls.join(' ').toStdString();
        const auto opened = std::find_if(calls.begin(), calls.end(),
                                         [](const QString& call) { return call.startsWith("OpenFile("); });
        EXPECT_LT(told, opened - calls.begin());
        EXPECT_EQ(w.Renderer().Count("SetNextSeeks"), 1);
    }
}
