#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>

#include "kit/HeldPool.h"
#include "skin/StretchedImage.h"

namespace {

// A picture whose every pixel differs, with a band of half-transparent pixels in its second row.
QImage SourcePicture(QImage::Format format) {
    QImage image(6, 5, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(40 * x, 50 * y, 7 * x + 11 * y, y == 1 ? 128 : 255));
    return image.convertToFormat(format);
}

// A canvas like the window's picture, not black, so that blending shows.
QImage Canvas() {
    QImage canvas(60, 300, QImage::Format_RGB32);
    canvas.fill(QColor(20, 90, 160));
    return canvas;
}

// A widget's clip with a hole where a child covers it: not one rectangle.
QRegion ClipWithHole() {
    return QRegion(0, 0, 60, 300).subtracted(QRegion(10, 40, 20, 150));
}

// The first pixel where two pictures differ, for the failure message.
std::string FirstDifference(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QString("(%1,%2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16)
                    .toStdString();
    return {};
}

// A widget that draws a tall stretched part over itself, either way, under an opaque child that its
// clip leaves out.
class StretchingWidget : public QWidget {
public:
    StretchingWidget(QWidget* parent, bool stretched) : QWidget(parent), stretched_(stretched) {
        setGeometry(7, 11, 50, 280);
        auto* child = new QWidget(this);
        child->setGeometry(10, 40, 20, 150);
        child->setAutoFillBackground(true);
        QPalette palette = child->palette();
        palette.setColor(QPalette::Window, Qt::darkGreen);
        child->setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect target = rect().adjusted(2, 3, -4, -5);
        const QRect source(1, 1, 4, 3);
        if (stretched_)
            qv::DrawStretched(p, target, picture_, source);
        else
            p.drawImage(target, picture_, source);
    }

private:
    bool stretched_;
    QImage picture_ = SourcePicture(QImage::Format_ARGB32);
};

// The picture of a window holding a StretchingWidget away from its corner.
QImage WindowPicture(bool stretched) {
    QWidget window;
    window.resize(70, 300);
    new StretchingWidget(&window, stretched);
    return window.grab().toImage();
}

}  // namespace

// The stretched draw puts the same pixels where the toolkit's unsmoothed scaled draw puts them.
TEST(StretchedImage, DrawsWhatTheToolkitDraws) {
    struct Case {
        const char* what;
        QRect target, source;
        QImage::Format format;
        bool clipped;
    } cases[] = {
        {"a one-pixel column across", {2, 3, 30, 20}, {3, 0, 1, 5}, QImage::Format_ARGB32, false},
        {"a one-pixel row down, tall", {1, 1, 6, 250}, {0, 2, 6, 1}, QImage::Format_ARGB32, false},
        {"a one-pixel row down, clipped", {1, 1, 50, 290}, {0, 2, 6, 1}, QImage::Format_ARGB32, true},
        {"one pixel over a field", {5, 5, 17, 9}, {4, 4, 1, 1}, QImage::Format_RGB32, false},
        {"half-transparent rows enlarged", {0, 0, 37, 229}, {1, 1, 4, 3}, QImage::Format_ARGB32, true},
        {"shrunk", {3, 2, 4, 3}, {0, 0, 6, 5}, QImage::Format_ARGB32, false},
        {"uneven both ways, tall", {7, 4, 13, 111}, {1, 0, 5, 4}, QImage::Format_ARGB32_Premultiplied, true},
        {"same size", {9, 9, 6, 5}, {0, 0, 6, 5}, QImage::Format_ARGB32, false},
    };
    for (const Case& c : cases) {
        const QImage picture = SourcePicture(c.format);
        QImage want = Canvas(), got = Canvas();
        {
            QPainter p(&want);
            if (c.clipped)
                p.setClipRegion(ClipWithHole());
            p.drawImage(c.target, picture, c.source);
        }
        {
            QPainter p(&got);
            if (c.clipped)
                p.setClipRegion(ClipWithHole());
            qv::DrawStretched(p, c.target, picture, c.source);
        }
        EXPECT_EQ(got, want) << c.what << ": " << FirstDifference(got, want);
    }
}

// Under a widget's clip the part is drawn a rectangle of the clip at a time, and the toolkit starts each
// rectangle's nearest-pixel walk afresh: a row or column where two source pixels meet may take its
// neighbour's. Every pixel is the toolkit's or one of its four neighbours', and the child stays whole.
TEST(StretchedImage, DrawsInAChildWidgetWhatTheToolkitDraws) {
    const QImage want = WindowPicture(false), got = WindowPicture(true);
    ASSERT_EQ(got.size(), want.size());
    const QRect all = want.rect();
    int shifted = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x) {
            if (got.pixel(x, y) == want.pixel(x, y))
                continue;
            ++shifted;
            bool neighbour = false;
            for (const QPoint step : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
                const QPoint n = QPoint(x, y) + step;
                neighbour = neighbour || (all.contains(n) && got.pixel(x, y) == want.pixel(n));
            }
            ASSERT_TRUE(neighbour) << "(" << x << "," << y << ")";
        }
    EXPECT_LT(shifted, 2 * want.width());
}

TEST(StretchedImage, EmptyPartsDrawNothing) {
    const QImage picture = SourcePicture(QImage::Format_ARGB32);
    QImage canvas = Canvas();
    QPainter p(&canvas);
    qv::DrawStretched(p, QRect(0, 0, 0, 200), picture, QRect(0, 0, 2, 2));
    qv::DrawStretched(p, QRect(0, 0, 9, 200), picture, QRect(0, 0, 2, 0));
    p.end();
    EXPECT_EQ(canvas, Canvas());
}

// The toolkit hands tall draws, and short ones under a clip of many pieces a row, to the global thread
// pool: with the pool's one thread held, a draw that went through it would wait for that thread.
TEST(StretchedImage, DrawsTallPartsWithoutTheThreadPool) {
    const HeldPool held;
    QImage canvas = Canvas();
    {
        QPainter p(&canvas);
        p.setClipRegion(ClipWithHole());
        qv::DrawStretched(p, QRect(0, 0, 40, 290), SourcePicture(QImage::Format_ARGB32), QRect(2, 0, 1, 5));
        p.setClipRegion(
            QRegion(0, 0, 60, 300).subtracted(QRegion(20, 0, 5, 300)).subtracted(QRegion(40, 0, 5, 300)));
        qv::DrawStretched(p, QRect(0, 0, 60, 40), SourcePicture(QImage::Format_ARGB32), QRect(2, 0, 2, 5));
    }
    WindowPicture(true);
    EXPECT_TRUE(held.Held()) << "a draw waited for the thread pool";
}
