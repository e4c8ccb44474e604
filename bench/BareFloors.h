#pragma once
// The floors of the benchmarks: the same work done with the libraries alone (the Swiss Ephemeris,
// Qt, giflib), none of Horion's code, so that a ratio measures what Horion adds to them.
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <string>
#include <unordered_map>
#include <vector>

// One chart as the Swiss Ephemeris gives it when called directly.
struct TBareChartInput {
  std::string ephePath;
  double jdUT = 0, latitude = 0, longitude = 0;  // east longitude positive
  int houseSystem = 'P';
  std::vector<int> bodies;  // the library's body numbers
};
struct TBareChart {
  std::vector<double> longitude, latitude, speed, rightAscension, declination;  // by the input's bodies
  std::vector<bool> retrograde;  // by the bodies, where a wheel marks them; none when empty
  double cusps[13] = {}, ascmc[10] = {};
};
// Delta T, the obliquity and nutation, each body in ecliptic places with speed and in equatorial
// ones, the houses; then the library's files closed, as a program computing one chart leaves them.
TBareChart BareChart(const TBareChartInput &in);

// The Egyptian bounds: each sign's five, as the degrees each ruler holds and the ruler (0 Saturn,
// 1 Jupiter, 2 Mars, 3 Venus, 4 Mercury), from the start of the sign.
inline constexpr int kBareBounds[12][5][2] = {
    {{6, 1}, {6, 3}, {8, 4}, {5, 2}, {5, 0}}, {{8, 3}, {6, 4}, {8, 1}, {5, 0}, {3, 2}},
    {{6, 4}, {6, 1}, {5, 3}, {7, 2}, {6, 0}}, {{7, 2}, {6, 3}, {6, 4}, {7, 1}, {4, 0}},
    {{6, 1}, {5, 3}, {7, 0}, {6, 4}, {6, 2}}, {{7, 4}, {10, 3}, {4, 1}, {7, 2}, {2, 0}},
    {{6, 0}, {8, 4}, {7, 1}, {7, 3}, {2, 2}}, {{7, 2}, {4, 3}, {8, 4}, {5, 1}, {6, 0}},
    {{12, 1}, {5, 3}, {4, 4}, {5, 0}, {4, 2}}, {{7, 4}, {7, 1}, {8, 3}, {4, 0}, {4, 2}},
    {{7, 4}, {6, 3}, {7, 1}, {5, 2}, {5, 0}}, {{12, 3}, {4, 1}, {3, 4}, {9, 2}, {2, 0}},
};

// The ring of the bounds between two circles about the centre, each sector filled in its ruler's
// colour and the lines between them drawn in black, the Ascendant at the left.
void BareBoundRing(QPainter &p, QPointF centre, double outer, double inner, double asc);

// A wheel drawn on a white square image with QPainter alone, smoothed as Horion draws it, with
// what Horion's bound-ring wheel shows, each at a fixed place: five circles, the degree, decan and
// sign ticks, the signs' glyphs, the ring of the Egyptian bounds in their rulers' colours with its
// lines, the cusps' texts, the house lines dash-dotted and the angles' lines wider, the Ascendant's
// and Midheaven's glyphs, each body's glyph with its degree, sign, minutes and retrograde mark,
// and a four-line caption.
void BareWheel(QImage &image, const TBareChart &chart, const QFont &glyphs, const QFont &texts);
// The bare wheel's fonts at a scale of the 639-pixel report picture (24 and 16 pixels there), smoothed
// as Horion's are: the glyph family given and Arial.
void BareWheelFonts(const QString &glyphFamily, double scale, QFont &glyphs, QFont &texts);

// giflib's encoding of pixels given as palette indexes, into memory.
struct TBareGif {
  std::vector<unsigned char> indexes;
  std::vector<unsigned char> colours;  // red, green, blue of each index
  int width = 0, height = 0;
  // The image's pixels as indexes of its own colours, or of giflib's reduction of them where
  // there are more than 256.
  explicit TBareGif(const QImage &image);
  QByteArray Encode() const;
};

// A template's "<#name>" tags replaced from a table, the rest copied.
std::string BarePage(const std::string &templ, const std::unordered_map<std::string, std::string> &values);

// A file written whole through a temporary file and a rename; false when it could not be.
bool BareWrite(const QString &path, const QByteArray &bytes);
