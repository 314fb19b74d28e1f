// The heap's arenas: the threads the program starts do not share the interface thread's.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <barrier>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/HeapArenas.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGlibcHeap = false;
#elif defined(__has_feature)
constexpr bool kGlibcHeap = !__has_feature(address_sanitizer);
#else
constexpr bool kGlibcHeap = true;
#endif

constexpr const char* kInAFreshProcess = "QV_HEAP_ARENAS_FRESH";
// As many threads as the program has while a film plays and a list comes in.
constexpr int kThreads = 40;

// glibc marks each chunk of an arena other than the main thread's in its size word (bit 2, "non main
// arena"), just before the memory it hands out.
bool FromTheMainArena(void* memory) {
    asm volatile("" : "+r"(memory));  // the compiler sees the word before the memory as outside it
    return (static_cast<const size_t*>(memory)[-1] & 4) == 0;
}

// Starts the threads, all alive at once, each allocating once: how many got the main thread's arena.
int ThreadsOnTheMainArena() {
    std::barrier allAllocated(kThreads);
    std::vector<int> onMain(kThreads, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            void* memory = std::malloc(64);
            onMain[size_t(i)] = FromTheMainArena(memory) ? 1 : 0;
            allAllocated
                .arrive_and_wait();  // none ends (and frees its arena for the next) before all have one
            std::free(memory);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    int count = 0;
    for (int on : onMain)
        count += on;
    return count;
}

// The limit holds for a process from its first arenas on, so the count is made in a process of its own,
// set up as the program's main() sets it up.
TEST(HeapArenas, TheProgramsThreadsEachKeepAnArenaOtherThanTheInterfaceThreads) {
    if (!kGlibcHeap)
        GTEST_SKIP() << "the heap is the sanitizer's, not glibc's";
    if (qEnvironmentVariableIsSet(kInAFreshProcess)) {
        qv::SetHeapArenas();
        std::printf("threads on the main arena: %d\n", ThreadsOnTheMainArena());
        return;
    }
    QProcess fresh;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kInAFreshProcess, "1");
    environment.remove("GLIBC_TUNABLES");
    fresh.setProcessEnvironment(environment);
    fresh.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=HeapArenas.TheProgramsThreadsEachKeepAnArenaOtherThanTheInterfaceThreads"});
    ASSERT_TRUE(fresh.waitForFinished(120000));
    const QString output = QString::fromUtf8(fresh.readAllStandardOutput());
    EXPECT_TRUE(output.contains("threads on the main arena: 0\n")) << output.toStdString();
}

}  // namespace
