#pragma once

#include <QImage>

// The pictures of the built-in skin, each at the size its areas need.
QImage DrawLogo(int scale);  // 120 x 30 times scale
QImage DrawColors();
QImage DrawMenu();
QImage DrawHint();
QImage DrawHeader();
QImage DrawFooter();
QImage DrawPlaylist();
QImage DrawPreview(const QImage& footer, const QImage& header, const QImage& logo);
