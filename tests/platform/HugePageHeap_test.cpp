// The heap's huge pages: the tunables the program starts again with, and the variable put back afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/HugePageHeap.h"

namespace {

TEST(HugePageHeap, TheTunablesAskForHugePagesUnlessTheyAlreadySayHowThePagesAreToBe) {
    struct Case {
        const char* Now;
        std::optional<std::string> Wanted;
    };
    const Case cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=4", "glibc.malloc.arena_max=4:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlb=0", std::nullopt},
        {"glibc.malloc.hugetlb=2", std::nullopt},
        {"glibc.malloc.arena_max=4:glibc.malloc.hugetlb=0", std::nullopt},
        {"glibc.malloc.hugetlb_x=1", "glibc.malloc.hugetlb_x=1:glibc.malloc.hugetlb=1"},
        {"xglibc.malloc.hugetlb=0", "xglibc.malloc.hugetlb=0:glibc.malloc.hugetlb=1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::TunablesForHugePageHeap(c.Now), c.Wanted) << (c.Now ? c.Now : "(not set)");
}

// The launcher's ask and the program's putting back leave the variable as the user had it.
TEST(HugePageHeap, TheProgramPutsTheVariableBackAsTheUserHadIt) {
    struct Case {
        const char* Before;  // null: not set
        const char* Asked;
    };
    const Case cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=4", "glibc.malloc.arena_max=4:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlb=0", "glibc.malloc.hugetlb=0"},
    };
    const auto now = [] {
        const char* value = std::getenv("GLIBC_TUNABLES");
        return value ? std::string(value) : std::string("(not set)");
    };
    for (const Case& c : cases) {
        const std::string before = c.Before ? c.Before : "(not set)";
        if (c.Before)
            ::setenv("GLIBC_TUNABLES", c.Before, 1);
        else
            ::unsetenv("GLIBC_TUNABLES");
        qv::AskForHugePageHeap();
        EXPECT_EQ(now(), c.Asked) << before;
        qv::PutTunablesBack();
        EXPECT_EQ(now(), before);
        EXPECT_EQ(std::getenv("QORVANE_TUNABLES_BEFORE"), nullptr) << before;
    }
    ::unsetenv("GLIBC_TUNABLES");
}

}  // namespace
