// Draws the program's icon for the desktop's icon theme: the scalable picture and the fixed sizes, all from
// the one description below (a 128-unit square).
//   qv_icongen <folder>   writes <folder>/scalable/apps/qorvane.svg and <folder>/<n>x<n>/apps/qorvane.png
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// Every length below is in units of this square. It is a double so that size / kUnits in Picture
// keeps its fraction: 16 / 128 gives 0.125, where integers would give 0.
constexpr double kUnits = 128;
constexpr QRectF kTile(6, 6, 116, 116);
constexpr double kTileRadius = 26;
const QColor kTileTop(0x2e, 0x5c, 0x8c);
const QColor kTileBottom(0x18, 0x28, 0x48);
constexpr QPointF kRingCentre(64, 64);
constexpr double kRingRadius = 40;
constexpr double kRingWidth = 6;
constexpr double kRingOpacity = 0.35;
// The mean of the corners is x 64.67, y 64, so the sign looks centred in the ring although its
// left edge is nearer the middle than its tip.
constexpr QPointF kPlay[] = {{52, 42}, {90, 64}, {52, 86}};
// Below this size the ring would be a blur of less than a pixel: the small icons show the tile and the
// play sign alone.
constexpr int kSmallestWithRing = 32;
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Built from the same constants as Picture, but the ring stays in at whatever size the file is
// shown. The numbers go through arg, which writes a decimal point in any locale, as SVG needs.
QString SvgText() {
    const QString ring =
        QStringLiteral(
            R"(  <circle cx="%1" cy="%2" r="%3" fill="none" stroke="#ffffff" stroke-opacity="%4" stroke-width="%5"/>)")
            .arg(kRingCentre.x())
            .arg(kRingCentre.y())
            .arg(kRingRadius)
            .arg(kRingOpacity)
            .arg(kRingWidth);
    // Each arg fills the lowest-numbered marker still left, wherever it occurs, so the calls must
    // follow the numbers. The ring goes in last as finished text; the path is a string of its own,
    // so its markers start again at %1.
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"
               "  <defs>\n"
               "    <linearGradient id=\"tile\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">\n"
               "      <stop offset=\"0\" stop-color=\"%2\"/>\n"
               "      <stop offset=\"1\" stop-color=\"%3\"/>\n"
               "    </linearGradient>\n"
               "  </defs>\n"
               "  <rect x=\"%4\" y=\"%5\" width=\"%6\" height=\"%7\" rx=\"%8\" fill=\"url(#tile)\"/>\n"
               "%9\n")
               .arg(kUnits)
               .arg(kTileTop.name(), kTileBottom.name())
               .arg(kTile.x())
               .arg(kTile.y())
               .arg(kTile.width())
               .arg(kTile.height())
               .arg(kTileRadius)
               .arg(ring) +
           QStringLiteral("  <path d=\"M%1 %2 L%3 %4 L%5 %6 Z\" fill=\"#ffffff\"/>\n</svg>\n")
               .arg(kPlay[0].x())
               .arg(kPlay[0].y())
               .arg(kPlay[1].x())
               .arg(kPlay[1].y())
               .arg(kPlay[2].x())
               .arg(kPlay[2].y());
}

QImage Picture(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates, pen width and gradient are in the 128 units: at size 64 the factor
    // is 0.5 and the ring's line comes out 3 pixels wide.
    painter.scale(size / kUnits, size / kUnits);
    QLinearGradient tile(kTile.topLeft(), kTile.bottomRight());
    tile.setColorAt(0, kTileTop);
    tile.setColorAt(1, kTileBottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(kTile, kTileRadius, kTileRadius);
    if (size >= kSmallestWithRing) {
        QColor ring(Qt::white);
        ring.setAlphaF(kRingOpacity);
        painter.setPen(QPen(ring, kRingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(kRingCentre, kRingRadius, kRingRadius);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(kPlay, std::size(kPlay));
    painter.end();
    return image;
}

// Makes the missing parent folders first; if that fails, the open fails too and the result is
// false. A short write also counts as a failure.
bool WriteFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qv_icongen <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool written = WriteFile(folder.filePath("scalable/apps/qorvane.svg"), SvgText().toUtf8());
    for (int size : kSizes) {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        // Once written is false, && skips the sizes that are left; files already written stay. The
        // format is named because a buffer has no file name to tell it.
        written = written && Picture(size).save(&png, "PNG") &&
                  WriteFile(folder.filePath(QStringLiteral("%1x%1/apps/qorvane.png").arg(size)), png.data());
    }
    if (!written) {
        std::fprintf(stderr, "qv_icongen: cannot write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
