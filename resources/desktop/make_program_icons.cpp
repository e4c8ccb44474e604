// Draws the program's icon, the wheel its windows carry, into a hicolor icon tree at build time:
//   make_program_icons <folder> <icon name>
// gives <folder>/<n>x<n>/apps/<icon name>.png at each size the desktops ask for, each drawn at
// its own size, and, where Qt's SVG module is there, <folder>/scalable/apps/<icon name>.svg.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "display/forms/ChartImages.h"

#ifdef HORION_HAVE_QT_SVG
#include <QSvgGenerator>
#endif

namespace {
bool Save(const QImage &image, const QString &path) {
  return QDir().mkpath(QFileInfo(path).path()) && image.save(path, "PNG");
}
}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <folder> <icon name>\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir root(QString::fromLocal8Bit(argv[1]));
  const QString name = QString::fromLocal8Bit(argv[2]);
  for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      p.scale(side / 16.0, side / 16.0);
      DrawProgramIcon(p);
    }
    const QString path = root.filePath(QString("%1x%1/apps/%2.png").arg(side).arg(name));
    if (!Save(image, path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
#ifdef HORION_HAVE_QT_SVG
  const QString svg = root.filePath(QString("scalable/apps/%1.svg").arg(name));
  QDir().mkpath(QFileInfo(svg).path());
  QSvgGenerator generator;
  generator.setFileName(svg);
  generator.setTitle("Horion");
  generator.setSize(QSize(48, 48));
  generator.setViewBox(QRect(0, 0, 48, 48));
  {
    QPainter p(&generator);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(3, 3);
    DrawProgramIcon(p);
  }
  if (!QFileInfo(svg).isFile()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(svg));
    return 1;
  }
#endif
  return 0;
}
