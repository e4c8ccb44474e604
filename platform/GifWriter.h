#pragma once
// The chart image as a GIF, through giflib: an exact palette of the image's own colours when it
// has at most 256 (the chart's are few), quantized to 256 otherwise.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

#include "platform/SaveFile.h"

// The GIF bytes of an image; false with a message when giflib refuses (an empty image). With a
// transparent colour, the pixels of that very colour show the page behind the image.
bool EncodeGif(const QImage &image, QByteArray &gif, QString &error, std::optional<QRgb> transparent = {});
// Writes the image as a GIF file whole, readable by everyone (0644) as a web page's image must
// be; false with "Cannot create file ..." and the old file left as it was.
bool WriteGifFile(const QImage &image, const QString &path, QString &error, std::optional<QRgb> transparent = {},
                  TWriteRules rules = {});
