// The renderer module draws a real frame into its OpenGL surface (runs under an X server).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QOpenGLWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <functional>

#include "renderer/WZRTypes.h"

namespace {

template <typename Function>
Function bind(void* module, const char* name) {
    return reinterpret_cast<Function>(dlsym(module, name));
}

bool pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

}  // namespace

TEST(RendererSurface, DrawsTheVideoFrameIntoTheWidget) {
    void* module = dlopen(QV_PROGRAM_DIR "/WZRenderer.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto setPath = bind<TSystem_SetSettingsPath>(module, "Lib_System_SetSettingsPath");
    auto setup = bind<TSystem_Setup>(module, "Lib_System_Setup");
    auto createSurface = bind<TVideo_CreateSurface>(module, "Lib_Video_CreateSurface");
    auto openFile = bind<TPlayback_OpenFile>(module, "Lib_Playback_OpenFile");
    auto setState = bind<TPlayback_SetState>(module, "Lib_Playback_SetState");
    auto shutdown = bind<TSystem_Shutdown>(module, "Lib_System_Shutdown");

    QTemporaryDir dir;
    const QString media = dir.filePath(QStringLiteral("red.mkv"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                  "color=c=red:s=320x240:r=25:d=2", "-c:v", "mpeg4", "-q:v", "2", media});
    ASSERT_TRUE(ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0);
    const QString ini = dir.filePath(QStringLiteral("QV-Renderer.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[System]\nao=null\n[Video]\n");
    file.close();
    ASSERT_EQ(setPath(ini.toStdU16String().c_str()), WZR_S_OK);
    ASSERT_EQ(setup(nullptr, nullptr, nullptr, WZR_FALSE, WZR_TRUE), WZR_S_OK);

    QWidget panel;
    panel.resize(320, 240);
    void* created = nullptr;
    ASSERT_EQ(createSurface(&panel, WZR_FALSE, &created), WZR_S_OK);
    auto* surface = static_cast<QOpenGLWidget*>(static_cast<QWidget*>(created));
    ASSERT_NE(surface, nullptr);
    surface->setGeometry(panel.rect());
    panel.show();
    ASSERT_TRUE(pumpUntil([&] { return surface->isValid(); }, 5000));

    ASSERT_EQ(openFile(media.toStdU16String().c_str(), u"", u"", WZR_FALSE), WZR_S_OK);
    ASSERT_EQ(setState(psPlaying), WZR_S_OK);
    ASSERT_TRUE(pumpUntil([&] { return surface->property("framesRendered").toULongLong() > 0; }, 8000));

    const QImage frame = surface->grabFramebuffer();
    ASSERT_FALSE(frame.isNull());
    for (const QPoint& point : {QPoint(160, 120), QPoint(40, 40), QPoint(280, 200)}) {
        const QColor color = frame.pixelColor(point * frame.width() / 320);
        EXPECT_GT(color.red(), 200) << point.x() << "," << point.y();
        EXPECT_LT(color.green(), 60);
        EXPECT_LT(color.blue(), 60);
    }
    shutdown();
}
