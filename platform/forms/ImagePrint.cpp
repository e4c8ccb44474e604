#include "platform/forms/ImagePrint.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#if defined(__GLIBC__)
#include <langinfo.h>
#endif

#include "platform/FileWrite.h"
#include "platform/Rounding.h"
#include "platform/forms/FileDialogs.h"

int CappedPrintSide(int dpi, double inches) { return std::clamp(Round(dpi * inches), 1, MaxPrintSide); }

int CappedPrintResolution(int dpi, double inches) {
  return std::max(1, Round(CappedPrintSide(dpi, inches) / inches));
}

QPageSize PaperOfSize(double widthMm, double heightMm) {
  const QSizeF size(std::min(widthMm, heightMm), std::max(widthMm, heightMm));
  if (!(size.width() > 0)) return QPageSize(QPageSize::A4);
  // The locale gives whole millimetres: Letter's 215.9 x 279.4 come as 216 x 279.
  const QPageSize::PageSizeId id = QPageSize::id(size, QPageSize::Millimeter, QPageSize::FuzzyMatch);
  return id != QPageSize::Custom ? QPageSize(id) : QPageSize(size, QPageSize::Millimeter);
}

namespace {
std::optional<QPrinterInfo> &NamedPrinter() {
  static std::optional<QPrinterInfo> printer;
  return printer;
}

// A printer's paper; none for no printer.
QPageSize PaperOf(const QPrinterInfo &printer) {
  return !printer.isNull() && printer.defaultPageSize().isValid() ? printer.defaultPageSize() : QPageSize();
}
}  // namespace

void SetDesktopPrinter(std::optional<QPrinterInfo> printer) { NamedPrinter() = std::move(printer); }

QPageSize DesktopPageSize() {
  // The system's printer is asked once a run: each question is a round trip to the CUPS server,
  // or its time-out where none answers, and a PDF is written without one. A printer a test
  // names is taken as it is.
  QPageSize printerPaper;
  if (NamedPrinter()) {
    printerPaper = PaperOf(*NamedPrinter());
  } else {
    static const QPageSize systemPaper = PaperOf(QPrinterInfo::defaultPrinter());
    printerPaper = systemPaper;
  }
  if (printerPaper.isValid()) return printerPaper;
#if defined(__GLIBC__)
  // Without a printer Qt offers A4 everywhere; the desktop's own paper is the locale's.
  const auto mm = [](nl_item item) { return static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo(item))); };
  const int height = mm(_NL_PAPER_HEIGHT), width = mm(_NL_PAPER_WIDTH);
  if (height > 0 && width > 0 && height < 10000 && width < 10000) return PaperOfSize(width, height);
#endif
  return QPageSize(QPageSize::A4);
}

void PreparePrintJob(QPrinter &printer, const QString &name) {
  printer.setPageSize(DesktopPageSize());
  printer.setDocName(name);
}

QString PrintJobName(const QString &chart, const QString &window) {
  return chart.trimmed().isEmpty() ? window : chart.trimmed() + " - " + window;
}

namespace {

// Sets the device's resolution and draws the picture on it at the top of the page's printable
// area, centred across it, as wide as inches or as the area allows. False when nothing was drawn.
template <class TDevice>
bool PaintPicture(TDevice &device, const TPictureAt &picture, int dpi, double inches) {
  // The page's own margins bound the picture: a narrower paper or a wider margin takes it smaller.
  const QRectF area = device.pageLayout().paintRect(QPageLayout::Inch);
  const double fit = std::min({inches, area.width(), area.height()});
  if (fit <= 0) return false;
  device.setResolution(CappedPrintResolution(dpi, fit));
  const QImage image = picture(CappedPrintSide(dpi, fit));
  if (image.isNull()) return false;
  QPainter painter(&device);
  // The drawing's flat colours and single-pixel lines would blur and ring as a JPEG.
  painter.setRenderHint(QPainter::LosslessImageRendering);
  const int left = std::max(0, (device.width() - image.width()) / 2);
  painter.drawImage(QPoint(left, 0), image);
  return true;
}

}  // namespace

bool PrintPictureOnPage(QPrinter &printer, QSize shape, const TPictureOfSize &picture) {
  if (shape.isEmpty()) return false;
  const QSizeF inches = QSizeF(shape).scaled(printer.pageLayout().paintRect(QPageLayout::Inch).size(), Qt::KeepAspectRatio);
  if (!(inches.width() > 0 && inches.height() > 0)) return false;
  const double longer = std::max(inches.width(), inches.height());
  printer.setResolution(std::clamp(printer.resolution(), 1, std::max(1, static_cast<int>(MaxPrintSide / longer))));
  const int dpi = printer.resolution();
  // Whole pixels inside the area: rounded down.
  const QSize pixels(std::max(1, static_cast<int>(inches.width() * dpi)), std::max(1, static_cast<int>(inches.height() * dpi)));
  const QImage image = picture(pixels);
  if (image.isNull()) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  painter.setRenderHint(QPainter::LosslessImageRendering);
  painter.drawImage(QPoint(std::max(0, (printer.width() - image.width()) / 2), 0), image);
  return painter.end();
}

bool WritePicturePdf(const TPictureAt &picture, const QString &path, int dpi, double inches, const QString &title,
                     QString &error, TWriteRules rules) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator("Horion");
    pdf.setTitle(title);
    pdf.setPageSize(DesktopPageSize());
    pdf.setPageMargins(PictureMargins, QPageLayout::Inch);
    if (!PaintPicture(pdf, picture, dpi, inches)) {
      error = QStringLiteral("There is no chart to write.");
      return false;
    }
  }
  rules.NewFileMode = 0644;
  return WriteFileWhole(path, bytes, error, rules);
}

void PrintPicture(QWidget *parent, const TPictureAt &picture, int dpi, double inches, bool preview, const QString &name,
                  const std::function<bool(QPrinter &)> &dialog) {
  QPrinter printer(QPrinter::HighResolution);
  PreparePrintJob(printer, name);
  // The printer's own margins, as small as it can print, would set the chart higher on the
  // page than the PDF of it.
  printer.setPageMargins(PictureMargins, QPageLayout::Inch);
  auto paint = [&picture, dpi, inches](QPrinter *p) { PaintPicture(*p, picture, dpi, inches); };
  if (preview) {
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    dialog.exec();
  } else if (dialog ? dialog(printer) : AskPrinter(parent, printer)) {
    paint(&printer);
  }
}
