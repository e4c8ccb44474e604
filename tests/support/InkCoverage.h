#pragma once
// How much of a pixel of a smoothed drawing on white a colour's ink covers.
#include <QRgb>
#include <cstdlib>

// Whether a pixel of a smoothed drawing on white is of a colour's ink: the colour over white
// at a coverage of at least `least` (a half, as a reader sees ink), every channel alike within
// `slack`.
inline bool Covers(QRgb pixel, QRgb colour, double least = 0.5, int slack = 24) {
  const int c[3] = {qRed(colour), qGreen(colour), qBlue(colour)}, v[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
  int axis = 0;
  for (int i = 1; i < 3; ++i)
    if (c[i] < c[axis]) axis = i;
  if (c[axis] == 255) return (pixel | 0xFF000000u) == (colour | 0xFF000000u);
  const double a = double(255 - v[axis]) / (255 - c[axis]);
  if (a < least || a > 1.02) return false;
  for (int i = 0; i < 3; ++i)
    if (std::abs(255 - a * (255 - c[i]) - v[i]) > slack) return false;
  return true;
}
