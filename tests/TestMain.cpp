// Test entry point: a QApplication exists for every test, except while tests are being listed.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#define QV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef QV_ADDRESS_SANITIZER
#include <dlfcn.h>
#include <link.h>

namespace {

// Mesa's OpenGL drivers keep lists of their own from their static data and are unloaded when the display
// closes; the leak check at exit then finds the lists' nodes unreachable and cannot even name them. The
// drivers stay mapped until the process ends, so their data is still scanned.
void KeepGraphicsDriversMapped() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
            return 0;
        },
        nullptr);
}

}  // namespace
#endif

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            listing = true;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> app;
    if (!listing)
        app = std::make_unique<QApplication>(argc, argv);
    const int result = RUN_ALL_TESTS();
#ifdef QV_ADDRESS_SANITIZER
    KeepGraphicsDriversMapped();
#endif
    return result;
}
