#pragma once
// Long list files named to be opened (an M3U or PLS of many thousand entries) are read on a worker
// first, so that the window goes on answering, with the busy pointer, while the file is read; their
// entries are then added from the lines read.
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPair>
#include <functional>

#include "playlist/PlayListText.h"

namespace qv {

class TListReadAhead : public QObject {
public:
    // A list file up to this size is read where it is added.
    static constexpr qint64 kReadAtOnceBytes = 256 * 1024;
    using TRead = QList<QPair<QString, PlayListText::TListLines>>;  // by path
    using TDone = std::function<void(const TRead&)>;

    ~TListReadAhead() override;
    // The local M3U and PLS files among the paths that are long or not plain files.
    static QStringList LongLists(const QStringList& paths);
    // Reads the lists on a worker; `done` runs on this thread once they are read.
    void Start(const QStringList& lists, TDone done);
    // True from Start until `done` has run.
    bool Pending() const { return FPending; }

private:
    void Read();

    QFutureWatcher<TRead> FRead;
    TDone FDone;
    bool FPending = false;
};

}  // namespace qv
