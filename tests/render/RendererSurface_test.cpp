// The renderer module draws into its native video window (runs under an X server); what it shows is read
// back from the screen.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "PlayerRun.h"
#include "TestPaths.h"
#include "kit/BlockedTime.h"
#include "kit/WaitUntil.h"
#include "renderer/WZRTypes.h"

namespace {

bool pumpUntil(const std::function<bool()>& done, int timeoutMs = kHangMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

bool makeClip(const QString& path, const QString& source) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                            source, "-q:v", "2", path});
    return ffmpeg.waitForFinished(kHangMs) && ffmpeg.exitCode() == 0;
}

// A subtitle file of one line shown for the whole of a 30-second clip.
QString writeSubtitle(const QString& folder, const QByteArray& text) {
    const QString path = folder + QStringLiteral("/line.srt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("1\n00:00:00,000 --> 00:00:30,000\n" + text + "\n");
    return path;
}

// White DejaVu Sans of size 20 at the bottom centre, 10 pixels from each edge.
TSubsSetup plainSubtitleStyle() {
    TSubsSetup style{};
    style.font_name = u"DejaVu Sans";
    style.font_size = 20;
    style.font_scale_x = style.font_scale_y = 100;
    style.text_color = 0xFFFFFF;
    style.alignment = 2;
    style.margin = {10, 10, 10, 10};
    return style;
}

bool isRed(const QColor& c) {
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// Whether the screen is red at each point of the area of `size` at `at`.
bool redOnScreen(QPoint at, QSize size, const QList<QPoint>& points) {
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, at.x(), at.y(), size.width(), size.height())
                              .toImage();
    return std::all_of(points.begin(), points.end(),
                       [&](const QPoint& p) { return isRed(screen.pixelColor(p)); });
}

// Asks `seen` until it holds, for at most `timeoutMs`, without handling any event.
bool seenWithoutEvents(const std::function<bool()>& seen, int timeoutMs = kHangMs) {
    QElapsedTimer timer;
    timer.start();
    bool now = seen();
    while (!now && timer.elapsed() < timeoutMs) {
        QThread::msleep(10);
        now = seen();
    }
    return now;
}

// The renderer module loaded as the program loads it, with a settings file of null sound and a red
// 320x240 clip, for the tests that drive its start themselves.
struct ModuleStart {
    void* module = dlopen(QV_PROGRAM_DIR "/WZRenderer.so", RTLD_NOW | RTLD_LOCAL);
    QTemporaryDir dir;
    QString ini = dir.filePath(QStringLiteral("QV-Renderer.ini"));
    QString media = dir.filePath(QStringLiteral("red.mkv"));

    template <class T>
    T Bind(const char* name) const {
        return reinterpret_cast<T>(dlsym(module, name));
    }
    bool WriteSettings() const {
        QFile file(ini);
        return file.open(QIODevice::WriteOnly) && file.write("[System]\nao=null\n[Video]\n") > 0;
    }
    bool MakeMedia() const { return makeClip(media, QStringLiteral("color=c=red:s=320x240:r=25:d=4")); }
    // The surface in the panel, as the main window makes it.
    QWidget* CreateSurface(QWidget& panel) const {
        void* created = nullptr;
        if (Bind<TVideo_CreateSurface>("Lib_Video_CreateSurface")(&panel, WZR_FALSE, &created) != WZR_S_OK)
            return nullptr;
        return static_cast<QWidget*>(created);
    }
    // The surface in a 320x240 panel shown on screen with its events handled; none when it does not show.
    QWidget* ShownSurface(QWidget& panel) const {
        panel.resize(320, 240);
        QWidget* surface = CreateSurface(panel);
        if (!surface)
            return nullptr;
        panel.show();
        if (!pumpUntil([&] { return surface->isVisible(); }))
            return nullptr;
        QApplication::processEvents();
        return surface;
    }
    // The engine's start with the settings file, as the open of the first file starts it.
    bool Setup() const {
        return Bind<TSystem_SetSettingsPath>("Lib_System_SetSettingsPath")(ini.toStdU16String().c_str()) ==
                   WZR_S_OK &&
               Bind<TSystem_Setup>("Lib_System_Setup")(nullptr, nullptr, nullptr, WZR_FALSE, WZR_TRUE) ==
                   WZR_S_OK;
    }
    bool OpenAndPlay() const {
        return Bind<TPlayback_OpenFile>("Lib_Playback_OpenFile")(media.toStdU16String().c_str(), u"", u"",
                                                                 WZR_FALSE) == WZR_S_OK &&
               Bind<TPlayback_SetState>("Lib_Playback_SetState")(psPlaying) == WZR_S_OK;
    }
    void Shutdown() const { Bind<TSystem_Shutdown>("Lib_System_Shutdown")(); }
};

class RendererSurface : public ::testing::Test {
protected:
    template <typename Function>
    Function bind(const char* name) {
        return reinterpret_cast<Function>(dlsym(module, name));
    }

    void SetUp() override {
        module = dlopen(QV_PROGRAM_DIR "/WZRenderer.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        openFile = bind<TPlayback_OpenFile>("Lib_Playback_OpenFile");
        setState = bind<TPlayback_SetState>("Lib_Playback_SetState");
        const QString ini = dir.filePath(QStringLiteral("QV-Renderer.ini"));
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[System]\nao=null\n[Video]\n");
        file.close();
        ASSERT_EQ(bind<TSystem_SetSettingsPath>("Lib_System_SetSettingsPath")(ini.toStdU16String().c_str()),
                  WZR_S_OK);
        ASSERT_EQ(bind<TSystem_Setup>("Lib_System_Setup")(nullptr, nullptr, nullptr, WZR_FALSE, WZR_TRUE),
                  WZR_S_OK);
        panel = std::make_unique<QWidget>();
        panel->resize(320, 240);
        void* created = nullptr;
        ASSERT_EQ(bind<TVideo_CreateSurface>("Lib_Video_CreateSurface")(panel.get(), WZR_FALSE, &created),
                  WZR_S_OK);
        surface = static_cast<QWidget*>(created);
        ASSERT_NE(surface, nullptr);
        panel->show();
        ASSERT_TRUE(pumpUntil([&] { return surface->isVisible() && surface->size() == QSize(320, 240); }));
    }

    void TearDown() override {
        if (module)
            bind<TSystem_Shutdown>("Lib_System_Shutdown")();
        panel.reset();
    }

    void play(const QString& path) {
        ASSERT_EQ(openFile(path.toStdU16String().c_str(), u"", u"", WZR_FALSE), WZR_S_OK);
        ASSERT_EQ(setState(psPlaying), WZR_S_OK);
    }

    // The surface as it is on screen.
    QImage shown() const {
        QApplication::processEvents();
        const QPoint at = surface->mapToGlobal(QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, at.x(), at.y(), surface->width(), surface->height())
            .toImage();
    }

    QColor pixel(const QImage& frame, QPoint point) const {
        return frame.pixelColor(point * frame.width() / 320);
    }

    void* module = nullptr;
    TPlayback_OpenFile openFile = nullptr;
    TPlayback_SetState setState = nullptr;
    QTemporaryDir dir;
    std::unique_ptr<QWidget> panel;
    QWidget* surface = nullptr;
};

}  // namespace

TEST_F(RendererSurface, DrawsTheVideoFrameIntoTheWidget) {
    const QString media = dir.filePath(QStringLiteral("red.mkv"));
    ASSERT_TRUE(makeClip(media, QStringLiteral("color=c=red:s=320x240:r=25:d=4")));
    play(media);
    ASSERT_TRUE(pumpUntil([&] { return surface->property("framesRendered").toULongLong() > 0; }));
    // A frame drawn reaches the screen through the display server in its own time.
    const QList<QPoint> points{QPoint(160, 120), QPoint(40, 40), QPoint(280, 200)};
    QImage frame;
    const auto allRed = [&] {
        frame = shown();
        return !frame.isNull() && std::all_of(points.begin(), points.end(),
                                              [&](const QPoint& p) { return isRed(pixel(frame, p)); });
    };
    EXPECT_TRUE(pumpUntil(allRed));
    ASSERT_FALSE(frame.isNull());
    for (const QPoint& point : points) {
        const QColor color = pixel(frame, point);
        EXPECT_GT(color.red(), 200) << point.x() << "," << point.y();
        EXPECT_LT(color.green(), 60);
        EXPECT_LT(color.blue(), 60);
    }
    // A seek does not wait for the picture, which this thread draws; the position shows the target. Its
    // wait is the time this thread spent blocked in the call: its waits for a processor, which a busy
    // machine lengthens, are not counted. The film plays on from the target once the seek lands (on the
    // render thread): by as much as the time since the seek, which a busy machine lengthens.
    QElapsedTimer sinceSeek;
    sinceSeek.start();
    const ThreadClocks beforeSeek = ThreadClocks::Read();
    ASSERT_EQ(bind<TPlayback_SetPosition>("Lib_Playback_SetPosition")(1500, WZR_FALSE), WZR_S_OK);
    EXPECT_LT(ThreadClocks::Read().BlockedSince(beforeSeek) / 1'000'000, 200);
    int64_t position = 0;
    bind<TPlayback_GetPosition>("Lib_Playback_GetPosition")(&position);
    EXPECT_GE(position, 1500 - 100);
    EXPECT_LE(position, 1500 + 100 + sinceSeek.elapsed());
    const qulonglong framesBefore = surface->property("framesRendered").toULongLong();
    EXPECT_TRUE(pumpUntil([&] { return surface->property("framesRendered").toULongLong() > framesBefore; }));

    // The surface follows its panel, and the video fills it to the new corner.
    panel->resize(400, 300);
    EXPECT_TRUE(pumpUntil([&] { return surface->size() == QSize(400, 300); }));
    EXPECT_TRUE(pumpUntil([&] { return isRed(shown().pixelColor(390, 290)); }))
        << shown().pixelColor(390, 290).name().toStdString();
}

// A widget the player places over the video (a message, a frame) shows over the playing video, and
// the video shows again where it was once it is hidden.
TEST_F(RendererSurface, WidgetsOverTheVideoShowOverIt) {
    const QString media = dir.filePath(QStringLiteral("red.mkv"));
    ASSERT_TRUE(makeClip(media, QStringLiteral("color=c=red:s=320x240:r=25:d=6")));
    play(media);
    ASSERT_TRUE(pumpUntil([&] { return surface->property("framesRendered").toULongLong() > 0; }));
    QWidget overlay(panel.get());
    overlay.setGeometry(20, 20, 60, 40);
    overlay.setAutoFillBackground(true);
    QPalette palette = overlay.palette();
    palette.setColor(QPalette::Window, Qt::green);
    overlay.setPalette(palette);
    overlay.show();
    overlay.raise();
    auto green = [](const QColor& c) { return c.green() > 200 && c.red() < 60; };
    EXPECT_TRUE(pumpUntil([&] { return green(shown().pixelColor(50, 40)); }))
        << shown().pixelColor(50, 40).name().toStdString();
    EXPECT_TRUE(isRed(shown().pixelColor(200, 150)));
    // Moved: it shows at its new place only.
    overlay.move(200, 150);
    EXPECT_TRUE(pumpUntil([&] { return green(shown().pixelColor(230, 170)); }));
    EXPECT_TRUE(pumpUntil([&] { return isRed(shown().pixelColor(50, 40)); }));
    overlay.hide();
    EXPECT_TRUE(pumpUntil([&] { return isRed(shown().pixelColor(230, 170)); }))
        << shown().pixelColor(230, 170).name().toStdString();
}

TEST_F(RendererSurface, ShowsTheBuiltInCoverForSoundWithoutPicture) {
    const QString media = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(makeClip(media, QStringLiteral("sine=d=2")));
    play(media);
    auto showCover = bind<TVideo_ShowBuiltInCover>("Lib_Video_ShowBuiltInCover");
    ASSERT_EQ(showCover(WZR_TRUE), WZR_S_OK);
    // The cover's dark field in the corner.
    EXPECT_TRUE(pumpUntil([&] { return pixel(shown(), QPoint(4, 4)) == QColor(24, 26, 32); }))
        << pixel(shown(), QPoint(4, 4)).name().toStdString();
    ASSERT_EQ(showCover(WZR_FALSE), WZR_S_OK);
    EXPECT_TRUE(pumpUntil([&] { return pixel(shown(), QPoint(4, 4)) != QColor(24, 26, 32); }));
}

// The main window's repaints wait for a film's first frame, for a second at most. A sound
// without a picture has no frame to wait for: a repaint asked once it opened is not held to the time-up.
TEST_F(RendererSurface, ASoundWithoutPictureDoesNotHoldTheWindowsRepaints) {
    const QString film = dir.filePath(QStringLiteral("red.mkv"));
    ASSERT_TRUE(makeClip(film, QStringLiteral("color=c=red:s=320x240:r=25:d=4")));
    const QString sound = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(makeClip(sound, QStringLiteral("sine=d=2")));
    // A film first, as in a list, then a sound: the video output is bound and shows nothing when the next
    // sound opens.
    play(film);
    ASSERT_TRUE(pumpUntil([&] { return surface->property("framesRendered").toULongLong() > 0; }));
    play(sound);
    QTest::qWait(400);
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    surface->installEventFilter(&counter);
    play(sound);  // returns once the file is open
    // The hold the open put on ends once the sound is known to have no picture. Only the events posted
    // to this thread are handled here, never the hold's timer: a hold waiting for its time-up stays on.
    QElapsedTimer ceiling;
    ceiling.start();
    while (surface->property("holdsWindowRepaints").toBool() && ceiling.elapsed() < kHangMs) {
        QCoreApplication::sendPostedEvents();
        QThread::msleep(5);
    }
    EXPECT_FALSE(surface->property("holdsWindowRepaints").toBool()) << "the repaints waited for the time-up";
    const int before = counter.paints;
    surface->update();
    ASSERT_TRUE(pumpUntil([&] { return counter.paints > before; }, kHangMs));
    surface->removeEventFilter(&counter);
}

// A sound file's embedded picture is its built-in cover: reported, drawn in place of the module's own
// cover, and gone when the cover is switched off or a sound without a picture of its own opens.
TEST_F(RendererSurface, ShowsTheEmbeddedPictureAsTheCover) {
    const QString song = qv::test::MakeSongWithCover(dir.path(), QStringLiteral("song.mp3"));
    ASSERT_FALSE(song.isEmpty());
    auto showCover = bind<TVideo_ShowBuiltInCover>("Lib_Video_ShowBuiltInCover");
    auto hasCover = bind<TVideo_HasCover>("Lib_Video_HasCover");
    auto streamConnected = bind<TVideo_StreamConnected>("Lib_Video_StreamConnected");
    const QPoint middle(160, 120);

    play(song);
    bool32 value = WZR_FALSE;
    ASSERT_EQ(hasCover(&value), WZR_S_OK);
    EXPECT_EQ(value, WZR_TRUE);
    ASSERT_EQ(streamConnected(&value), WZR_S_OK);
    EXPECT_EQ(value, WZR_FALSE) << "a cover is not a video";
    ASSERT_EQ(showCover(WZR_TRUE), WZR_S_OK);
    EXPECT_TRUE(pumpUntil([&] { return qv::test::IsCoverYellow(pixel(shown(), middle)); }))
        << pixel(shown(), middle).name().toStdString();
    ASSERT_EQ(showCover(WZR_FALSE), WZR_S_OK);
    EXPECT_TRUE(pumpUntil([&] { return pixel(shown(), middle) == QColor(Qt::black); }))
        << pixel(shown(), middle).name().toStdString();

    // A cover file beside the media is the player's to find, not the module's.
    ASSERT_TRUE(qv::test::DrawnCover().save(dir.filePath(QStringLiteral("cover.png"))));
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(makeClip(tone, QStringLiteral("sine=d=2")));
    play(tone);
    ASSERT_EQ(hasCover(&value), WZR_S_OK);
    EXPECT_EQ(value, WZR_FALSE);
    EXPECT_EQ(hasCover(nullptr), WZR_E_POINTER);
}

TEST_F(RendererSurface, ShowsMessageTextAsWrittenNotAsMarkup) {
    const QString media = dir.filePath(QStringLiteral("red.mkv"));
    ASSERT_TRUE(makeClip(media, QStringLiteral("color=c=red:s=320x240:r=25:d=3")));
    play(media);
    ASSERT_TRUE(pumpUntil([&] { return surface->property("framesRendered").toULongLong() > 0; }));
    bind<TPlayback_SetState>("Lib_Playback_SetState")(psPaused);
    // Read as markup, the first block would make the text fully transparent.
    auto display = bind<TVideo_DisplayMessage>("Lib_Video_DisplayMessage");
    ASSERT_EQ(display(OSD_TOPLEFT, u"{\\alpha&HFF&}WWWWWW ${path}", 5000, 30, u"DejaVu Sans", 0xFFFFFF,
                      0xFFFFFF, WZR_TRUE, 0),
              WZR_S_OK);
    int whitePixels = 0;
    pumpUntil([&] {
        const QImage frame = shown();
        whitePixels = 0;
        for (int y = 0; y < frame.height() / 2; ++y) {
            for (int x = 0; x < frame.width() / 2; ++x) {
                const QColor c = frame.pixelColor(x, y);
                whitePixels += (c.green() > 200 && c.blue() > 200) ? 1 : 0;
            }
        }
        return whitePixels > 50;
    });
    EXPECT_GT(whitePixels, 50);
}

// A message with a word longer than the picture is wide (a file's path) is broken into lines that fit.
TEST_F(RendererSurface, ALongPathInAMessageIsBrokenToFitThePicture) {
    const QString media = dir.filePath(QStringLiteral("red.mkv"));
    ASSERT_TRUE(makeClip(media, QStringLiteral("color=c=red:s=320x240:r=25:d=3")));
    play(media);
    ASSERT_TRUE(pumpUntil([&] { return surface->property("framesRendered").toULongLong() > 0; }));
    bind<TPlayback_SetState>("Lib_Playback_SetState")(psPaused);
    auto display = bind<TVideo_DisplayMessage>("Lib_Video_DisplayMessage");
    ASSERT_EQ(
        display(OSD_TOPCENTER,
                u"Screenshot saved: /home/someone/Pictures/Qorvane/a-rather-long-film-name-0-00-01-623.jpg",
                5000, 20, u"DejaVu Sans", 0xFFFFFF, 0xFFFFFF, WZR_TRUE, 0),
        WZR_S_OK);
    const auto whiteIn = [](const QImage& frame, int x0, int x1) {
        int count = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, frame.width()); ++x) {
                const QColor c = frame.pixelColor(x, y);
                count += (c.green() > 200 && c.blue() > 200) ? 1 : 0;
            }
        return count;
    };
    QImage frame;
    ASSERT_TRUE(pumpUntil([&] {
        frame = shown();
        return whiteIn(frame, 0, frame.width()) > 200;
    }));
    EXPECT_EQ(whiteIn(frame, 0, 4), 0) << "cut at the left edge";
    EXPECT_EQ(whiteIn(frame, frame.width() - 4, frame.width()), 0) << "cut at the right edge";
}

// Resized twenty times in a row while playing (as full screen switched back and forth does), the
// window keeps showing new frames at its last size.
TEST_F(RendererSurface, KeepsDrawingThroughRapidResizes) {
    const QString media = dir.filePath(QStringLiteral("red.mkv"));
    ASSERT_TRUE(makeClip(media, QStringLiteral("color=c=red:s=320x240:r=25:d=8")));
    play(media);
    ASSERT_TRUE(pumpUntil([&] { return surface->property("framesRendered").toULongLong() > 0; }));
    for (int i = 0; i < 20; ++i) {
        panel->resize(i % 2 ? QSize(640, 480) : QSize(200, 150));
        QApplication::processEvents();
    }
    panel->resize(480, 360);
    ASSERT_TRUE(pumpUntil([&] { return surface->size() == QSize(480, 360); }));
    const qulonglong framesBefore = surface->property("framesRendered").toULongLong();
    EXPECT_TRUE(
        pumpUntil([&] { return surface->property("framesRendered").toULongLong() > framesBefore + 5; }));
    EXPECT_TRUE(pumpUntil([&] { return isRed(shown().pixelColor(470, 350)); }))
        << shown().pixelColor(470, 350).name().toStdString();
}

namespace {

// The first and last rows of the red frame that hold light (subtitle) pixels; (-1, -1) when none do.
std::pair<int, int> lightRows(const QImage& frame) {
    int first = -1, last = -1;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            if (c.green() > 150 || c.blue() > 150) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

}  // namespace

// A new place for the subtitles moves the line already on screen, for a file loaded beside the film
// and for a stream inside it, paused and playing.
TEST_F(RendererSurface, ANewSubtitlePlaceMovesTheLineOnScreen) {
    const QString srt = writeSubtitle(dir.path(), "WWWW");
    ASSERT_FALSE(srt.isEmpty());
    const QString plain = dir.filePath(QStringLiteral("red.mkv"));
    ASSERT_TRUE(makeClip(plain, QStringLiteral("color=c=red:s=320x240:r=25:d=30")));
    const QString withStream = dir.filePath(QStringLiteral("red-subs.mkv"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-hide_banner", "-loglevel", "error", "-y", "-i", plain, "-i", srt, "-map", "0", "-map",
                  "1", "-c:v", "copy", "-c:s", "srt", withStream});
    ASSERT_TRUE(ffmpeg.waitForFinished(kHangMs) && ffmpeg.exitCode() == 0);

    auto setParams = bind<TSubs_SetParams>("Lib_Subs_SetParams");
    struct Case {
        const char* name;
        bool external;
        bool paused;
    };
    for (const Case& c : {Case{"external, paused", true, true}, Case{"stream, paused", false, true},
                          Case{"stream, playing", false, false}}) {
        SCOPED_TRACE(c.name);
        TSubsSetup style = plainSubtitleStyle();
        ASSERT_EQ(setParams(&style), WZR_S_OK);
        play(c.external ? plain : withStream);
        ASSERT_TRUE(pumpUntil([&] { return surface->property("framesRendered").toULongLong() > 0; }));
        if (c.external) {
            ASSERT_EQ(bind<TSubs_LoadExternal>("Lib_Subs_LoadExternal")(srt.toStdU16String().c_str()),
                      WZR_S_OK);
        }
        ASSERT_EQ(bind<TSubs_SwitchStream>("Lib_Subs_SwitchStream")(0), WZR_S_OK);
        std::pair<int, int> rows;
        const auto settlesAt = [&](const std::function<bool(int, int)>& where) {
            return pumpUntil([&] {
                rows = lightRows(shown());
                return rows.first >= 0 && where(rows.first, rows.second);
            });
        };
        // Near the bottom edge at first.
        ASSERT_TRUE(settlesAt([](int, int last) { return last > 200; })) << rows.first << "-" << rows.second;
        const int height = rows.second - rows.first;
        if (c.paused) {
            ASSERT_EQ(setState(psPaused), WZR_S_OK);
        }

        // Anchored at the top.
        style.alignment = 8;
        ASSERT_EQ(setParams(&style), WZR_S_OK);
        EXPECT_TRUE(settlesAt([](int first, int) { return first < 40; })) << rows.first << "-" << rows.second;

        // A wider top margin pushes it down, typed digit by digit: a frame drawn after the first digit,
        // the last two at once.
        for (const int margin : {1, 15, 150}) {
            style.margin.top = margin;
            ASSERT_EQ(setParams(&style), WZR_S_OK);
            if (margin == 1)
                pumpUntil([] { return false; }, 300);
        }
        EXPECT_TRUE(settlesAt([](int first, int) { return first > 40 && first < 120; }))
            << rows.first << "-" << rows.second;

        // Back at the bottom, raised by a wider bottom margin, the same height as before.
        style.alignment = 2;
        style.margin.bottom = 150;
        ASSERT_EQ(setParams(&style), WZR_S_OK);
        EXPECT_TRUE(settlesAt([](int, int last) { return last > 120 && last < 200; }))
            << rows.first << "-" << rows.second;
        EXPECT_NEAR(rows.second - rows.first, height, 2);
    }
}

namespace {

// Pixels that differ clearly between two pictures of the same size (not just in the shading of an edge).
int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            const int most = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                       std::abs(p.blue() - q.blue())});
            count += most > 128 ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

// Each part of the subtitle look, changed while a line shows, draws that line as a file opened with it
// draws it.
TEST_F(RendererSurface, AChangedSubtitleLookShowsOnTheCurrentLineAsAtOpen) {
    const QString srt = writeSubtitle(dir.path(), "Wide Wall\nW");
    ASSERT_FALSE(srt.isEmpty());
    const QString media = dir.filePath(QStringLiteral("red.mkv"));
    ASSERT_TRUE(makeClip(media, QStringLiteral("color=c=red:s=320x240:r=25:d=30")));
    auto setParams = bind<TSubs_SetParams>("Lib_Subs_SetParams");
    TSubsSetup base = plainSubtitleStyle();
    base.font_weight = 400;
    base.border_width = 1;

    const auto framesDrawn = [&] { return surface->property("framesRendered").toULongLong(); };
    const auto lineKnown = [&] {
        std::u16string line(WZR_TEXT_1024, u'\0'), second(WZR_TEXT_1024, u'\0');
        bind<TSubs_CopyCurrentLine>("Lib_Subs_CopyCurrentLine")(line.data(), second.data());
        return line[0] != u'\0';
    };
    // Opens the film with `style`, shows its line paused and returns the picture once it holds still.
    const auto openWith = [&](const TSubsSetup& style) {
        EXPECT_EQ(setParams(&style), WZR_S_OK);
        play(media);
        EXPECT_EQ(bind<TSubs_LoadExternal>("Lib_Subs_LoadExternal")(srt.toStdU16String().c_str()), WZR_S_OK);
        EXPECT_EQ(bind<TSubs_SwitchStream>("Lib_Subs_SwitchStream")(0), WZR_S_OK);
        // Paused once the line shows: paused at once, the line may not be read yet. Until the new file's
        // frames come, the screen may still show the line as the last file drew it: the frames drawn
        // once the player has the line hold it.
        EXPECT_TRUE(pumpUntil(lineKnown));
        const qulonglong frames = framesDrawn();
        EXPECT_TRUE(pumpUntil([&] { return framesDrawn() > frames + 1; }));
        EXPECT_TRUE(pumpUntil([&] { return lightRows(shown()).first >= 0; }));
        EXPECT_EQ(setState(psPaused), WZR_S_OK);
        QImage last;
        pumpUntil([&] {
            const QImage now = shown();
            const bool still = now == last && !now.isNull();
            last = now;
            QThread::msleep(100);
            return still;
        });
        return last;
    };

    struct Case {
        const char* name;
        std::function<void(TSubsSetup&)> change;
    };
    const Case cases[] = {
        {"font", [](TSubsSetup& s) { s.font_name = u"DejaVu Serif"; }},
        {"size", [](TSubsSetup& s) { s.font_size = 36; }},
        {"bold and italic",
         [](TSubsSetup& s) {
             s.font_weight = 700;
             s.italic = WZR_TRUE;
         }},
        {"text colour", [](TSubsSetup& s) { s.text_color = 0xFF0000; }},
        {"outline",
         [](TSubsSetup& s) {
             s.border_width = 5;
             s.border_color = 0x00FF00;
         }},
        {"shadow",
         [](TSubsSetup& s) {
             s.shadow_depth = 6;
             s.shadow_color = 0xFFFF00;
         }},
        {"opaque box",
         [](TSubsSetup& s) {
             s.border_style = 1;
             s.border_color = 0x000000;
         }},
        {"scale", [](TSubsSetup& s) { s.font_scale_x = s.font_scale_y = 160; }},
        {"left anchor and margin",
         [](TSubsSetup& s) {
             s.alignment = 1;
             s.margin.left = 120;
         }},
        {"middle anchor", [](TSubsSetup& s) { s.alignment = 5; }},
        {"bottom margin", [](TSubsSetup& s) { s.margin.bottom = 200; }},
        {"lines aligned left", [](TSubsSetup& s) { s.FontLeftAlign = WZR_TRUE; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSubsSetup changed = base;
        c.change(changed);
        const QImage atOpen = openWith(changed);
        const QImage before = openWith(base);
        const int moved = differingPixels(before, atOpen);
        EXPECT_GT(moved, 30) << "the change does not show at all";
        // The settings reach the player one by one, each drawn as it comes: the line passes through
        // their mixtures, for as long as the machine takes, before it shows the whole change.
        ASSERT_EQ(setParams(&changed), WZR_S_OK);
        const int allowed = std::max(10, moved / 10);
        QImage live;
        const bool asAtOpen = pumpUntil([&] {
            live = shown();
            return differingPixels(live, atOpen) < allowed;
        });
        if (!asAtOpen) {
            live.save(QStringLiteral("/tmp/subs-live-%1.png").arg(c.name));
            atOpen.save(QStringLiteral("/tmp/subs-open-%1.png").arg(c.name));
        }
        ASSERT_TRUE(asAtOpen) << "live and at open differ in " << differingPixels(live, atOpen)
                              << " pixels; the change itself in " << moved;
    }
}

// Lines placed relative to the picture stay on a letterboxed picture; placed relative to the window they
// go down into the black band below it, at once.
TEST_F(RendererSurface, SubtitlesRelativeToThePictureStayOnIt) {
    const QString srt = writeSubtitle(dir.path(), "WWWW");
    ASSERT_FALSE(srt.isEmpty());
    // A wide picture: black bands of 60 rows above and below it in the 320x240 panel.
    const QString media = dir.filePath(QStringLiteral("wide.mkv"));
    ASSERT_TRUE(makeClip(media, QStringLiteral("color=c=red:s=320x120:r=25:d=30")));
    auto setParams = bind<TSubs_SetParams>("Lib_Subs_SetParams");
    TSubsSetup style = plainSubtitleStyle();
    style.relativeTo = WZR_TRUE;
    ASSERT_EQ(setParams(&style), WZR_S_OK);
    play(media);
    ASSERT_TRUE(pumpUntil([&] { return surface->property("framesRendered").toULongLong() > 0; }));
    ASSERT_EQ(bind<TSubs_LoadExternal>("Lib_Subs_LoadExternal")(srt.toStdU16String().c_str()), WZR_S_OK);
    ASSERT_EQ(bind<TSubs_SwitchStream>("Lib_Subs_SwitchStream")(0), WZR_S_OK);
    std::pair<int, int> rows;
    EXPECT_TRUE(pumpUntil([&] {
        rows = lightRows(shown());
        return rows.first >= 60 && rows.second < 180;
    })) << rows.first
        << "-" << rows.second;
    ASSERT_EQ(setState(psPaused), WZR_S_OK);
    style.relativeTo = WZR_FALSE;
    ASSERT_EQ(setParams(&style), WZR_S_OK);
    EXPECT_TRUE(pumpUntil([&] {
        rows = lightRows(shown());
        return rows.first >= 180;
    })) << rows.first
        << "-" << rows.second;
}

// mpv draws its picture again a tenth of a second into a seek still decoding. With nothing new in it that
// whole pass only takes the cores from the seek, and is left out; with a message asked right after the
// seek, it is drawn, so that the message shows while the seek decodes. Each seek here decodes hundreds of
// 1080p frames from the film's one key frame, far longer than that tenth.
TEST_F(RendererSurface, ASeeksRedrawOfTheSamePictureIsLeftOutAndOneWithAMessageIsDrawn) {
    const QString media = dir.filePath(QStringLiteral("far.mkv"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                            "testsrc2=s=1920x1080:r=25:d=30", "-c:v", "libx264", "-preset",
                                            "ultrafast", "-g", "1000", "-pix_fmt", "yuv420p", media});
    ASSERT_TRUE(ffmpeg.waitForFinished(kHangMs) && ffmpeg.exitCode() == 0);
    // Opened paused: the film's first frame, and no other frame until a seek lands.
    ASSERT_EQ(openFile(media.toStdU16String().c_str(), u"", u"", WZR_FALSE), WZR_S_OK);
    const auto frames = [&] { return surface->property("framesRendered").toULongLong(); };
    const auto leftOut = [&] { return surface->property("redrawsLeftOut").toULongLong(); };
    ASSERT_TRUE(pumpUntil([&] { return frames() > 0; }));
    const auto setPosition = bind<TPlayback_SetPosition>("Lib_Playback_SetPosition");
    const auto getPosition = bind<TPlayback_GetPosition>("Lib_Playback_GetPosition");
    const auto display = bind<TVideo_DisplayMessage>("Lib_Video_DisplayMessage");
    // A target 10 ms past a frame (25 a second): the position reads as the target until the seek lands on
    // the next frame, after mpv's redraw (the seek takes far longer than a tenth of a second). A redraw
    // left out is counted on the render thread at once; frames drawn reach the count a little later.
    const auto seekAndLand = [&](int64_t ms, bool message, qulonglong drawn) {
        const qulonglong framesBefore = frames();
        ASSERT_EQ(setPosition(ms, WZR_FALSE), WZR_S_OK);
        if (message) {
            ASSERT_EQ(
                display(OSD_TOPLEFT, u"Position", 60000, 20, u"DejaVu Sans", 0xFFFFFF, 0xFFFFFF, WZR_TRUE, 0),
                WZR_S_OK);
        }
        int64_t position = ms;
        ASSERT_TRUE(pumpUntil([&] { return getPosition(&position) == WZR_S_OK && position > ms; }));
        EXPECT_LT(position, ms + 40);
        EXPECT_TRUE(pumpUntil([&] { return frames() >= framesBefore + drawn; }));
    };
    // What the open asked of the core is on the screen once the first seek lands.
    seekAndLand(8010, false, 1);

    struct Case {
        const char* name;
        int64_t ms;
        bool message;
        qulonglong drawn, left;
    } const cases[] = {
        {"nothing but the seek asked", 15010, false, 1, 1},
        {"a message asked after the seek", 22010, true, 2, 0},
        {"nothing asked again", 28010, false, 1, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const qulonglong leftBefore = leftOut();
        seekAndLand(each.ms, each.message, each.drawn);
        EXPECT_EQ(leftOut() - leftBefore, each.left) << "mpv's redraw drawn or left out wrongly";
    }
    EXPECT_EQ(surface->property("unreportedDraws").toULongLong(), 0u) << "mpv waits for a left-out redraw";
}

// A player that has opened nothing keeps its video window unmade: making it would load the OpenGL
// driver, most of an idle player's memory. The first core bound to the surface makes and shows it.
TEST(RendererSurfaceIdle, TheNativeVideoWindowWaitsForTheFirstCore) {
    const ModuleStart start;
    ASSERT_NE(start.module, nullptr) << dlerror();
    ASSERT_TRUE(start.WriteSettings());
    QWidget panel;
    QWidget* surface = start.ShownSurface(panel);
    ASSERT_NE(surface, nullptr);
    // The video window is the one window meant for OpenGL.
    const auto videoWindow = []() -> QWindow* {
        for (QWindow* window : QGuiApplication::allWindows()) {
            if (window->surfaceType() == QSurface::OpenGLSurface)
                return window;
        }
        return nullptr;
    };
    const QList<QWidget*> children = surface->findChildren<QWidget*>();
    ASSERT_FALSE(children.isEmpty());
    for (QWidget* child : children)
        EXPECT_FALSE(child->isVisible()) << child->metaObject()->className();
    QWindow* window = videoWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->handle(), nullptr) << "the native video window was made";

    ASSERT_TRUE(start.Setup());
    EXPECT_TRUE(pumpUntil([&] {
        const QList<QWidget*> now = surface->findChildren<QWidget*>();
        return std::any_of(now.begin(), now.end(), [](QWidget* w) { return w->isVisible(); });
    }));
    window = videoWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->handle(), nullptr);
    start.Shutdown();
}

// A file opened before the event loop runs again (the open runs inside the event that showed the
// picture) has its first frame on screen at once, over the whole window: the video window is drawn
// from when it is mapped, not from when the event loop hands it its first expose. Under a minimized
// main window it waits for that expose (without a window manager, the window is still on screen here).
TEST(RendererSurfaceEarly, TheFirstFrameIsDrawnWhileTheEventLoopWaits) {
    const ModuleStart start;
    ASSERT_NE(start.module, nullptr) << dlerror();
    ASSERT_TRUE(start.MakeMedia());
    ASSERT_TRUE(start.WriteSettings());

    for (const bool minimized : {false, true}) {
        SCOPED_TRACE(minimized ? "minimized" : "shown");
        QWidget panel;
        QWidget* surface = start.ShownSurface(panel);
        ASSERT_NE(surface, nullptr);
        const QPoint at = surface->mapToGlobal(QPoint(0, 0));
        if (minimized)
            panel.setWindowState(Qt::WindowMinimized);

        // From here on no event is handled.
        ASSERT_TRUE(start.Setup());
        ASSERT_TRUE(start.OpenAndPlay());
        const auto allRed = [&] {
            return redOnScreen(at, QSize(320, 240), {QPoint(160, 120), QPoint(8, 8), QPoint(310, 230)});
        };
        const bool red = seenWithoutEvents(allRed, minimized ? 1500 : kHangMs);
        EXPECT_EQ(red, !minimized) << (minimized ? "drawn while minimized" : "the first frame waited");
        if (minimized) {
            EXPECT_TRUE(pumpUntil(allRed)) << "not drawn once exposed";
        }
        start.Shutdown();
    }
}

// A start with a file to play starts the core ahead and loads the OpenGL driver on the warm-up's
// thread while the window is built. Calls made while the driver loads go on without the video window;
// the first open makes it and shows the file's picture.
TEST(RendererSurfaceEarly, AFileOpenedWhileTheDriverLoadsAheadShowsItsPicture) {
    const ModuleStart start;
    ASSERT_NE(start.module, nullptr) << dlerror();
    ASSERT_TRUE(start.MakeMedia());
    ASSERT_TRUE(start.WriteSettings());
    const QString ini = start.ini;
    const auto warmUp = start.Bind<TSystem_WarmUp>("Lib_System_WarmUp");
    ASSERT_NE(warmUp, nullptr);

    struct Joined : std::thread {
        using std::thread::thread;
        ~Joined() { join(); }
    } ahead([&] { warmUp(reinterpret_cast<const char16_t*>(ini.utf16()), nullptr, nullptr); });
    QThread::msleep(20);  // the warm-up owns the engine first, as at program start
    QWidget panel;
    panel.resize(320, 240);
    QWidget* surface = start.CreateSurface(panel);
    ASSERT_NE(surface, nullptr);
    // Before the driver is ready: the call goes on without the video window.
    ASSERT_TRUE(start.Setup());
    panel.show();
    ASSERT_TRUE(pumpUntil([&] { return surface->isVisible(); }));
    const QPoint at = surface->mapToGlobal(QPoint(0, 0));
    ASSERT_TRUE(start.OpenAndPlay());
    const auto red = [&] {
        const QImage screen =
            QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 320, 240).toImage();
        return isRed(screen.pixelColor(160, 120)) && isRed(screen.pixelColor(8, 8));
    };
    EXPECT_TRUE(pumpUntil(red)) << "the file's picture is not on screen";
    start.Shutdown();
}

// The window's fit to a film comes right after the open, while the interface thread is still busy and
// before the first frame is drawn. The frame is drawn at the size the panel was given then, before any
// event is handled: the size reaches the render thread when the surface is resized, not when the
// native window's own resize event comes back through the event loop.
TEST(RendererSurfaceEarly, APanelResizedRightAfterTheOpenHasTheFilmDrawnAtItsNewSize) {
    const ModuleStart start;
    ASSERT_NE(start.module, nullptr) << dlerror();
    ASSERT_TRUE(start.MakeMedia());
    ASSERT_TRUE(start.WriteSettings());
    QWidget panel;
    QWidget* surface = start.ShownSurface(panel);
    ASSERT_NE(surface, nullptr);

    // From here on no event is handled.
    ASSERT_TRUE(start.Setup());
    ASSERT_TRUE(start.OpenAndPlay());
    panel.resize(480, 360);
    ASSERT_EQ(surface->size(), QSize(480, 360));
    const QPoint at = surface->mapToGlobal(QPoint(0, 0));
    EXPECT_TRUE(seenWithoutEvents([&] {
        return redOnScreen(at, QSize(480, 360),
                           {QPoint(240, 180), QPoint(8, 8), QPoint(470, 350), QPoint(470, 8)});
    })) << "the film is not drawn over the panel's new size";
    start.Shutdown();
}

// The player opens a local file on a worker, and the file loads while the video window is made on the
// interface thread: after a start that loaded the OpenGL driver and the core's render context ahead, and
// after one that did not (the window and its context are made when the open asks). mpv makes its video
// output only once a render context exists, and the file's picture shows.
TEST(RendererSurfaceEarly, AFileOpenedOnAWorkerWhileTheVideoWindowIsMadeShowsItsPicture) {
    for (const bool warmedUp : {true, false}) {
        SCOPED_TRACE(warmedUp ? "driver and render context made ahead" : "made when the open asks");
        const ModuleStart start;
        ASSERT_NE(start.module, nullptr) << dlerror();
        ASSERT_TRUE(start.MakeMedia());
        ASSERT_TRUE(start.WriteSettings());
        if (warmedUp) {
            const auto warmUp = start.Bind<TSystem_WarmUp>("Lib_System_WarmUp");
            ASSERT_NE(warmUp, nullptr);
            std::thread([&] {
                warmUp(reinterpret_cast<const char16_t*>(start.ini.utf16()), nullptr, nullptr);
            }).join();
        }
        QWidget panel;
        QWidget* surface = start.ShownSurface(panel);
        ASSERT_NE(surface, nullptr);
        const QPoint at = surface->mapToGlobal(QPoint(0, 0));
        std::atomic<bool> opened{false}, done{false};
        std::thread worker([&] {
            opened = start.Setup() && start.OpenAndPlay();
            done = true;
        });
        const bool ended = pumpUntil([&] { return done.load(); });
        worker.join();
        ASSERT_TRUE(ended);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(pumpUntil([&] {
            return redOnScreen(at, QSize(320, 240), {QPoint(160, 120), QPoint(8, 8)});
        })) << "the file's picture is not on screen";
        start.Shutdown();
    }
}
