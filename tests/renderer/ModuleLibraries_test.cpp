// The list the build writes beside the renderer module, which the player maps one library at a time
// before the module: the module's whole library tree, each library once and after every library it
// needs itself (mapped before them, it would map its needs in one long load again). The libraries are
// bound to their own needs first, which is sound only while the program defines none of their symbols.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "TestPaths.h"
#include "playback/RendererLibraries.h"

namespace {

// The names a loaded object needs, read from its dynamic section in memory.
std::vector<std::string> NeedsOf(void* handle) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return {};
    const char* strings = nullptr;
    std::vector<ElfW(Xword)> offsets;
    for (const ElfW(Dyn)* entry = map->l_ld; entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_STRTAB) {
            ElfW(Addr) address = entry->d_un.d_ptr;
            if (address < map->l_addr)  // not yet moved to the load address
                address += map->l_addr;
            strings = reinterpret_cast<const char*>(address);
        } else if (entry->d_tag == DT_NEEDED) {
            offsets.push_back(entry->d_un.d_val);
        }
    }
    std::vector<std::string> names;
    for (ElfW(Xword) offset : offsets)
        names.emplace_back(strings + offset);
    return names;
}

// The dynamic symbols nm lists for the files with its options, by name.
std::set<std::string> DynamicSymbols(const std::string& options, const std::vector<std::string>& files) {
    std::string command = "nm -D --format=posix " + options;
    for (const std::string& file : files)
        command += " '" + file + "'";
    std::set<std::string> names;
    std::FILE* out = popen((command + " 2>/dev/null").c_str(), "r");
    if (!out)
        return names;
    char line[4096];
    while (std::fgets(line, sizeof line, out)) {
        const std::string text = line;
        const size_t space = text.find(' ');
        // "name type [value size]"; a file's heading ends with a colon.
        if (space == std::string::npos || space + 1 >= text.size())
            continue;
        const char type = text[space + 1];
        const std::string name = text.substr(0, text.find('@') < space ? text.find('@') : space);
        // Weak and unique definitions are the copies every user of an inline function or template
        // makes; each library's own is as good as the program's.
        if (options.find("--undefined-only") != std::string::npos ||
            std::string("TDBRG").find(type) != std::string::npos)
            names.insert(name);
    }
    pclose(out);
    return names;
}

std::vector<std::string> ListedLibraries() {
    std::vector<std::string> list;
    std::ifstream file(QV_PROGRAM_DIR "/WZRenderer.libs");
    for (std::string line; std::getline(file, line);)
        list.push_back(line);
    return list;
}

std::string FileName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

TEST(ModuleLibraries, TheListHoldsTheWholeTreeOnceEachLibraryAfterItsNeeds) {
    void* module = dlopen(QV_PROGRAM_DIR "/WZRenderer.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    std::ifstream file(QV_PROGRAM_DIR "/WZRenderer.libs");
    ASSERT_TRUE(file.good()) << "no list beside the module";
    std::vector<std::string> list;
    std::map<std::string, size_t> position;  // by file name, the name the libraries need them by
    for (std::string line; std::getline(file, line);) {
        ASSERT_EQ(line.rfind('/', 0), 0u) << "not an absolute path: " << line;
        EXPECT_TRUE(position.emplace(FileName(line), list.size()).second) << "twice: " << line;
        list.push_back(line);
    }
    ASSERT_TRUE(position.count("libmpv.so.2")) << "the decoder library is missing";
    // The media information library is mapped when information is first asked for, not with the
    // module: a film's start does not wait for it and the libraries it needs.
    EXPECT_FALSE(position.count("libmediainfo.so.0")) << "the media information library is linked";

    for (size_t i = 0; i < list.size(); ++i) {
        void* library = dlopen(list[i].c_str(), RTLD_LAZY | RTLD_NOLOAD);
        ASSERT_NE(library, nullptr) << list[i] << " is not part of the module's tree";
        for (const std::string& need : NeedsOf(library)) {
            const auto found = position.find(need);
            if (found != position.end()) {
                EXPECT_LT(found->second, i) << list[i] << " comes before its need " << need;
            }
        }
        dlclose(library);
    }

    // Everything the module needs, directly or not, is listed (the loader itself is always mapped).
    std::deque<std::string> pending;
    for (const std::string& need : NeedsOf(module))
        pending.push_back(need);
    std::set<std::string> seen;
    while (!pending.empty()) {
        const std::string name = pending.front();
        pending.pop_front();
        if (name.rfind("ld-linux", 0) == 0 || !seen.insert(name).second)
            continue;
        const auto found = position.find(name);
        ASSERT_NE(found, position.end()) << name << " is needed but not listed";
        void* library = dlopen(list[found->second].c_str(), RTLD_LAZY | RTLD_NOLOAD);
        ASSERT_NE(library, nullptr);
        for (const std::string& need : NeedsOf(library))
            pending.push_back(need);
        dlclose(library);
    }
    EXPECT_EQ(seen.size(), list.size()) << "libraries listed that nothing needs";
    dlclose(module);
}

}  // namespace

// A symbol that the program and a listed library both define, and that a listed library takes from
// elsewhere, would be the program's for that library without deep binding, and the library's with it.
TEST(ModuleLibraries, TheProgramDefinesNoSymbolTheLibrariesTakeFromOthers) {
    const std::vector<std::string> libraries = ListedLibraries();
    ASSERT_GT(libraries.size(), 100u);
    const std::set<std::string> defined =
        DynamicSymbols("--defined-only --extern-only", {QV_PROGRAM_DIR "/qorvane-player"});
    const std::set<std::string> taken = DynamicSymbols("--undefined-only", libraries);
    const std::set<std::string> alsoDefined = DynamicSymbols("--defined-only --extern-only", libraries);
    ASSERT_GT(taken.size(), 1000u) << "nm listed too little";
    ASSERT_TRUE(taken.count("malloc") && alsoDefined.count("malloc"));
    std::vector<std::string> both;
    for (const std::string& name : defined)
        if (taken.count(name) && alsoDefined.count(name))
            both.push_back(name);
    EXPECT_TRUE(both.empty()) << both.size() << " symbols, the first: " << both.front();
}

// A library the user preloads (an allocator) replaces functions for every library: deep-bound
// libraries would call the C library's instead, and one library would free what another allocated.
// A sanitizer's runtime is such a library, so a sanitized build never binds deep.
TEST(ModuleLibraries, APreloadedLibraryKeepsTheUsualBinding) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    constexpr bool deepAllowed = false;
#else
    constexpr bool deepAllowed = true;
#endif
    const char* before = std::getenv("LD_PRELOAD");
    const std::string kept = before ? before : "";
    const struct {
        const char* preload;
        bool deep;
    } cases[] = {{nullptr, true}, {"", true}, {"/usr/lib/libjemalloc.so.2", false}};
    for (const auto& c : cases) {
        if (c.preload)
            setenv("LD_PRELOAD", c.preload, 1);
        else
            unsetenv("LD_PRELOAD");
        EXPECT_EQ((qv::RendererLibraryFlags() & RTLD_DEEPBIND) != 0, c.deep && deepAllowed)
            << (c.preload ? c.preload : "unset");
    }
    if (before)
        setenv("LD_PRELOAD", kept.c_str(), 1);
    else
        unsetenv("LD_PRELOAD");
}
