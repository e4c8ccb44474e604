#pragma once
// A picture printed, previewed or written as a PDF at most a width in inches, inside the page's
// margins, at a resolution: the picture is drawn for the device at that resolution, one of its
// pixels to one of the device's, and goes into a PDF without loss. A high resolution is capped at
// MaxPrintSide device pixels a side (7.5 inches at 2400 dpi would be 18000 pixels a side, 1.3 GB).
#include <QMargins>
#include <QPageSize>
#include <QPrinterInfo>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "platform/SaveFile.h"

class QImage;
class QPrinter;
class QWidget;

constexpr int MaxPrintSide = 4800;

// The device pixels of the printed width: dpi x inches, rounded, at most MaxPrintSide.
int CappedPrintSide(int dpi, double inches);
// The resolution the device is set to so that the width holds CappedPrintSide pixels.
int CappedPrintResolution(int dpi, double inches);

// The picture drawn square at a side in pixels; a null image when there is nothing to draw.
using TPictureAt = std::function<QImage(int side)>;

// The printer whose paper the desktop prints on is the system's default printer, or the one set
// here (a null one for none), so that a test holds whatever printer the machine has.
void SetDesktopPrinter(std::optional<QPrinterInfo> printer);  // nullopt: the system's again
// The paper the desktop prints on, as the print dialog offers it: the desktop printer's where
// there is one, else the locale's paper (LC_PAPER), else A4.
QPageSize DesktopPageSize();
// A print job as every window starts one: on the desktop's paper, as Create PDF writes it (Qt
// alone would take A4 without a printer, whatever the locale), and named for the print queue.
void PreparePrintJob(QPrinter &printer, const QString &name);
// The name of a print job: the chart's and the window's, "Ann - Reports"; the window's alone
// where no chart is shown.
QString PrintJobName(const QString &chart, const QString &window);
// The margins of a printed or written picture, in inches.
inline const QMarginsF PictureMargins{0.5, 0.5, 0.5, 0.5};
// The standard paper of a size in millimetres, either way round; a size of its own otherwise.
QPageSize PaperOfSize(double widthMm, double heightMm);

// The picture on one page of the desktop's paper with half-inch margins, as a PDF written whole (mode 0644);
// false with the message.
bool WritePicturePdf(const TPictureAt &picture, const QString &path, int dpi, double inches, const QString &title,
                     QString &error, TWriteRules rules = {});
// A picture of any proportions, drawn afresh at the size in pixels it is asked for.
using TPictureOfSize = std::function<QImage(QSize pixels)>;
// The picture as large as the page's margins let it stand in the proportions of shape, at the top
// of the printable area and centred across it: drawn for the printer at its resolution, or at a
// lower one that holds the longer side to MaxPrintSide pixels, one of its pixels to one of the
// printer's, without loss. False when the printer did not start or nothing was drawn.
bool PrintPictureOnPage(QPrinter &printer, QSize shape, const TPictureOfSize &picture);

// The print dialog (the platform's when none is given), then the picture on the chosen printer
// with the margins of the PDF; the preview dialog when preview is set. The job takes the name.
void PrintPicture(QWidget *parent, const TPictureAt &picture, int dpi, double inches, bool preview, const QString &name,
                  const std::function<bool(QPrinter &)> &dialog = {});
