/*
 * Shows the single plays of one history record in a four-column table and lets a double click seek
 * the loaded file to one of them. Fill stores the record, empties the table and starts a read on
 * the history files' queue; when the read finishes, ShowPlays puts its result into Plays and the
 * rows. Row n shows Plays[n], and SeekToPlay relies on that order.
 */
#include "mediainfo/HistoryDet.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "mediainfo/History.h"
#include "mediainfo/uAutoSeek.h"

namespace qv {

TfrmHistoryDet::TfrmHistoryDet(THistoryHost& host, QWidget* parent) : QDialog(parent), Host(host) {
    setObjectName("frmHistoryDet");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    SGd = new QTableWidget(0, 4, this);
    SGd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGd->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGd->verticalHeader()->hide();
    const int widths[4] = {150, 120, 120, 120};
    for (int c = 0; c < 4; ++c)
        SGd->setColumnWidth(c, widths[c]);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SGd);
    resize(520, 208);
    // Table rows count from 0, SeekToPlay from 1.
    connect(SGd, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { SeekToPlay(row + 1); });
}

void TfrmHistoryDet::Fill(const MyR& record, const QFont& font) {
    Record = record;
    // With no plays held, SeekToPlay does nothing until the new read is done.
    Plays.clear();
    setWindowTitle(Host.MS("History.HistoryDet"));
    SGd->setHorizontalHeaderLabels({Host.MS("History.ColEndPlay1"), Host.MS("History.ColEndPlay2"),
                                    Host.MS("History.ColProsm"), Host.MS("SubsExpl.SyncE")});
    SGd->setFont(font);
    SGd->setRowCount(0);
    delete FRead;  // the plays of an earlier record are dropped; its read ends on its own
    FRead = new QFutureWatcher<QVector<THistoryPlay>>(this);
    // Connected before setFuture so that a read which ends quickly is not missed.
    connect(FRead, &QFutureWatcherBase::finished, this, [this] {
        const QVector<THistoryPlay> plays = FRead->result();
        // The watcher is still emitting its signal here, so it may only be deleted later. FRead is
        // cleared before ShowPlays so that Reading() is already false when Loaded is emitted.
        FRead->deleteLater();
        FRead = nullptr;
        SGd->viewport()->unsetCursor();
        ShowPlays(plays);
    });
    // The job holds its own copies of the path and record and no pointer to the window, so it can
    // outlive both the watcher and the window.
    FRead->setFuture(QtConcurrent::run(&HistoryFilesQueue(), [path = Host.HistoryPath(), record] {
        return HistoryPlays(path, record.fHash, record.kol);
    }));
    SGd->viewport()->setCursor(Qt::BusyCursor);
}

void TfrmHistoryDet::ShowPlays(const QVector<THistoryPlay>& plays) {
    Plays = plays;
    SGd->setRowCount(int(plays.size()));
    const QLocale locale;
    for (int n = 0; n < plays.size(); ++n) {
        const THistoryPlay& p = plays[n];
        const bool dated = p.EndPlay.isValid();
        // A play without a valid date keeps its row, with the first two cells empty.
        const QStringList cells = {
            dated ? locale.toString(p.EndPlay.date(), QLocale::ShortFormat) : QString(),
            dated ? p.EndPlay.time().toString("HH:mm:ss") : QString(), p.Watched, IntToTime(p.PlayPos)};
        for (int c = 0; c < 4; ++c)
            SGd->setItem(n, c, new QTableWidgetItem(cells[c]));
    }
    const int rowHeight = SGd->verticalHeader()->defaultSectionSize();
    // One extra row leaves room for the header. With rows 30 high, 3 plays give 4 * 31 + 10 = 134;
    // no plays give 41, raised to 120.
    resize(width(), std::clamp(int(plays.size() + 1) * (rowHeight + 1) + 10, 120, 600));
    emit Loaded();
}

void TfrmHistoryDet::SeekToPlay(int n) {
    const QString loaded = QFileInfo(Host.LoadedFileName()).fileName();
    // Only the file name is compared, without its folder and ignoring case.
    if (n < 1 || n > Plays.size() || loaded.isEmpty() ||
        loaded.compare(Record.fName, Qt::CaseInsensitive) != 0)
        return;
    const qint64 pos = Plays[n - 1].PlayPos;
    if (pos > 0)
        Host.SeekTo(SeekTarget(pos, Host.Duration()));
}

void TfrmHistoryDet::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape)
        close();
    else
        QDialog::keyReleaseEvent(e);
}

}  // namespace qv
