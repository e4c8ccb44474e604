// The uni-wheel on both targets, checked by pixels at the places the wheel geometry gives and
// by the texts written where they stand.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <cmath>
#include <functional>
#include <set>

#include "core/GlyphCodes.h"
#include "core/PXBirthChart.h"
#include "platform/Convert.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"
#include "support/DrawingChecks.h"
#include "support/RenderRig.h"

namespace {

class RealChart : public ::testing::Test {
protected:
  TTestEnv env;
  TRenderRig rig;
  void SetUp() override { rig.Calculate(rig.AddParis()); }
};

}  // namespace

TEST_F(RealChart, PicturesOfBothTargetsWithAndWithoutTheBoundRing) {
  for (bool bounds : {true, false}) {
    rig.EditDesign()->UnWhStyle = bounds;
    rig.DrawView();
    Keep(rig.view.ComposeView(), bounds ? "view-bounds.png" : "view-plain.png");
    rig.image.DrawChart();
    Keep(rig.image.Image(), bounds ? "image-bounds.png" : "image-plain.png");
    EXPECT_EQ(rig.view.Image().width(), 525);
    EXPECT_EQ(rig.image.Image().width(), 639);
    EXPECT_EQ(rig.view.BoundFillCount(), bounds ? 60 : 0);
    EXPECT_EQ(rig.image.BoundFillCount(), bounds ? 60 : 0);
  }
}

// Every text is smoothed: within the cells of the degree, minute and cusp texts (and on the image
// the glyphs) stand pixels of neither the ground's nor the ink's colour, on both targets.
TEST_F(RealChart, TextsAreSmoothedOnBothTargets) {
  std::vector<TTextRecord> log;
  for (TChartRenderer *r : {&rig.view, &rig.image}) {
    log.clear();
    r->SetTextLog(&log);
    if (r == &rig.view)
      rig.DrawView();
    else
      rig.image.DrawChart();
    r->SetTextLog(nullptr);
    int texts = 0, smoothed = 0;
    for (const TTextRecord &t : log) {
      if (t.surface != &r->Image() || t.text.trimmed().isEmpty()) continue;
      ++texts;
      const QRect cell = t.box & r->Image().rect();
      const QRgb ink = Rgb(t.color);
      bool partly = false;
      for (int y = cell.top(); y <= cell.bottom() && !partly; ++y)
        for (int x = cell.left(); x <= cell.right() && !partly; ++x) {
          const QRgb p = r->Image().pixel(x, y) | 0xFF000000u;
          partly = p != qRgb(255, 255, 255) && p != ink;
        }
      smoothed += partly;
    }
    EXPECT_GT(texts, 40) << (r == &rig.view ? "view" : "image");
    EXPECT_EQ(smoothed, texts) << (r == &rig.view ? "view" : "image");
  }
}

namespace {

// A chart of chosen positions, published as the driver would publish it.
class ChosenChart : public ::testing::Test {
protected:
  TTestEnv env;
  TRenderRig rig;
  TPXBirthChart &chart = rig.driver.PXBirthChart1();
  std::vector<TTextRecord> viewLog, imageLog;

  void SetUp() override {
    chart.SetAscPos(100.0);
    chart.SetMCPos(10.0);
    const double pos[] = {200.0, 250.0, 200.05, 300.0, 30.0, 140.0, 170.0, 330.0, 60.0, 225.0};
    for (int b = cbSun; b <= cbPluto; ++b) chart.SetPos(static_cast<TChartBody>(b), pos[b]);
    chart.SetNNodePos(80.0);
    chart.SetMercuryRetro(true);
    chart.SetNNodeRetro(true);
    // Cusp 2 stands exactly at 0 Leo.
    const double cusps[12] = {100, 120, 150, 175, 195, 230, 280, 300, 330, 10, 20, 60};
    std::copy(std::begin(cusps), std::end(cusps), rig.cusps.begin());
    rig.charts.BirthChartSet()->AddChart("Chosen", "Alexandria, Egypt", "3/21/150", "6:00:00 AM", -2.0, "LMT",
                                         "31N12", "29E55", false, "American");
    rig.view.Sources().BaseChart = rig.image.Sources().BaseChart = rig.charts.BirthChartSet()->Items(0);
    Publish();
    rig.view.SetTextLog(&viewLog);
    rig.image.SetTextLog(&imageLog);
  }
  // The lots as the ephemeris driver casts them with the chart.
  void Publish() {
    chart.CalcLots();
    rig.points.PublishChartPoints(chart, rig.cusps.data());
  }
  TPXUniWheel &ImageWheel() { return rig.design.UnWhStyle ? rig.image.PXBoundUniWheel() : rig.image.PXUniWheel1(); }
  TPXUniWheel &ViewWheel() { return *rig.view.ActiveUniWheel(); }
};

}  // namespace

TEST_F(ChosenChart, ImageGlyphInkStandsOnItsAnchor) {
  rig.image.DrawChart();
  const QImage &img = rig.image.Image();
  TPXUniWheel &w = ImageWheel();
  for (TWheelPoint p : {wpSun, wpJupiter, wpNeptune}) {
    const int x = w.InnerLeft(p, wfGlyph), y = w.InnerTop(p, wfGlyph);
    const QRect ink = InkBox(img, x, y, 20, Rgb(rig.design.Colors[ViewPointInfo(p).color]));
    ASSERT_FALSE(ink.isEmpty()) << p;
    EXPECT_NEAR(ink.center().x(), x, 4) << p;
    EXPECT_NEAR(ink.center().y(), y, 4) << p;
    EXPECT_GT(ink.width(), 8) << p;
  }
  // The Ascendant glyph on the cusp-label circle, in its colour (black), centred likewise.
  const QRect asc = InkBox(img, w.AscLeft(), w.AscTop(), 12, qRgb(0, 0, 0));
  EXPECT_NEAR(asc.center().x(), w.AscLeft(), 4);
  EXPECT_NEAR(asc.center().y(), w.AscTop(), 4);
}

TEST_F(ChosenChart, ViewControlsAreCentredOnTheirAnchors) {
  rig.DrawView();
  TPXUniWheel &w = ViewWheel();
  const TViewChartPoint &sun = rig.points.Inner(wpSun);
  ASSERT_GT(sun.Width, 0);
  // A point's glyph stands on its ray where the layout put it.
  const QPoint glyph = rig.view.Places().blocks[0][wpSun][wfGlyph];
  EXPECT_EQ(sun.Left, glyph.x() - sun.Width / 2 + 2);
  EXPECT_EQ(sun.Top, glyph.y() - sun.Height / 2 + 2);
  const TViewChartPoint &aries = rig.points.SignPoint(1);
  EXPECT_EQ(aries.Left, w.ArLeft() - aries.Width / 2 + 2);
  const TGlyphLabel &gly = rig.points.InnerGlyphLabel(wpSun);
  EXPECT_TRUE(gly.Visible);
  EXPECT_EQ(gly.Caption, GlyphText(GlyphCode::Libra));
  EXPECT_EQ(gly.Left, w.SunGlyLeft() - gly.Width / 2 + 2);
  // As shown over the image, the glyph's ink is centred on the wheel's anchor.
  const QImage shown = rig.view.ComposeView();
  const QRect ink = InkBox(shown, w.JupiterLeft(), w.JupiterTop(), 20, Rgb(rig.design.Colors[dcJupiter]));
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_NEAR(ink.center().x(), w.JupiterLeft(), 4);
  EXPECT_NEAR(ink.center().y(), w.JupiterTop(), 4);
}

TEST_F(ChosenChart, BoundSectorsTakeTheirRulersColours) {
  struct Sample {
    double lon;
    TDesignColor colour;
  } egyptian[] = {
      // The Egyptian bounds of Aries and Taurus.
      {3, dcJupiterLim}, {9, dcVenusLim}, {16, dcMercuryLim}, {22.5, dcMarsLim}, {27.5, dcSaturnLim},
      {34, dcVenusLim},  {41, dcMercuryLim}, {48, dcJupiterLim}, {54.5, dcSaturnLim}, {58.5, dcMarsLim},
  };
  rig.image.DrawChart();
  const QImage &img = rig.image.Image();
  TPXUniWheel &w = ImageWheel();
  const double mid = (w.Circle2Radius() + w.BoundRadius()) / 2;
  for (const Sample &s : egyptian)
    EXPECT_EQ(img.pixel(w.PolarX(s.lon, mid), w.PolarY(s.lon, mid)), Rgb(rig.design.Colors[s.colour])) << s.lon;
  // No fill ran into a neighbour: every sector still shows its own ruler's colour.
  std::string ruler;
  for (int k = 0; k < 60; ++k) {
    w.BoundRuler(k, ruler);
    EXPECT_EQ(img.pixel(w.BoundGlyphX(k), w.BoundGlyphY(k)), Rgb(rig.image.LimitColorOf(ruler))) << k;
  }
  // Nor out of the ring: no limit colour covers more than the ring's area and a few glyphs.
  const double half = img.width() / 2.0;
  const double ring = 3.14159265 * (std::pow(half * w.Circle2Radius(), 2) - std::pow(half * w.BoundRadius(), 2));
  for (int c = dcSunLim; c <= dcSaturnLim; ++c) {
    if (rig.design.Colors[c] == StdColor::clBlack) continue;  // the colour of every line and text
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == Rgb(rig.design.Colors[c]);
    EXPECT_LT(n, ring / 2 + 3000) << c;
  }
}

TEST_F(ChosenChart, BoundSectorsStayClosedAtEveryWidth) {
  // At these widths the division lines' ends fell a pixel short of the circles and fills ran
  // into the neighbouring sectors. A fill point may be covered by a text drawn later (black
  // ink, or the view's white text box), but never by another ruler's colour.
  rig.EditDesign()->Colors[dcSaturnLim] = 0x00408000;  // no limit colour black, like the lines
  const QSet<QRgb> text{qRgb(0, 0, 0), qRgb(255, 255, 255)};
  auto check = [&](TChartRenderer &r, TPXUniWheel &w, const char *what) {
    const int count = w.BoundType() == btValens ? 84 : 60;
    int own = 0;
    std::string ruler;
    for (int k = 0; k < count; ++k) {
      w.BoundRuler(k, ruler);
      const QRgb px = r.Image().pixel(w.BoundGlyphX(k), w.BoundGlyphY(k));
      own += px == Rgb(r.LimitColorOf(ruler));
      EXPECT_TRUE(px == Rgb(r.LimitColorOf(ruler)) || text.contains(px))
          << what << " width " << r.Image().width() << " bound " << k << " of " << ruler;
    }
    EXPECT_GT(own, count * 3 / 4) << what << " width " << r.Image().width();
  };
  for (int table : {0, 2}) {
    rig.EditOptions()->BoundType = table;
    for (int width : {400, 640, 800, 1000, 1200}) {
      rig.EditHtml()->UniWidth = width;
      rig.image.DrawChart();
      check(rig.image, ImageWheel(), "image");
    }
    for (int side : {505, 659, 771, 815}) {
      rig.DrawView(side + 12, side + 74, 54);
      ASSERT_EQ(rig.view.Image().width(), side);
      check(rig.view, ViewWheel(), "view");
    }
  }
}

TEST_F(ChosenChart, ValensDrawsEightyFourSectorsByTheChartsSect) {
  rig.EditOptions()->BoundType = 2;
  for (bool diurnal : {true, false}) {
    chart.SetSunrise("6:00:00 AM");
    chart.SetSunset("6:00:00 PM");
    chart.SetChartLocalTime(diurnal ? "12:00:00 PM" : "11:00:00 PM");
    ASSERT_EQ(chart.IsDiurnal(), diurnal);
    for (TChartRenderer *r : {&rig.view, &rig.image}) {
      if (r == &rig.view)
        rig.DrawView();
      else
        r->DrawChart();
      TPXUniWheel &w = r == &rig.view ? ViewWheel() : ImageWheel();
      EXPECT_EQ(w.BoundType(), btValens);
      EXPECT_EQ(w.IsDiurnal(), diurnal);
      EXPECT_EQ(r->BoundFillCount(), 84);
      std::string ruler;
      for (int k = 0; k < 84; ++k) {
        w.BoundRuler(k, ruler);
        EXPECT_EQ(r->Image().pixel(w.BoundGlyphX(k), w.BoundGlyphY(k)), Rgb(r->LimitColorOf(ruler))) << k;
      }
    }
  }
  rig.EditOptions()->BoundType = 1;
  rig.image.DrawChart();
  EXPECT_EQ(ImageWheel().BoundType(), btPtolemy);
  EXPECT_EQ(rig.image.BoundFillCount(), 60);
}

// Each bound's sector is filled whole with its ruler's colour, from division line to division
// line and from circle to circle, and no fill reaches beyond the ring, on both targets and at an
// odd and an even side.
TEST_F(ChosenChart, EachBoundSectorIsFilledWholeAndNoFillLeavesTheRing) {
  // Colours of their own, which no line, text or glyph has.
  const TColor limits[] = {0x00FA9600, 0x000078FA, 0x00FA0078, 0x0078C800, 0x007800C8};
  for (int i = 0; i < 5; ++i) rig.EditDesign()->Colors[dcMercuryLim + i] = limits[i];
  rig.EditDesign()->UnWhStyle = true;
  for (const int side : {639, 640}) {
    rig.EditHtml()->UniWidth = side;
    for (TChartRenderer *r : {&rig.view, &rig.image}) {
      if (r == &rig.view)
        rig.DrawView(side + 12, side + 74, 54);
      else
        r->DrawChart();
      const TPXUniWheel &w = r == &rig.view ? ViewWheel() : ImageWheel();
      const QImage &img = r->Image();
      const char *what = r == &rig.view ? "view" : "image";
      const double half = w.CanvasWidth() / 2, inner = w.BoundRadius() * half, outer = w.Circle2Radius() * half;
      const TBoundDeg &starts = w.BoundStartDegrees();
      ASSERT_EQ(starts.size(), 60u);
      std::string ruler;
      for (size_t k = 0; k < starts.size(); ++k) {
        w.BoundRuler(int(k), ruler);
        const QRgb colour = Rgb(r->LimitColorOf(ruler));
        const double end = k + 1 < starts.size() ? starts[k + 1] : 360.0;
        // Three pixels off the division lines and the circles (whose smoothed edges, and the
        // rounding of the points sampled, take up to two), the sector is its colour throughout.
        const double margin = 3.0 / inner * 180.0 / M_PI;
        for (double lon = starts[k] + margin; lon <= end - margin; lon += 0.25)
          for (double rad = inner + 3; rad <= outer - 3; rad += 1) {
            int x, y;
            w.PolarXY(lon, rad / half, x, y);
            ASSERT_EQ(img.pixel(x, y) | 0xFF000000u, colour) << what << " " << side << " bound " << k << " at " << lon;
          }
      }
      // Every pixel of a fill's colour stands in the ring, smoothed edges included (of that very
      // hue: a glyph's edge may come near another colour's).
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          for (const TColor c : limits) {
            if (!Covers(img.pixel(x, y), Rgb(c), 0.25, 4)) continue;
            const double d = std::hypot(x - w.CenterX(), y - w.CenterY());
            ASSERT_TRUE(d >= inner - 1.5 && d <= outer + 1.5) << what << " " << side << " leaks at " << x << "," << y;
          }
    }
  }
}

TEST_F(ChosenChart, EvenImageWidthShiftsEveryTickUpAndLeft) {
  // The Ascendant at 100 puts the tick of 100 degrees level at nine o'clock.
  for (int width : {639, 640}) {
    rig.EditHtml()->UniWidth = width;
    rig.EditDesign()->UnWhStyle = false;
    rig.image.DrawChart();
    EXPECT_EQ(rig.image.Metrics().TickOffset, width % 2 ? 0 : -1);
    ExpectLevelTickShifted(rig.image.Image(), ImageWheel(), 100);
  }
}

TEST_F(ChosenChart, CaptionOnA525PixelViewAndA639PixelImage) {
  rig.DrawView();
  ASSERT_EQ(rig.view.Image().width(), 525);
  rig.image.DrawChart();
  ASSERT_EQ(rig.image.Image().width(), 639);
  struct Line {
    int x, y;
    const char *text;
  };
  const Line viewLines[] = {{202, 232, "Chosen"}, {202, 247, "3/21/150  6:00:00 AM  LMT"},
                            {202, 262, "Alexandria, Egypt"}, {202, 277, "31N12,  29E55"}};
  const Line imageLines[] = {{260, 292, "Chosen"}, {260, 306, "3/21/150  6:00:00 AM  LMT"},
                             {260, 320, "Alexandria, Egypt"}, {260, 334, "31N12,  29E55"}};
  for (int i = 0; i < 4; ++i) {
    const TTextRecord *v = FindText(viewLog, viewLines[i].x, viewLines[i].y);
    ASSERT_NE(v, nullptr) << i;
    EXPECT_EQ(v->text, viewLines[i].text);
    EXPECT_EQ(v->bold, i == 0);
    EXPECT_TRUE(v->opaque);
    const TTextRecord *m = FindText(imageLog, imageLines[i].x, imageLines[i].y);
    ASSERT_NE(m, nullptr) << i;
    EXPECT_EQ(m->text, imageLines[i].text);
    EXPECT_EQ(m->bold, i == 0);
    EXPECT_FALSE(m->opaque);
  }
  // By pixels: the caption alone matches the same text laid out by its top-left corner.
  for (TChartRenderer *r : {&rig.view, &rig.image}) {
    const bool view = r == &rig.view;
    const QPoint at = view ? QPoint(202, 232) : QPoint(260, 292);
    QImage &img = r->Image();
    img.fill(Qt::white);
    r->DrawChartCaption(view ? ViewWheel() : ImageWheel());
    QImage ref(img.size(), QImage::Format_RGB32);
    ref.fill(Qt::white);
    {
      QPainter p(&ref);
      p.setFont(view ? ViewCanvasFont(true) : CanvasFont(QStringLiteral("Arial"), 8, true));
      p.drawText(QRect(at, QSize(400, 40)), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Chosen"));
    }
    const QRect band(at.x() - 5, at.y() - 5, 200, 14);
    EXPECT_EQ(img.copy(band), ref.copy(band)) << (view ? "view" : "image");
  }
}

// A long name runs on over the wheel from its place, whole, on both targets and at small and
// large sides: nothing is cut or wrapped, and the lines below keep their places.
TEST_F(ChosenChart, ALongNameOrPlaceRunsOnWhole) {
  const TBirthChartItem &chosen = *rig.view.Sources().BaseChart;
  const std::string name(50, 'N'), place(1000, 'p');
  rig.charts.BirthChartSet()->AddChart(name, place, chosen.Date(), chosen.Time(), chosen.TimeZone(), chosen.ZoneInfo(),
                                       chosen.Latitude(), chosen.Longitude(), true, "American");
  const TBirthChartItem *item = rig.charts.BirthChartSet()->Items(rig.charts.BirthChartSet()->Count() - 1);
  rig.view.Sources().BaseChart = rig.image.Sources().BaseChart = item;
  for (int side : {400, 639, 1200}) {
    rig.EditHtml()->UniWidth = side;
    viewLog.clear();
    imageLog.clear();
    rig.DrawView(side + 12, side + 74, 54);
    rig.image.DrawChart();
    for (TChartRenderer *r : {&rig.view, &rig.image}) {
      const bool view = r == &rig.view;
      const int W = DrawnSize(r->Image()).width();
      const int x = view ? Round(W / 2.0) - 60 : Round(W / 2.0 - 60);
      const int nameY = view ? Round(W / 2.0) - 30 : Round(W / 2.0 - 28);
      const int placeY = view ? Round(W / 2.0) : Round(W / 2.0);
      const TTextRecord *n = FindText(view ? viewLog : imageLog, x, nameY);
      const TTextRecord *p = FindText(view ? viewLog : imageLog, x, placeY);
      ASSERT_TRUE(n && p) << side << (view ? " view" : " image");
      EXPECT_EQ(n->text.toStdString(), name) << side;
      EXPECT_EQ(p->text.toStdString(), place) << side;
    }
  }
}

TEST_F(ChosenChart, RetrogradeMarksOnlyWhereThePointCanHaveOne) {
  rig.DrawView();
  rig.image.DrawChart();
  TPXUniWheel &vw = ViewWheel();
  TPXUniWheel &iw = ImageWheel();
  // Mercury and the node are retrograde; the Sun, Moon and lots have no mark at all.
  EXPECT_EQ(CountText(viewLog, QStringLiteral("R")), 2);
  EXPECT_EQ(CountText(imageLog, Glyph(GlyphCode::Retrograde)), 2);
  const TTextRecord *node = FindText(viewLog, vw.NNRetroLeft() - 3, vw.NNRetroTop() - 7);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->text, "R");
  EXPECT_EQ(node->color, StdColor::clRed);
  const TTextRecord *inode = FindText(imageLog, iw.NNRetroLeft() - 3, iw.NNRetroTop() - 7);
  ASSERT_NE(inode, nullptr);
  EXPECT_EQ(inode->text, Glyph(GlyphCode::Retrograde));
  for (TWheelPoint p : {wpSun, wpMoon, wpFortune, wpSpirit, wpExalt, wpBasis})
    EXPECT_EQ(FindText(viewLog, vw.InnerLeft(p, wfRetrograde) - 3, vw.InnerTop(p, wfRetrograde) - 7), nullptr) << p;
  // And the mark is red on the image.
  const QRect red = InkBox(rig.image.Image(), iw.NNRetroLeft(), iw.NNRetroTop(), 10, qRgb(255, 0, 0));
  EXPECT_FALSE(red.isEmpty());
}

TEST_F(ChosenChart, CuspAtZeroDegreesZeroMinutes) {
  rig.DrawView();
  rig.image.DrawChart();
  // Both targets write them where the rings, the lines and the angles leave them room.
  const TCuspTexts &texts = rig.view.Places().cusps;
  const TTextRecord *deg = FindText(viewLog, texts.at[1][0].x(), texts.at[1][0].y());
  const TTextRecord *min = FindText(viewLog, texts.at[1][1].x(), texts.at[1][1].y());
  ASSERT_TRUE(deg && min);
  EXPECT_EQ(deg->text, QStringLiteral("0\u00B0"));
  EXPECT_EQ(min->text, QStringLiteral("0'"));
  const TCuspTexts &cusps = rig.image.Places().cusps;
  const TTextRecord *ideg = FindText(imageLog, cusps.at[1][0].x(), cusps.at[1][0].y());
  const TTextRecord *imin = FindText(imageLog, cusps.at[1][1].x(), cusps.at[1][1].y());
  ASSERT_TRUE(ideg && imin);
  EXPECT_EQ(ideg->text, QStringLiteral("0") + Glyph(GlyphCode::Degree));
  EXPECT_EQ(imin->text, QStringLiteral("0") + Glyph(GlyphCode::Minute));
  EXPECT_EQ(ideg->family, GlyphFontFamily());
  EXPECT_EQ(ideg->pixelSize, 16);  // 12 points
}

TEST_F(ChosenChart, CrowdedPointsAreSpreadWhileTheirTextsKeepTheirLongitudes) {
  rig.DrawView();
  TPXUniWheel &w = ViewWheel();
  // Sun 20 Libra 0', Mercury 20 Libra 3': the separation (3.5) moves Mercury's glyph on. (The
  // Sun itself only moves on as far as the texts of the cusp beside it need.)
  EXPECT_GE(w.SunPos(), 200.0);
  EXPECT_LT(w.SunPos(), 203.0);
  EXPECT_GE(w.MercuryPos() - w.SunPos(), 3.5 - 1e-9);
  const QPoint degAt = rig.view.Places().blocks[0][wpMercury][wfDegree];
  const QPoint minAt = rig.view.Places().blocks[0][wpMercury][wfMinutes];
  const TTextRecord *deg = FindText(viewLog, degAt.x() - 7, degAt.y() - 7);
  const TTextRecord *min = FindText(viewLog, minAt.x() - 7, minAt.y() - 7);
  ASSERT_TRUE(deg && min);
  EXPECT_EQ(deg->text, QStringLiteral("20\u00B0"));
  EXPECT_EQ(min->text, QStringLiteral("3'"));
  // The angles are never spread.
  EXPECT_DOUBLE_EQ(w.AscPos(), 100.0);
  EXPECT_DOUBLE_EQ(w.MCPos(), 10.0);
  // The image spreads by the separation of the image options instead.
  rig.EditHtml()->UniGlySep = "5";
  rig.image.DrawChart();
  EXPECT_GE(ImageWheel().MercuryPos() - ImageWheel().SunPos(), 5.0 - 1e-9);
  EXPECT_DOUBLE_EQ(rig.image.PXGlyphSeparation1().GlyphSeparation(), 5.0);
  EXPECT_DOUBLE_EQ(rig.view.PXGlyphSeparation1().GlyphSeparation(), 3.5);
}

TEST_F(ChosenChart, HiddenPointsLeaveNoTextButTheImageAlwaysShowsTheAngles) {
  rig.EditDesign()->Visible[vpVenus] = false;
  rig.EditDesign()->Visible[vpAsc] = false;
  rig.EditDesign()->Visible[vpMc] = false;
  rig.DrawView();
  rig.image.DrawChart();
  TPXUniWheel &vw = ViewWheel();
  TPXUniWheel &iw = ImageWheel();
  EXPECT_EQ(FindText(viewLog, vw.VenusDegLeft() - 7, vw.VenusDegTop() - 7), nullptr);
  EXPECT_EQ(FindText(imageLog, iw.VenusDegLeft() - 7, iw.VenusDegTop() - 7), nullptr);
  EXPECT_FALSE(rig.points.InnerGlyphLabel(wpVenus).Visible);
  // The hidden control is still moved to its place.
  const TViewChartPoint &venus = rig.points.Inner(wpVenus);
  EXPECT_FALSE(venus.Visible);
  EXPECT_EQ(venus.Left, vw.VenusLeft() - venus.Width / 2 + 2);
  const QPoint ascAt = rig.image.Places().angleGlyphs[0], mcAt = rig.image.Places().angleGlyphs[1];
  const TTextRecord *asc = FindText(imageLog, ascAt.x(), ascAt.y());
  ASSERT_NE(asc, nullptr);
  EXPECT_EQ(asc->text, Glyph(GlyphCode::Ascendant));
  const TTextRecord *mc = FindText(imageLog, mcAt.x(), mcAt.y());
  ASSERT_NE(mc, nullptr);
  EXPECT_EQ(mc->text, Glyph(GlyphCode::Midheaven));
}

TEST_F(ChosenChart, BoundRingRuleOfEachTarget) {
  struct Case {
    bool uni, printOnly;
    bool viewRing, imageRing;
  } cases[] = {{true, false, true, true}, {true, true, false, true}, {false, false, false, false},
               {false, true, false, false}};
  for (const Case &c : cases) {
    rig.EditDesign()->UnWhStyle = c.uni;
    rig.EditDesign()->PrintBoundOnly = c.printOnly;
    rig.DrawView();
    rig.image.DrawChart();
    EXPECT_EQ(rig.view.ActiveUniWheel(), c.viewRing ? &rig.view.PXBoundUniWheel() : &rig.view.PXUniWheel1());
    EXPECT_EQ(rig.view.BoundFillCount() > 0, c.viewRing);
    EXPECT_EQ(rig.image.BoundFillCount() > 0, c.imageRing);
  }
}

TEST_F(ChosenChart, CapricornOfTheImageRingIsReadWhileDrawing) {
  for (bool euro : {false, true}) {
    rig.EditDesign()->EuroCapricorn = euro;
    imageLog.clear();
    rig.image.DrawChart();
    const QPoint at = rig.image.Places().signs.at[9];
    const TTextRecord *cp = FindText(imageLog, at.x(), at.y());
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->text, Glyph(euro ? GlyphCode::CapricornEuro : GlyphCode::CapricornOther));
    EXPECT_EQ(cp->color, rig.design.Colors[dcCapricorn]);
  }
}

TEST_F(ChosenChart, AStoredSeparationNoDrawingCouldReadDrawsWithItsDefault) {
  rig.DrawView();
  const double mercury = ViewWheel().MercuryPos();
  TSettingsStore store;
  store.WriteString("Options", "GlyphSep", "3,5");
  rig.EditDesign()->GlyphSep = "1";
  rig.EditDesign()->Load(store);
  ASSERT_EQ(rig.design.GlyphSep, "3.5");
  rig.DrawView();  // no conversion error stops it
  EXPECT_DOUBLE_EQ(ViewWheel().MercuryPos(), mercury);
}

TEST(ChartRendererSizing, ViewImageIsAnOddSquareFromTheWindow) {
  TRenderRig rig;
  rig.view.ChooseWheels();
  struct Case {
    int outer, client, bar, side;
  } cases[] = {{800, 600, 54, 525}, {500, 900, 54, 487}, {900, 700, 54, 625}};
  for (const Case &c : cases) {
    rig.view.SizeChartImage(c.outer, c.client, c.bar);
    EXPECT_EQ(rig.view.Image().width(), c.side);
    EXPECT_EQ(rig.view.Image().height(), c.side);
    EXPECT_EQ(rig.view.ActiveUniWheel()->CanvasWidth(), c.side);
    EXPECT_EQ(rig.view.ActiveUniWheel()->CenterX(), c.side / 2);
    EXPECT_EQ(rig.view.ActiveBiWheel()->CanvasWidth(), c.side);
  }
}

TEST(ChartRendererColours, LimitColourOnlyForTheSevenPlanetsExactly) {
  TRenderRig rig;
  rig.EditDesign()->Colors[dcJupiterLim] = 0x123456;
  EXPECT_EQ(rig.image.LimitColorOf("Jupiter"), 0x123456u);
  EXPECT_EQ(rig.image.LimitColorOf("Saturn"), rig.design.Colors[dcSaturnLim]);
  for (const char *other : {"jupiter", "", "NN", "Jupiter "}) EXPECT_EQ(rig.image.LimitColorOf(other), StdColor::clWhite);
}

TEST(ChartRendererView, NothingIsDrawnBeforeAWheelIsChosenOrWithoutAView) {
  TRenderRig rig;
  rig.view.SizeChartImage(800, 600, 54);
  rig.view.Image().fill(Qt::black);
  rig.view.DrawChart();  // no preparation yet: no active wheel
  EXPECT_EQ(rig.view.ActiveUniWheel(), nullptr);
  EXPECT_EQ(rig.view.Image().pixel(262, 262), qRgb(0, 0, 0));
  rig.view.Sources().View = cvNone;
  rig.view.PrepareUniWheel();
  rig.view.DrawChart();
  EXPECT_EQ(rig.view.Image().pixel(262, 262), qRgb(0, 0, 0));
}

// A body the ephemeris cannot compute at the chart's date (Chiron in AD 150) is not drawn from
// whatever the chart held before: after a chart of 2000, and on a fresh start, both targets and
// the chart view's points leave it out, and no hint speaks of it.
TEST(ChartRendererLeftOut, ChironOfAnAncientChartIsNowhere) {
  TTestEnv env;
  for (bool afterModern : {true, false}) {
    TRenderRig rig;
    rig.EditDesign()->Visible[vpChiron] = true;
    const TColor chironColour = 0x00123456;
    rig.EditDesign()->Colors[dcChiron] = chironColour;
    rig.points.ApplyDesignColors(rig.design);
    if (afterModern) {
      rig.charts.BirthChartSet()->AddChart("Y2K", "London", "1/1/2000", "12:00:00 PM", 0, "UT", "51N30 0", "0W7 0",
                                           false, "American");
      rig.Calculate(0);
      ASSERT_FALSE(rig.points.Inner(wpChiron).Omitted);
      ASSERT_FALSE(rig.points.Inner(wpChiron).Hint.empty());
    }
    rig.charts.BirthChartSet()->AddChart("Old", "Alexandria", "3/20/150", "12:00:00 PM", -2, "LMT", "31N12 0",
                                         "29E55 0", false, "American");
    rig.Calculate(rig.charts.BirthChartSet()->Count() - 1);
    ASSERT_TRUE(rig.driver.PXBirthChart1().IsOmitted(cbChiron));
    const TViewChartPoint &chiron = rig.points.Inner(wpChiron);
    EXPECT_TRUE(chiron.Omitted);
    EXPECT_FALSE(chiron.Shown());
    EXPECT_EQ(chiron.Hint, "");

    std::vector<TTextRecord> viewLog, imageLog;
    rig.view.SetTextLog(&viewLog);
    rig.image.SetTextLog(&imageLog);
    rig.DrawView();
    rig.image.DrawChart();
    EXPECT_FALSE(rig.points.InnerGlyphLabel(wpChiron).Visible);
    EXPECT_EQ(CountText(imageLog, Glyph(GlyphCode::Chiron)), 0);
    // Not a pixel of Chiron's colour on the image, nor on the view as shown.
    for (const QImage &img : {rig.image.Image(), rig.view.ComposeView()}) {
      int found = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) found += img.pixel(x, y) == Rgb(chironColour);
      EXPECT_EQ(found, 0) << (afterModern ? "after 2000" : "fresh start") << " " << img.width();
    }
    // Its degree and minute texts are gone with it.
    TPXUniWheel &vw = *rig.view.ActiveUniWheel();
    EXPECT_EQ(FindText(viewLog, vw.InnerLeft(wpChiron, wfDegree) - 7, vw.InnerTop(wpChiron, wfDegree) - 7), nullptr);
    // The driver says which body was left out, and why.
    EXPECT_EQ(rig.driver.OmissionText(ecInner).rfind("Chiron is left out of the chart: ", 0), 0u);
  }
}

// No bound fill leaves its sector at any width: no sector's fill point takes another ruler's
// colour, and no pixel just outside the ring takes a limit colour, on both targets. Every width
// from 300 to 1600 is drawn on each target, with the three tables taking turns.
TEST_F(ChosenChart, BoundFillsStayInTheirSectorsAtEveryWidth) {
  rig.EditDesign()->UnWhStyle = true;
  for (int k = 0; k < 7; ++k) rig.EditDesign()->Colors[dcSunLim + k] = 0x00102030 + 0x00030201 * k;
  QSet<QRgb> limits;
  for (int k = 0; k < 7; ++k) limits.insert(Rgb(rig.design.Colors[dcSunLim + k]));
  int faults = 0;
  auto check = [&](TChartRenderer &r, TPXUniWheel &w, int table) {
    const QImage &img = r.Image();
    const char *what = r.Target() == ViewTarget ? "view" : "image";
    const int count = w.BoundType() == btValens ? 84 : 60;
    std::string ruler;
    for (int k = 0; k < count; ++k) {
      w.BoundRuler(k, ruler);
      const QRgb px = img.pixel(w.BoundGlyphX(k), w.BoundGlyphY(k));
      // A glyph or text drawn over the fill point is no fault; another ruler's colour is.
      if (px != Rgb(r.LimitColorOf(ruler)) && limits.contains(px)) {
        ADD_FAILURE() << what << " width " << img.width() << " table " << table << " bound " << k << " of " << ruler;
        ++faults;
      }
    }
    // Rays through every sector's middle, three pixels beyond each circle of the ring (a circle and a ray meet within a pixel).
    const TBoundDeg &starts = w.BoundStartDegrees();
    const double pixel = 1.0 / std::max(1, w.CanvasWidth() / 2);
    for (int k = 0; k < count && k < static_cast<int>(starts.size()); ++k) {
      const double next = k + 1 < count ? starts[k + 1] : starts[0] + 360.0;
      const double mid = (starts[k] + next) / 2.0;
      for (double radius : {w.BoundRadius() - 3 * pixel, w.Circle2Radius() + 3 * pixel}) {
        const int x = w.PolarX(mid, radius), y = w.PolarY(mid, radius);
        if (img.valid(x, y) && limits.contains(img.pixel(x, y))) {
          ADD_FAILURE() << what << " width " << img.width() << " table " << table << " bound " << k
                        << " outside the ring at radius " << radius << " at " << x << "," << y;
          if (!faults) Keep(img, "bound-leak.png");
          ++faults;
        }
      }
    }
  };
  for (int width = 300; width <= 1600 && faults < 10; ++width) {
    const int table = width % 3;
    rig.EditOptions()->BoundType = table;
    rig.EditHtml()->UniWidth = width;
    rig.image.DrawChart();
    check(rig.image, ImageWheel(), table);
    // The view's side is odd.
    if (width % 2 == 1) {
      rig.EditOptions()->BoundType = (width / 2) % 3;
      rig.DrawView(width + 12, width + 74, 54);
      ASSERT_EQ(rig.view.Image().width(), width);
      check(rig.view, ViewWheel(), rig.options.BoundType);
    }
  }
}

// A report image is the chart's alone: drawn on a fresh start, drawn again, and drawn after
// another chart it is the same picture, for each wheel with and without the bound ring.
TEST(ChartRendererRepeat, AChartsImageIsTheSameFreshAgainAndAfterAnother) {
  TTestEnv env;
  for (TChartView view : {cvUniWheel, cvBiWheel})
    for (bool bounds : {true, false}) {
      SCOPED_TRACE(testing::Message() << "view " << view << (bounds ? " with bounds" : ""));
      auto draw = [&](TRenderRig &rig, int inner, int outer) {
        rig.EditDesign()->UnWhStyle = bounds;
        rig.EditDesign()->BiWhStyle = bounds;
        rig.CalculatePair(inner, outer);
        rig.ShowOuterRing();
        rig.image.Sources().View = view;
        rig.image.DrawChart();
        return rig.image.Image().copy();
      };
      TRenderRig fresh;
      const int paris = fresh.AddParis(), london = fresh.AddLondon();
      const QImage first = draw(fresh, paris, london);
      TRenderRig used;
      used.AddParis();
      used.AddLondon();
      const QImage other = draw(used, london, paris);
      EXPECT_NE(other, first);
      for (int again = 0; again < 3; ++again) EXPECT_EQ(draw(used, paris, london), first);
      EXPECT_EQ(draw(fresh, paris, london), first);
    }
}

// The view's picture, painted white when it is sized, is not painted again by the drawing that
// follows; but any mark made on it in between, by a painter or through its pixels, is cleared.
TEST_F(RealChart, TheViewsPictureSizedWhiteLosesAnyMarkMadeBeforeTheDrawing) {
  rig.DrawView();
  const QImage clean = rig.view.Image().copy();
  const std::function<void(QImage &)> marks[] = {
      [](QImage &) {},
      [](QImage &img) {
        QPainter p(&img);
        p.fillRect(QRect(0, 0, 30, 30), Qt::red);
      },
      [](QImage &img) { img.setPixel(2, 2, qRgb(255, 0, 0)); },
      [](QImage &img) { reinterpret_cast<QRgb *>(img.bits())[img.width() + 5] = qRgb(0, 0, 255); },
      [](QImage &img) {
        QImage black(img.size(), img.format());
        black.fill(Qt::black);
        img = black;
      },
  };
  for (const auto &mark : marks) {
    rig.view.SizeChartImage(800, 600, 54);
    mark(rig.view.Image());
    rig.view.PrepareUniWheel();
    rig.view.DrawChart();
    EXPECT_EQ(rig.view.Image(), clean);
  }
}

// A print side draws the options' picture larger with everything in it: the same texts in the
// same order, each at the scaled size, the captions at the scaled place, for each view; and at
// the options' side again once the print side is taken back.
TEST_F(RealChart, APrintSideDrawsThePictureInProportion) {
  rig.AddLondon();
  rig.CalculatePair(0, 1);
  rig.ShowOuterRing();
  std::vector<TTextRecord> plain, printed;
  QSet<QString> signs;
  for (int s = 1; s <= 12; ++s)
    for (bool euro : {false, true}) signs.insert(QString::fromStdString(GlyphText(SignCode(s, euro))));
  for (int view : {cvUniWheel, cvSquareChart, cvBiWheel})
    for (bool bounds : {true, false}) {
      rig.EditDesign()->UnWhStyle = bounds;
      rig.EditDesign()->BiWhStyle = bounds;
      rig.image.Sources().View = view;
      rig.image.SetTextLog(&plain);
      plain.clear();
      rig.image.DrawChart();
      const int side = rig.image.Image().width();
      // The cusp texts as drawn at the options' side, by where they stand.
      std::set<std::pair<int, int>> cuspTexts;
      for (int n = 0; n < 12; ++n)
        for (int k = 0; k < 2; ++k)
          cuspTexts.insert({rig.image.Places().cusps.at[n][k].x(), rig.image.Places().cusps.at[n][k].y()});
      rig.image.SetPrintSide(2250);
      rig.image.SetTextLog(&printed);
      printed.clear();
      rig.image.DrawChart();
      ASSERT_EQ(rig.image.Image().size(), QSize(2250, 2250));
      Keep(rig.image.Image().scaled(900, 900, Qt::KeepAspectRatio, Qt::SmoothTransformation),
           QString("image-print-%1%2.png").arg(view).arg(bounds ? "-bounds" : ""));
      const double scale = 2250.0 / side;
      ASSERT_EQ(printed.size(), plain.size()) << view;
      for (std::size_t i = 0; i < plain.size(); ++i) {
        const TTextRecord &a = plain[i], &b = printed[i];
        ASSERT_EQ(b.text, a.text) << view << " " << i;
        // A sign glyph, an angle's glyph and a cusp text take the largest size whose ink fits its
        // room: the finer pixels of a print may let it fit larger, never above the options' size.
        const bool angle = b.text == Glyph(GlyphCode::Ascendant) || b.text == Glyph(GlyphCode::Midheaven);
        const bool cusp = cuspTexts.count({a.x, a.y}) > 0 && b.family == GlyphFontFamily();
        if (signs.contains(b.text) || angle || cusp) {
          const int full = signs.contains(b.text) ? rig.html.SignFontSize : angle ? rig.html.AscMcFontSize : 12;
          EXPECT_GE(b.pixelSize, 0.94 * a.pixelSize * scale) << view << " " << i;
          EXPECT_LE(b.pixelSize, 1.02 * PointsToPixels(full) * scale) << view << " " << i;
        } else {
          // A crowded ring's texts may be set smaller on the smaller picture, never on the print.
          EXPECT_GE(b.pixelSize, 0.94 * a.pixelSize * scale) << view << " " << i;
          EXPECT_LE(b.pixelSize, 1.06 * std::max(a.pixelSize, PointsToPixels(12)) * scale) << view << " " << i;
        }
        // The captions stand where they stood; the wheel's texts are spread again at the finer
        // pixels, so they need only stay in the picture.
        EXPECT_TRUE(QRect(0, 0, 2250, 2250).contains(b.ink)) << view << " " << i;
        if (b.family == "Arial") {
          EXPECT_NEAR(b.box.left(), a.box.left() * scale, 2 * scale) << view << " " << i;
          EXPECT_NEAR(b.box.top(), a.box.top() * scale, 2 * scale) << view << " " << i;
        }
      }
      rig.image.SetPrintSide(0);
      rig.image.SetTextLog(nullptr);
      rig.image.DrawChart();
      EXPECT_EQ(rig.image.Image().width(), side);
    }
}
