// The preview of the on-screen text on the settings page: the text drawn in the chosen font and
// colours, with its shadow and outline, softened as the on-screen display softens it.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QPainter;

namespace qv {

// Softening in place with strength p: every pixel from column 1 on pulls its four neighbours (left,
// right, up, down, wrapping at the edges) that differ from it towards its own colour by 50 / (p + 50).
// A strength of 0 changes nothing.
void Antialiasing(QImage& bitmap, int p);

// The text at (x, y) in colour; with a thickness n above 0 it is drawn eight times around (x, y) at
// distance n instead.
void DrawTextBorderAndShadow(QPainter& painter, int x, const QColor& color, const QString& text, int n,
                             int y);

struct TOsdPreviewLook {
    QFont Font;  // its point size sets the softening strengths
    QColor Text, Background, Shadow, Outline;
    bool ColorBackground = false;  // else black
    bool UseShadow = false, UseOutline = false, Antialias = false;
};

// "OSD Text" centred on a picture of the given size.
QImage PaintOsdPreview(const QSize& size, const TOsdPreviewLook& look);

}  // namespace qv
