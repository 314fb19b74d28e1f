#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QStyleFactory>
#include <memory>

#include "foundation/BandedStyle.h"
#include "kit/HeldPool.h"
#include "kit/PixelCompare.h"

namespace {

struct BarCase {
    const char* what;
    Qt::Orientation orientation;
    QSize size;
    int value;
};

// A scroll bar over a long list, in the given style (the widget's default when none).
std::unique_ptr<QScrollBar> Bar(const BarCase& c, QStyle* style) {
    auto bar = std::make_unique<QScrollBar>(c.orientation);
    if (style)
        bar->setStyle(style);
    bar->setRange(0, 9990);
    bar->setPageStep(40);
    bar->setValue(c.value);
    bar->resize(c.size);
    return bar;
}

}  // namespace

// Drawn a band at a time, a scroll bar has the pixels its style draws at once, whatever its length.
TEST(BandedStyle, DrawsWhatTheBaseStyleDraws) {
    const BarCase cases[] = {
        {"tall, slider at the top", Qt::Vertical, {16, 973}, 0},
        {"tall, uneven length, slider in the middle", Qt::Vertical, {15, 701}, 4800},
        {"tall, slider at the end", Qt::Vertical, {16, 500}, 9990},
        {"shorter than a band", Qt::Vertical, {16, 50}, 300},
        {"one band and a row", Qt::Vertical, {16, qv::TBandedStyle::kBandRows + 1}, 9000},
        {"across", Qt::Horizontal, {900, 16}, 2000},
    };
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    ASSERT_TRUE(fusion);
    for (const BarCase& c : cases) {
        auto plain = Bar(c, fusion.get());
        auto banded = Bar(c, fusion.get());
        qv::DrawInBands(banded.get());
        ASSERT_NE(banded->style(), fusion.get()) << c.what;
        const QImage want = plain->grab().toImage(), got = banded->grab().toImage();
        ASSERT_EQ(got.size(), want.size()) << c.what;
        EXPECT_EQ(DifferingPixels(got, want), 0) << c.what;
    }
}

// A tall scroll bar in the base style waits for the thread pool (the control: its draw comes only once the
// pool's thread is let go); banded, it never does.
TEST(BandedStyle, DrawsTallBarsWithoutTheThreadPool) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    const BarCase tall{"tall", Qt::Vertical, {16, 973}, 4800};
    {
        auto plain = Bar(tall, fusion.get());
        HeldPool held(400);
        plain->grab();
        EXPECT_FALSE(held.Held()) << "the base style no longer uses the pool here";
    }
    auto banded = Bar(tall, fusion.get());
    qv::DrawInBands(banded.get());
    HeldPool held;
    banded->grab();
    EXPECT_TRUE(held.Held()) << "the banded draw waited for the pool";
}
