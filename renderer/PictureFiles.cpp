/*
 * Writes images to disk and draws text and thumbnail grids onto them. The functions share no
 * state: stamp() changes the image it is given, composeSheet() returns a new one, and save()
 * encodes either. Text over pictures is drawn as white glyphs with a black outline, to be readable
 * on light and dark frames.
 */
#include "renderer/PictureFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <algorithm>

#include "renderer/FrameGrabber.h"

namespace PictureFiles {

QString extensionFor(TImageFormat format) {
    switch (format) {
        case ifBMP:
            return QStringLiteral("bmp");
        case ifJPEG:
            return QStringLiteral("jpg");
        default:
            return QStringLiteral("png");
    }
}

bool save(const QImage& image, const QString& path, TImageFormat format, int quality) {
    if (image.isNull() || path.isEmpty() || QFileInfo(path).isDir())
        return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a return
    // before that leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString kind =
        extensionFor(format) == QLatin1String("jpg") ? QStringLiteral("jpeg") : extensionFor(format);
    QImageWriter writer(&file, kind.toLatin1());
    if (format == ifJPEG)
        writer.setQuality(std::clamp(quality, 1, 100));
    else if (format == ifPNG)
        writer.setQuality((9 - std::clamp(quality, 0, 9)) * 100 / 9);  // Qt's scale: 0 is the smallest file
    if (!writer.write(format == ifBMP ? image.convertToFormat(QImage::Format_RGB888) : image))
        return false;
    return file.commit();
}

void stamp(QImage& image, const QString& text) {
    if (text.trimmed().isEmpty() || image.isNull())
        return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    // A thirtieth of the height, but at least 12: 1080 rows give 36 pixels, 240 rows give 12.
    font.setPixelSize(std::max(12, image.height() / 30));
    const QFontMetrics metrics(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Baseline of the first line, counted up from the bottom so that the last line ends 8 pixels
    // above the edge. With height 1080, descent 9, line height 40 and three lines, the baselines
    // are 983, 1023 and 1063.
    int y = image.height() - metrics.descent() - 8 - int(lines.size() - 1) * metrics.height();
    for (const QString& line : lines) {
        QPainterPath path;
        path.addText(10, y, font, line);
        // The outline goes first; the fill then covers its inner half and keeps the letters'
        // shape.
        painter.strokePath(path, QPen(Qt::black, 3));
        painter.fillPath(path, Qt::white);
        y += metrics.height();
    }
}

QImage composeSheet(const QList<QImage>& frames, const QList<int64_t>& positionsMs,
                    const SheetCaption& caption, int width, int rows, int cols) {
    width = std::clamp(width, 200, 8000);
    rows = std::clamp(rows, 1, 30);
    cols = std::clamp(cols, 1, 30);
    const int gap = 6;
    // The first frame that is not null sets the shape of all cells; 16:9 stands in when there is
    // none.
    QSize frameSize(16, 9);
    for (const QImage& frame : frames) {
        if (!frame.isNull()) {
            frameSize = frame.size();
            break;
        }
    }
    // The gaps count one more than the columns, for both edges. Width 1000 with 4 columns gives
    // (1000 - 30) / 4 = 242, and 1920x1080 frames then give a cell height of 136.
    const int cellWidth = std::max(8, (width - gap * (cols + 1)) / cols);
    const int cellHeight = std::max(8, cellWidth * frameSize.height() / std::max(1, frameSize.width()));
    QFont font;
    font.setPixelSize(std::clamp(width / 60, 11, 28));
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    const int header = gap + int(caption.lines.size()) * lineHeight + gap;
    const int footer = caption.footer.isEmpty() ? 0 : lineHeight + gap;
    QImage sheet(width, header + rows * (cellHeight + gap) + gap + footer, QImage::Format_RGB32);
    sheet.fill(QColor(250, 250, 250));
    QPainter painter(&sheet);
    painter.setFont(font);
    painter.setPen(Qt::black);
    int y = gap;
    for (const QString& line : caption.lines) {
        painter.drawText(QRect(gap, y, width - 2 * gap, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(line, Qt::ElideMiddle, width - 2 * gap));
        y += lineHeight;
    }
    // Frames beyond the grid are ignored, and cells without a frame stay background.
    for (int i = 0; i < rows * cols && i < frames.size(); ++i) {
        const QRect cell(gap + (i % cols) * (cellWidth + gap), header + (i / cols) * (cellHeight + gap),
                         cellWidth, cellHeight);
        // A null frame still takes its cell, in black, so later frames keep their places and
        // times.
        if (frames[i].isNull())
            painter.fillRect(cell, Qt::black);
        else
            painter.drawImage(cell, frames[i]);
        if (i < positionsMs.size()) {
            const QString time = formatClock(positionsMs[i]);
            QPainterPath path;
            path.addText(cell.right() - metrics.horizontalAdvance(time) - 4,
                         cell.bottom() - metrics.descent() - 3, font, time);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.strokePath(path, QPen(Qt::black, 3));
            painter.fillPath(path, Qt::white);
        }
    }
    if (!caption.footer.isEmpty()) {
        painter.setPen(QColor(90, 90, 90));
        // The footer height includes one gap, which stays free below the text.
        painter.drawText(QRect(gap, sheet.height() - footer, width - 2 * gap, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, caption.footer);
    }
    return sheet;
}

}  // namespace PictureFiles
