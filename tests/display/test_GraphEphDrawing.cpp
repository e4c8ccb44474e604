// The graphic ephemeris drawing on an image, with a real natal chart and real transits from the
// ephemeris library: folding onto the dial, wraps at 0 Aries, retrograde gaps, heliacal marks and
// the date header.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <memory>

#include "core/GlyphCodes.h"
#include "core/PXHeliacal.h"
#include "platform/Rounding.h"
#include "display/GraphEphDrawing.h"
#include "display/PXHints.h"
#include "support/DrawingChecks.h"
#include "support/InkChecks.h"
#include "support/GraphEphRig.h"

using namespace GraphEph;

namespace {

QString GlyphOf(int code) { return QString::fromStdString(GlyphText(code)); }

struct TDrawRig : TGraphEphRig {
  int Count(const QString &text, int y) const {
    int n = 0;
    for (const TTextRecord &t : texts) n += t.text == text && t.y == y;
    return n;
  }
  QRgb Colour(int k) const { return ToQColor(in.Colors[k]).rgb() | 0xFF000000u; }
  int RowCount(int y, QRgb colour) const {
    int n = 0;
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) | 0xFF000000u) == colour;
    return n;
  }
};

}  // namespace

TEST(GraphEphDrawing, SamplesAreTheGraphicChartsValues) {
  TRenderRig rig;
  rig.Calculate(rig.AddParis());
  const double jd = 2453449.5;  // 20 March 2005
  rig.driver.CalculateGraphicEphChart(jd);
  TGraphicEphSample s;
  rig.driver.BeginGraphicEphRun();
  rig.driver.GraphicEphSample(jd, s);
  rig.driver.EndGraphicEphRun();
  const TPXBirthChart &g = rig.driver.GraphicEphChart();
  const double chart[TGraphicEphSample::Count] = {g.SunPos(),     g.MoonPos(),    g.MercuryPos(), g.VenusPos(),
                                                  g.MarsPos(),    g.JupiterPos(), g.SaturnPos(),  g.UranusPos(),
                                                  g.NeptunePos(), g.PlutoPos(),   g.NNodePos()};
  for (int k = 0; k < TGraphicEphSample::Count; ++k) EXPECT_DOUBLE_EQ(s.Longitude[k], chart[k]) << k;
  EXPECT_EQ(s.Retrograde(7), g.UranusRetro());
  EXPECT_EQ(s.Retrograde(10), g.NNodeRetro());
  // swetest -b20.3.2005 -ut0 -p0 -fPl: 359.4802290.
  EXPECT_NEAR(s.Longitude[0], 359.4802290, 1e-6);
}

TEST(GraphEphDrawing, ASampleAfterAnotherCalculationKeepsTheRunsSettings) {
  // The window's slices let other calculations in between: the clock's angles leave the
  // library's flags without the speed in a sidereal zodiac, and a chart closes the library.
  TRenderRig rig;
  rig.EditOptions()->Zodiac = 2;  // Lahiri
  rig.Calculate(rig.AddParis());
  const double jd = 2453449.5;
  rig.driver.CalculateGraphicEphChart(jd);
  const TPXBirthChart &g = rig.driver.GraphicEphChart();
  const double mercury = g.MercuryPos(), speed = g.MercurySpeed();
  ASSERT_NE(speed, 0.0);
  TGraphicEphSample s;
  rig.driver.BeginGraphicEphRun();
  rig.driver.GraphicEphSample(jd - 1, s);
  rig.driver.AnglesForSiderealTime(0, 12.0, jd, 48.85, 2.35);
  rig.driver.GraphicEphSample(jd, s);
  EXPECT_DOUBLE_EQ(s.Longitude[2], mercury);
  EXPECT_DOUBLE_EQ(s.Speed[2], speed);
  rig.driver.CalculateChart(0, true);
  rig.driver.GraphicEphSample(jd, s);
  EXPECT_DOUBLE_EQ(s.Longitude[2], mercury);
  rig.driver.EndGraphicEphRun();
}

TEST(GraphEphDrawing, TheDialFoldsNatalLines) {
  TDrawRig d;
  d.in.Dial = 180;
  d.OnlyTransits({});
  d.Draw("1/1/2005", 30);
  // Ann's Ascendant, 182.61 degrees, stands at 2.61 on the 180 dial.
  const double asc = d.in.NatalLongitude[GraphEphOptions::NatalAsc];
  ASSERT_NEAR(asc, 182.61, 0.01);
  EXPECT_GT(d.RowCount(d.graph.DegreeToY(FoldToDial(asc, 180)), d.Colour(GraphEphOptions::NatalAsc)), 100);
  // The scale reads 0 to 180 in 36 ticks, the last labelled 180.
  EXPECT_EQ(d.Count(QString("180") + QChar(0xB0), d.graph.DegreeToY(180) - 6), 1);
  EXPECT_EQ(d.Count(QString("360") + QChar(0xB0), d.graph.DegreeToY(360) - 6), 0);
}

TEST(GraphEphDrawing, TheSunCrossingAriesWrapsAtOneColumn) {
  TDrawRig d;
  d.OnlyTransits({0});
  auto drawing = d.Draw("3/1/2005", 30);
  const QString sun = GlyphOf(GlyphCode::Sun);
  const TTextRecord *below = nullptr, *header = nullptr;
  for (const TTextRecord &t : d.texts) {
    if (t.text != sun) continue;
    if (t.y == drawing->YB() + 8) below = &t;
    if (t.y == drawing->YF() + 12) header = &t;
  }
  ASSERT_TRUE(below && header);
  EXPECT_EQ(below->x, header->x);
  const int u = below->x + 6;
  // swetest: 359.48 on 20 March 2005 at 0:00 UT, 0.47 a day later; the cut lies between them.
  EXPECT_GE(u, d.graph.DateToX(2453449.5));
  EXPECT_LE(u, d.graph.DateToX(2453450.5));
  // The curve leaves at the frame's bottom and comes back at its top in that column, its ends
  // smoothed over the frame's black lines there: tinted by its colour, unlike the frame beside.
  for (const int y : {drawing->YB(), d.graph.TopMargin()}) {
    EXPECT_EQ(d.image.pixel(u - 4, y) | 0xFF000000u, qRgb(0, 0, 0)) << y;
    EXPECT_NE(d.image.pixel(u, y) | 0xFF000000u, qRgb(0, 0, 0)) << y;
  }
}

TEST(GraphEphDrawing, ARetrogradeCrossingOfAriesLeavesAGap) {
  // In 2010 Jupiter and Uranus entered Aries in May and June and went back into Pisces,
  // retrograde, in August and September.
  TDrawRig d;
  d.OnlyTransits({5, 7});
  int retrogradeCrossings[TGraphicEphSample::Count] = {};
  double last[TGraphicEphSample::Count] = {};
  bool first = true;
  d.watch = [&](double, const TGraphicEphSample &s) {
    for (int k : {5, 7}) {
      if (!first && last[k] < 10 && s.Longitude[k] > 350) ++retrogradeCrossings[k];
      last[k] = s.Longitude[k];
    }
    first = false;
  };
  auto drawing = d.Draw("1/1/2010", 365.2425);
  ASSERT_EQ(retrogradeCrossings[5], 1);
  ASSERT_EQ(retrogradeCrossings[7], 1);
  // One wrap each, the direct one: its two glyphs and no others.
  for (int k : {5, 7}) {
    const QString glyph = GlyphOf(GlyphCode::Jupiter + (k - 5));
    EXPECT_EQ(d.Count(glyph, drawing->YB() + 8), 1) << k;
    EXPECT_EQ(d.Count(glyph, drawing->YF() + 12), 1) << k;
  }
}

TEST(GraphEphDrawing, HiddenPhasesDrawNoMarksButKeepTheRecords) {
  // Mercury alone, so that no other track covers it: the columns of the span it misses.
  auto gaps = [](TDrawRig &d, const TGraphEphDrawing &drawing) {
    int n = 0;
    for (int x = d.graph.LeftMargin() + 1; x < drawing.XR() - 1; ++x) {
      bool found = false;
      for (int y = d.graph.TopMargin(); y <= drawing.YB() && !found; ++y)
        found = Covers(d.image.pixel(x, y), d.Colour(2), 1.0 / 3);
      n += !found;
    }
    return n;
  };
  TDrawRig shown;
  shown.OnlyTransits({2});
  auto a = shown.Draw("1/1/2005", 365.2425);
  EXPECT_GT(shown.hints.Count(), 10);
  EXPECT_EQ(shown.helio[1].HeliacalPhaseSet()->Count(), a->StepCount());
  // A hint names the planet, its new phase with the date, and its direction.
  const QStringList lines = QString::fromStdString(shown.hints.Items(0).Hint).split('\r');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "Mercury");
  EXPECT_TRUE(lines[1].contains(": "));
  // Under the beams for weeks at each of its conjunctions.
  EXPECT_GT(gaps(shown, *a), 40);

  TDrawRig hidden;
  hidden.OnlyTransits({2});
  hidden.in.Options.ShowHeliacal = false;
  auto b = hidden.Draw("1/1/2005", 365.2425);
  EXPECT_EQ(hidden.hints.Count(), 0);
  EXPECT_EQ(b->StepCount(), 366);
  for (const TPXHeliacal &h : hidden.helio) EXPECT_EQ(h.HeliacalPhaseSet()->Count(), 366);
  // Only the step of its retrograde return into Pisces in April is left out.
  EXPECT_LE(gaps(hidden, *b), 2);
}

TEST(GraphEphDrawing, TwoMonthsFromTheFifteenth) {
  TDrawRig d;
  d.in.SpanInYears = false;
  d.in.SpanCount = 2;
  d.in.StartYear = 2005;
  auto drawing = d.Draw("1/15/2005", 60);
  const int yE = drawing->YE(), yF = drawing->YF();
  ASSERT_EQ(yE, 23);
  ASSERT_EQ(yF, 41);
  const int feb = Round(d.graph.TimeScale() * 17.0 / 60.0) + 70, mar = Round(d.graph.TimeScale() * 45.0 / 60.0) + 70;
  for (int x : {feb, mar}) EXPECT_EQ(d.image.pixel(x, (yE + yF) / 2) | 0xFF000000u, qRgb(0, 0, 0)) << x;
  // February starts 43 days before the end and is labelled; March, 15 days before, is not.
  int labels = 0;
  for (const TTextRecord &t : d.texts)
    if (t.y == yE + 2) {
      ++labels;
      EXPECT_EQ(t.text, "2");
      EXPECT_EQ(t.x, feb + 3);
    }
  EXPECT_EQ(labels, 1);
  // The start year heads a span in months.
  EXPECT_EQ(d.Count("2005", 7), 1);
}

// The header's years and months read apart at every width the window takes, for every span it
// offers and starts late and early in a year: the start year stands at its place, no two labels
// of a row stand closer than a gap, so that "2026" and "2027" never run together (the next
// January's year moves right), and none leaves the header.
TEST(GraphEphDrawing, TheHeadersLabelsStandApart) {
  int failures = 0;
  for (int width : {476, 784, 1600})
    for (const char *date : {"12/20/2026", "12/31/2026", "11/25/2026", "1/1/2026", "6/15/2026"})
      for (bool years : {true, false})
        for (int count = 1; count <= 10; ++count) {
          TDrawRig d;
          d.image = QImage(width, 600, QImage::Format_RGB32);
          d.image.fill(Qt::white);
          d.in.SpanInYears = years;
          d.in.SpanCount = count;
          d.in.StartYear = 2026;
          auto drawing = d.Start(date, years ? count * 365.2425 : count * 30.0);
          const std::string name = std::string(date) + (years ? " years " : " months ") + std::to_string(count) +
                                   " at " + std::to_string(width);
          // The start year is written unless the years stand over 100 px apart, however close
          // next January's.
          if (!(years && d.graph.TimeScale() / count <= 100) && d.Count("2026", 7) == 0 && ++failures < 6)
            ADD_FAILURE() << name << ": no start year";
          for (const TTextRecord &t : d.texts)
            if (t.text == "2026" && t.y == 7 && t.x != d.graph.LeftMargin() + 3 && ++failures < 6)
              ADD_FAILURE() << name << ": the start year at " << t.x;
          for (const int row : {7, drawing->YE() + 2}) {
            std::vector<const TTextRecord *> labels;
            for (const TTextRecord &t : d.texts)
              if (t.y == row) labels.push_back(&t);
            for (size_t i = 0; i < labels.size(); ++i) {
              if (labels[i]->ink.right() > drawing->XR() && ++failures < 6) ADD_FAILURE() << name << ": " << labels[i]->text.toStdString() << " leaves the header";
              for (size_t j = i + 1; j < labels.size(); ++j) {
                const QRect &a = labels[i]->ink, &b = labels[j]->ink;
                const int blank = std::max(b.left() - a.right(), a.left() - b.right()) - 1;
                if (blank < VisibleGap(labels[i]->font) && ++failures < 6)
                  ADD_FAILURE() << name << ": " << labels[i]->text.toStdString() << " and " << labels[j]->text.toStdString()
                                << " stand " << blank << " px apart";
              }
            }
          }
          d.End(*drawing);
          if (count == 1 && years && width == 784)
            Keep(d.image, QString("grapheph-header-%1.png").arg(QString(date).replace('/', '-')));
        }
  EXPECT_EQ(failures, 0);
}

// The glyphs beside the plot, the natal ones at the right edge and the transits' at the left,
// read apart at the default separation on every dial: for Ann's chart and for a crowd of every
// natal point within eight degrees.
TEST(GraphEphDrawing, TheEdgeGlyphsNeverOverlap) {
  for (bool crowd : {false, true})
    for (int dial : {360, 180, 90}) {
      TDrawRig d;
      d.in.Dial = dial;
      if (crowd)
        for (int k = 0; k < GraphEphOptions::NatalCount; ++k) d.in.NatalLongitude[k] = 100.0 + 0.6 * k;
      auto drawing = d.Draw("1/1/2005", 1);
      for (const int x : {drawing->XR() + 20, drawing->X0() + 12}) {
        std::vector<const TTextRecord *> glyphs;
        for (const TTextRecord &t : d.texts)
          if (t.x == x) glyphs.push_back(&t);
        EXPECT_GE(glyphs.size(), 10u) << x;
        for (size_t i = 0; i < glyphs.size(); ++i)
          for (size_t j = i + 1; j < glyphs.size(); ++j)
            EXPECT_FALSE(glyphs[i]->ink.adjusted(0, -1, 0, 1).intersects(glyphs[j]->ink))
                << "dial " << dial << (crowd ? " crowd" : "") << " x " << x << ": " << glyphs[i]->y << " and "
                << glyphs[j]->y;
      }
      Keep(d.image, QString("grapheph-%1%2.png").arg(dial).arg(crowd ? "-crowd" : ""));
    }
}

// A print draws the window's graph again, k times finer: on a canvas and with margins k times
// the window's, every text stands where k times its place on the screen puts it, k times as
// high, the frame's corners at k times theirs and the pens k times as wide, so that the page
// shows what the window shows and is no stretched copy of it.
TEST(GraphEphDrawing, APrintDrawsTheSameGraphFiner) {
  TDrawRig screen;
  screen.in.SpanCount = 1;
  screen.in.StartYear = 2005;
  auto small = screen.Draw("1/1/2005", 365);
  for (const double k : {2.0, 4.5}) {
    TDrawRig page;
    page.in = screen.in;
    page.in.Scale = k;
    page.image = QImage(Round(784 * k), Round(493 * k), QImage::Format_RGB32);
    page.image.fill(Qt::white);
    page.graph.SetTopMargin(Round(75 * k));
    page.graph.SetBottomMargin(Round(40 * k));
    page.graph.SetLeftMargin(Round(70 * k));
    page.graph.SetRightMargin(Round(45 * k));
    auto big = page.Draw("1/1/2005", 365);
    for (const auto &[a, b] : {std::pair{small->X0(), big->X0()}, {small->XR(), big->XR()}, {small->YB(), big->YB()},
                               {small->YE(), big->YE()}, {small->YF(), big->YF()}})
      EXPECT_NEAR(b, a * k, k) << "scale " << k;
    ASSERT_EQ(page.texts.size(), screen.texts.size()) << "scale " << k;
    for (size_t i = 0; i < screen.texts.size(); ++i) {
      const TTextRecord &s = screen.texts[i], &p = page.texts[i];
      EXPECT_EQ(p.text, s.text);
      EXPECT_NEAR(p.x, s.x * k, 2 * k) << s.text.toStdString();
      // A glyph column is spread by its glyphs' ink, which rounds a little apart at each size.
      EXPECT_NEAR(p.y, s.y * k, 3 * k) << s.text.toStdString();
      EXPECT_NEAR(p.pixelSize, s.pixelSize * k, 1) << s.text.toStdString();
    }
    // The frame's top line, one screen pixel high, is k page pixels high.
    const int x = (big->X0() + big->XR()) / 2, top = page.graph.TopMargin();
    int rows = 0;
    for (int y = top - Round(k) - 1; y <= top + Round(k) + 1; ++y)
      rows += qGreen(page.image.pixel(x, y)) <= 127;
    EXPECT_NEAR(rows, k, 1) << "scale " << k;
    Keep(page.image, QString("grapheph-print-%1.png").arg(k));
  }
}
