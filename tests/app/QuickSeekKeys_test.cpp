// Seek keys pressed faster than the window shows the position: each press moves the target on from
// where the seek before it goes, also while the picture still shows the old place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainTimers.h"

using namespace qv;

namespace {

struct QuickPresses {
    const char* name;
    bool paused;
    qint64 from;
    Qt::Key key;
    int presses;
    bool held;  // auto-repeat presses of a held key
    const char* jump;
    QList<qint64> targets;
};

void PrintTo(const QuickPresses& c, std::ostream* out) {
    *out << c.name;
}

// The target of the first jump among the renderer's calls from `from` on; -1 when the press made none
// (a jump is sent twice, as "Seek.KeyDouble" asks).
qint64 FirstJumpFrom(WholeWindow& w, qsizetype from, const QString& jump) {
    const QStringList& calls = w.Renderer().calls;
    for (qsizetype i = from; i < calls.size(); ++i) {
        if (calls[i].startsWith(jump + "("))
            return calls[i].mid(jump.size() + 1).section(',', 0, 0).toLongLong();
    }
    return -1;
}

// Sends the presses one after the other with no event handled between them, as keys come while the
// window is busy: the window's tick that shows the position does not run in between. Gives the target
// each press jumped to.
QList<qint64> PressQuickly(WholeWindow& w, Qt::Key key, int presses, bool held, const QString& jump) {
    w.Form().activateWindow();
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().isActiveWindow(); }));
    QList<qint64> targets;
    for (int i = 0; i < presses; ++i) {
        const qsizetype before = w.Renderer().calls.size();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), held && i > 0);
        QApplication::sendEvent(&w.Form(), &press);
        if (!held || i == presses - 1) {
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QApplication::sendEvent(&w.Form(), &release);
        }
        targets << FirstJumpFrom(w, before, jump);
    }
    return targets;
}

class QuickSeekKeys : public ::testing::TestWithParam<QuickPresses> {};

TEST_P(QuickSeekKeys, EveryPressMovesTheTargetOn) {
    const QuickPresses& c = GetParam();
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    PlayTwoFiles(w);
    w.Renderer().position = c.from;
    if (c.paused) {
        w.Cmd(QVC_PLAYBACK_STOP);
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().GetPlayerState() == psPaused; }));
    }
    // The window shows where the film is before the keys come.
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Timers().FGlobalPos == c.from; }));
    w.Renderer().calls.clear();
    EXPECT_EQ(PressQuickly(w, c.key, c.presses, c.held, c.jump), c.targets)
        << w.Renderer().calls.join('\n').toStdString();
    w.Pump();
    EXPECT_EQ(w.Renderer().position, c.targets.last());
    EXPECT_TRUE(w.Form().Playback().LoadedFileName().endsWith("one.mkv"));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, QuickSeekKeys,
    ::testing::Values(
        QuickPresses{
            "PausedRightThrice", true, 20280, Qt::Key_Right, 3, false, "JumpForward", {25280, 30280, 35280}},
        QuickPresses{
            "PlayingLeftThrice", false, 40280, Qt::Key_Left, 3, false, "JumpBackward", {35280, 30280, 25280}},
        QuickPresses{
            "HeldRight", false, 20000, Qt::Key_Right, 4, true, "JumpForward", {25000, 30000, 35000, 40000}},
        // Across the start the target stops at 0 and stays there.
        QuickPresses{"LeftAcrossTheStart", true, 7000, Qt::Key_Left, 3, false, "JumpBackward", {2000, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Past the end the list moves on to its next entry once, however many presses went past it.
TEST(QuickSeekKeysAtTheEnd, PressesPastTheEndMoveTheListOnOnce) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("one.mkv"), w.MakeFile("two.mkv"), w.MakeFile("three.mkv")}));
    w.Renderer().position = w.Renderer().duration - 7000;
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Timers().FGlobalPos == w.Renderer().position; }));
    w.Renderer().calls.clear();
    // The first press jumps; the second goes past the end and moves the list on; the rest do nothing.
    EXPECT_EQ(PressQuickly(w, Qt::Key_Right, 4, false, "JumpForward"),
              (QList<qint64>{w.Renderer().duration - 2000, -1, -1, -1}));
    EXPECT_TRUE(WholeWindow::WaitFor([&] {
        return w.Form().Playback().LoadedFileName().endsWith("two.mkv");
    })) << w.Form().Playback().LoadedFileName().toStdString();
    w.Pump(300);
    EXPECT_TRUE(w.Form().Playback().LoadedFileName().endsWith("two.mkv")) << "moved on more than once";
}

}  // namespace
