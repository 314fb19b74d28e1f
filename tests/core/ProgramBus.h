// The session bus of a program the tests start as a process of its own.
#pragma once

#include <QProcessEnvironment>

// A desktop session has its bus. Without one, the bus library starts one from a child forked on the
// program's bus thread, and in the sanitized build that child can hang before it runs the launcher (the
// allocator's lock held at the fork), leaving the program waiting on its bus thread. Where the tests'
// environment names no bus, the program runs without one.
inline void WithoutBusLaunch(QProcessEnvironment& env) {
    if (!env.contains("DBUS_SESSION_BUS_ADDRESS"))
        env.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
