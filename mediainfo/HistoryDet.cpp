#include "mediainfo/HistoryDet.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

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
    connect(SGd, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { SeekToPlay(row + 1); });
}

void TfrmHistoryDet::Fill(const MyR& record, const QFont& font) {
    Record = record;
    setWindowTitle(Host.MS("History.HistoryDet"));
    SGd->setHorizontalHeaderLabels({Host.MS("History.ColEndPlay1"), Host.MS("History.ColEndPlay2"),
                                    Host.MS("History.ColProsm"), Host.MS("SubsExpl.SyncE")});
    SGd->setFont(font);
    const QVector<THistoryPlay> plays = HistoryPlays(Host.HistoryPath(), record.fHash, record.kol);
    SGd->setRowCount(int(plays.size()));
    const QLocale locale;
    for (int n = 0; n < plays.size(); ++n) {
        const THistoryPlay& p = plays[n];
        const bool dated = p.EndPlay.isValid();
        const QStringList cells = {
            dated ? locale.toString(p.EndPlay.date(), QLocale::ShortFormat) : QString(),
            dated ? p.EndPlay.time().toString("HH:mm:ss") : QString(), p.Watched, IntToTime(p.PlayPos)};
        for (int c = 0; c < 4; ++c)
            SGd->setItem(n, c, new QTableWidgetItem(cells[c]));
    }
    const int rowHeight = SGd->verticalHeader()->defaultSectionSize();
    resize(width(), std::clamp(int(plays.size() + 1) * (rowHeight + 1) + 10, 120, 600));
}

void TfrmHistoryDet::SeekToPlay(int n) {
    const QString loaded = QFileInfo(Host.LoadedFileName()).fileName();
    if (loaded.isEmpty() || loaded.compare(Record.fName, Qt::CaseInsensitive) != 0)
        return;
    const qint64 pos = HistoryPlayPos(Host.HistoryPath(), Record.fHash, n);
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
