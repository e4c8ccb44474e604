#pragma once
// The captions written beside and inside the wheel's circles, cut to the room the circle leaves.
#include <QFont>
#include <QString>

#include "display/ChartCanvas.h"

// The text, cut with an ellipsis where it must be, whose cell written at (x, y) in font stays inside
// the circle drawn in that square, clear of its line; nothing where no part of it fits.
QString FitInCircle(const QString &text, const QFont &font, int x, int y, const TRect &circle);
// The same for a cell that ends a pixel clear of the left side of the circle drawn in that square
// with a pen of that width. A caption in a corner of the picture stays off the wheel so.
QString FitLeftOfCircle(const QString &text, const QFont &font, int x, int y, const TRect &circle, int penWidth);
