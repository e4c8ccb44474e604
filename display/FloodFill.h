#pragma once
// The flood fill of a connected area of one colour: every pixel reachable from the seed
// through up, down, left and right neighbours of the seed's colour takes the fill colour.
// Four-connected, so that a one-pixel line drawn without antialiasing (whose pixels touch
// only diagonally at places) still closes an area.
#include <QImage>
#include <QRgb>

// Returns the number of pixels filled: 0 when the seed lies outside the image or already has
// the fill colour. Works on 32-bit images; other formats are converted in place first.
int FloodFillSurface(QImage &image, int x, int y, QRgb fill);
