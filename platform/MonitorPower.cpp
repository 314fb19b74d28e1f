/*
 * Switches the monitor on or off and reads the power-down and user idle times through X11's DPMS
 * and screen-saver extensions. X11 builds one table of library functions on first use, and the
 * methods share it. Before calling into the table a method checks that the functions it needs were
 * found and that there is a display, and otherwise reports false or -1. SetMonitorOn and
 * UserIdleMs use the toolkit's connection, while PowerDownTimeOut opens another.
 */
#include "platform/MonitorPower.h"

#include <QGuiApplication>

#include <dlfcn.h>

#include "platform/PlatformLog.h"
#include "platform/PowerControl.h"

namespace {

constexpr unsigned short kDpmsModeOn = 0;
constexpr unsigned short kDpmsModeOff = 3;

// Null before the application object exists and on a platform other than X11.
void* X11Display() {
#if QT_CONFIG(xcb)
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->display();
#endif
    return nullptr;
}

// libXext, libXss and libX11 are opened at run time so that the program still starts without them.
struct X11Functions {
    // The layout of the screen-saver extension's info record.
    struct ScreenSaverInfo {
        // The library allocates and fills this record, so order and types must match its own; only
        // idle is read here.
        unsigned long window;
        int state;
        int kind;
        unsigned long tilOrSince;
        unsigned long idle;
        unsigned long eventMask;
    };
    using Enable = int (*)(void*);
    using ForceLevel = int (*)(void*, unsigned short);
    using Flush = int (*)(void*);
    using Capable = int (*)(void*);
    using Info = int (*)(void*, unsigned short*, unsigned char*);
    using TimeOuts = int (*)(void*, unsigned short*, unsigned short*, unsigned short*);
    using RootWindow = unsigned long (*)(void*);
    using Open = void* (*)(const char*);
    using Close = int (*)(void*);
    using Name = char* (*)(void*);
    using AllocInfo = ScreenSaverInfo* (*)();
    using QueryInfo = int (*)(void*, unsigned long, ScreenSaverInfo*);
    using Free = int (*)(void*);
    Enable enable = nullptr;
    ForceLevel forceLevel = nullptr;
    Flush flush = nullptr;
    Capable capable = nullptr;
    Info info = nullptr;
    TimeOuts timeOuts = nullptr;
    RootWindow rootWindow = nullptr;
    Open open = nullptr;
    Close close = nullptr;
    Name name = nullptr;
    AllocInfo allocInfo = nullptr;
    QueryInfo queryInfo = nullptr;
    Free free = nullptr;

    // The handles stay open, as the pointers lead into those libraries. A library or function that
    // is not found leaves its pointer null, and the three tests below turn that into a missing
    // ability.
    X11Functions() {
        void* xext = dlopen("libXext.so.6", RTLD_NOW | RTLD_LOCAL);
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        void* xss = dlopen("libXss.so.1", RTLD_NOW | RTLD_LOCAL);
        if (x11) {
            flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
            rootWindow = reinterpret_cast<RootWindow>(dlsym(x11, "XDefaultRootWindow"));
            free = reinterpret_cast<Free>(dlsym(x11, "XFree"));
            open = reinterpret_cast<Open>(dlsym(x11, "XOpenDisplay"));
            close = reinterpret_cast<Close>(dlsym(x11, "XCloseDisplay"));
            name = reinterpret_cast<Name>(dlsym(x11, "XDisplayString"));
        }
        if (xext) {
            enable = reinterpret_cast<Enable>(dlsym(xext, "DPMSEnable"));
            forceLevel = reinterpret_cast<ForceLevel>(dlsym(xext, "DPMSForceLevel"));
            capable = reinterpret_cast<Capable>(dlsym(xext, "DPMSCapable"));
            info = reinterpret_cast<Info>(dlsym(xext, "DPMSInfo"));
            timeOuts = reinterpret_cast<TimeOuts>(dlsym(xext, "DPMSGetTimeouts"));
        }
        if (xss) {
            allocInfo = reinterpret_cast<AllocInfo>(dlsym(xss, "XScreenSaverAllocInfo"));
            queryInfo = reinterpret_cast<QueryInfo>(dlsym(xss, "XScreenSaverQueryInfo"));
        }
    }
    bool canSwitch() const { return enable && forceLevel && flush; }
    bool canReadTimeOuts() const { return capable && info && timeOuts && open && close && name; }
    // free counts as needed because the record from allocInfo has to be released with XFree.
    bool canReadIdle() const { return rootWindow && allocInfo && queryInfo && free; }
};

const X11Functions& X11() {
    static const X11Functions functions;
    return functions;
}

// A connection of its own to the toolkit's display, closed when it goes.
class OwnConnection {
public:
    // Calls open and name unchecked, so canReadTimeOuts must have been true before; Display stays
    // null when the connection fails.
    explicit OwnConnection(const X11Functions& x) : X(x) {
        if (void* toolkit = X11Display())
            Display = X.open(X.name(toolkit));
    }
    ~OwnConnection() {
        if (Display)
            X.close(Display);
    }
    // A copy would close the same display twice.
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;
    void* Display = nullptr;

private:
    const X11Functions& X;
};

}  // namespace

// Fills the table ahead of time, so that a later call does not wait for the libraries to be
// opened.
void DpmsMonitorPower::MapLibraries() {
    X11();
}

bool DpmsMonitorPower::SetMonitorOn(bool on) {
    if (PowerActionsDisabled()) {
        PlatformLog("MonitorPower: refused (QORVANE_NO_POWER=1)");
        return false;
    }
    void* display = X11Display();
    const X11Functions& dpms = X11();
    if (!display || !dpms.canSwitch()) {
        PlatformLog("MonitorPower: DPMS is not available on this display, nothing done");
        return false;
    }
    // The server refuses a forced level while DPMS is disabled, so it is enabled first. Both
    // requests may wait in Xlib's buffer until the flush.
    dpms.enable(display);
    dpms.forceLevel(display, on ? kDpmsModeOn : kDpmsModeOff);
    dpms.flush(display);
    return true;
}

// The display powers down at the first of the three DPMS stages that is set. The read's round trips go
// on a connection of their own: the toolkit's is the interface thread's, and a display server busy with
// the window's pictures keeps each answer waiting.
int DpmsMonitorPower::PowerDownTimeOut() {
    const X11Functions& x = X11();
    if (!x.canReadTimeOuts())
        return -1;
    const OwnConnection connection(x);
    void* display = connection.Display;
    if (!display || !x.capable(display))
        return -1;
    unsigned short level = 0;
    unsigned char enabled = 0;
    unsigned short standby = 0, suspend = 0, off = 0;
    // Time-outs count only while DPMS is enabled; with it off the display does not power down by
    // them, hence -1.
    if (!x.info(display, &level, &enabled) || !enabled || !x.timeOuts(display, &standby, &suspend, &off))
        return -1;
    int first = -1;
    // 0 marks a stage that is not set: standby 0, suspend 600 and off 900 give 600 seconds, and
    // three zeros leave -1.
    for (const unsigned short stage : {standby, suspend, off}) {
        if (stage > 0 && (first < 0 || stage < first))
            first = stage;
    }
    return first;
}

qint64 DpmsMonitorPower::UserIdleMs() {
    void* display = X11Display();
    const X11Functions& x = X11();
    if (!display || !x.canReadIdle())
        return -1;
    X11Functions::ScreenSaverInfo* info = x.allocInfo();
    if (!info)
        return -1;
    // A failed query gives -1, and the record is freed either way; idle is in milliseconds.
    const qint64 idle = x.queryInfo(display, x.rootWindow(display), info) ? qint64(info->idle) : -1;
    x.free(info);
    return idle;
}
