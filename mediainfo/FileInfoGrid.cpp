/*
 * Builds and paints a two-column table whose look and marks live beside the cells, in a vector
 * with one style per table row. The add functions go through AppendRow(), which keeps that vector
 * in step with the row count, and TInfoDelegate reads a style back through Style() when it paints
 * a cell. Mouse presses change the marks in the same styles, and SelectedText() collects them. A
 * new or cleared grid still has one blank row, which iRowCount does not count and the first added
 * row takes over.
 */
#include "mediainfo/FileInfoGrid.h"

#include "foundation/DialogRows.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace qv {

namespace {

// Hints are shown as written: a tag holding markup is not rendered, and a huge one is cut.
QString PlainHint(const QString& hint) {
    // The text is cut before it is escaped, so the cut cannot split an entity such as "&lt;". An
    // empty hint stays empty, and no tooltip appears.
    return hint.isEmpty() ? QString() : "<qt>" + hint.left(2000).toHtmlEscaped() + "</qt>";
}

QColor FromColorRef(int value) {
    return ColorFromRef(quint32(value));
}

// Draws each cell from its row's style: the selection colour behind selected cells and marked values,
// the style's colour and weight, or the row's picture.
class TInfoDelegate : public QStyledItemDelegate {
public:
    explicit TInfoDelegate(TQVFileInfoGrid* grid) : QStyledItemDelegate(grid), Grid(grid) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const TRowStyle* s = Grid->Style(index.row());
        const bool selected = option.state & QStyle::State_Selected;
        p->save();
        // The label cell of a picture row counts as unstyled, and so does the blank row, for which
        // Style() returns null; both are drawn in DefColor.
        const bool styled = s && (index.column() == 1 || s->LabelStyled);
        if (selected || (styled && s->Flag && index.column() != 0))
            p->fillRect(option.rect, Grid->SelectedColor);
        if (styled && s->bImage && index.column() == 1) {
            // The picture goes in unscaled, as AddImage() has already fitted it. This early exit
            // needs its own restore() to match the save() above.
            p->drawImage(option.rect.topLeft(), s->bmpImage);
            p->restore();
            return;
        }
        QFont font = option.font;
        font.setBold(styled && s->Bold);
        p->setFont(font);
        QColor color = Grid->DefColor;
        if (styled && s->Color != TRowStyle::kDefaultColor)
            color = FromColorRef(s->Color);
        p->setPen(color);
        const QRect text = option.rect.adjusted(5, 2, -2, 0);
        const QString value = index.data().toString().left(4096);
        p->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    option.fontMetrics.elidedText(value, Qt::ElideRight, text.width()));
        p->restore();
    }

private:
    TQVFileInfoGrid* Grid;
};

}  // namespace

TQVFileInfoGrid::TQVFileInfoGrid(QWidget* parent) : QTableWidget(1, 2, parent) {
    DefColor = palette().color(QPalette::Text);
    // The colour is packed as 0x00BBGGRR: 16772287 is 0xFFECBF, that is blue 255, green 236 and
    // red 191.
    SelectedColor = FromColorRef(16772287);
    setItemDelegate(new TInfoDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, move events arrive only while a button is held, and mouseMoveEvent() could
    // not hide a hint on hover.
    setMouseTracking(true);
    setWordWrap(false);
    Styles.resize(1);
}

const TRowStyle* TQVFileInfoGrid::Style(int row) const {
    // The last test leaves out the blank row, which has a style entry but was not added. The
    // pointer goes into Styles, so it holds only until a row is added or the grid is cleared.
    return row >= 0 && row < Styles.size() && row < iRowCount ? &Styles[row] : nullptr;
}

int TQVFileInfoGrid::AppendRow(const QString& Parametr, const TRowStyle& style) {
    // The first row added reuses the blank one: with rowCount() 1 and iRowCount 0 it becomes row
    // 0, and the next call grows the table and returns row 1.
    if (iRowCount > 0)
        setRowCount(rowCount() + 1);
    else if (rowCount() == 0)
        setRowCount(1);
    const int row = rowCount() - 1;
    setItem(row, 0, new QTableWidgetItem(Parametr));
    Styles.resize(rowCount());
    Styles[row] = style;
    ++iRowCount;
    return row;
}

void TQVFileInfoGrid::AddRow(const QString& Parametr, const QString& Value) {
    TRowStyle s;
    // Zero is true black and differs from kDefaultColor, so such rows do not follow the grid's
    // text colour.
    s.Color = 0;
    setItem(AppendRow(Parametr, s), 1, new QTableWidgetItem(Value));
}

void TQVFileInfoGrid::AddRow(const QString& Parametr, const QString& Value, bool Bold, const QString& Hint) {
    AddRow(Parametr, Value, Bold, TRowStyle::kDefaultColor, Hint);
}

void TQVFileInfoGrid::AddRow(const QString& Parametr, const QString& Value, bool Bold, int Color,
                             const QString& Hint) {
    TRowStyle s;
    s.Color = Color;
    s.Bold = Bold;
    s.Hint = Hint;
    const int row = AppendRow(Parametr, s);
    auto* value = new QTableWidgetItem(Value);
    value->setToolTip(PlainHint(Hint));
    setItem(row, 1, value);
}

void TQVFileInfoGrid::AddImage(const QString& Parametr, const QImage& bmpImage, const QString& Hint) {
    TRowStyle s;
    s.Hint = Hint;
    s.bImage = true;
    s.LabelStyled = false;
    // The width is read now, so column 1 must have its size before pictures are added. A 1920 x
    // 1080 picture in a 400 pixel column becomes 300 wide and 169 high (168.75 rounded). A very
    // flat one still gets a height of 1.
    const int width = std::min(columnWidth(1), 300);
    if (!bmpImage.isNull() && bmpImage.width() > 0 && width > 0) {
        const double ratio = double(bmpImage.width()) / double(bmpImage.height());
        const int height = std::max(1, int(std::lround(width / ratio)));
        s.bmpImage = bmpImage.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const int row = AppendRow(Parametr, s);
    auto* value = new QTableWidgetItem();
    value->setToolTip(PlainHint(Hint));
    setItem(row, 1, value);
    if (!s.bmpImage.isNull())
        setRowHeight(row, s.bmpImage.height());
}

void TQVFileInfoGrid::Clear() {
    clearContents();
    setRowCount(1);
    Styles = QVector<TRowStyle>(1);
    iRowCount = 0;
}

void TQVFileInfoGrid::DisableAll() {
    for (TRowStyle& s : Styles)
        if (s.LabelStyled)
            s.Flag = false;
    viewport()->update();
}

QString TQVFileInfoGrid::SelectedText() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // These stay -1 when there is neither a selection nor a current row; the loop below then finds
    // only marked rows.
    int top = currentRow(), bottom = currentRow();
    if (!ranges.isEmpty()) {
        top = ranges.first().topRow();
        bottom = ranges.first().bottomRow();
        for (const QTableWidgetSelectionRange& r : ranges) {
            top = std::min(top, r.topRow());
            bottom = std::max(bottom, r.bottomRow());
        }
    }
    const auto cell = [&](int r, int c) {
        const QTableWidgetItem* i = item(r, c);
        return i ? i->text() : QString();
    };
    QString text;
    if (top == bottom) {
        for (int r = 0; r < rowCount(); ++r) {
            const TRowStyle* s = Style(r);
            // With marks on rows 0 and 3 and row 2 selected, the values of 0, 2 and 3 come out in
            // table order, without labels.
            if ((s && s->LabelStyled && s->Flag) || (r == top && top >= 0))
                text += cell(r, 1) + "\r\n";
        }
        return text;
    }
    for (int r = top; r <= bottom; ++r)
        text += cell(r, 0) + ": " + cell(r, 1) + "\r\n";
    return text;
}

void TQVFileInfoGrid::mousePressEvent(QMouseEvent* e) {
    // The base class goes first, so the selection is already up to date when the marks change and
    // the view is redrawn.
    QTableWidget::mousePressEvent(e);
    const QModelIndex at = indexAt(e->position().toPoint());
    const int row = at.isValid() ? at.row() : -1;
    if (e->modifiers() & Qt::ControlModifier) {
        if (row >= 0 && row < Styles.size() && row < iRowCount) {
            // The mark lives in the cell's style: a picture row's label cell has none.
            if (at.column() == 1 || Styles[row].LabelStyled)
                Styles[row].Flag = !Styles[row].Flag;
        }
    } else if (e->button() == Qt::LeftButton) {
        DisableAll();
        if (row >= 0 && row < iRowCount && (at.column() == 1 || Styles[row].LabelStyled))
            Styles[row].Flag = true;
    }
    viewport()->update();
}

// No drag selection: the mouse only moves over the rows (their hints show on hover).
void TQVFileInfoGrid::mouseMoveEvent(QMouseEvent* e) {
    const QModelIndex at = indexAt(e->position().toPoint());
    if (!at.isValid() || !Style(at.row()))
        QToolTip::hideText();
    viewport()->setCursor(Qt::ArrowCursor);
}

}  // namespace qv
