/*
 * Scans a PDF with regular expressions instead of parsing it: all objects go into a table by
 * number, from which the page box, the XObject names and the content stream are looked up. The
 * content is then replayed with a matrix stack, and each image drawn is recorded with its size and
 * box. Inflating streams is left to zlib. A page without a content reference comes back with its
 * box alone.
 */
#pragma once
// The images a PDF file places on its first page, read from the file's bytes alone: each image's
// pixel size and filter, and the box the page's drawing puts it in, in points. Enough of the format
// for what Qt's PDF writer makes (objects, an image per XObject, a Flate content stream).
#include <QByteArray>
#include <QHash>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <array>
#include <vector>
#include <zlib.h>

struct TPdfImage {
  int width = 0, height = 0;
  QString filter;  // "FlateDecode", "DCTDecode", ... or empty
  QRectF placed;   // in points, from the page's lower left corner
  // Pixels per inch across and down as placed.
  double PpiX() const { return placed.width() > 0 ? width / (placed.width() / 72.0) : 0; }
  double PpiY() const { return placed.height() > 0 ? height / (placed.height() / 72.0) : 0; }
};

// Images stand in drawing order, and one drawn twice is listed twice.
struct TPdfPage {
  QRectF mediaBox;
  std::vector<TPdfImage> images;
};

inline QByteArray PdfInflate(const QByteArray &data) {
  QByteArray out;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return out;
  z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
  z.avail_in = uInt(data.size());
  char chunk[65536];
  int status = Z_OK;
  // Each round empties the chunk into out: 100000 bytes come as 65536 and then 34464. The stream's
  // end or an error leaves the loop, so damaged or cut data yields what was decoded before it.
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef *>(chunk);
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(chunk, int(sizeof chunk - z.avail_out));
  }
  inflateEnd(&z);
  return out;
}

inline TPdfPage ReadPdfPage(const QByteArray &pdf) {
  TPdfPage page;
  QHash<int, QByteArray> objects;
  static const QRegularExpression objectRe(R"((\d+) 0 obj(.*?)endobj)", QRegularExpression::DotMatchesEverythingOption);
  // Latin-1 maps each byte to one character and back, so binary streams survive the trip through
  // QString.
  for (auto it = objectRe.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
    const auto m = it.next();
    objects.insert(m.captured(1).toInt(), m.captured(2).toLatin1());
  }
  const auto number = [](const QByteArray &body, const char *key) {
    const auto m = QRegularExpression(QString("/%1\\s+(\\d+)").arg(key)).match(QString::fromLatin1(body));
    // -1 marks a key that is absent or not followed by a plain number.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  };
  const auto streamOf = [](const QByteArray &body) {
    const qsizetype from = body.indexOf("stream") + 6, to = body.lastIndexOf("endstream");
    QByteArray data = body.mid(from, to - from);
    while (data.startsWith('\r') || data.startsWith('\n')) data.remove(0, 1);
    return body.contains("/FlateDecode") ? PdfInflate(data) : data;
  };
  // The first page: its box, its XObject names and its content.
  QByteArray pageBody;
  for (const QByteArray &body : objects)
    if (QRegularExpression(R"(/Type\s*/Page\b)").match(QString::fromLatin1(body)).hasMatch()) pageBody = body;
  const auto box = QRegularExpression(R"(/MediaBox\s*\[\s*([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+))")
                       .match(QString::fromLatin1(pageBody));
  if (box.hasMatch())
    page.mediaBox = QRectF(QPointF(box.captured(1).toDouble(), box.captured(2).toDouble()),
                           QPointF(box.captured(3).toDouble(), box.captured(4).toDouble()));
  QHash<QString, int> xobjects;
  for (const QByteArray &body : objects) {
    const auto m = QRegularExpression(R"(/XObject\s*<<(.*?)>>)", QRegularExpression::DotMatchesEverythingOption)
                       .match(QString::fromLatin1(body));
    if (!m.hasMatch()) continue;
    for (auto it = QRegularExpression(R"(/(\w+)\s+(\d+)\s+0\s+R)").globalMatch(m.captured(1)); it.hasNext();) {
      const auto x = it.next();
      xobjects.insert(x.captured(1), x.captured(2).toInt());
    }
  }
  const auto contents = QRegularExpression(R"(/Contents\s+(\d+)\s+0\s+R)").match(QString::fromLatin1(pageBody));
  if (!contents.hasMatch()) return page;
  const QByteArray content = streamOf(objects.value(contents.captured(1).toInt()));

  // The drawing's current matrix through q, Q and cm; each Do of an image places the unit square.
  using TMatrix = std::array<double, 6>;
  // The bottom entry is the identity, and Q never pops it, so back() stays valid even with
  // unbalanced operators.
  std::vector<TMatrix> stack{{1, 0, 0, 1, 0, 0}};
  std::vector<double> operands;
  QString lastName;
  static const QRegularExpression tokenRe(R"(/[^\s/\[\]<>()]+|[-+]?(?:\d+\.?\d*|\.\d+)|[A-Za-z'"*]+)");
  for (auto it = tokenRe.globalMatch(QString::fromLatin1(content)); it.hasNext();) {
    const QString t = it.next().captured(0);
    if (t.startsWith('/')) {
      lastName = t.mid(1);
      continue;
    }
    bool isNumber = false;
    const double v = t.toDouble(&isNumber);
    if (isNumber) {
      operands.push_back(v);
      continue;
    }
    TMatrix &ctm = stack.back();
    if (t == "q") stack.push_back(ctm);
    else if (t == "Q" && stack.size() > 1) stack.pop_back();
    else if (t == "cm" && operands.size() >= 6) {
      const double *m = operands.data() + operands.size() - 6;
      const TMatrix c = ctm;
      // The new matrix applies before the current one. After a scale of 0.5, "200 0 0 100 40 60
      // cm" gives {100, 0, 0, 50, 20, 30}, which places the unit square from (20, 30) to (120,
      // 80).
      ctm = {m[0] * c[0] + m[1] * c[2], m[0] * c[1] + m[1] * c[3], m[2] * c[0] + m[3] * c[2],
             m[2] * c[1] + m[3] * c[3], m[4] * c[0] + m[5] * c[2] + c[4], m[4] * c[1] + m[5] * c[3] + c[5]};
    } else if (t == "Do" && xobjects.contains(lastName)) {
      const QByteArray body = objects.value(xobjects.value(lastName));
      if (body.contains("/Image")) {
        TPdfImage image;
        image.width = number(body, "Width");
        image.height = number(body, "Height");
        const auto f = QRegularExpression(R"(/Filter\s*/(\w+))").match(QString::fromLatin1(body));
        if (f.hasMatch()) image.filter = f.captured(1);
        const auto at = [&ctm](double x, double y) {
          return QPointF(ctm[0] * x + ctm[2] * y + ctm[4], ctm[1] * x + ctm[3] * y + ctm[5]);
        };
        // A matrix that flips an axis swaps the corners; normalizing keeps width and height
        // positive, which PpiX and PpiY need.
        image.placed = QRectF(at(0, 0), at(1, 1)).normalized();
        page.images.push_back(image);
      }
    }
    // Operands belong to one operator only, so whatever it was, they are dropped before the next.
    operands.clear();
  }
  return page;
}
