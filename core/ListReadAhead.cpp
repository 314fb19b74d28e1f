#include "core/ListReadAhead.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

#include "foundation/BackgroundWork.h"
#include "playlist/PlayList.h"

namespace qv {

TListReadAhead::~TListReadAhead() {
    // A read still running holds no pointer into the program; it ends on its own.
    FRead.disconnect(this);
    if (Pending())
        QGuiApplication::restoreOverrideCursor();
}

QStringList TListReadAhead::LongLists(const QStringList& paths) {
    QStringList lists;
    for (const QString& path : paths) {
        if (path.contains(QLatin1String("://")))
            continue;
        const QString ext = PlayListText::FileExtLower(path);
        if (ext != QLatin1String(".m3u") && ext != QLatin1String(".m3u8") && ext != QLatin1String(".pls"))
            continue;
        const QFileInfo info(path);
        if (info.exists() && !info.isDir() && (!info.isFile() || info.size() > kReadAtOnceBytes))
            lists << path;
    }
    return lists;
}

QStringList TListReadAhead::Folders(const QStringList& paths) {
    QStringList folders;
    for (const QString& path : paths) {
        if (!path.contains(QLatin1String("://")) && QFileInfo(path).isDir())
            folders << path;
    }
    return folders;
}

void TListReadAhead::Start(const QStringList& lists, const QStringList& folders, TDone done) {
    FDone = std::move(done);
    FReading = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    connect(&FRead, &QFutureWatcherBase::finished, this, &TListReadAhead::Read, Qt::UniqueConnection);
    FRead.setFuture(RunInBackground([lists, folders] {
        TRead read;
        for (const QString& path : lists)
            read.Lists.append({path, PlayListText::ReadListLines(path)});
        for (const QString& folder : folders)
            read.Folders.append({folder, FolderWalk::Walk(folder)});
        return read;
    }));
}

void TListReadAhead::Read() {
    if (!FReading)
        return;
    const TRead read = FRead.result();
    FRead.setFuture(QFuture<TRead>());
    FReading = false;
    QGuiApplication::restoreOverrideCursor();
    const TDone done = std::move(FDone);
    done(read);
}

void TListReadAhead::AddInParts(TPart part, std::function<void()> added) {
    FPart = std::move(part);
    FAdded = std::move(added);
    FAddingParts = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    QTimer::singleShot(0, this, &TListReadAhead::AddPart);
}

void TListReadAhead::AddPart() {
    if (!FAddingParts || FHeld)
        return;
    if (FPart()) {
        PartsAdded();
    } else {
        QTimer::singleShot(0, this, &TListReadAhead::AddPart);
    }
}

void TListReadAhead::FinishParts() {
    while (FAddingParts && !FPart()) {
    }
    if (FAddingParts)
        PartsAdded();
}

void TListReadAhead::DropParts() {
    if (!FAddingParts)
        return;
    FAddingParts = false;
    QGuiApplication::restoreOverrideCursor();
    FPart = {};
    FAdded = {};
}

void TListReadAhead::PartsAdded() {
    FAddingParts = false;
    QGuiApplication::restoreOverrideCursor();
    FPart = {};
    const std::function<void()> added = std::move(FAdded);
    added();
}

}  // namespace qv
