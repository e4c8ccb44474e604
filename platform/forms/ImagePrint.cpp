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

void PaintImageInches(QPainter &painter, const QImage &image, double inches) {
  if (image.isNull() || !painter.device()) return;
  const int width = std::min(Round(inches * painter.device()->logicalDpiX()), MaxPrintSide);
  const int height = Round(double(width) * image.height() / image.width());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(0, 0, width, height), image);
}

bool WriteImagePdf(const QImage &image, const QString &path, int dpi, double inches, const QString &title,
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
    pdf.setResolution(CappedPrintResolution(dpi, inches));
    QPainter painter(&pdf);
    PaintImageInches(painter, image, inches);
  }
  return WriteFileWhole(path, bytes, error,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
}

void PrintImage(QWidget *parent, const QImage &image, int dpi, double inches, bool preview) {
  if (image.isNull()) return;
  QPrinter printer(QPrinter::HighResolution);
  auto paint = [&image, dpi, inches](QPrinter *p) {
    p->setResolution(CappedPrintResolution(dpi, inches));
    QPainter painter(p);
    PaintImageInches(painter, image, inches);
  };
  if (preview) {
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    dialog.exec();
  } else if (AskPrinter(parent, printer)) {
    paint(&printer);
  }
}
