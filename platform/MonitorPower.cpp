#include "platform/MonitorPower.h"

#include <QGuiApplication>

#include <dlfcn.h>

#include "foundation/MultiLogEx.h"
#include "platform/PowerControl.h"

namespace {

constexpr unsigned short kDpmsModeOn = 0;
constexpr unsigned short kDpmsModeOff = 3;

void* X11Display() {
#if QT_CONFIG(xcb)
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->display();
#endif
    return nullptr;
}

// libXext is opened at run time so that the program still starts on systems without it.
struct DpmsFunctions {
    using Enable = int (*)(void*);
    using ForceLevel = int (*)(void*, unsigned short);
    using Flush = int (*)(void*);
    Enable enable = nullptr;
    ForceLevel forceLevel = nullptr;
    Flush flush = nullptr;

    DpmsFunctions() {
        void* xext = dlopen("libXext.so.6", RTLD_NOW | RTLD_LOCAL);
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!xext || !x11)
            return;
        enable = reinterpret_cast<Enable>(dlsym(xext, "DPMSEnable"));
        forceLevel = reinterpret_cast<ForceLevel>(dlsym(xext, "DPMSForceLevel"));
        flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
    }
    bool usable() const { return enable && forceLevel && flush; }
};

}  // namespace

bool DpmsMonitorPower::SetMonitorOn(bool on) {
    if (PowerActionsDisabled()) {
        Log("MonitorPower: refused (QORVANE_NO_POWER=1)");
        return false;
    }
    void* display = X11Display();
    static const DpmsFunctions dpms;
    if (!display || !dpms.usable()) {
        Log("MonitorPower: DPMS is not available on this display, nothing done");
        return false;
    }
    dpms.enable(display);
    dpms.forceLevel(display, on ? kDpmsModeOn : kDpmsModeOff);
    dpms.flush(display);
    return true;
}
