/*
 * Shows the elements of a graph as child boxes on a panel and draws the arrows between them.
 * EnumGraph makes one TFilterControl per element, has FilterGraph::Arrange place them, and relies
 * on FFltCtls and the layout keeping the same order, so that an index means the same box in both.
 * A box reports focus and opening through callbacks; the panel turns the first into FSelected and
 * OnSelectFilter and passes the second on. Arrows are not stored: each paint works them out from
 * the boxes' geometry and Downstream names. The panel does not scroll itself but hands drag
 * distances to OnDrag.
 */
#include "playback/FilterBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "foundation/DialogRows.h"

namespace qv {

namespace {

constexpr quint32 kPanelGrey = 0xA4A0A0;

QFont CaptionFont() {
    QFont font;
    font.setPointSize(8);
    return font;
}

// The settings button's glyph: three small sliders.
QIcon SettingsGlyph() {
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::white);
    for (int row = 0; row < 3; ++row) {
        // The lines lie at y 1, 5 and 9, with the knobs at x 2, 5 and 8.
        const int y = 1 + row * 4;
        p.drawLine(0, y, 9, y);
        p.fillRect(QRect(2 + row * 3, y - 1, 2, 3), Qt::black);
    }
    return QIcon(pixmap);
}

void DrawArrow(QPainter& p, const QList<QPoint>& line, const QPoint& tip, const QColor& color) {
    p.setPen(QPen(color, 1));
    p.drawPolyline(line.data(), int(line.size()));
    const QList<QPoint> head = FilterGraph::ArrowHead(tip);
    p.setBrush(color);
    p.drawPolygon(head.data(), int(head.size()));
}

}  // namespace

TFilterControl::TFilterControl(QWidget* parent) : QWidget(parent), fBtn(new QToolButton(this)) {
    setFocusPolicy(Qt::ClickFocus);
    // Set before any measuring: the caption's width and the box's height both come from this font.
    setFont(CaptionFont());
    fBtn->setAutoRaise(true);
    fBtn->setGeometry(2, 2, 12, 12);
    fBtn->setIcon(SettingsGlyph());
    fBtn->setIconSize(QSize(10, 10));
    fBtn->setFocusPolicy(Qt::NoFocus);
    fBtn->hide();
    connect(fBtn, &QToolButton::clicked, this, [this] {
        setFocus(Qt::OtherFocusReason);
        // setFocus brings no focusInEvent when the box has the focus already, so the callback is
        // also called here. It may therefore run twice for one click and has to bear that. The
        // selection is made before OnOpen runs.
        if (OnFocus)
            OnFocus(this);
        if (OnOpen)
            OnOpen(this);
    });
}

int TFilterControl::CaptionWidth() const {
    return fontMetrics().horizontalAdvance(FFilter.Name.trimmed());
}

void TFilterControl::AttachToFilter(const TGraphFilter& filter) {
    FFilter = filter;
    setToolTip(filter.Name);
    // The present colours go in as the ones to keep, so an element whose pins match no rule leaves
    // the box coloured as it was.
    const QPair<quint32, quint32> colors =
        FilterGraph::BoxColors(filter.Inputs, filter.Outputs, {fColorFrom, fColorTo});
    fColorFrom = colors.first;
    fColorTo = colors.second;
    resize(FilterGraph::BoxWidth(CaptionWidth()), FilterGraph::BoxHeight(fontMetrics().height()));
    fBtn->setVisible(filter.HasProperties);
}

void TFilterControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintBG(p);
    PaintPins(p);
}

void TFilterControl::PaintBG(QPainter& p) {
    for (int y = 0; y < height(); ++y) {
        p.setPen(ColorFromRef(FilterGraph::GradientRow(fColorFrom, fColorTo, y, height())));
        p.drawLine(0, y, width() - 1, y);
    }
    if (!FFilter.Name.trimmed().isEmpty()) {
        p.setPen(Qt::white);
        const int line = fontMetrics().height();
        p.drawText(QRect(0, (height() - line) / 2, width(), line), Qt::AlignCenter | Qt::TextExpandTabs,
                   FFilter.Name.trimmed());
    }
    // A raised bevel: light at the top and left, dark at the bottom and right.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(FFilter.HasProperties ? Qt::white : Qt::red);
        // The two rectangles make a frame 2 wide: on a box 101 wide it covers columns 0, 1, 99 and
        // 100.
        p.drawRect(0, 0, width() - 1, height() - 1);
        p.drawRect(1, 1, width() - 3, height() - 3);
    }
}

// The pins are centred on the top and bottom edges, and the widget's own bounds cut off the outer
// half of each circle.
void TFilterControl::PaintPins(QPainter& p) {
    p.setPen(Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::blue);
    for (int x : FilterGraph::PinCentres(FFilter.Inputs, width()))
        p.drawEllipse(QPoint(x, 0), 5, 5);
    p.setBrush(Qt::red);
    for (int x : FilterGraph::PinCentres(FFilter.Outputs, width()))
        p.drawEllipse(QPoint(x, height()), 5, 5);
}

void TFilterControl::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    if (OnFocus)
        OnFocus(this);
}

void TFilterControl::mouseDoubleClickEvent(QMouseEvent*) {
    if (OnOpen)
        OnOpen(this);
}

TFilterBox::TFilterBox(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
}

// The boxes are deleted at once, so pointers taken earlier from Selected or FltCtls must not be
// used after this. The panel keeps its size.
void TFilterBox::Clear() {
    qDeleteAll(FFltCtls);
    FFltCtls.clear();
    FSelected = nullptr;
    FMaxX = FMaxY = 0;
}

void TFilterBox::EnumGraph(const QList<TGraphFilter>& graph) {
    Clear();
    QList<FilterGraph::TLayoutBox> boxes;
    for (const TGraphFilter& filter : graph) {
        auto* box = new TFilterControl(this);
        box->AttachToFilter(filter);
        box->OnFocus = [this](TFilterControl* sender) { OnChangeFocus(sender); };
        box->OnOpen = [this](TFilterControl* sender) {
            if (OnFilterDblClick)
                OnFilterDblClick(sender);
        };
        // A child added to a parent that is already visible stays hidden until it is shown.
        box->show();
        FFltCtls << box;
        boxes.append({filter.Name, box->CaptionWidth(), box->width(), box->height(), filter.Inputs,
                      filter.Downstream});
    }
    const FilterGraph::TLayout layout = FilterGraph::Arrange(boxes);
    for (int i = 0; i < FFltCtls.size(); ++i)
        FFltCtls[i]->setGeometry(layout.Boxes[i].Place);
    FMaxX = layout.MaxX;
    FMaxY = layout.MaxY;
    // Panel is empty for an empty graph or when each element has an input; the former size then
    // stays.
    if (!layout.Panel.isEmpty())
        setFixedSize(layout.Panel);
    update();
}

TFilterControl* TFilterBox::FocusedFilter() const {
    for (TFilterControl* box : FFltCtls) {
        if (box->hasFocus())
            return box;
    }
    return FSelected;
}

void TFilterBox::OnChangeFocus(TFilterControl* sender) {
    for (TFilterControl* box : FFltCtls)
        box->update();
    // Set before the callback, so that a listener asking Selected gets the new box.
    FSelected = sender;
    if (OnSelectFilter)
        OnSelectFilter();
    update();
}

void TFilterBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(kPanelGrey));
    for (TFilterControl* s : FFltCtls) {
        const QStringList& down = s->Filter().Downstream;
        const int k = int(down.size());
        for (int j = 1; j <= k; ++j) {
            for (TFilterControl* d : FFltCtls) {
                // Boxes are matched by caption, so elements of the same name each receive the
                // arrow. j counts from 1, as Connector expects.
                if (d->Caption() != down[j - 1])
                    continue;
                const FilterGraph::TConnector c = FilterGraph::Connector(s->geometry(), j, k, d->geometry());
                DrawArrow(p, c.Shadow, c.ShadowTip, ColorFromRef(0x808080));
                DrawArrow(p, c.Line, c.LineTip, Qt::white);
            }
        }
    }
}

void TFilterBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    FDragging = true;
    FMousePoint = e->position().toPoint();
    grabMouse();
}

void TFilterBox::mouseMoveEvent(QMouseEvent* e) {
    // Measured from the press point, not from the last move: a press at 50,40 and a move to 30,45
    // give -20,5.
    if (FDragging && OnDrag)
        OnDrag(e->position().toPoint() - FMousePoint);
}

void TFilterBox::mouseReleaseEvent(QMouseEvent* e) {
    if (!FDragging)
        return;
    if (OnDrag)
        OnDrag(e->position().toPoint() - FMousePoint);
    releaseMouse();
    FDragging = false;
}

}  // namespace qv
