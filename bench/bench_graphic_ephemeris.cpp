// A year of the graphic ephemeris at 6-hour steps (1461 samples) drawn offscreen in slices back
// to back, as the window draws it, against a bare plot of the same year: the library's calls for
// the same samples (the folder set once, then per sample swe_deltat and swe_calc with the speed
// flag for the Sun to Pluto and the node) and QPainter drawing what the picture shows: the frame,
// the degree scale, the months, the natal lines with their glyphs, each transit's track segment
// by segment, wrapped at the edges with its glyphs there, hidden under the Sun's beams and marked
// where it comes out or goes under. The two sides take turns; the figure is the median of the
// pairs with their spread.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <vector>
#include <swephexp.h>

#include "BenchGui.h"
#include "core/ProgramOptions.h"
#include "support/GraphEphRig.h"

namespace {

constexpr double kYear = 365.2425;
constexpr int kSteps = 1461;
constexpr int kStepsPerSlice = 50;  // about what one 15 ms slice of the window holds

struct TGraphSetup : TGuiFirst, TGraphEphRig {
  TGraphSetup() {
    logTexts = false;
    in.IntervalIndex = 0;  // 1/4 day
  }
  int DrawYear() {
    image.fill(Qt::white);
    for (TPXHeliacal &h : helio) h.HeliacalPhaseSet()->Clear();
    hints.Clear();
    auto d = Start("1/1/2005", kYear);
    while (!d->Done()) {
      for (int i = 0; i < kStepsPerSlice && !d->Done(); ++i) d->Step();
      d->Flush();
    }
    End(*d);
    return d->StepCount();
  }
};

// The bare plot's frame on a picture of the window's size with its margins.
struct TBarePlot {
  explicit TBarePlot(const QImage &image)
      : right(image.width() - 45), bottom(image.height() - 40), perDegree((bottom - top) / 360.0),
        perDay((right - x0) / kYear) {}
  const int left = 70, x0 = left + 30, top = 75, right, bottom;
  const double perDegree, perDay;
  int Y(double longitude) const { return top + int(std::lround(longitude * perDegree)); }
  int X(double days) const { return x0 + int(std::lround(days * perDay)); }
};

// The glyphs of the natal points and the tracks: the Sun to Pluto, the node, the angles.
constexpr ushort kBareCodes[13] = {0x2609, 0x263D, 0x263F, 0x2640, 0x2642, 0x2643, 0x2644,
                                   0x2645, 0x2646, 0x2647, 0x260A, 0x0041, 0x004D};

// The frame, the header's rows and the degree scale on both sides.
void DrawBareFrame(QPainter &p, const TBarePlot &f, const QFont &texts) {
  p.drawRect(QRect(QPoint(f.x0, f.top), QPoint(f.right, f.bottom)));
  p.drawRect(QRect(QPoint(f.left, 5), QPoint(f.right, f.bottom)));
  p.drawLine(f.left, 20, f.right, 20);
  p.drawLine(f.left, 40, f.right, 40);
  p.setFont(texts);
  for (int k = 0; k <= 72; ++k) {
    const int at = f.Y(5.0 * k), length = k % 6 == 0 ? 10 : 6;
    p.drawLine(f.x0, at, f.x0 - length, at);
    p.drawLine(f.right, at, f.right + length, at);
    if (k % 6 == 0) p.drawText(f.x0 - 30, at + 4, QString::number(5 * k) + QChar(0x00B0));
  }
  p.drawText(f.left + 3, 17, "2005");
  const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 0, day = 0; m < 12; day += monthDays[m++]) {
    p.drawLine(f.X(day), 20, f.X(day), 40);
    p.drawText(f.X(day) + 3, 35, QString::number(m + 1));
  }
}

// The natal lines, dash-dotted in their colours, each glyph at the right.
void DrawBareNatal(QPainter &p, const TBarePlot &f, const double (&natal)[13]) {
  for (int k = 0; k < 13; ++k) {
    const QColor colour = QColor::fromHsv(k * 27, 220, 140);
    p.setPen(QPen(colour, 1, Qt::DashDotLine));
    p.drawLine(f.left, f.Y(natal[k]), f.right, f.Y(natal[k]));
    p.setPen(colour);
    p.drawText(f.right + 20, f.Y(natal[k]) + 6, QString(QChar(kBareCodes[k])));
  }
}

// The tracks: the Sun to Pluto but the Moon, and the node, a quarter day a step.
void DrawBareTracks(QPainter &p, const TBarePlot &f, double start) {
  const int bodies[11] = {SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER,
                          SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_TRUE_NODE};
  int previousX = 0, previousY[11] = {};
  bool hidden[11] = {};
  double xx[6];
  char serr[256];
  for (int n = 0; n < kSteps; ++n) {
    const double jd = start + 0.25 * n, et = jd + swe_deltat(jd);
    double longitude[11];
    for (int b = 0; b < 11; ++b) {
      swe_calc(et, bodies[b], SEFLG_SPEED, xx, serr);
      longitude[b] = xx[0];
    }
    const int at = f.X(0.25 * n);
    for (int b = 0; b < 11; ++b) {
      if (b == 1) continue;
      const QColor colour = QColor::fromHsv(b * 27, 220, 110);
      p.setPen(colour);
      const int to = f.Y(longitude[b]);
      // Under the Sun's beams, the planets from Mercury to Saturn go unseen.
      const double elongation = std::abs(std::remainder(longitude[b] - longitude[0], 360.0));
      const bool under = b >= 2 && b <= 6 && elongation < 15.0;
      if (n == 0) {
        p.drawText(f.x0 + 12, to - 6, QString(QChar(kBareCodes[b])));
      } else if (std::abs(to - previousY[b]) > (f.bottom - f.top) / 2) {
        const int edge = to < previousY[b] ? f.bottom : f.top;
        p.drawLine(previousX, previousY[b], at, edge);
        p.drawLine(at, edge == f.bottom ? f.top : f.bottom, at, to);
        p.drawText(at - 6, f.bottom + 20, QString(QChar(kBareCodes[b])));
        p.drawText(at - 6, 60, QString(QChar(kBareCodes[b])));
      } else {
        if (!under) p.drawLine(previousX, previousY[b], at, to);
        if (under != hidden[b]) {
          p.setPen(QPen(colour, 5));
          p.drawPoint(previousX, previousY[b]);
        }
      }
      hidden[b] = under;
      previousY[b] = to;
    }
    previousX = at;
  }
}

// The bare plot's year, on a picture of the window's size with its margins; the number of samples.
int BarePlotYear(QImage &image, double start, const double (&natal)[13]) {
  const std::string folder = ProgramOptions::DefaultEphPath();
  swe_set_ephe_path(const_cast<char *>(folder.c_str()));
  image.fill(Qt::white);
  QPainter p(&image);
  const TBarePlot frame(image);
  QFont texts = p.font(), glyphs("DejaVu Sans");
  texts.setPixelSize(11);
  glyphs.setPixelSize(15);
  DrawBareFrame(p, frame, texts);
  p.setFont(glyphs);
  DrawBareNatal(p, frame, natal);
  DrawBareTracks(p, frame, start);
  swe_close();
  return kSteps;
}

void BM_GraphicEphemerisYearOverBarePlot(benchmark::State &state) {
  TGraphSetup s;
  const double start = 2453371.5;  // 1 January 2005
  double natal[13];
  std::copy(std::begin(s.in.NatalLongitude), std::end(s.in.NatalLongitude), natal);
  QImage bare(s.image.size(), QImage::Format_RGB32);
  const auto draw = [&] {
    return TimeOf([&] {
      if (s.DrawYear() != kSteps) state.SkipWithError("the year did not take 1461 samples");
    });
  };
  const auto floor = [&] { return TimeOf([&] { benchmark::DoNotOptimize(BarePlotYear(bare, start, natal)); }); };
  TPairedRatio pairs;
  pairs.Time(draw, floor);  // the first passes load the fonts and the library's files
  pairs = TPairedRatio();
  for (auto _ : state) pairs.Time(draw, floor);
  pairs.Report(state, "draw_ms", "bare_ms");
  state.SetLabel("a year at 6 hours drawn in slices / the same year's library calls plotted by bare QPainter (goal <= 1.1)");
}
BENCHMARK(BM_GraphicEphemerisYearOverBarePlot)->Unit(benchmark::kMillisecond)->Iterations(11);

}  // namespace
