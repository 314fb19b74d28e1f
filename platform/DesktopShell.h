#pragma once

#include <QString>
#include <QStringList>

#include "platform/PlatformService.h"

// The desktop's file manager and recycle bin.
class DesktopShell {
public:
    virtual ~DesktopShell() = default;
    // Opens the file manager with the files selected.
    virtual bool ShowItems(const QStringList& paths) = 0;
    // Opens the folder in the file manager.
    virtual bool ShowFolder(const QString& folder) = 0;
    virtual bool MoveToTrash(const QString& path) = 0;
};

// org.freedesktop.FileManager1 on the session bus; QFile::moveToTrash for the bin.
class FreedesktopShell : public DesktopShell {
public:
    bool ShowItems(const QStringList& paths) override;
    bool ShowFolder(const QString& folder) override;
    bool MoveToTrash(const QString& path) override;
};

class FakeDesktopShell : public DesktopShell {
public:
    QStringList Shown;
    QStringList Trashed;
    QStringList Folders;
    bool Result = true;
    bool ShowItems(const QStringList& paths) override {
        Shown << paths;
        return Result;
    }
    bool ShowFolder(const QString& folder) override {
        Folders << folder;
        return Result;
    }
    bool MoveToTrash(const QString& path) override {
        Trashed << path;
        return Result;
    }
};

using ShellService = PlatformService<DesktopShell, FreedesktopShell>;
