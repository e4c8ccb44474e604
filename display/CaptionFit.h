#pragma once
// The captions written in the corners of a picture and in its caption boxes, cut where they would
// run out of their room: at the wheel's outer circle, or at the right edge of a box.
#include <QFont>
#include <QString>

#include "display/ChartCanvas.h"

// The text, cut with an ellipsis where it must be, whose cell written at (x, y) in font ends a
// pixel clear of the left side of the circle drawn in that square with a pen of that width. A
// caption in a corner of the picture stays off the wheel so.
QString FitLeftOfCircle(const QString &text, const QFont &font, int x, int y, const TRect &circle, int penWidth);
// The text, cut with an ellipsis where it must be, whose advance is at most room pixels.
QString FitToWidth(const QString &text, const QFont &font, int room);
