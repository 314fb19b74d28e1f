// The desktop's Play/Pause (the media-player service on the session bus) pauses a film and keeps its
// place, whatever played before it; a station it stops.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

#include "app/CommandTable.h"
#include "kit/PrivateBus.h"
#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMpris.h"
#include "platform/MprisService.h"

using namespace qv;

namespace {

// Play/Pause as the desktop sends it, answered before this returns.
bool PlayPause(QDBusConnection& desktop) {
    const QDBusMessage call = QDBusMessage::createMethodCall(
        MprisService::kServiceName, MprisService::kObjectPath, "org.mpris.MediaPlayer2.Player", "PlayPause");
    // The service answers from this same process, so the call is sent without blocking and the
    // wait below leaves it room to reply.
    const QDBusPendingCall pending = desktop.asyncCall(call);
    WholeWindow::WaitFor([&] { return pending.isFinished(); });
    // The wait can run out, so the finish is checked again; an error reply also gives false.
    return pending.isFinished() && pending.reply().type() == QDBusMessage::ReplyMessage;
}

}  // namespace

TEST(MprisPlayPause, PausesAFilmInPlaceAfterAStationAndStopsAStation) {
    const struct {
        const char* scene;
        bool stationDied;
    } cases[] = {{"a film after a station", false}, {"a film after a station that broke off", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Each case gets its own bus, declared before the window so that it outlives it.
        PrivateBus bus;
        ASSERT_FALSE(bus.Address.isEmpty()) << "dbus-daemon is needed (scripts/setup installs it)";
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        // Player and desktop use separate connections, so the call really crosses the bus.
        w.Form().Desktop().Mpris()->Start(bus.Connect("mpris-player"));
        QDBusConnection desktop = bus.Connect("mpris-desktop");
        FilmAfterAStation(w, c.stationDied);
        // A fatal assertion inside the helper leaves only the helper, so the test has to stop here
        // itself.
        if (testing::Test::HasFatalFailure())
            return;

        ASSERT_TRUE(PlayPause(desktop));
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().GetPlayerState() == psPaused; }));
        EXPECT_TRUE(w.Form().Playback().LoadedFileName().endsWith("film.mkv"));
        // Still 10000 after the pause, and again after the second call, which shows that play
        // resumed there instead of starting over.
        EXPECT_EQ(w.Renderer().position, 10000);
        ASSERT_TRUE(PlayPause(desktop));
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().GetPlayerState() == psPlaying; }));
        EXPECT_EQ(w.Renderer().position, 10000);
    }
    // The station itself stops.
    PrivateBus bus;
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    w.Form().Desktop().Mpris()->Start(bus.Connect("mpris-player"));
    QDBusConnection desktop = bus.Connect("mpris-desktop");
    // Without video the stream counts as sound alone, a station; this is set before the open.
    w.Renderer().videoConnected = false;
    ASSERT_TRUE(w.Open({QStringLiteral("http://127.0.0.1:9/station")}));
    w.RadioEvent(WZR_RADIO_STREAM_KIND, "MP3");
    ASSERT_TRUE(PlayPause(desktop));
    // An empty name tells a stop from a pause, which kept film.mkv loaded above.
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName().isEmpty(); }));
}
