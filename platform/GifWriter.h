#pragma once
// The chart image as a GIF, through giflib: an exact palette of the image's own colours when it
// has at most 256 (the chart's are few), quantized to 256 otherwise.
#include <QByteArray>
#include <QImage>
#include <QString>

// The GIF bytes of an image; false with a message when giflib refuses (an empty image).
bool EncodeGif(const QImage &image, QByteArray &gif, QString &error);
// Writes the image as a GIF file whole, readable by everyone (0644) as a web page's image must
// be; false with "Cannot create file ..." and the old file left as it was.
bool WriteGifFile(const QImage &image, const QString &path, QString &error);
