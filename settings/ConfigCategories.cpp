/*
 * Decides which categories the settings tree shows and draws their icons. CategoryPages turns the
 * mode, the user's mask and the availability test into a list of page indexes, whose order is the
 * tree order, and ClampTreePosition fits a remembered position to the length of such a list. The
 * name and colour tables and the pictogram switch all go by page index, so a new category needs an
 * entry in each of them as well as in TConfigPageIndex.
 */
#include "settings/ConfigCategories.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

namespace qv {

// The order must match TConfigPageIndex, because the tree looks the names up by page index.
const char* const MasNameCat[kCategoryCount] = {
    "Interface", "Mouse", "Playlist",  "Events",   "Video",      "DVD",        "Sound",
    "System",    "OSD",   "FileTypes", "Keyboard", "GlobalKeys", "DirectShow", "AviSynth"};

namespace {

// The first 14 characters of the mask, anything but "0" counting as "1", the first always "1".
QString UsableMask(const QString& stored) {
    // A stored mask counts only at exactly 14 characters; with any other length the default is
    // used, cut from 15 to 14. The cut default ends in "0", so category 13 is hidden outside
    // expert mode.
    QString mask = stored.size() == kCategoryCount ? stored : QString::fromLatin1(kDefaultCategoryMask);
    mask.truncate(kCategoryCount);
    for (QChar& c : mask)
        if (c != '0')
            c = '1';
    // Both sources leave 14 characters, so index 0 exists. Forcing it keeps category 0 in the list
    // whatever the user stored.
    mask[0] = '1';
    return mask;
}

}  // namespace

QVector<int> CategoryPages(bool expert, bool userCategory, const QString& mask,
                           const std::function<bool(int)>& available) {
    QVector<int> pages;
    if (!userCategory) {
        // The value is an exclusive end: cpDirectShow is 12, so normal mode lists 0 to 11.
        const int last = expert ? kCategoryCount : cpDirectShow;
        for (int i = 0; i < last; ++i)
            pages << i;
    } else {
        const QString usable = UsableMask(mask);
        // With the mask "10111111111111" outside expert mode the list is 0, 2, 3 and on to 13, so
        // tree position 1 stands for page 2.
        for (int i = 0; i < kCategoryCount; ++i)
            if (expert || usable[i] == '1')
                pages << i;
    }
    // An empty function counts every page as available. The list can end up empty, which
    // ClampTreePosition allows for.
    pages.removeIf([&](int index) { return available && !available(index); });
    return pages;
}

int ClampTreePosition(int position, int nodeCount) {
    // The inner max keeps the upper bound at 0 for an empty tree, since std::clamp is undefined
    // when the upper bound lies below the lower. Position 13 in a tree of 12 nodes gives 11.
    return std::clamp(position, 0, std::max(0, nodeCount - 1));
}

// ---- Icons ----

namespace {

const QColor kIconColors[kCategoryCount] = {
    QColor(0x3A, 0x7B, 0xD5), QColor(0x5B, 0x5B, 0x9E), QColor(0x2E, 0x8B, 0x57), QColor(0xD0, 0x80, 0x20),
    QColor(0xB0, 0x30, 0x30), QColor(0x6A, 0x4C, 0x93), QColor(0x1F, 0x8A, 0x9E), QColor(0x60, 0x68, 0x70),
    QColor(0x9E, 0x6B, 0x1F), QColor(0x4A, 0x7A, 0x2A), QColor(0x44, 0x55, 0x66), QColor(0x23, 0x6E, 0xA8),
    QColor(0x7A, 0x3E, 0x6E), QColor(0x8A, 0x5A, 0x2B)};

// The coordinates are pixels of the 32 by 32 icon, with its centre at 16,16. An index without a
// case draws nothing, which leaves a plain tile.
void DrawPictogram(QPainter& p, int index) {
    const QPen line(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    switch (index) {
        case cpInterface:
            p.drawRect(7, 8, 18, 16);
            p.fillRect(7, 8, 18, 4, Qt::white);
            break;
        case cpMouse:
            p.drawRoundedRect(10, 6, 12, 20, 6, 6);
            p.drawLine(16, 6, 16, 13);
            break;
        case cpPlayList:
            for (int y : {10, 16, 22}) {
                p.drawPoint(8, y);
                p.drawLine(12, y, 24, y);
            }
            break;
        case cpEvents:
            p.drawEllipse(QPoint(16, 16), 9, 9);
            p.drawLine(16, 16, 16, 10);
            p.drawLine(16, 16, 21, 18);
            break;
        case cpVideo: {
            p.drawRect(6, 8, 20, 15);
            QPainterPath play;
            play.moveTo(13, 11);
            play.lineTo(20, 15.5);
            play.lineTo(13, 20);
            play.closeSubpath();
            p.fillPath(play, Qt::white);
            break;
        }
        case cpDvd:
            p.drawEllipse(QPoint(16, 16), 10, 10);
            p.drawEllipse(QPoint(16, 16), 3, 3);
            break;
        case cpSound: {
            QPainterPath speaker;
            speaker.moveTo(6, 13);
            speaker.lineTo(10, 13);
            speaker.lineTo(15, 8);
            speaker.lineTo(15, 24);
            speaker.lineTo(10, 19);
            speaker.lineTo(6, 19);
            speaker.closeSubpath();
            p.fillPath(speaker, Qt::white);
            // Qt's arc angles are sixteenths of a degree, counted counterclockwise from three
            // o'clock: this arc runs from -60 to +60 degrees and bulges to the right, away from
            // the speaker.
            p.drawArc(QRect(14, 11, 8, 10), -60 * 16, 120 * 16);
            p.drawArc(QRect(14, 7, 14, 18), -60 * 16, 120 * 16);
            break;
        }
        case cpSystem:
            p.drawEllipse(QPoint(16, 16), 6, 6);
            // Steps of 45 degrees give eight teeth. Each starts 7 pixels from the centre, where
            // the ring of radius 6 with its 2 pixel line ends; save and restore keep the rotations
            // from adding up.
            for (int a = 0; a < 360; a += 45) {
                p.save();
                p.translate(16, 16);
                p.rotate(a);
                p.fillRect(-2, -11, 4, 4, Qt::white);
                p.restore();
            }
            break;
        case cpOSD:
            p.drawRoundedRect(6, 7, 20, 14, 3, 3);
            p.drawLine(11, 21, 9, 26);
            p.drawLine(10, 12, 22, 12);
            p.drawLine(10, 16, 18, 16);
            break;
        case cpFileTypes: {
            QPainterPath page;
            page.moveTo(9, 6);
            page.lineTo(19, 6);
            page.lineTo(24, 11);
            page.lineTo(24, 26);
            page.lineTo(9, 26);
            page.closeSubpath();
            p.drawPath(page);
            p.drawLine(19, 6, 19, 11);
            p.drawLine(19, 11, 24, 11);
            break;
        }
        case cpKeyboard:
            p.drawRoundedRect(5, 10, 22, 13, 2, 2);
            for (int x = 9; x <= 23; x += 4)
                p.drawPoint(x, 14);
            p.drawLine(11, 19, 21, 19);
            break;
        case cpGlobalKeys:
            p.drawEllipse(QPoint(16, 16), 10, 10);
            p.drawEllipse(QPoint(16, 16), 4, 10);
            p.drawLine(6, 16, 26, 16);
            break;
        case cpDirectShow:
            p.drawRect(10, 10, 12, 12);
            // i takes 12, 16 and 20, which gives three pins on each side of the chip.
            for (int i = 12; i <= 20; i += 4) {
                p.drawLine(i, 6, i, 10);
                p.drawLine(i, 22, i, 26);
                p.drawLine(6, i, 10, i);
                p.drawLine(22, i, 26, i);
            }
            break;
        case cpAviSynth:
            // A span of 180 degrees from 90 draws the left half of an ellipse, and the next one
            // from -90 the right half.
            p.drawArc(QRect(7, 7, 8, 18), 90 * 16, 180 * 16);
            p.drawArc(QRect(17, 7, 8, 18), -90 * 16, 180 * 16);
            p.drawPoint(16, 16);
            break;
        default:
            break;
    }
}

}  // namespace

QIcon CategoryIcon(int pageIndex) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Only the colour lookup is clamped: index 20 gets the colour of category 13 and no pictogram.
    const QColor base = kIconColors[std::clamp(pageIndex, 0, kCategoryCount - 1)];
    QLinearGradient fill(0, 0, 0, 32);
    fill.setColorAt(0, base.lighter(130));
    fill.setColorAt(1, base.darker(120));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    DrawPictogram(p, pageIndex);
    // The painter has to finish before the pixmap is copied into the icon.
    p.end();
    return QIcon(pixmap);
}

}  // namespace qv
