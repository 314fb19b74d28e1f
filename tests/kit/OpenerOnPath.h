#pragma once
// A PATH of one folder that holds a stand-in for the desktop's "xdg-open" (or none), for as long as this
// lives: the address it was given is kept, and it ends with the exit code asked for.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <optional>

class OpenerOnPath {
public:
    // exitCode: how the stand-in ends; none: no "xdg-open" on the PATH at all.
    explicit OpenerOnPath(std::optional<int> exitCode) : FPath(qgetenv("PATH")) {
        if (exitCode) {
            QFile script(FDir.filePath("xdg-open"));
            script.open(QIODevice::WriteOnly);
            script.write(QString("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                             .arg(GivenFile(), QString::number(*exitCode))
                             .toUtf8());
            script.close();
            script.setPermissions(script.permissions() | QFile::ExeOwner);
        }
        qputenv("PATH", FDir.path().toUtf8());
    }
    ~OpenerOnPath() { qputenv("PATH", FPath); }
    OpenerOnPath(const OpenerOnPath&) = delete;
    OpenerOnPath& operator=(const OpenerOnPath&) = delete;

    // The address the stand-in was given; empty while it has not run.
    QString GivenFile() const { return FDir.filePath("given"); }
    QByteArray GivenAddress() const {
        QFile f(GivenFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir FDir;
    QByteArray FPath;
};
