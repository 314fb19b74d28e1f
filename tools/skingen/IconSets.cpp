/*
 * Paints two sets of file type icons in memory and returns each as a PNG strip plus an XML
 * description. A Look carries the name and colors of one set, and the strip gets one cell per Icon
 * value, first the tile and then the symbol over it. The enum order ties the parts together: a
 * value is the position of the cell in the strip and also the id that the description gives it.
 */
#include "IconSets.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// Filled by position in IconSetMembers, so the members must keep this order.
struct Look {
    QString Name;
    QColor Tile, Ink, Accent;
};

constexpr int kSize = 32;
// Count stays last because it is the number of cells: 5 icons make a strip of 5 * 32 = 160 pixels.
// A value without a case in DrawIcon yields a bare tile.
enum Icon { Program, Video, Sound, PlayList, Disc, Count };

void Tile(QPainter& p, const Look& look, int index) {
    QPainterPath path;
    path.addRoundedRect(QRectF(index * kSize + 1.5, 1.5, kSize - 3, kSize - 3), 5, 5);
    p.fillPath(path, look.Tile);
    // darker(100) leaves the ink as it is, for light tiles; darker(300) divides its brightness by
    // three, so the light ink gives only a dim edge on dark tiles.
    p.setPen(QPen(look.Ink.darker(look.Tile.lightness() > 128 ? 100 : 300), 1));
    p.drawPath(path);
}

void DrawIcon(QPainter& p, const Look& look, int index) {
    Tile(p, look, index);
    // The restore at the end undoes the shift and the brush. Tile relies on that: its drawPath
    // would otherwise fill the next tile with the last brush.
    p.save();
    p.translate(index * kSize, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(look.Ink);
    switch (index) {
        case Program:
            p.setPen(QPen(look.Ink, 2.6));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(16, 16), 9, 9);
            p.setPen(Qt::NoPen);
            p.setBrush(look.Accent);
            p.drawPolygon(QPolygonF{QPointF(13, 11), QPointF(21, 16), QPointF(13, 21)});
            break;
        case Video:
            p.drawRoundedRect(QRectF(6, 8, 20, 16), 2, 2);
            // The holes are painted in the tile color, not cut out, so they must come after the
            // film body.
            p.setBrush(look.Tile);
            for (double y : {10.0, 15.0, 20.0})
                for (double x : {7.5, 22.5})
                    p.drawRect(QRectF(x, y, 2, 2));
            p.setBrush(look.Accent);
            p.drawPolygon(QPolygonF{QPointF(13, 12), QPointF(19.5, 16), QPointF(13, 20)});
            break;
        case Sound:
            p.drawEllipse(QRectF(7, 19, 7.5, 6));
            p.drawEllipse(QRectF(17, 17, 7.5, 6));
            p.drawRect(QRectF(12.5, 8, 2, 14));
            p.drawRect(QRectF(22.5, 6, 2, 14));
            p.setBrush(look.Accent);
            p.drawPolygon(
                QPolygonF{QPointF(12.5, 8), QPointF(24.5, 6), QPointF(24.5, 10), QPointF(12.5, 12)});
            break;
        case PlayList:
            for (int i = 0; i < 4; ++i)
                p.drawRect(QRectF(13, 8.5 + i * 4.5, 13, 2.2));
            p.setBrush(look.Accent);
            p.drawPolygon(QPolygonF{QPointF(6, 8), QPointF(11, 11), QPointF(6, 14)});
            break;
        case Disc:
            p.drawEllipse(QPointF(16, 16), 10, 10);
            p.setBrush(look.Accent);
            p.drawEllipse(QPointF(16, 16), 4.5, 4.5);
            p.setBrush(look.Tile);
            p.drawEllipse(QPointF(16, 16), 1.8, 1.8);
            break;
        default:
            break;
    }
    p.restore();
}

QByteArray Strip(const Look& look) {
    QImage img(Count * kSize, kSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < Count; ++i)
        DrawIcon(p, look, i);
    // The painter has to let go of the image before it is encoded.
    p.end();
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

// Ids 1 to 4 are the Icon values Video to Disc. Program, value 0, gets no entry.
QByteArray Description(const Look& look) {
    return QStringLiteral(
               "<ICONLIB>\r\n"
               "  <AUTHOR name=\"Qorvane\" Comments=\"%1: flat tiles drawn for Qorvane\"/>\r\n"
               "  <ICONS>\r\n"
               "    <ICON type=\"Video\" id=\"1\"/>\r\n"
               "    <ICON type=\"Sound\" id=\"2\"/>\r\n"
               "    <ICON type=\"PlayList\" id=\"3\"/>\r\n"
               "    <ICON Ext=\"IFO,BDMV,MPLS,VOB\" id=\"4\"/>\r\n"
               "  </ICONS>\r\n"
               "</ICONLIB>\r\n")
        .arg(look.Name)
        .toUtf8();
}

}  // namespace

QList<TSkinMember> IconSetMembers() {
    const Look looks[] = {
        {"Metro Black", QColor(0x1E, 0x22, 0x28), QColor(0xF2, 0xF4, 0xF7), QColor(0x3D, 0x9B, 0xFF)},
        {"Metro White", QColor(0xF4, 0xF5, 0xF7), QColor(0x2A, 0x2F, 0x36), QColor(0x2F, 0x81, 0xF7)}};
    QList<TSkinMember> members;
    for (const Look& look : looks) {
        members.append({look.Name + ".png", Strip(look)});
        members.append({look.Name + ".xml", Description(look)});
    }
    return members;
}
