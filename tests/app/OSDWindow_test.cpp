// The on-screen display of the running window: the display's switch, its two routes (drawn into the
// picture by the renderer, or by the window over it) and its look follow the settings.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "kit/PixelCompare.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "skin/OSDManager.h"

using namespace qv;

namespace {

bool WindowShows(WholeWindow& w, const QString& part) {
    COSDManager* osd = w.Form().OSDManager();
    return osd && osd->isVisible() && osd->cText.contains(part);
}

// A volume step while a film plays: its message is the program's own, sent as the key sends it.
QString VolumeMessage(WholeWindow& w) {
    w.Cmd(QVC_SOUND_VOLUME_INC);
    w.Pump(60);
    return w.Form().Messages().LastInfo();
}

struct RouteCase {
    const char* Name;
    QMap<QString, QString> Prefs;
    bool Renderer;  // the renderer draws the message into the picture
    bool Window;    // the window draws it over the picture
};

class DisplayRoute : public testing::TestWithParam<RouteCase> {};

TEST_P(DisplayRoute, AMessageWhileAFilmPlaysGoesWhereTheSettingsSay) {
    const RouteCase& c = GetParam();
    WholeWindow w({{}, c.Prefs});
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    ASSERT_NE(w.Form().OSDManager(), nullptr) << "the window makes its display";
    const int before = w.Renderer().Count("DisplayMessage");
    const QString said = VolumeMessage(w);
    ASSERT_FALSE(said.isEmpty());
    const QString first = said.section(' ', 0, 0);
    w.Pump(100);
    const bool toRenderer =
        w.Renderer().Count("DisplayMessage") > before && w.Renderer().Last("DisplayMessage").contains(first);
    EXPECT_EQ(toRenderer, c.Renderer) << w.Renderer().Last("DisplayMessage").toStdString();
    EXPECT_EQ(WholeWindow::WaitFor([&] { return WindowShows(w, first); }, c.Window ? 2000 : 300), c.Window);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DisplayRoute,
    testing::Values(RouteCase{"WithVideo", {}, true, false},
                    RouteCase{"OverVideo", {{"OSD.WithVideo", "0"}}, false, true},
                    RouteCase{"Off", {{"OSD.Enabled", "0"}}, false, false},
                    RouteCase{
                        "OffAndOverVideo", {{"OSD.Enabled", "0"}, {"OSD.WithVideo", "0"}}, false, false}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.Name); });

// With the display off nothing is said at all: not over the picture and not as a notice in the caption
// of an idle window.
TEST(DisplaySwitch, OffSilencesTheIdleWindowsNoticesToo) {
    WholeWindow w({{}, {{"OSD.Enabled", "0"}}});
    const QString caption = w.Form().Messages().GetCaption();
    w.Form().Info("A notice");
    w.Pump(100);
    EXPECT_EQ(w.Form().Messages().GetCaption(), caption);
    EXPECT_FALSE(w.Form().OSDManager()->isVisible());

    // Switched on through the settings' road: the next message shows.
    w.Prefs().WriteBool("OSD.Enabled", true);
    w.Form().UpdateSettings();
    w.Form().Info("A notice");
    EXPECT_TRUE(w.Form().Messages().GetCaption().contains("A notice"));
}

// The window's drawing of one message under the settings given, applied as OK applies them (a coloured
// background, so that the shadow is drawn too).
QImage DrawnMessage(WholeWindow& w, const QMap<QString, QString>& prefs) {
    for (auto it = prefs.begin(); it != prefs.end(); ++it)
        w.Prefs().WriteString(it.key(), it.value());
    w.Form().UpdateSettings();
    COSDManager* osd = w.Form().OSDManager();
    const int drawn = osd->DrawCount;
    w.Form().Info("Volume: 50%");
    EXPECT_TRUE(WholeWindow::WaitFor([&] {
        return osd->DrawCount > drawn && osd->isVisible() && !osd->bLocked;
    })) << "drawn anew";
    return osd->bmp.copy();
}

int Count(const QImage& img, const std::function<bool(QColor)>& test) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += test(img.pixelColor(x, y));
    return n;
}

// Shadow and smoothing change the drawn message; each is taken from the settings when they are applied,
// and the same text is drawn again in the new look.
TEST(DisplayLook, ShadowAndSmoothingActOnTheWindowsMessage) {
    WholeWindow w({{},
                   {{"OSD.WithVideo", "0"},
                    {"OSD.BG.IsColor", "1"},
                    {"OSD.BG.Color", QString::number(0x202020)},
                    {"OSD.Shadow.Color", QString::number(0xFF0000)},  // blue
                    {"OSD.UseSkinColor", "0"}}});
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    const QImage plain = DrawnMessage(w, {{"OSD.Shadow.Use", "0"}, {"OSD.Info.Antialiasing", "0"}});
    ASSERT_FALSE(plain.isNull());
    const QImage shadow = DrawnMessage(w, {{"OSD.Shadow.Use", "1"}});
    const QImage smooth = DrawnMessage(w, {{"OSD.Shadow.Use", "0"}, {"OSD.Info.Antialiasing", "1"}});
    const QImage plainAgain = DrawnMessage(w, {{"OSD.Info.Antialiasing", "0"}});
    EXPECT_EQ(DifferingPixels(plain, plainAgain), 0) << "the same settings draw the same message";

    const auto blue = [](QColor c) { return c.blue() > 120 && c.red() < 80 && c.green() < 80; };
    EXPECT_EQ(Count(plain, blue), 0);
    EXPECT_GT(Count(shadow, blue), 20) << "the shadow shows in its colour";
    EXPECT_GT(DifferingPixels(plain, smooth), 20) << "smoothing softens the text's edges";
}

}  // namespace
