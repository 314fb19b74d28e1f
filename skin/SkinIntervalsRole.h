// The playing file's auto-seek intervals as the seek bar edits them: the table is the skin's state, the
// window stores it beside the file.
#pragma once

#include <QtGlobal>
#include "foundation/NotBuilt.h"

// An auto-seek interval of the current file (milliseconds).
struct TSeek {
    qint64 X1 = 0;
    qint64 X2 = 0;
    bool Enabled = true;
};

class TSkinIntervalsRole {
public:
    virtual ~TSkinIntervalsRole() = default;

    // The user confirms the deletion of an interval.
    virtual bool ConfirmDeleteInterval() {
        NotBuilt(QStringLiteral("TSkinIntervalsRole::ConfirmDeleteInterval"));
        return false;
    }
    // The seek bar changed the table.
    virtual void IntervalsChanged() { NotBuilt(QStringLiteral("TSkinIntervalsRole::IntervalsChanged")); }
    // The inverted interval mode: keep everything but (t1, t2).
    virtual void AddInvertedInterval(qint64 /*t1Ms*/, qint64 /*t2Ms*/) {
        NotBuilt(QStringLiteral("TSkinIntervalsRole::AddInvertedInterval"));
    }
};
