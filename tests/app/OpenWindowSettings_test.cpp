// The window settings as the running window takes them: the caption bar with the control panel, the
// panels hidden for a film, the expert placement of an opened file, the placement for sound files, the
// connect time-out of downloads and the seek preview of discs.
#include <gtest/gtest.h>

#include <QDir>
#include <QEvent>
#include <QScreen>

#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "foundation/InetDL.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "playlist/PlayEntry.h"
#include "skin/BrandBorder.h"
#include "skin/SkinHost.h"

using namespace qv;

namespace {

bool CaptionShown(WholeWindow& w) {
    return !w.Form().CaptionBar()->isHidden();
}

QRect WorkArea(WholeWindow& w) {
    return w.Form().screen()->availableGeometry();
}

// The window away from every place the placement modes put it.
void MoveAside(WholeWindow& w) {
    w.Form().move(WorkArea(w).topLeft() + QPoint(37, 29));
    w.Pump();
}

bool Centred(WholeWindow& w) {
    return (w.Form().frameGeometry().center() - WorkArea(w).center()).manhattanLength() <= 2;
}

}  // namespace

TEST(OpenWindowSettings, TheCaptionGoesWithTheControlPanelUnlessItIsAlwaysShown) {
    for (const char* always : {"0", "1"}) {
        WholeWindow w(WholeWindow::WithPrefs({{"FrontEnd.AlwaysWindowCaption", always}}));
        ASSERT_TRUE(w.Started());
        w.Form().show();
        ASSERT_TRUE(w.Form().Layout().ControlPanelVisible());
        ASSERT_TRUE(CaptionShown(w));
        w.Cmd(QVC_WINDOW_CONTROL_PANEL);
        EXPECT_FALSE(w.Form().Layout().ControlPanelVisible()) << always;
        EXPECT_EQ(CaptionShown(w), always == QString("1")) << always;
        // Full screen and back keep the choice.
        // The caption follows the window's state, which the platform reports on a later turn.
        w.Cmd(QVC_WINDOW_FULLSCREEN);
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().FullScreen(); }));
        w.Form().Layout().UpdateHoverPanels();  // an interface tick's look at the resting pointer
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return !CaptionShown(w); }));
        w.Cmd(QVC_WINDOW_FULLSCREEN);
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Layout().FullScreen(); }));
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return CaptionShown(w) == (always == QString("1")); }))
            << always;
        w.Cmd(QVC_WINDOW_CONTROL_PANEL);
        EXPECT_TRUE(w.Form().Layout().ControlPanelVisible());
        EXPECT_TRUE(CaptionShown(w)) << always;
    }
}

TEST(OpenWindowSettings, AlwaysShowingTheCaptionActsAtOnce) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    w.Form().show();
    w.Cmd(QVC_WINDOW_CONTROL_PANEL);
    ASSERT_FALSE(CaptionShown(w));
    w.Prefs().WriteBool("FrontEnd.AlwaysWindowCaption", true);
    w.Form().UpdateSettings();
    EXPECT_TRUE(CaptionShown(w));
    EXPECT_FALSE(w.Form().Layout().ControlPanelVisible());
}

// "OnOpen.HidePanels": a film hides the panels as it opens; a sound file, or a film opened into full
// screen, leaves them.
TEST(OpenWindowSettings, AFilmHidesThePanelsAsItOpens) {
    struct Case {
        const char* hide;
        const char* fullScreen;
        bool video;
        bool panelsAfter;  // in the window, after the open (and full screen left)
    };
    for (const Case& c : {Case{"1", "0", true, false}, Case{"0", "0", true, true},
                          Case{"1", "0", false, true}, Case{"1", "1", true, true}}) {
        const std::string label = std::string(c.hide) + c.fullScreen + (c.video ? "v" : "a");
        WholeWindow w(
            WholeWindow::WithPrefs({{"OnOpen.HidePanels", c.hide}, {"OnOpen.FullScreen", c.fullScreen}}));
        ASSERT_TRUE(w.Started());
        w.Form().show();
        w.Renderer().videoConnected = c.video;
        w.Renderer().videoWidth = 320;
        w.Renderer().videoHeight = 240;
        ASSERT_TRUE(w.Open({w.MakeFile(c.video ? "film.mkv" : "song.mp3")})) << label;
        w.Pump(100);
        if (w.Form().Layout().FullScreen()) {
            w.Cmd(QVC_WINDOW_FULLSCREEN);
            ASSERT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Layout().FullScreen(); })) << label;
        }
        EXPECT_EQ(w.Form().Layout().ControlPanelVisible(), c.panelsAfter) << label;
        EXPECT_EQ(CaptionShown(w), c.panelsAfter) << label;
    }
}

// "OnOpen.Resize": a film's window takes the film's size as soon as its open returns, before the calls after
// it (which wait while the first frames are decoded), so that the first frame is drawn at that size; the
// open's window rules at its end find the window as it is and leave it.
TEST(OpenWindowSettings, AFilmsWindowTakesItsSizeOnceBeforeTheCallsAfterTheOpen) {
    WholeWindow w(WholeWindow::WithPrefs({{"OnOpen.Resize", "1"}}));
    ASSERT_TRUE(w.Started());
    w.Form().show();
    w.Pump(100);
    w.Renderer().videoWidth = 640;
    w.Renderer().videoHeight = 360;
    struct Resized {
        QSize size;
        QString lastCall;
    };
    QList<Resized> resizes;
    struct Watch : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Resize)
                seen();
            return false;
        }
    } watch;
    watch.seen = [&] {
        resizes.append({w.Form().size(), w.Renderer().calls.value(w.Renderer().calls.size() - 1)});
    };
    w.Form().installEventFilter(&watch);
    const QSize before = w.Form().size();
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    w.Pump(100);
    w.Form().removeEventFilter(&watch);
    ASSERT_EQ(resizes.size(), 1);
    EXPECT_TRUE(resizes[0].lastCall.startsWith("OpenFile(")) << resizes[0].lastCall.toStdString();
    EXPECT_NE(resizes[0].size, before);
    EXPECT_EQ(resizes[0].size, w.Form().size());
}

// "OnOpen.CenterExpert": an opened file places the window by "OnOpen.PosOpenFileOnly" (2: the work
// area's top left corner) instead of "OnOpen.Center" (1: centred), for the first file only while
// "OnOpen.OnlyOneOpenFile" is set.
TEST(OpenWindowSettings, TheExpertPlacementPutsTheWindowForTheFirstFileOrForEach) {
    struct Case {
        const char* expert;
        const char* onlyOne;
        const char* firstAt;   // "corner", "centre"
        const char* secondAt;  // "corner", "centre", "aside"
    };
    for (const Case& c : {Case{"0", "1", "centre", "centre"}, Case{"1", "1", "corner", "aside"},
                          Case{"1", "0", "corner", "corner"}}) {
        const std::string label = std::string(c.expert) + c.onlyOne;
        WholeWindow w(WholeWindow::WithPrefs({{"OnOpen.CenterExpert", c.expert},
                                              {"OnOpen.OnlyOneOpenFile", c.onlyOne},
                                              {"OnOpen.PosOpenFileOnly", "2"},
                                              {"OnOpen.Center", "1"},
                                              {"OnOpen.Resize", "0"}}));
        ASSERT_TRUE(w.Started());
        w.Form().show();
        const QString first = w.MakeFile("a.mkv"), second = w.MakeFile("b.mkv");
        const auto placedAt = [&](const char* where) {
            const QString place(where);
            if (place == "corner")
                return w.Form().frameGeometry().topLeft() == WorkArea(w).topLeft();
            if (place == "centre")
                return Centred(w);
            return w.Form().frameGeometry().topLeft() == WorkArea(w).topLeft() + QPoint(37, 29);
        };
        MoveAside(w);
        ASSERT_TRUE(w.Open({first})) << label;
        w.Pump(100);
        EXPECT_TRUE(placedAt(c.firstAt)) << label << " " << c.firstAt;
        MoveAside(w);
        ASSERT_TRUE(w.Open({second})) << label;
        w.Pump(100);
        EXPECT_TRUE(placedAt(c.secondAt)) << label << " " << c.secondAt;
    }
}

// "Nastr.Skin.ResizePlayMp3": a sound file places the window as a film does only with the setting.
TEST(OpenWindowSettings, ASoundFilePlacesTheWindowOnlyWhenAsked) {
    for (const char* resize : {"0", "1"}) {
        WholeWindow w(WholeWindow::WithPrefs({{"Nastr.Skin.ResizePlayMp3", resize}, {"OnOpen.Center", "1"}}));
        ASSERT_TRUE(w.Started());
        w.Form().show();
        w.Renderer().videoConnected = false;
        MoveAside(w);
        ASSERT_TRUE(w.Open({w.MakeFile("song.mp3")})) << resize;
        w.Pump(100);
        EXPECT_EQ(Centred(w), resize == QString("1")) << resize;
    }
}

TEST(OpenWindowSettings, DownloadsConnectWithinTheSetTimeOut) {
    WholeWindow w(WholeWindow::WithPrefs({{"App.HttpDownloadTimeout", "2500"}}));
    ASSERT_TRUE(w.Started());
    EXPECT_EQ(InetDLLimits.ConnectTimeoutMs, 2500);
    w.Prefs().WriteInteger("App.HttpDownloadTimeout", 0);  // no time-out is no sound value: the default
    w.Form().UpdateSettings();
    EXPECT_EQ(InetDLLimits.ConnectTimeoutMs, 1000);
}

// "Mouse.Preview.OffPreviewInDVD": the seek bar's preview has no picture to show of a disc.
TEST(OpenWindowSettings, TheSeekPreviewIsOffForADiscOnlyWithTheSetting) {
    for (const char* off : {"0", "1"}) {
        WholeWindow w(WholeWindow::WithPrefs({{"Mouse.Preview.OffPreviewInDVD", off}}));
        ASSERT_TRUE(w.Started());
        QDir(w.Folder()).mkpath("disc/VIDEO_TS");
        const QString disc = w.MakeFile("disc/VIDEO_TS/VIDEO_TS.IFO");
        ASSERT_TRUE(w.Open({disc})) << off;
        ASSERT_TRUE(w.Form().List().PlayingEntry() && w.Form().List().PlayingEntry()->IsDVD);
        EXPECT_EQ(SkinContext::Preview().HasVideo(), off == QString("0")) << off;
        ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")})) << off;
        EXPECT_TRUE(SkinContext::Preview().HasVideo()) << off;
    }
}
