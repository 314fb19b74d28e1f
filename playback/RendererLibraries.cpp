#include "playback/RendererLibraries.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qv {

namespace {

// A sanitizer's runtime replaces the memory functions for every library, and refuses deep binding.
constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

}  // namespace

QByteArray RendererLibraryList(const QByteArray& modulePath) {
    QByteArray list = modulePath;
    if (list.endsWith(".so"))
        list.chop(3);
    return list + ".libs";
}

// Deep binding: a library's symbols are looked up in its own needs first, and in the program's seventy
// libraries (Qt's among them) only after, not the other way round. That is about a third of the
// mapping's time, on the film's start path. It changes nothing the libraries use: the program defines
// none of their symbols itself (a test holds this). A library the user preloads (a memory allocator,
// a tracing tool) must come before every library's own needs, so with one the usual order is kept.
int RendererLibraryFlags() {
    const char* preloaded = std::getenv("LD_PRELOAD");
    const bool deep = !kSanitized && !(preloaded && *preloaded);
    return RTLD_LAZY | RTLD_LOCAL | (deep ? RTLD_DEEPBIND : 0);
}

int MapRendererLibraries(const QByteArray& modulePath, const std::atomic<bool>& wanted) {
    std::FILE* list = std::fopen(RendererLibraryList(modulePath).constData(), "re");
    if (!list)
        return 0;
    const int flags = RendererLibraryFlags();
    int mapped = 0;
    char line[4096];
    while (wanted && std::fgets(line, sizeof line, list)) {
        line[std::strcspn(line, "\n")] = '\0';
        if (line[0] == '/' && dlopen(line, flags))
            ++mapped;
    }
    std::fclose(list);
    return mapped;
}

}  // namespace qv
