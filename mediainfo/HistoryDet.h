// The detail window of one history record: its single plays with date, time, time watched and the
// position at the last save; a double click seeks the loaded file to a play's position.
#pragma once

#include <QDialog>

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

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    THistoryHost& Host;
    QTableWidget* SGd = nullptr;
    MyR Record;
};

}  // namespace qv
