// The sound server and the desktop's mixer list the player by its own name, with the title of what
// plays: a private sound server with a null output, the whole program playing a tagged song into it,
// and the server's own list of streams read back.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "PlayerRun.h"
#include "kit/WaitUntil.h"

using namespace qv;
using namespace qv::test;

namespace {

class SoundServer {
public:
    explicit SoundServer(const QString& folder) : Socket(folder + "/native") {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", folder);
        env.insert("HOME", folder);
        Daemon.setProcessEnvironment(env);
        Daemon.start("pulseaudio", {"--daemonize=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no",
                                    "--log-target=stderr", "--load=module-null-sink sink_name=quiet",
                                    "--load=module-native-protocol-unix socket=" + Socket});
    }
    ~SoundServer() {
        Daemon.terminate();
        if (!Daemon.waitForFinished(3000))
            Daemon.kill();
    }
    bool Ready() {
        return WaitFor([&] { return QFileInfo::exists(Socket); });
    }
    // What `pactl` says of the streams playing into the server.
    QString Streams() const {
        QProcess pactl;
        pactl.start("pactl", {"-s", "unix:" + Socket, "list", "sink-inputs"});
        pactl.waitForFinished(kHangMs);
        return QString::fromUtf8(pactl.readAllStandardOutput());
    }
    const QString Socket;

private:
    QProcess Daemon;
};

}  // namespace

TEST(SoundServerName, ThePlayerAndWhatPlaysAreListedByName) {
    ASSERT_FALSE(QStandardPaths::findExecutable("pulseaudio").isEmpty()) << "scripts/setup installs it";
    QTemporaryDir dir;
    SoundServer server(dir.path());
    ASSERT_TRUE(server.Ready());
    qputenv("PULSE_SERVER", ("unix:" + server.Socket).toUtf8());
    const QString song =
        MakeSongWithCover(dir.path(), "04 track.mp3", {"artist=Nimbus Quartet", "title=Evening Tide"});
    ASSERT_FALSE(song.isEmpty());
    {
        PlayerRun run(dir.path());
        run.RendererExtras = {"ao=pulse"};
        run.Start({song});
        ASSERT_TRUE(WaitFor([&] { return run.Playing(); }));
        QString streams;
        EXPECT_TRUE(WaitFor([&] {
            streams = server.Streams();
            return streams.contains("media.name = \"Nimbus Quartet - Evening Tide\"");
        })) << streams.toStdString();
        EXPECT_TRUE(streams.contains("application.name = \"Qorvane\"")) << streams.toStdString();
        EXPECT_FALSE(streams.contains("mpv\"")) << streams.toStdString();
    }
    qunsetenv("PULSE_SERVER");
}
