// Lays the report's lord images out in a folder at build time, drawn from the glyph font:
//   lay_out_lord_images <shared folder>/Reports/graphics
// Images already there are kept.
#include <QGuiApplication>
#include <cstdio>

#include "platform/GlyphFont.h"
#include "reports/LordImages.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (!RegisterGlyphFontFromResource()) {
    std::fprintf(stderr, "The glyph font is missing.\n");
    return 1;
  }
  QString error;
  if (!WriteLordImages(QString::fromLocal8Bit(argv[1]), error)) {
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
