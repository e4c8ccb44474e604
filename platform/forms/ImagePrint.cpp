#include "platform/forms/ImagePrint.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

#include "platform/FileWrite.h"
#include "platform/Rounding.h"
#include "platform/forms/FileDialogs.h"

int CappedPrintSide(int dpi, double inches) { return std::clamp(Round(dpi * inches), 1, MaxPrintSide); }

int CappedPrintResolution(int dpi, double inches) {
  return std::max(1, Round(CappedPrintSide(dpi, inches) / inches));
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

bool WritePicturePdf(const TPictureAt &picture, const QString &path, int dpi, double inches, const QString &title,
                     QString &error) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator("Horion");
    pdf.setTitle(title);
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    if (!PaintPicture(pdf, picture, dpi, inches)) {
      error = QStringLiteral("There is no chart to write.");
      return false;
    }
  }
  return WriteFileWhole(path, bytes, error,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
}

void PrintPicture(QWidget *parent, const TPictureAt &picture, int dpi, double inches, bool preview,
                  const std::function<bool(QPrinter &)> &dialog) {
  QPrinter printer(QPrinter::HighResolution);
  auto paint = [&picture, dpi, inches](QPrinter *p) { PaintPicture(*p, picture, dpi, inches); };
  if (preview) {
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    dialog.exec();
  } else if (dialog ? dialog(printer) : AskPrinter(parent, printer)) {
    paint(&printer);
  }
}
