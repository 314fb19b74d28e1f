// Test entry point: a QApplication exists for every test, except while tests are being listed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QThreadPool>
#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/BackgroundWork.h"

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

namespace {

// The test library keeps the buttons its mouse holds for the whole process, and its double click on a
// widget presses without a release: a test that leaves a button held gives every later click of the
// process that button too (a right click with the left held opens no menu). Such a test fails the run.
class HeldMouseButtonCheck : public ::testing::EmptyTestEventListener {
public:
    bool Found = false;

private:
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (QTestPrivate::qtestMouseButtons == Qt::NoButton)
            return;
        std::fprintf(stderr, "%s.%s ends with a mouse button held (a double click needs its release)\n",
                     test.test_suite_name(), test.name());
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
        Found = true;
    }
};

}  // namespace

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
    auto* heldButtons = new HeldMouseButtonCheck;  // owned by the list of listeners
    ::testing::UnitTest::GetInstance()->listeners().Append(heldButtons);
    int result = RUN_ALL_TESTS();
    if (heldButtons->Found)
        result = 1;
    // A test may end while a window's worker still runs (a listing it stopped): the workers end before
    // the toolkit's and the program's static data go, or they would use it after it is gone.
    qv::BackgroundPool()->waitForDone();
    QThreadPool::globalInstance()->waitForDone();
#ifdef QV_ADDRESS_SANITIZER
    KeepGraphicsDriversMapped();
#endif
    return result;
}
