#pragma once
// The images of the astrological commands, drawn from the glyph font and the chart's own
// shapes (the wheel, the square chart, a planet's glyph), and the program's icon.
#include <QIcon>
#include <QPainter>

#include "platform/forms/Images.h"

// Puts the drawn images into the list; the program does so before it makes its windows.
void AddChartImages(TImageList &images);

// The program's icon: a small chart wheel.
QIcon ProgramIcon();
// Its drawing in a square 16 units wide; also the icons of the desktop's menu, made at build time.
void DrawProgramIcon(QPainter &p);
