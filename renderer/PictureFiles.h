#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include "renderer/WZRTypes.h"

// Writing screenshots and composing thumbnail sheets.
namespace PictureFiles {

// Saves in the given format whatever the file's extension; quality is the JPEG quality (0..100) or the
// PNG compression level (0..9).
bool save(const QImage& image, const QString& path, TImageFormat format, int quality);
QString extensionFor(TImageFormat format);
// Draws the (possibly multi-line) stamp text in the lower left corner.
void stamp(QImage& image, const QString& text);

struct SheetCaption {
    QStringList lines;  // "caption value" lines of the header block
    QString footer;     // program version
};

// A sheet `width` pixels wide: the caption block above a grid of rows x cols frames with their times.
QImage composeSheet(const QList<QImage>& frames, const QList<int64_t>& positionsMs,
                    const SheetCaption& caption, int width, int rows, int cols);

}  // namespace PictureFiles
