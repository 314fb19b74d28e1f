/*
 * Measures colour contrast from relative luminance and picks text colours that reach a minimum of
 * it. ReadableOn decides through ContrastRatio; BoxGround only mixes channels and checks no
 * contrast.
 */
#include "foundation/ReadableColor.h"

#include <algorithm>
#include <cmath>

namespace {

double Channel(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& c) {
    return 0.2126 * Channel(c.redF()) + 0.7152 * Channel(c.greenF()) + 0.0722 * Channel(c.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& background, const QColor& wanted) {
    if (ContrastRatio(background, wanted) >= 4.5)
        return wanted;
    const QColor black(Qt::black), white(Qt::white);
    return ContrastRatio(background, black) >= ContrastRatio(background, white) ? black : white;
}

QColor BoxGround(const QColor& around, const QColor& text) {
    // A quarter of the way in whole numbers, cut towards zero: from 0 to 255 gives 63, from 255 to
    // 0 gives 192.
    const auto mix = [](int a, int b) { return a + (b - a) * 25 / 100; };
    return QColor(mix(around.red(), text.red()), mix(around.green(), text.green()),
                  mix(around.blue(), text.blue()));
}
