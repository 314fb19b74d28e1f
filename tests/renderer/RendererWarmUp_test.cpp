// The player core started ahead, on the thread that mapped the module, while the program builds its
// window: whichever of that start and the program's first call comes first owns the engine, and the
// program's calls made meanwhile wait for it. Every test runs in a process of its own (a fresh module).
#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <thread>

#include "RendererHarness.h"

namespace {

TSystem_WarmUp warmUpExport() {
    return reinterpret_cast<TSystem_WarmUp>(dlsym(renderer().module, "Lib_System_WarmUp"));
}

// A settings file with null outputs in a folder of its own; the module keeps its log beside it.
QString settingsIn(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("QV-Renderer.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[System]\nvo=null\nao=null\n[Video]\n");
    return path;
}

// Runs the warm-up on a thread of its own; how many times it said that the module's calls no longer
// wait for it (the program's window waits for that once, so it must come whatever the warm-up did).
int warmUpOnAThread(const QString& settings) {
    const TSystem_WarmUp warmUp = warmUpExport();
    EXPECT_NE(warmUp, nullptr);
    if (!warmUp)
        return 0;
    int started = 0;
    const auto count = [](void* context) { ++*static_cast<int*>(context); };
    std::thread([&] { EXPECT_EQ(warmUp(u16(settings).c_str(), count, &started), WZR_S_OK); }).join();
    return started;
}

// The module's log line for a refused open lands beside the settings file it uses.
bool logsBeside(const QTemporaryDir& dir) {
    QFile log(dir.filePath(QStringLiteral("QV-Renderer.log")));
    return log.open(QIODevice::ReadOnly) && log.readAll().contains("not a readable file");
}

void openMissingFile() {
    EXPECT_LT(renderer().Playback_OpenFile(u"/nonexistent/film.mkv", u"", u"", WZR_FALSE), 0);
}

}  // namespace

TEST(RendererWarmUp, AWarmUpBeforeAnyCallSetsTheSettingsTheModuleGoesOnWith) {
    ASSERT_NE(renderer().module, nullptr) << dlerror();
    QTemporaryDir ahead;
    EXPECT_EQ(warmUpOnAThread(settingsIn(ahead)), 1);
    openMissingFile();
    EXPECT_TRUE(logsBeside(ahead));
}

TEST(RendererWarmUp, AWarmUpAfterTheFirstCallDoesNothing) {
    ASSERT_NE(renderer().module, nullptr) << dlerror();
    QTemporaryDir program, late;
    ASSERT_EQ(renderer().System_SetSettingsPath(u16(settingsIn(program)).c_str()), WZR_S_OK);
    EXPECT_EQ(warmUpOnAThread(settingsIn(late)), 1);
    openMissingFile();
    EXPECT_TRUE(logsBeside(program));
    EXPECT_FALSE(logsBeside(late));
}

// The program's first calls come while the core may still be starting on the other thread: they wait
// for it, and the file plays on the core it started.
TEST(RendererWarmUp, CallsDuringTheWarmUpWaitAndTheFilePlays) {
    RendererApi& api = renderer();
    ASSERT_NE(api.module, nullptr) << dlerror();
    const TSystem_WarmUp warmUp = warmUpExport();
    ASSERT_NE(warmUp, nullptr);
    QTemporaryDir dir;
    const std::u16string settings = u16(settingsIn(dir));
    std::thread ahead([&] { warmUp(settings.c_str(), nullptr, nullptr); });
    EXPECT_EQ(api.System_SetSettingsPath(settings.c_str()), WZR_S_OK);
    EXPECT_EQ(api.System_Setup(nullptr, nullptr, nullptr, WZR_FALSE, WZR_TRUE), WZR_S_OK);
    EXPECT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    ahead.join();
    int64_t position = 0;
    EXPECT_TRUE(WaitUntil([&] { return api.Playback_GetPosition(&position) >= 0 && position > 300; }));
    api.System_Shutdown();
}
