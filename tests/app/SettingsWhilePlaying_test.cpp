// Settings changed while a film plays act at once: the seek steps of the keys follow the preferences as
// the settings dialog leaves them (stored, then the settings loaded again), clamped once on the way.
#include <gtest/gtest.h>

#include "core/CmdCodes.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainTrackBars.h"

using namespace qv;

namespace {

TEST(SettingsWhilePlaying, SeekStepsFollowAChangeAtOnceClamped) {
    WholeWindow w(WholeWindow::WithPrefs({{"Seek.KeyDouble", "0"}, {"Seek.KeySeekItemIndex", "0"}}));
    ASSERT_TRUE(w.Started());
    w.Renderer().videoWidth = 320;
    w.Renderer().videoHeight = 240;
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    struct Case {
        const char* Key;
        const char* Value;
        int Command;
        const char* Seek;  // the renderer's call that the command makes from 60 s
    };
    const Case cases[] = {
        {"Seek.KeySeek", "7", QVC_SEEK_FORWARD, "JumpForward(67000"},
        {"Seek.KeySeek", "20", QVC_SEEK_FORWARD, "JumpForward(80000"},
        {"Seek.KeySeek", "0", QVC_SEEK_FORWARD, "JumpForward(61000"},  // at least a second
        {"Seek.KeyJump", "45", QVC_SEEK_JUMP_FORWARD, "JumpForward(105000"},
        {"Seek.KeyJump", "-5", QVC_SEEK_JUMP_FORWARD, "JumpForward(61000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 = %2").arg(c.Key, c.Value).toStdString());
        w.Prefs().WriteString(c.Key, c.Value);
        w.Form().UpdateSettings();
        w.Renderer().position = 60000;
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Bars().SeekBarPosition() == 60000; }))
            << "no tick took the position";
        w.Renderer().calls.clear();
        w.Cmd(c.Command);
        w.Pump(50);
        EXPECT_TRUE(w.Renderer().Last("JumpForward").startsWith(c.Seek))
            << w.Renderer().calls.join(" ").toStdString();
    }
}

}  // namespace
