#include "core/ListReadAhead.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtConcurrent/QtConcurrentRun>

namespace qv {

TListReadAhead::~TListReadAhead() {
    // A read still running holds no pointer into the program; it ends on its own.
    FRead.disconnect(this);
    if (FPending)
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

void TListReadAhead::Start(const QStringList& lists, TDone done) {
    FDone = std::move(done);
    FPending = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    connect(&FRead, &QFutureWatcherBase::finished, this, &TListReadAhead::Read, Qt::UniqueConnection);
    FRead.setFuture(QtConcurrent::run([lists] {
        TRead read;
        for (const QString& path : lists)
            read.append({path, PlayListText::ReadListLines(path)});
        return read;
    }));
}

void TListReadAhead::Read() {
    if (!FPending)
        return;
    const TRead read = FRead.result();
    FRead.setFuture(QFuture<TRead>());
    FPending = false;
    QGuiApplication::restoreOverrideCursor();
    const TDone done = std::move(FDone);
    done(read);
}

}  // namespace qv
