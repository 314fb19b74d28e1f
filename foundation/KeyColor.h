// Skin pictures mark their see-through pixels with pure green (lime).
#pragma once

#include <QImage>

// The picture with every lime pixel made fully transparent (ARGB32); a null picture stays null.
QImage WithLimeTransparent(const QImage& source);
