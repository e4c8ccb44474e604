#pragma once
// A picture's digest for comparing drawings before and after a change: its size and the SHA-256
// of its pixels as 32-bit RGB.
#include <QByteArray>
#include <QCryptographicHash>
#include <QImage>

inline QByteArray PictureDigest(const QImage &picture) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB32);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (int y = 0; y < img.height(); ++y)
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(img.constScanLine(y)), img.width() * 4));
  return QByteArray::number(img.width()) + "x" + QByteArray::number(img.height()) + " " + hash.result().toHex();
}
