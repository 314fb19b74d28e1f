// The mouse's overlays over the video in the tour: the zone frame of the left area and of the time line,
// the regulator strip, and its menu; the playlist brought by the pointer at the screen's right edge.
#include <gtest/gtest.h>
#include <QCursor>
#include <QScreen>
#include <QTest>

#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/Regulator.h"
#include "mainwindow/VideoMouse.h"
#include "mainwindow/VideoPanel.h"
#include "render/ScreensTour.h"

namespace qv {
namespace {

void PlayFilmForPointer(WholeWindow& w) {
    w.Open({w.MakeFile("Film of the week.mkv")});
    w.Pump(100);
}

// The pointer comes to rest at a point of the video panel.
std::function<void(WholeWindow&)> RestAt(double fx, double fy) {
    return [fx, fy](WholeWindow& w) {
        QWidget* video = w.Form().VideoPanel();
        const QPoint at(int(video->width() * fx), int(video->height() * fy));
        QTest::mouseMove(video, at + QPoint(30, 30));
        w.Pump(50);
        // The pointer itself goes there too: what works over the video ends once it is elsewhere.
        QCursor::setPos(video->mapToGlobal(at));
        QTest::mouseMove(video, at);
        w.Pump(400);
    };
}

const QMap<QString, QString> kAreas{{"Mouse.Area.Global", "1"},
                                    {"Mouse.Area.AllRejim", "0"},
                                    {"Mouse.Area.ShowFrame", "1"},
                                    {"Mouse.Area.DeltaShow", "5"},
                                    {"Mouse.Area.AreaLeft", "6"}};
const QMap<QString, QString> kRegulator{{"Mouse.Reg.EnableReg", "1"}, {"Mouse.Reg.DeltaTime", "9"}};

ScreenRows videoMouse{
    {"zone-frame-left", RestAt(0.05, 0.5), "main", kAreas, false, PlayFilmForPointer},
    {"zone-frame-time-line", RestAt(0.5, 0.95), "main", kAreas, false, PlayFilmForPointer},
    {"regulator-left", RestAt(0.01, 0.5), "main", kRegulator, false, PlayFilmForPointer},
    {"regulator-bottom", RestAt(0.5, 0.99), "main", kRegulator, false, PlayFilmForPointer},
    {"regulator-top", RestAt(0.5, 0.01), "main", kRegulator, false, PlayFilmForPointer},
    {"time-line-strip",
     [](WholeWindow& w) {
         w.Cmd(QVC_WINDOW_CONTROL_PANEL);
         w.Pump(500);
     },
     "main",
     {{"Mouse.Area.MinTL", "1"}, {"Mouse.Area.MinTLHeight", "6"}},
     false,
     PlayFilmForPointer},
    {"playlist-right-edge-full-screen",
     [](WholeWindow& w) {
         w.Cmd(QVC_WINDOW_FULLSCREEN);
         w.Pump(400);
         const QRect screen = w.Form().screen()->geometry();
         QCursor::setPos(screen.right() - 3, screen.center().y());
         for (int i = 0; i < 20 && !w.Form().PlayListVisible(); ++i)
             w.Pump(100);
         EXPECT_TRUE(w.Form().PlayListVisible()) << "the pointer at the right edge brings the playlist";
     },
     "main",
     {{"Playlist.ShowOnMouseEnter", "1"}},
     false,
     PlayFilmForPointer},
    {"regulator-menu",
     [](WholeWindow& w) {
         RestAt(0.01, 0.5)(w);
         TRegulator& reg = w.Form().VideoMouse()->Regulator();
         QTest::mouseClick(&reg, Qt::RightButton, {}, reg.rect().center());
         w.Pump(50);
     },
     "pmFull", kRegulator, false, PlayFilmForPointer},
};

}  // namespace
}  // namespace qv
