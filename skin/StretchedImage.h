// A part of a skin picture drawn stretched to a rectangle.
#pragma once

#include <QImage>
#include <QRect>

class QPainter;

namespace qv {

// Draws the part `source` of `image` into `target`, unsmoothed, all of it on the calling thread. The
// toolkit draws a picture over 96 row pieces or more (rows, each cut in as many pieces as the clip leaves)
// in bands on the global thread pool and waits for all of them, unless the picture is premultiplied (the
// skins' pictures are not) and the clip is one rectangle (a widget's clip leaves out its children): on a
// loaded machine each band waited for a free processor, and a whole-window paint held the interface thread
// many times over. Here a premultiplied copy of the part is drawn once for each rectangle of the clip.
void DrawStretched(QPainter& painter, const QRect& target, const QImage& image, const QRect& source);

}  // namespace qv
