// Starts the program beside it in this same process, with glibc's heap in huge pages (see
// platform/HugePageHeap.h). Linked statically, it loads no library and costs no time of its own.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/HugePageHeap.h"

namespace {

// The program's path: "qorvane-player" in the launcher's own folder (links followed).
std::string ProgramBeside() {
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    const std::string path(self, size_t(length));
    return path.substr(0, path.rfind('/') + 1) + "qorvane-player";
}

}  // namespace

int main(int, char** argv) {
    qv::AskForHugePageHeap();
    const std::string program = ProgramBeside();
    if (!program.empty())
        ::execv(program.c_str(), argv);
    std::fprintf(stderr, "qorvane: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    return 127;
}
