/*
 * Fills a two-column grid from a text of "label: value" lines and lets the user copy the rows or
 * save the embedded cover as a bitmap. ProcessInfo splits the text and hands each line to
 * SplitLine, which either adds a row or passes cover data to LoadCover. The decoded picture stays
 * in CoverBMP, shared by loading, saving and closing. Keyboard, wheel and right-button input
 * reaches the grid first, so eventFilter handles it there and records the state the context menu
 * needs.
 */
#include "mediainfo/Info.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include "foundation/LocalFileDialog.h"
#include "foundation/SysHlp.h"
#include "menus/PickerMenus.h"

namespace qv {

namespace {
// A cover is decoded at most this large; a bigger one is read scaled down.
constexpr int kMaxCoverSide = 4096;
}  // namespace

TfrInfo::TfrInfo(TInfoHost& host, QWidget* parent) : QWidget(parent, Qt::Window), Host(host) {
    setObjectName("frInfo");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setMinimumSize(550, 425);
    sgInfo = new TQVFileInfoGrid(this);
    sgInfo->setObjectName("sgInfo");
    sgInfo->setGeometry(2, 1, 575, 533);
    sgInfo->setStyleSheet("QTableWidget { background: rgb(255, 250, 240); }");
    sgInfo->installEventFilter(this);
    // Both filters are needed: key events arrive at the grid itself, wheel and mouse events at its
    // viewport, and eventFilter tells them apart by the watched object.
    sgInfo->viewport()->installEventFilter(this);
    // The menu is opened from the right button's release in eventFilter, not from Qt's context
    // menu event.
    sgInfo->setContextMenuPolicy(Qt::NoContextMenu);
    btOk = new QPushButton(this);
    btOk->setDefault(true);
    btOk->resize(150, 25);
    connect(btOk, &QPushButton::clicked, this, &QWidget::close);
    sgInfo->setColumnWidth(0, sgInfo->width() / 3 - 5);
    sgInfo->setColumnWidth(1, sgInfo->width() - sgInfo->columnWidth(0));
    sgInfo->verticalHeader()->setDefaultSectionSize(sgInfo->fontMetrics().height() + 5);
    Relabel();
    const QSize kept = Host.KeptSize();
    resize(std::max(550, kept.width()), std::max(425, kept.height()));
    // Centring uses the window's current size, so this has to follow the resize.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrInfo::Relabel() {
    setWindowTitle(Host.MS("Info.Caption"));
    btOk->setText(Host.MS("SubsProps.Close"));
}

// Clears the grid and the cover first, so nothing of the previous entry remains. The mime type is
// local to one call and is carried from line to line, which means a cover's type line must come
// before its data line; otherwise the data is taken as JPEG.
void TfrInfo::ProcessInfo(const QString& aInfo) {
    sgInfo->Clear();
    CoverBMP = QImage();
    QString mime;
    QStringList lines = aInfo.split(QStringLiteral("\r\n"));
    // A text ending in a line break splits into one extra empty string, which would show as a
    // blank row.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (const QString& line : lines)
        SplitLine(line, mime);
    SelectStartRow();
    Relabel();
}

void TfrInfo::SplitLine(const QString& line, QString& mime) {
    // Only the first colon separates, so "Duration: 1:30" gives the label "Duration" and the value
    // "1:30". A line without a colon becomes a value with an empty label.
    const qsizetype p = line.indexOf(':');
    const QString label = p < 0 ? QString() : line.left(p);
    const QString value = (p < 0 ? line : line.mid(p + 1)).trimmed();
    // Rows are told by their labels, never by what a value holds.
    if (label == Host.MS("Info.Cover.Mime"))
        mime = value.toLower();
    if (label == Host.MS("Info.Cover.Data")) {
        LoadCover(label, value, mime);
        return;
    }
    sgInfo->AddRow(label, value, label == Host.MS("Info.Stream"), value);
}

void TfrInfo::LoadCover(const QString& label, const QString& data, const QString& mime) {
    const char* format = nullptr;
    if (mime == "image/bmp")
        format = "BMP";
    else if (mime == "image/jpg" || mime == "image/jpeg" || mime.isEmpty())
        format = "JPEG";
    else if (mime == "image/png")
        format = "PNG";
    if (!format) {
        Host.Log("ProcessInfo: UNSUPPORTED cover: " + mime);
        Host.Log("ProcessInfo: failed with cover!");
        return;
    }
    QByteArray bytes = TSystemHelper::Base64Decode(data);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, format);
    // The size is asked for before decoding so that an oversized cover is scaled while being read:
    // 8000 x 6000 becomes 4096 x 3072. When the size can't be told in advance, the picture is read
    // unscaled.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxCoverSide || size.height() > kMaxCoverSide))
        reader.setScaledSize(size.scaled(kMaxCoverSide, kMaxCoverSide, Qt::KeepAspectRatio));
    CoverBMP = reader.read();
    Host.Log(QStringLiteral("ProcessInfo: Cover(%1, %2/%3)")
                 .arg(mime)
                 .arg(CoverBMP.width())
                 .arg(CoverBMP.height()));
    if (CoverBMP.isNull()) {
        Host.Log("ProcessInfo: failed with cover!");
        return;
    }
    sgInfo->AddImage(label, CoverBMP, QString());
}

// Makes the first row whose label contains the codec text current. If the search leaves row 0, row
// 15 is taken instead, provided the grid has at least 16 rows.
void TfrInfo::SelectStartRow() {
    setFocus();
    sgInfo->setFocus();
    int row = 0;
    const QString codec = Host.MS("Info.Codec");
    for (int r = 0; r < sgInfo->rowCount(); ++r) {
        const QTableWidgetItem* i = sgInfo->item(r, 0);
        if (i && i->text().contains(codec)) {
            row = r;
            break;
        }
    }
    if (row == 0 && sgInfo->rowCount() > 15)
        row = 15;
    sgInfo->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Rebuilds the "label: value" form with a line break after each row. A row without a label yields
// a blank followed by its value.
QString TfrInfo::AllText() const {
    QString text;
    for (int r = 0; r < sgInfo->rowCount(); ++r) {
        const QTableWidgetItem* label = sgInfo->item(r, 0);
        const QTableWidgetItem* value = sgInfo->item(r, 1);
        if (label && !label->text().isEmpty())
            text += label->text() + ":";
        text += " " + (value ? value->text() : QString()) + "\r\n";
    }
    return text;
}

void TfrInfo::CopyCB_ALL() {
    TSystemHelper::PutStringIntoClipBoard(AllText());
}

void TfrInfo::CopyCB_Sel() {
    TSystemHelper::PutStringIntoClipBoard(sgInfo->SelectedText());
}

bool TfrInfo::SaveCover(const QString& fileName) {
    const TRowStyle* s = sgInfo->Style(sgInfo->currentRow());
    if (fileName.isEmpty() || !s || !s->bImage || CoverBMP.isNull())
        return false;
    QString name = fileName;
    if (QFileInfo(name).suffix().isEmpty())
        name += ".bmp";
    Host.Log("formInfo: Save Cover: " + name);
    return CoverBMP.save(name, "BMP");
}

void TfrInfo::SaveCover_Click() {
    QString start = Host.PicturesFolder();
    if (!WorkPath.isEmpty()) {
        const QFileInfo work(WorkPath);
        // Only the last extension is replaced: "/m/a.b.mkv" proposes "/m/a.b.bmp".
        start = work.absolutePath() + '/' + work.completeBaseName() + ".bmp";
    }
    SaveCover(TLocalFileDialog::AskSaveFile(this, QString(), start, "BMP (*.bmp)"));
}

// The menu object is created once and owned by the window, but its entries are set on each call,
// because the cover entry depends on IsCoverSelected from the latest right press.
QMenu* TfrInfo::ContextMenu() {
    if (!pmInfoFillNew) {
        pmInfoFillNew = new QMenu(this);
        pmInfoFillNew->setObjectName("pmInfoFillNew");
    }
    TFileInfoActions actions;
    actions.CopySelected = [this] { CopyCB_Sel(); };
    actions.CopyAll = [this] { CopyCB_ALL(); };
    actions.SaveCover = [this] { SaveCover_Click(); };
    actions.CoverSelected = IsCoverSelected;
    SetFileInfoCopyMenu(
        pmInfoFillNew, [this](const QString& key) { return Host.MS(key); }, actions);
    return pmInfoFillNew;
}

void TfrInfo::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyReleaseEvent(e);
}

bool TfrInfo::eventFilter(QObject* watched, QEvent* e) {
    if (watched == sgInfo && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Recomputed on each key event of the grid; a release always clears it, ending the wheel
        // stepping below.
        CtrlPressed = e->type() == QEvent::KeyPress && (k->modifiers() & Qt::ControlModifier);
        // Consumed even when nothing is selected, in which case the clipboard keeps its content.
        if (k->key() == Qt::Key_C && (k->modifiers() & Qt::ControlModifier)) {
            if (!sgInfo->SelectedText().isEmpty())
                CopyCB_Sel();
            return true;
        }
        if (e->type() == QEvent::KeyRelease && k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    // With Ctrl held, the wheel moves the current row by two and stops short of the ends: among 10
    // rows, row 7 goes down to 9 while row 8 stays, and row 3 goes up to 1 while row 2 stays.
    if (watched == sgInfo->viewport() && e->type() == QEvent::Wheel && CtrlPressed) {
        const int row = sgInfo->currentRow();
        const bool down = static_cast<QWheelEvent*>(e)->angleDelta().y() < 0;
        const auto select = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        if (down && row + 2 < sgInfo->rowCount())
            sgInfo->setCurrentCell(row + 2, 0, select);
        else if (!down && row > 2)
            sgInfo->setCurrentCell(row - 2, 0, select);
    }
    // The press only notes whether the row under the pointer is the picture row and is then passed
    // on. The menu waits for the release, when that answer is ready.
    if (watched == sgInfo->viewport() && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        const TRowStyle* s =
            sgInfo->Style(sgInfo->rowAt(static_cast<QMouseEvent*>(e)->position().toPoint().y()));
        IsCoverSelected = s && s->bImage;
    }
    if (watched == sgInfo->viewport() && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        ContextMenu()->popup(QCursor::pos());
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void TfrInfo::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Leaves room for the button: at a height of 425 the grid is 385 high, the button starts at
    // 392 and ends 8 pixels above the window's edge.
    sgInfo->setGeometry(2, 1, width() - 4, height() - 1 - 25 - 14);
    sgInfo->setColumnWidth(1, std::max(50, sgInfo->viewport()->width() - sgInfo->columnWidth(0)));
    btOk->move(width() / 2 - btOk->width() / 2, sgInfo->geometry().bottom() + 7);
}

// Drops the cover's memory while the window is hidden, so SaveCover returns false until
// ProcessInfo loads a cover again. The size goes to the host, where the constructor reads it.
void TfrInfo::closeEvent(QCloseEvent* e) {
    CoverBMP = QImage();
    Host.KeepSize(size());
    QWidget::closeEvent(e);
}

}  // namespace qv
