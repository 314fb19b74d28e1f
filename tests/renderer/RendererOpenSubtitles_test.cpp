// The subtitle stream an open chooses is the one shown from the open's start, also when the film stays
// paused there, whatever tracks the film before had or switched: the film's own stream, a subtitle file
// given with the open, and a file given twice (two streams, each in its place).
#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <array>
#include <functional>
#include <vector>

#include "RendererHarness.h"
#include "kit/WaitUntil.h"

namespace {

constexpr qint64 kLineMs = 2000;
constexpr qint64 kStartMs = 9500;  // inside the line that began at 8 s

// "<name> <n>" from n * 2 s to (n + 1) * 2 s, over the film's 20 s.
QByteArray LinesEvery2s(const QString& name) {
    QByteArray srt;
    const auto time = [](qint64 ms) {
        return QTime::fromMSecsSinceStartOfDay(int(ms)).toString("hh:mm:ss,zzz").toUtf8();
    };
    for (int n = 0; n < 10; ++n)
        srt += QByteArray::number(n + 1) + '\n' + time(n * kLineMs) + " --> " + time((n + 1) * kLineMs) +
               '\n' + (name + ' ' + QString::number(n)).toUtf8() + "\n\n";
    return srt;
}

QString LineAtStart(const QString& name) {
    return name + ' ' + QString::number(kStartMs / kLineMs);
}

class RendererOpenSubtitles : public RendererTest {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        const QString own = Write("own.srt", LinesEvery2s("Film"));
        extra = Write("extra.srt", LinesEvery2s("Extra"));
        film = dir->filePath("film.mkv");
        made = RunFfmpeg({"-f",   "lavfi",   "-i",      "testsrc=size=160x120:rate=25:duration=20",
                          "-f",   "srt",     "-i",      own,
                          "-map", "0",       "-map",    "1",
                          "-c:v", "libx264", "-preset", "ultrafast",
                          "-g",   "25",      "-c:s",    "srt",
                          film});
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        RendererTest::SetUp();
        ASSERT_TRUE(made) << "the film was not made";
    }

    static QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(dir->filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? file.fileName()
                                                                                    : QString();
    }

    QString ShownLine() {
        std::array<char16_t, WZR_TEXT_1024 / 2> line{}, line2{};
        api.Subs_CopyCurrentLine(line.data(), line2.data());
        return fromBuffer(line.data());
    }

    int ShownStream() {
        int32_t index = -2;
        api.Subs_GetStreamIndex(&index);
        return index;
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString film, extra;
    static inline bool made = false;
};

struct Reopen {
    const char* Name;
    // What the film before had and switched.
    std::function<void(RendererApi&)> Before;
    // The reopen: its subtitle files ('|' between them), the stream it chooses and the line shown.
    QString Files;
    int Stream;
    QString Line;
};

}  // namespace

TEST_F(RendererOpenSubtitles, TheChosenStreamShowsItsLineAtAPausedStart) {
    const QString twice = extra + '|' + extra;
    const auto openAndSwitch = [](const QString& files, int stream) {
        return [files, stream](RendererApi& api) {
            ASSERT_EQ(openAndPlay(film, files), WZR_S_OK);
            ASSERT_EQ(api.Subs_SwitchStream(stream), WZR_S_OK);
        };
    };
    const std::vector<Reopen> reopens{
        // mpv forgets a choice made for the next file when the tracks differ from those of the last switch.
        {"the film's stream, after a subtitle file was added and the film's stream shown",
         [](RendererApi& api) {
             ASSERT_EQ(openAndPlay(film), WZR_S_OK);
             ASSERT_EQ(api.Subs_LoadExternal(u16(extra).c_str()), WZR_S_OK);
             ASSERT_EQ(api.Subs_SwitchStream(0), WZR_S_OK);
         },
         QString(), 0, LineAtStart("Film")},
        {"the film's stream, after the film opened with a subtitle file showed the file",
         openAndSwitch(extra, 1), QString(), 0, LineAtStart("Film")},
        {"a subtitle file, after the film showed its own stream", openAndSwitch(QString(), 0), extra, 1,
         LineAtStart("Extra")},
        {"a file given twice, its second stream", openAndSwitch(twice, 2), twice, 2, LineAtStart("Extra")},
    };
    for (const Reopen& reopen : reopens) {
        SCOPED_TRACE(reopen.Name);
        ASSERT_NO_FATAL_FAILURE(reopen.Before(api));
        ASSERT_EQ(api.Playback_SetNextStart(kStartMs), WZR_S_OK);
        ASSERT_EQ(api.Playback_SetNextSubtitles(reopen.Stream, WZR_SUBS_NONE), WZR_S_OK);
        ASSERT_EQ(api.Playback_OpenFile(u16(film).c_str(), u16(reopen.Files).c_str(), u"", WZR_FALSE),
                  WZR_S_OK);
        EXPECT_EQ(ShownStream(), reopen.Stream);
        EXPECT_TRUE(WaitUntil([&] { return ShownLine() == reopen.Line; })) << ShownLine().toStdString();
    }
}
