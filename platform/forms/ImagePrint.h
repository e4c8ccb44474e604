#pragma once
// A picture printed, previewed or written as a PDF at a width in inches and a resolution, on at
// most MaxPrintSide device pixels a side: a high resolution asks the device for its detail, never
// for a picture of that size in memory (7.5 inches at 2400 dpi would be 18000 pixels a side,
// 1.3 GB). The chart image of the HTML report and the graphic ephemeris print through here.
#include <QString>

class QImage;
class QPainter;
class QWidget;

constexpr int MaxPrintSide = 4800;

// The device pixels of the printed width: dpi x inches, rounded, at most MaxPrintSide.
int CappedPrintSide(int dpi, double inches);
// The resolution the device is set to so that the width holds CappedPrintSide pixels.
int CappedPrintResolution(int dpi, double inches);
// Draws the picture at the top left of the painter's page, inches wide, its sides in proportion.
void PaintImageInches(QPainter &painter, const QImage &image, double inches);
// The picture on one Letter page with half-inch margins, as a PDF written whole (mode 0644);
// false with the message.
bool WriteImagePdf(const QImage &image, const QString &path, int dpi, double inches, const QString &title,
                   QString &error);
// The print dialog, then the picture on the chosen printer; the preview dialog when preview is set.
void PrintImage(QWidget *parent, const QImage &image, int dpi, double inches, bool preview);
