// The user's window size (211, 212) and the video's size shown after a full-screen switch, in the whole
// window.
#include <gtest/gtest.h>

#include <QScreen>

#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/VideoPanel.h"

using namespace qv;

namespace {

struct StoredSize {
    const char* name;
    QRect stored;  // as the preferences hold it; empty: the built-in defaults
};

class UserSizeKept : public testing::TestWithParam<StoredSize> {};

// Whatever the preferences hold, the window comes back whole on the screen and never below its least
// size; a size that fits is taken as it is.
TEST_P(UserSizeKept, TheStoredSizeNeverTakesTheWindowOffTheScreen) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    const StoredSize& c = GetParam();
    if (!c.stored.isNull()) {
        w.Prefs().WriteInteger("OnUserSize.USLeft", c.stored.left());
        w.Prefs().WriteInteger("OnUserSize.USTop", c.stored.top());
        w.Prefs().WriteInteger("OnUserSize.USWidth", c.stored.width());
        w.Prefs().WriteInteger("OnUserSize.USHeight", c.stored.height());
        w.Form().UpdateSettings();  // the snapshot takes the stored size
    }
    w.Cmd(QVC_WINDOW_SET_USER_SIZE);
    w.Pump();
    const QRect work = w.Form().screen()->availableGeometry();
    const QRect g = w.Form().geometry();
    EXPECT_TRUE(work.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
    EXPECT_GE(g.width(), w.Form().minimumWidth());
    EXPECT_GE(g.height(), w.Form().minimumHeight());
    const QRect wanted = c.stored.isNull() ? QRect(132, 272, 615, 368) : c.stored;
    if (work.contains(wanted) && wanted.width() >= w.Form().minimumWidth() &&
        wanted.height() >= w.Form().minimumHeight())
        EXPECT_EQ(g, wanted);
    else
        EXPECT_EQ(g.size(), wanted.size().expandedTo(w.Form().minimumSize()).boundedTo(work.size()));
}

INSTANTIATE_TEST_SUITE_P(Window, UserSizeKept,
                         testing::Values(StoredSize{"neverStored", {}},
                                         StoredSize{"fits", QRect(20, 30, 500, 380)},
                                         StoredSize{"offTheScreen", QRect(5000, -3000, 500, 380)},
                                         StoredSize{"tiny", QRect(10, 10, 1, 1)},
                                         StoredSize{"huge", QRect(0, 0, 90000, 90000)},
                                         StoredSize{"negativeSize", QRect(10, 10, -400, -300)}),
                         [](const auto& info) { return std::string(info.param.name); });

// With "OSD.ShowSize" the video's size on screen is shown after each switch, in full screen and back.
TEST(VideoSizeAfterFullScreen, ShownWhenAskedForOnly) {
    for (const bool asked : {false, true}) {
        WholeWindow w({{}, {{"OSD.ShowSize", asked ? "1" : "0"}}});
        ASSERT_TRUE(w.Started());
        w.Renderer().videoWidth = 480;
        w.Renderer().videoHeight = 270;
        ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
        for (int i = 0; i < 2; ++i) {
            w.Form().Messages().ForgetLastInfo();
            w.Cmd(QVC_WINDOW_FULLSCREEN);
            w.Pump(TMainLayout::kVideoSizeSettleMs + 200);
            const QSize panel = w.Form().VideoPanel()->size();
            const QString size = QString("%1x%2").arg(panel.width()).arg(panel.height());
            EXPECT_EQ(w.Form().Messages().LastInfo(), asked ? size : QString()) << "switch " << i;
        }
    }
}

}  // namespace
