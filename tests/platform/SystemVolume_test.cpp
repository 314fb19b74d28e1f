#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "kit/WaitUntil.h"
#include "platform/SystemVolume.h"

// With no sound server to answer, the master volume is unknown and cannot be set, without waiting for the
// time-out (one that only a hang reaches here) and without starting a server.
TEST(SystemVolume, WithoutASoundServerNothingIsKnownOrSet) {
    QTemporaryDir dir;
    const QByteArray socket = "unix:" + dir.filePath("no-server").toUtf8();
    const QByteArray saved = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", socket);
    PulseSystemVolume volume;
    volume.TimeoutMs = kHangMs;
    QElapsedTimer watch;
    watch.start();
    EXPECT_LT(volume.MasterVolume(), 0.0);
    EXPECT_FALSE(volume.SetMasterVolume(0.5));
    EXPECT_LT(watch.elapsed(), volume.TimeoutMs);
    if (saved.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", saved);
}
