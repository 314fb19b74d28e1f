// The detail window of one history record: its single plays with date, time, time watched and the
// position at the last save; a double click seeks the loaded file to a play's position. The plays are read
// on the history files' worker; the rows follow when the read is done.
#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QVector>

#include "mediainfo/HistoryTable.h"

class QTableWidget;

namespace qv {

class THistoryHost;

class TfrmHistoryDet : public QDialog {
    Q_OBJECT
public:
    TfrmHistoryDet(THistoryHost& host, QWidget* parent = nullptr);
    void Fill(const MyR& record, const QFont& font);
    // Seeks to the position of play n (1-based) when the loaded file is the record's.
    void SeekToPlay(int n);
    QTableWidget* Grid() const { return SGd; }
    bool Reading() const { return FRead != nullptr; }

signals:
    void Loaded();  // the plays of the record last filled are shown

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void ShowPlays(const QVector<THistoryPlay>& plays);

    THistoryHost& Host;
    QTableWidget* SGd = nullptr;
    MyR Record;
    QVector<THistoryPlay> Plays;
    QFutureWatcher<QVector<THistoryPlay>>* FRead = nullptr;
};

}  // namespace qv
