// A style that draws tall controls a band of rows at a time, on the calling thread.
#pragma once

#include <QProxyStyle>

class QWidget;

namespace qv {

// The toolkit hands every fill of 96 rows or more that is not one plain colour (a gradient, a line down
// a scroll bar's groove) to the global thread pool in pieces and waits for them all. On a loaded machine
// each piece waits for a free processor, and the tall playlist scroll bar, painted again at every step of
// a window resize, held the interface thread each time. This style draws its base style's complex
// controls a band of fewer rows at a time, which the toolkit fills on the calling thread: the same pixels.
class TBandedStyle : public QProxyStyle {
public:
    // The rows drawn at once: under the 96 the toolkit splits.
    static constexpr int kBandRows = 64;

    explicit TBandedStyle(QStyle* base);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};

// Gives `widget` (a tall scroll bar, say) a banded copy of its current style, owned by the widget.
void DrawInBands(QWidget* widget);

}  // namespace qv
