// Settings the running window takes up at its start: the skin it wears, the log file and the picture
// settings it left, each from the settings snapshot or the start's own read of the store.
#include <gtest/gtest.h>

#include <QFile>

#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

constexpr char kAudioSkinName[] = "Zudev Audio.qvs";

}  // namespace

TEST(KeptSettingsWindow, TheStoredSkinIsWornAtTheStart) {
    for (const QString& skin : {QString(kAudioSkinName), QString("<QVOmega>")}) {
        SCOPED_TRACE(skin.toStdString());
        WholeWindow w(WholeWindow::WithPrefs({{"FrontEnd.Skin", skin}, {"Nastr.Skin.MinAudioList", "0"}}));
        ASSERT_TRUE(w.Started());
        w.Pump();
        EXPECT_EQ(SkinState::Get().SkinName, skin);
        EXPECT_EQ(w.Form().st.stSkin, skin);
    }
}

// "Write a log file": on, the start makes the log file in the preference folder; off, it makes none.
TEST(KeptSettingsWindow, TheLogSwitchMakesTheLogFileAtTheStart) {
    if (!qEnvironmentVariableIsEmpty("QV_TEST_LOG"))
        GTEST_SKIP() << "QV_TEST_LOG makes the log file itself";
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        WholeWindow w(WholeWindow::WithPrefs({{"Core.EnableLogs", on ? "1" : "0"}}));
        ASSERT_TRUE(w.Started());
        EXPECT_EQ(QFile::exists(w.Folder() + "/data/QV.log"), on);
        EXPECT_EQ(w.Form().st.stEnableLogs, on);
    }
}

// The picture settings left at the last end come back within their ranges, whatever the file holds.
TEST(KeptSettingsWindow, ThePictureSettingsComeBackWithinTheirRanges) {
    const struct {
        const char *b, *c, *s;
        int bri, con, sat;
    } cases[] = {{"20", "120", "90", 20, 120, 90}, {"250", "-5", "x", 100, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.b) + "/" + c.c + "/" + c.s);
        WholeWindow w(
            WholeWindow::WithPrefs({{"Video.BCS.B", c.b}, {"Video.BCS.C", c.c}, {"Video.BCS.S", c.s}}));
        ASSERT_TRUE(w.Started());
        EXPECT_EQ(GlobalBri, c.bri);
        EXPECT_EQ(GlobalCon, c.con);
        EXPECT_EQ(GlobalSat, c.sat);
    }
}
