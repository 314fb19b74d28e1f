// The media-player service on a private session bus: a client of the bus sees the state and its
// calls reach the player.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "kit/PrivateBus.h"
#include "kit/WaitUntil.h"
#include "platform/MprisService.h"

namespace {

// Stands in for the player and writes down each command it receives, with its argument, as one
// line of text. The order of the lines is the order of the calls, so a test can compare the whole
// history at once. Asking for the position adds no line: the expected lists hold commands only.
struct FakeControls : MprisControls {
    QStringList Calls;
    // In microseconds, so playback stands at 5 seconds. SetPositionUs only notes the request and
    // leaves this value alone, so a second Seek starts from 5 seconds again and not from where the
    // first one led.
    qint64 Position = 5'000'000;
    void PlayPause() override { Calls << "PlayPause"; }
    void Play() override { Calls << "Play"; }
    void Pause() override { Calls << "Pause"; }
    void Stop() override { Calls << "Stop"; }
    void Next() override { Calls << "Next"; }
    void Previous() override { Calls << "Previous"; }
    void SetPositionUs(qint64 us) override { Calls << QString("SetPosition %1").arg(us); }
    qint64 PositionUs() override { return Position; }
    void SetVolume(double v) override { Calls << QString("SetVolume %1").arg(v); }
    void Raise() override { Calls << "Raise"; }
    void Quit() override { Calls << "Quit"; }
    void OpenUri(const QString& uri) override { Calls << "OpenUri " + uri; }
};

// The service answers from this same thread, so a blocking wait would keep it from ever replying.
// The loop runs the event loop in slices of at most 10 ms until the reply is there or kHangMs has
// passed. An unfinished call then gives an invalid message, which callers tell from a real reply
// by its type.
QDBusMessage Wait(const QDBusPendingCall& call) {
    QElapsedTimer t;
    t.start();
    while (!call.isFinished() && t.elapsed() < kHangMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return call.reply();
}

// Asks the way a desktop client does, through the standard Properties interface. Its Get wraps the
// value in a D-Bus variant, hence the two steps of unwrapping at the end. An error or an empty
// reply becomes an invalid QVariant, which converts to an empty string or 0.
QVariant GetProperty(QDBusConnection& client, const QString& name) {
    QDBusMessage m = QDBusMessage::createMethodCall(MprisService::kServiceName, MprisService::kObjectPath,
                                                    "org.freedesktop.DBus.Properties", "Get");
    m << QString("org.mpris.MediaPlayer2.Player") << name;
    const QDBusMessage reply = Wait(client.asyncCall(m));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

// Sends one method call and returns only when its reply is in or the time is up, which keeps the
// recorded commands in the order of the calls. The arguments must already have the D-Bus types of
// the method: qlonglong for a 64-bit time, QDBusObjectPath for a track id.
QDBusMessage CallPlayer(QDBusConnection& client, const QString& method, const QVariantList& args = {}) {
    QDBusMessage m = QDBusMessage::createMethodCall(MprisService::kServiceName, MprisService::kObjectPath,
                                                    "org.mpris.MediaPlayer2.Player", method);
    m.setArguments(args);
    return Wait(client.asyncCall(m));
}

TEST(MprisService, StatusMetadataAndCallsOverAPrivateBus) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address.isEmpty()) << "dbus-daemon is needed (scripts/setup installs it)";
    FakeControls controls;
    MprisService service(controls, bus.Connect("mpris-service"));
    ASSERT_TRUE(service.Start());
    QDBusConnection client = bus.Connect("mpris-client");
    ASSERT_TRUE(client.isConnected());

    EXPECT_EQ(GetProperty(client, "PlaybackStatus").toString(), "Stopped");
    MprisState playing;
    playing.Status = "Playing";
    playing.Title = "Morning Song";
    playing.LengthUs = 60'000'000;
    // The track number ends the track's object path: 3 gives /org/qorvane/track/3, the id
    // SetPosition has to name further down.
    playing.TrackNo = 3;
    service.Update(playing);
    EXPECT_EQ(GetProperty(client, "PlaybackStatus").toString(), "Playing");
    QVariantMap meta;
    // A map inside a variant arrives still packed as a QDBusArgument and has to be streamed out
    // before its keys can be read.
    GetProperty(client, "Metadata").value<QDBusArgument>() >> meta;
    EXPECT_EQ(meta.value("xesam:title").toString(), "Morning Song");
    EXPECT_EQ(meta.value("mpris:length").toLongLong(), 60'000'000);
    EXPECT_EQ(GetProperty(client, "Position").toLongLong(), 5'000'000);

    for (const char* method : {"PlayPause", "Next", "Previous", "Stop"})
        EXPECT_EQ(CallPlayer(client, method).type(), QDBusMessage::ReplyMessage) << method;
    // Seek is relative: 5'000'000 + 10'000'000 reaches the player as SetPosition 15000000.
    CallPlayer(client, "Seek", {qlonglong(10'000'000)});
    CallPlayer(client, "Seek", {qlonglong(-60'000'000)});  // before the start: the start
    CallPlayer(client, "SetPosition",
               {QVariant::fromValue(QDBusObjectPath("/org/qorvane/track/3")), qlonglong(30'000'000)});
    CallPlayer(client, "SetPosition",  // another track's id: ignored
               {QVariant::fromValue(QDBusObjectPath("/org/qorvane/track/2")), qlonglong(1'000'000)});
    CallPlayer(client, "OpenUri", {QString("http://127.0.0.1/list.m3u")});
    // Comparing the complete list also proves what did not happen: the call with the other track's
    // id would show up as one more SetPosition.
    EXPECT_EQ(controls.Calls,
              (QStringList{"PlayPause", "Next", "Previous", "Stop", "SetPosition 15000000", "SetPosition 0",
                           "SetPosition 30000000", "OpenUri http://127.0.0.1/list.m3u"}));
}

TEST(MprisService, LauncherProgressIsSentWhenItChanges) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address.isEmpty());
    FakeControls controls;
    MprisService service(controls, bus.Connect("mpris-service"));
    ASSERT_TRUE(service.Start());
    QProcess monitor;  // another program on the bus, listening to the launcher's signal
    monitor.start("dbus-monitor",
                  {"--address", bus.Address, "interface='com.canonical.Unity.LauncherEntry'"});
    ASSERT_TRUE(monitor.waitForStarted(kHangMs));
    QByteArray seen;
    // Collects the monitor's output until the condition holds, the time is up or the monitor has
    // ended. The condition looks at everything gathered since the last clear, so text split over
    // two reads is still found. It is asked once more at the end, because the loop can also stop
    // for one of the other reasons.
    const auto readUntil = [&](const std::function<bool()>& done) {
        QElapsedTimer ceiling;
        ceiling.start();
        while (!done() && ceiling.elapsed() < kHangMs && monitor.state() == QProcess::Running) {
            monitor.waitForReadyRead(100);
            seen += monitor.readAllStandardOutput();
        }
        return done();
    };
    // The monitor says it listens once the bus has taken its rules: its own name, handed back.
    ASSERT_TRUE(readUntil([&] { return seen.contains("member=NameLost"); })) << seen.toStdString();
    // Drops the monitor's start-up output, so that the count below covers only what the following
    // calls send.
    seen.clear();
    service.SetLauncherProgress(0.25, true);
    service.SetLauncherProgress(0.25, true);  // unchanged: nothing sent
    service.SetLauncherProgress(0, false);
    service.SetLauncherProgress(0.5, true);  // the last signal: every one before it has come when it has
    EXPECT_TRUE(readUntil([&] { return seen.contains("double 0.5"); })) << seen.toStdString();
    monitor.kill();
    monitor.waitForFinished(kHangMs);
    // Three signals for four calls: 0.25, the hidden bar and 0.5.
    EXPECT_EQ(seen.count("member=Update"), 3) << seen.toStdString();
    EXPECT_TRUE(seen.contains("application://qorvane.desktop"));
    EXPECT_TRUE(seen.contains("double 0.25"));
}

// Start has to report failure both when another connection owns the service name and when there is
// no bus to own it on.
TEST(MprisService, TheNameIsServedOnceAndNotWithoutABus) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address.isEmpty());
    FakeControls a, b;
    MprisService first(a, bus.Connect("mpris-service"));
    EXPECT_TRUE(first.Start());
    MprisService second(b, bus.Connect("mpris-client"));
    EXPECT_FALSE(second.Start());  // the name is taken

    MprisService none(a, QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "mpris-none"));
    EXPECT_FALSE(none.Start());
    // Qt keeps a named connection until it is told to drop it, and this one was opened here and
    // not through the PrivateBus.
    QDBusConnection::disconnectFromBus("mpris-none");
}

}  // namespace
