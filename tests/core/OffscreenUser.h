// The environment of a program the tests start as a process of its own, under the off-screen platform.
#pragma once

#include <QFile>
#include <QProcessEnvironment>
#include <QString>

#include "ProgramBus.h"

// A user whose data and home are dataDir and whose runtime folder is runtimeDir (made the user's own only),
// with the first start's questions skipped and no display reachable.
inline QProcessEnvironment OffscreenUserEnvironment(const QString& dataDir, const QString& runtimeDir) {
    QFile::setPermissions(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dataDir);
    env.insert("XDG_RUNTIME_DIR", runtimeDir);
    env.insert("HOME", dataDir);
    env.insert("QORVANE_NO_FIRST_START", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    WithoutBusLaunch(env);
    return env;
}
