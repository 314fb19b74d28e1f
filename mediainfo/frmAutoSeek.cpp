/*
 * Builds the interval dialog and moves data between its grid and the host. The cell texts are the
 * copy being edited: Reload fills them from the host's table, Rows and SetRows turn the grid into
 * a list and back, and the row commands change that list and put it back whole. The time buttons
 * write through FillCurrent, which acts on the current cell. The host's table and options change
 * through Apply, which opening an interval file also runs.
 */
#include "mediainfo/frmAutoSeek.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/LocalFileDialog.h"
#include "mediainfo/uAutoSeek.h"

namespace qv {

namespace {

// Boxes, labels and preference keys are paired by index alone; the box arrays in the constructor,
// Reload and StoreOptions, and the flags in Reload, must keep this order.
const char* const kOptions[5][2] = {{"OnOpen.LoadOE", "uAutoSeek.cbLoadOE"},
                                    {"OnOpen.AutoSaveOE", "uAutoSeek.cbAutoSaveOE"},
                                    {"OnOpen.ClearOELoadMedia", "uAutoSeek.cbClearOELoadMedia"},
                                    {"OnOpen.Inversion", "uAutoSeek.cbInversion"},
                                    {"OnOpen.AddBookMarkOE", "uAutoSeek.cbAddBookMarkOE"}};

// Cuts the last suffix only: "D:/v/film.part1.mkv" gives "D:/v/film.part1.skip", the name
// SaveOEmas also builds.
QString SkipFileOf(const QString& media) {
    const QFileInfo info(media);
    return info.path() + '/' + info.completeBaseName() + QStringLiteral(".skip");
}

}  // namespace

// The host is kept by reference and must outlive the window.
TfrmAutoSeek::TfrmAutoSeek(TAutoSeekHost& host, QWidget* parent) : QDialog(parent), Host(host) {
    setObjectName("frmAutoSeek");
    setWindowTitle(Host.MS("uAutoSeek"));
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    sg = new QTableWidget(1, 3, this);
    sg->setHorizontalHeaderLabels({"", Host.MS("uAutoSeek.Begin"), Host.MS("uAutoSeek.End")});
    sg->verticalHeader()->hide();
    sg->setColumnWidth(0, 24);
    sg->setColumnWidth(1, 80);
    sg->setColumnWidth(2, 80);
    sg->setMinimumWidth(200);
    connect(sg, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (col != 0)
            return;
        // A missing or blank flag counts as off, so the first click gives "1". The text is read
        // before setItem, which deletes the old item.
        QTableWidgetItem* item = sg->item(row, 0);
        const bool on = item && item->text() == QLatin1String("1");
        sg->setItem(row, 0, new QTableWidgetItem(on ? "0" : "1"));
    });
    left->addWidget(sg);
    auto* bar = new QHBoxLayout;
    const auto button = [this](const QString& text, const QString& hint = {}) {
        auto* b = new QPushButton(text, this);
        if (!hint.isEmpty())
            b->setToolTip(hint);
        return b;
    };
    QPushButton* btnAdd = button("+", Host.MS("uAutoSeek.btnAdd.Hint"));
    QPushButton* btnDel = button("-", Host.MS("uAutoSeek.btnDel.Hint"));
    QPushButton* btnOpen = button(QString::fromUtf8("\u2191"), Host.MS("AutoSeek.OD"));
    QPushButton* btnSave = button(QString::fromUtf8("\u2193"), Host.MS("AutoSeek.SD"));
    btnApply = button(Host.MS("uAutoSeek.btnApply"), Host.MS("uAutoSeek.btnApply.Hint"));
    for (QPushButton* b : {btnAdd, btnDel, btnOpen, btnSave})
        b->setFixedWidth(32);
    bar->addWidget(btnAdd);
    bar->addWidget(btnDel);
    bar->addWidget(btnOpen);
    bar->addWidget(btnSave);
    bar->addWidget(btnApply, 1);
    left->addLayout(bar);
    top->addLayout(left, 1);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmAutoSeek::AddRow);
    connect(btnDel, &QPushButton::clicked, this, &TfrmAutoSeek::DeleteRow);
    connect(btnApply, &QPushButton::clicked, this, &TfrmAutoSeek::Apply);
    connect(btnOpen, &QPushButton::clicked, this, [this] {
        const QString filter =
            Host.AutoSeekOptions().OldExtension ? "*.skip (*.skip);;*.oe (*.oe)" : "*.skip (*.skip)";
        const QString file = TLocalFileDialog::AskOpenFile(this, Host.MS("AutoSeek.OD"),
                                                           QFileInfo(Host.PlayPosPath()).path(), filter);
        // A cancelled dialog gives an empty name. OpenFile applies what it reads and closes the
        // window.
        if (!file.isEmpty())
            OpenFile(file);
    });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        const QString media = Host.PlayPosPath();
        const QString offered =
            media.isEmpty() ? QFileInfo(media).path() + "/Default.skip" : SkipFileOf(media);
        const QString file =
            TLocalFileDialog::AskSaveFile(this, Host.MS("AutoSeek.SD"), offered, "*.skip (*.skip)");
        // "a.SKIP" is kept, while "a.oe" becomes "a.oe.skip".
        if (!file.isEmpty())
            SaveFile(file.endsWith(".skip", Qt::CaseInsensitive) ? file : file + ".skip");
    });

    auto* right = new QVBoxLayout;
    QPushButton* btnZero = button(Host.MS("uAutoSeek.btnZero"), Host.MS("uAutoSeek.HintBtn"));
    QPushButton* btnPos = button(Host.MS("uAutoSeek.btnPos"), Host.MS("uAutoSeek.HintBtn"));
    QPushButton* btnEnd = button(Host.MS("uAutoSeek.btnEnd"), Host.MS("uAutoSeek.HintBtn"));
    right->addWidget(btnZero);
    right->addWidget(btnPos);
    right->addWidget(btnEnd);
    connect(btnZero, &QPushButton::clicked, this, [this] { FillCurrent("00:00:00"); });
    // The position is read at the moment of the click; IntToTime drops the milliseconds, so 61999
    // becomes "00:01:01".
    connect(btnPos, &QPushButton::clicked, this, [this] { FillCurrent(IntToTime(Host.Position())); });
    connect(btnEnd, &QPushButton::clicked, this, [this] { FillCurrent(IntToTime(Host.Duration())); });
    auto* time = new QGridLayout;
    edtHH = new QLineEdit(this);
    edtMM = new QLineEdit(this);
    edtSS = new QLineEdit(this);
    const char* labels[3] = {"uAutoSeek.lbHH", "uAutoSeek.lbMM", "uAutoSeek.lbSS"};
    int col = 0;
    for (QLineEdit* e : {edtHH, edtMM, edtSS}) {
        e->setMaxLength(2);
        e->setFixedWidth(36);
        // The validator limits the characters, not the value: 75 can be typed as minutes and goes
        // through ClampMinSec when editing ends.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), e));
        time->addWidget(new QLabel(Host.MS(labels[col]), this), 0, col);
        time->addWidget(e, 1, col++);
    }
    connect(edtHH, &QLineEdit::editingFinished, this, [this] { edtHH->setText(ClampHours(edtHH->text())); });
    for (QLineEdit* e : {edtMM, edtSS})
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(ClampMinSec(e->text())); });
    QPushButton* btnAddInt = button(Host.MS("uAutoSeek.btnAddInt"));
    QPushButton* btnDelInt = button(Host.MS("uAutoSeek.btnDelInt"));
    QPushButton* btnSetInt = button(Host.MS("uAutoSeek.btnSetInt"), Host.MS("uAutoSeek.HintBtn"));
    QPushButton* btnCls = button(Host.MS("uAutoSeek.btnCls"));
    QPushButton* btnSeekTo = button(Host.MS("uAutoSeek.btnSeekTo"), Host.MS("uAutoSeek.btnSeekTo.Hint"));
    time->addWidget(btnAddInt, 0, 3);
    time->addWidget(btnDelInt, 1, 3);
    time->addWidget(btnSetInt, 2, 3);
    time->addWidget(btnCls, 2, 0, 1, 2);
    time->addWidget(btnSeekTo, 3, 0, 1, 4);
    right->addLayout(time);
    // Captured by value in the two handlers below, since this local is gone when they run. A
    // result worked out for the flag column is dropped by FillCurrent.
    const auto currentCell = [this] {
        QTableWidgetItem* item = sg->item(sg->currentRow(), sg->currentColumn());
        return item ? item->text() : QString();
    };
    connect(btnSetInt, &QPushButton::clicked, this, [this] { FillCurrent(FieldsTime()); });
    connect(btnAddInt, &QPushButton::clicked, this,
            [this, currentCell] { FillCurrent(AddToCell(currentCell(), FieldsTime(), Host.Duration())); });
    connect(btnDelInt, &QPushButton::clicked, this,
            [this, currentCell] { FillCurrent(SubtractFromCell(currentCell(), FieldsTime())); });
    connect(btnCls, &QPushButton::clicked, this, [this] { SetFields({}, {}, {}); });
    // Moves playback at once, without waiting for Apply.
    connect(btnSeekTo, &QPushButton::clicked, this, [this] { Host.SeekTo(TimeToInt(FieldsTime())); });
    // These are the addresses of the members, so the loop can create the boxes and fill the
    // fields, which Reload needs set.
    QCheckBox** boxes[5] = {&cbLoadOE, &cbAutoSaveOE, &cbClearOELoadMedia, &cbInversion, &cbAddBookMarkOE};
    for (int i = 0; i < 5; ++i) {
        *boxes[i] = new QCheckBox(Host.MS(kOptions[i][1]), this);
        right->addWidget(*boxes[i]);
    }
    right->addStretch();
    top->addLayout(right);
    // Reload leaves the grid alone when the host has no intervals, so the blank row must be in
    // place first.
    SetRows({TAutoSeekRow{}});
    Reload();
}

void TfrmAutoSeek::Reload() {
    QCheckBox* boxes[5] = {cbLoadOE, cbAutoSaveOE, cbClearOELoadMedia, cbInversion, cbAddBookMarkOE};
    const TAutoSeekOptions o = Host.AutoSeekOptions();
    const bool on[5] = {o.Load, o.AutoSave, o.ClearOnLoad, o.Inversion, o.AddBookmark};
    for (int i = 0; i < 5; ++i)
        boxes[i]->setChecked(on[i]);
    btnApply->setEnabled(Host.MediaLoaded());
    const QVector<TSeek> table = Host.AutoSeekTable();
    if (!table.isEmpty())
        SetRows(TableToRows(table));
    // A start cell is made current so that the time buttons have a cell to fill at once.
    sg->setCurrentCell(0, 1);
}

QVector<TAutoSeekRow> TfrmAutoSeek::Rows() const {
    QVector<TAutoSeekRow> rows;
    const auto text = [this](int r, int c) {
        QTableWidgetItem* item = sg->item(r, c);
        return item ? item->text() : QString();
    };
    for (int r = 0; r < sg->rowCount(); ++r)
        rows << TAutoSeekRow{text(r, 0), text(r, 1), text(r, 2)};
    return rows;
}

void TfrmAutoSeek::SetRows(const QVector<TAutoSeekRow>& rows) {
    // The grid keeps at least one row, so there is a cell to select and fill.
    const QVector<TAutoSeekRow> shown = rows.isEmpty() ? QVector<TAutoSeekRow>{TAutoSeekRow{}} : rows;
    sg->setRowCount(shown.size());
    for (int r = 0; r < shown.size(); ++r) {
        auto* flag = new QTableWidgetItem(shown[r].Flag);
        flag->setFlags(flag->flags() & ~Qt::ItemIsEditable);
        sg->setItem(r, 0, flag);
        sg->setItem(r, 1, new QTableWidgetItem(shown[r].Start));
        sg->setItem(r, 2, new QTableWidgetItem(shown[r].End));
    }
}

// Goes through Rows and SetRows, so cell texts already entered are kept; with three rows present,
// the new one is row 3 and its start cell becomes current.
void TfrmAutoSeek::AddRow() {
    QVector<TAutoSeekRow> rows = Rows();
    rows << TAutoSeekRow{};
    SetRows(rows);
    sg->setCurrentCell(rows.size() - 1, 1);
}

void TfrmAutoSeek::DeleteRow() {
    QVector<TAutoSeekRow> rows = Rows();
    const int row = sg->currentRow();
    if (row < 0 || row >= rows.size())
        return;
    // The last remaining row is blanked instead of removed.
    if (rows.size() == 1)
        rows[0] = TAutoSeekRow{};
    else
        rows.removeAt(row);
    SetRows(rows);
    // The selection stays at the same index or falls back to the new last row: deleting row 2 of
    // three gives min(2, 1) = 1.
    sg->setCurrentCell(std::min<int>(row, rows.size() - 1), 1);
}

// Column 0 is the flag and -1 means no current cell; both are refused, so the time buttons cannot
// overwrite a flag.
void TfrmAutoSeek::FillCurrent(const QString& text) {
    const int row = sg->currentRow(), col = sg->currentColumn();
    if (row < 0 || (col != 1 && col != 2))
        return;
    sg->setItem(row, col, new QTableWidgetItem(text));
}

void TfrmAutoSeek::SetFields(const QString& hh, const QString& mm, const QString& ss) {
    edtHH->setText(hh);
    edtMM->setText(mm);
    edtSS->setText(ss);
}

// Clamps again because SetFields uses setText, which does not emit editingFinished. The qv::
// prefix reaches the free function that this member's name hides.
QString TfrmAutoSeek::FieldsTime() const {
    return qv::FieldsTime(ClampHours(edtHH->text()), ClampMinSec(edtMM->text()), ClampMinSec(edtSS->text()));
}

void TfrmAutoSeek::StoreOptions() {
    QCheckBox* boxes[5] = {cbLoadOE, cbAutoSaveOE, cbClearOELoadMedia, cbInversion, cbAddBookMarkOE};
    for (int i = 0; i < 5; ++i)
        Host.SetPref(kOptions[i][0], boxes[i]->isChecked() ? "1" : "0");
    // Sent once, after the five preferences are in place. OldExtension has no box and is not
    // written.
    Host.AutoSeekOptionsChanged();
}

// The options go first, so the host has them before the table arrives. Without media there is no
// duration to convert the rows against, and the host's table is left alone.
void TfrmAutoSeek::Apply() {
    StoreOptions();
    if (Host.MediaLoaded())
        Host.SetAutoSeekTable(RowsToTable(Rows(), Host.Duration()));
    const QString media = Host.PlayPosPath();
    // The file gets the cell texts as shown, not the converted table, and nothing is written
    // without a media path.
    if (cbAutoSaveOE->isChecked() && !media.isEmpty())
        SaveGridFile(SkipFileOf(media), Rows());
    accept();
}

bool TfrmAutoSeek::OpenFile(const QString& fileName) {
    const QVector<TAutoSeekRow> rows = ReadGridFile(fileName);
    // A file that yields no rows leaves the grid as it is; the return value reports this.
    if (!rows.isEmpty())
        SetRows(rows);
    Apply();
    return !rows.isEmpty();
}

bool TfrmAutoSeek::SaveFile(const QString& fileName) {
    return SaveGridFile(fileName, Rows());
}

void TfrmAutoSeek::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // F1 in a time field copies the play position into the three fields: "01:02:03" is cut at 0, 3
    // and 6 into 01, 02 and 03. Elsewhere the key goes to QDialog.
    if (e->key() == Qt::Key_F1 && (edtHH->hasFocus() || edtMM->hasFocus() || edtSS->hasFocus())) {
        const QString t = IntToTime(Host.Position());
        SetFields(t.mid(0, 2), t.mid(3, 2), t.mid(6, 2));
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace qv
