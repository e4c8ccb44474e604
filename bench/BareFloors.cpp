/*
 * Computes a chart with the Swiss Ephemeris, paints a wheel from such a chart, turns an image into
 * GIF bytes, fills a text template and writes bytes to disk. Each step takes what it needs as
 * arguments, so a caller can chain them or time one alone. A picture goes through two stages: the
 * TBareGif constructor reduces it to palette and indexes, and Encode compresses those. The only
 * state outliving a statement's own objects is the ephemeris library's global one, which BareChart
 * opens and closes within one call.
 */
#include "BareFloors.h"

#include <gif_lib.h>
#include <swephexp.h>

#include <QPainter>
#include <QPainterPath>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <cstring>
#include <vector>

TBareChart BareChart(const TBareChartInput &in) {
  swe_set_ephe_path(const_cast<char *>(in.ephePath.c_str()));
  // Delta T comes in days, so it adds straight onto the Julian day. The body calls want this
  // ephemeris time, while swe_houses below wants universal time and so gets jdUT unchanged.
  const double jdET = in.jdUT + swe_deltat(in.jdUT);
  double x[6];
  char error[256];
  swe_calc(jdET, SE_ECL_NUT, 0, x, error);
  TBareChart out;
  for (int body : in.bodies) {
    swe_calc(jdET, body, SEFLG_SWIEPH | SEFLG_SPEED, x, error);
    out.longitude.push_back(x[0]);
    out.latitude.push_back(x[1]);
    out.speed.push_back(x[3]);
    // The equatorial flag turns the same slots into right ascension and declination. This call
    // overwrites x, so the ecliptic values have to be stored before it.
    swe_calc(jdET, body, SEFLG_SWIEPH | SEFLG_EQUATORIAL, x, error);
    out.rightAscension.push_back(x[0]);
    out.declination.push_back(x[1]);
  }
  // The library fills cusps from index 1, so house h is cusps[h]; ascmc[0] is the Ascendant.
  swe_houses(in.jdUT, in.latitude, in.longitude, in.houseSystem, out.cusps, out.ascmc);
  swe_close();
  return out;
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// The place at a longitude on a circle of radius r about the centre, the Ascendant at the left.
QPoint At(double centre, double r, double longitude, double asc) {
  // A longitude equal to asc gives 180 degrees, the leftmost point. With asc 100, longitude 190
  // gives 270 degrees, the bottom, because the sine is subtracted below for a y axis that grows
  // downwards.
  const double a = (180.0 + longitude - asc) * kPi / 180.0;
  return QPoint(int(std::lround(centre + r * std::cos(a))), int(std::lround(centre - r * std::sin(a))));
}

}  // namespace

void BareBoundRing(QPainter &p, QPointF centre, double outer, double inner, double asc) {
  const QRectF outerBox(centre - QPointF(outer, outer), QSizeF(2 * outer, 2 * outer));
  const QRectF innerBox(centre - QPointF(inner, inner), QSizeF(2 * inner, 2 * inner));
  const QColor rulers[5] = {Qt::black, QColor(0, 128, 0), Qt::red, Qt::magenta, Qt::cyan};
  // Unlike At, this keeps fractions of a pixel, so the lines meet the sectors' edges exactly.
  auto at = [&](double longitude, double r) {
    const double a = (180.0 + longitude - asc) * kPi / 180.0;
    return centre + QPointF(r * std::cos(a), -r * std::sin(a));
  };
  std::vector<QLineF> lines;
  for (int s = 0; s < 12; ++s) {
    // Running start of the current bound. In the first sign the widths 6, 6, 8, 5, 5 put the
    // starts at 0, 6, 12, 20 and 25; a sign's widths must add up to 30 to close the ring.
    int from = 30 * s;
    for (const auto &b : kBareBounds[s]) {
      // Longitude runs counter-clockwise from the Ascendant at the left, as the painter's angles do.
      const double start = 180.0 + from - asc;
      QPainterPath sector;
      sector.arcMoveTo(outerBox, start);
      sector.arcTo(outerBox, start, b[0]);
      // Sweeping back by the negative width along the inner circle makes a ring segment; arcTo
      // itself adds the straight edge from the outer arc's end.
      sector.arcTo(innerBox, start + b[0], -b[0]);
      sector.closeSubpath();
      p.fillPath(sector, rulers[b[1]]);
      // Lines are gathered and drawn after all the fills, since the next sector's fill would cover
      // half of a line drawn now.
      lines.emplace_back(at(from, inner), at(from, outer));
      from += b[0];
    }
  }
  p.setPen(Qt::black);
  p.drawLines(lines.data(), int(lines.size()));
}

void BareWheelFonts(const QString &glyphFamily, double scale, QFont &glyphs, QFont &texts) {
  const auto smooth = QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias);
  glyphs = QFont(glyphFamily);
  // Qt rejects a pixel size of zero or less, hence the floor of 1: a scale of 0.02 would round
  // 0.48 down to 0.
  glyphs.setPixelSize(std::max(1, int(std::lround(24 * scale))));
  glyphs.setStyleStrategy(smooth);
  texts = QFont("Arial");
  texts.setPixelSize(std::max(1, int(std::lround(16 * scale))));
  texts.setStyleStrategy(smooth);
}

void BareWheel(QImage &image, const TBareChart &chart, const QFont &glyphs, const QFont &texts) {
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Every radius is a share of half the width, so the image has to be square for the circles to
  // fit.
  const double c = image.width() / 2.0, outer = c * 0.95, zodiac = c * 0.84, bound = c * 0.78, room = c * 0.70,
               inner = c * 0.45;
  const double asc = chart.ascmc[0];
  const QPointF centre(c, c);
  // The ring of the bounds first, its sectors filled between the zodiac's and its own circle.
  BareBoundRing(p, centre, zodiac, bound, asc);
  p.setPen(Qt::black);
  // The painter has no brush by default, so these circles are outlines and leave the coloured ring
  // visible.
  for (double r : {outer, zodiac, bound, room, inner}) p.drawEllipse(centre, r, r);
  for (int d = 0; d < 360; ++d) {
    // The test for 30 must come before the one for 10, which it also satisfies: 30 reaches the
    // outer circle, 40 goes 30% of the way and 41 goes 15%.
    const double to = d % 30 == 0 ? outer : d % 10 == 0 ? zodiac + (outer - zodiac) * 0.3 : zodiac + (outer - zodiac) * 0.15;
    p.drawLine(At(c, zodiac, d, asc), At(c, to, d, asc));
  }
  p.setFont(glyphs);
  for (int s = 0; s < 12; ++s) {
    p.setPen(QColor::fromHsv(s * 30, 255, 160));
    // drawText places the left end of the baseline at the point, so the shift of 8 left and 8 down
    // roughly centres the glyph on it.
    p.drawText(At(c, (outer + zodiac) / 2 + 6, s * 30 + 15, asc) - QPoint(8, -8), QString(QChar(0xF0C0 + s)));
  }
  // The houses' lines dash-dotted, the four angles' lines wider, all across the inner ring.
  QPen houses(Qt::black, 1, Qt::DashDotLine);
  p.setPen(houses);
  for (int h = 1; h <= 12; ++h)
    if (h != 1 && h != 4 && h != 7 && h != 10) p.drawLine(At(c, inner, chart.cusps[h], asc), At(c, room, chart.cusps[h], asc));
  p.setPen(QPen(Qt::black, 2));
  for (int h : {1, 4, 7, 10}) p.drawLine(At(c, inner, chart.cusps[h], asc), At(c, room, chart.cusps[h], asc));
  p.setPen(Qt::black);
  p.setFont(texts);
  for (int h = 1; h <= 12; ++h) {
    // A cusp at 100.75 leaves 10.75 within its sign, written as 10 degrees and 45 minutes on
    // either side of the cusp. Both parts are truncated, so the minutes never show 60.
    const double inSign = std::fmod(chart.cusps[h], 30.0);
    p.drawText(At(c, bound - 14, chart.cusps[h] + 3, asc), QString::number(int(inSign)) + QChar(0xB0));
    p.drawText(At(c, bound - 14, chart.cusps[h] - 3, asc),
               QString::number(int((inSign - int(inSign)) * 60)) + QChar('\''));
  }
  p.setFont(glyphs);
  p.drawText(At(c, room - 20, chart.cusps[1] + 4, asc) - QPoint(8, -8), QString(QChar(0xF0E0)));
  p.drawText(At(c, room - 20, chart.cusps[10] + 4, asc) - QPoint(8, -8), QString(QChar(0xF0E1)));
  // A body's sign in the glyphs' font at the texts' size.
  QFont signs = glyphs;
  signs.setPixelSize(texts.pixelSize());
  for (std::size_t b = 0; b < chart.longitude.size(); ++b) {
    const double lon = chart.longitude[b], inSign = std::fmod(lon, 30.0);
    p.setFont(glyphs);
    p.setPen(QColor::fromHsv(int(b * 37) % 360, 255, 140));
    // Glyph and hue follow the body's position in the chart's list, not a library body number;
    // glyphs repeat after 16.
    p.drawText(At(c, room - 40, lon, asc) - QPoint(8, -8), QString(QChar(0xF0D0 + int(b % 16))));
    p.setFont(texts);
    p.setPen(Qt::black);
    p.drawText(At(c, room - 62, lon, asc) - QPoint(6, -5), QString::number(int(inSign)) + QChar(0xB0));
    p.setFont(signs);
    // The remainder keeps a longitude of exactly 360 on the first sign instead of a thirteenth
    // glyph.
    p.drawText(At(c, room - 78, lon, asc) - QPoint(6, -5), QString(QChar(0xF0C0 + int(lon / 30) % 12)));
    p.setFont(texts);
    p.drawText(At(c, room - 94, lon, asc) - QPoint(6, -5),
               QString::number(int((inSign - int(inSign)) * 60)) + QChar('\''));
    // The size test comes first because retrograde may be empty, as BareChart leaves it.
    if (b < chart.retrograde.size() && chart.retrograde[b]) {
      p.setPen(Qt::red);
      p.drawText(At(c, room - 110, lon, asc) - QPoint(6, -5), QStringLiteral("R"));
    }
  }
  p.setPen(Qt::black);
  p.setFont(texts);
  const QString caption[4] = {"Ann", "6/15/1985  2:30:00 PM  CEST -2:00", "Paris, France", "48N51 24,  2E21 8"};
  for (int i = 0; i < 4; ++i) p.drawText(QPoint(int(c) - 60, int(c) - 28 + 14 * i), caption[i]);
}

TBareGif::TBareGif(const QImage &source) : width(source.width()), height(source.height()) {
  // Four bytes a pixel in a known order let the scan lines be read as QRgb below.
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const std::size_t n = std::size_t(width) * height;
  indexes.resize(n);
  // The image's own colours where it has no more than a GIF holds, each run of one colour looked
  // up once; giflib's reduction where it has more.
  std::unordered_map<QRgb, int> known;
  bool exact = true;
  for (int y = 0; y < height && exact; ++y) {
    const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    for (int x = 0; x < width && exact;) {
      int end = x + 1;
      while (end < width && row[end] == row[x]) ++end;
      const QRgb c = row[x] & 0xFFFFFF;
      auto it = known.find(c);
      if (it == known.end()) {
        // An index has to fit one byte, so a 257th colour abandons this pass.
        if (known.size() == 256) {
          exact = false;
          break;
        }
        // The new index is taken before the colour is appended: with two colours stored, 6 bytes
        // give index 2.
        it = known.emplace(c, int(colours.size() / 3)).first;
        colours.insert(colours.end(), {(unsigned char)qRed(c), (unsigned char)qGreen(c), (unsigned char)qBlue(c)});
      }
      std::memset(indexes.data() + std::size_t(y) * width + x, it->second, std::size_t(end - x));
      x = end;
    }
  }
  // Starts over from the pixels: the quantizer rewrites every index, and the partial palette is
  // dropped.
  if (!exact) {
    std::vector<GifByteType> r(n), g(n), b(n);
    for (int y = 0; y < height; ++y) {
      const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
      for (int x = 0; x < width; ++x) {
        const std::size_t i = std::size_t(y) * width + x;
        r[i] = GifByteType(qRed(row[x]));
        g[i] = GifByteType(qGreen(row[x]));
        b[i] = GifByteType(qBlue(row[x]));
      }
    }
    // In and out: the most colours allowed going in, the number actually used coming back.
    int size = 256;
    std::vector<GifColorType> palette(256);
    GifQuantizeBuffer(unsigned(width), unsigned(height), &size, r.data(), g.data(), b.data(), indexes.data(),
                      palette.data());
    colours.clear();
    for (int i = 0; i < size; ++i) colours.insert(colours.end(), {palette[i].Red, palette[i].Green, palette[i].Blue});
  }
  // giflib accepts only colour maps whose size is a power of two, at least 2 here. Five colours
  // grow to 8, the added entries being black and used by no pixel.
  std::size_t size = 2;
  while (size < colours.size() / 3) size *= 2;
  colours.resize(3 * size, 0);
}

QByteArray TBareGif::Encode() const {
  QByteArray out;
  int code = 0;
  // The lambda captures nothing, so it can serve as giflib's C callback; it finds the output
  // through UserData. Returning n reports the whole block as written.
  GifFileType *gif = EGifOpen(&out, [](GifFileType *g, const GifByteType *bytes, int n) {
    static_cast<QByteArray *>(g->UserData)->append(reinterpret_cast<const char *>(bytes), n);
    return n;
  }, &code);
  ColorMapObject *map =
      GifMakeMapObject(int(colours.size() / 3), reinterpret_cast<const GifColorType *>(colours.data()));
  EGifPutScreenDesc(gif, width, height, map->BitsPerPixel, 0, map);
  // The null map makes the image use the screen's global colours, so the screen descriptor has to
  // be written first.
  EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
  for (int y = 0; y < height; ++y)
    EGifPutLine(gif, const_cast<GifPixelType *>(indexes.data() + std::size_t(y) * width), width);
  // Closing writes the GIF's trailer into out, so it must precede the return.
  EGifCloseFile(gif, &code);
  GifFreeMapObject(map);
  return out;
}

std::string BarePage(const std::string &templ, const std::unordered_map<std::string, std::string> &values) {
  std::string out;
  out.reserve(templ.size() * 2);
  std::size_t at = 0;
  // In "a<#x>b" the tag opens at 1 and closes at 4, the name is the one character at 3, and
  // copying resumes at 5. Unknown names vanish, an unclosed tag is copied as it stands, and
  // inserted values are not searched for tags.
  for (std::size_t open; (open = templ.find("<#", at)) != std::string::npos;) {
    const std::size_t close = templ.find('>', open);
    if (close == std::string::npos) break;
    out.append(templ, at, open - at);
    const auto it = values.find(templ.substr(open + 2, close - open - 2));
    if (it != values.end()) out += it->second;
    at = close + 1;
  }
  out.append(templ, at, std::string::npos);
  return out;
}

bool BareWrite(const QString &path, const QByteArray &bytes) {
  // Whole and durable, as the program writes its files: a temporary file flushed to the disk,
  // renamed into place, and its folder flushed after the rename, so that both sides wait for the
  // same disk.
  const QByteArray temp = QFile::encodeName(path + ".tmp");
  const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // A short write counts as failure, and the flush runs only after a full one.
  const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
  // close is tested first so that the descriptor is released even when the write failed. Returning
  // here leaves the file at path as it was.
  if (::close(fd) != 0 || !written) return false;
  if (std::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) return false;
  const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  const bool synced = ::fsync(dir) == 0;
  ::close(dir);
  // False at this stage means the new file is already in place but its folder entry was not
  // confirmed on disk.
  return synced;
}
