// The bi-wheel on both targets: a real pair of charts checked by pixels at the places the
// wheel geometry gives and by the texts written where they stand, and the spreading of both
// rings on small fixtures of chosen positions.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSet>
#include <cmath>

#include "core/GlyphCodes.h"
#include "core/PXBirthChart.h"
#include "core/PXDateTime.h"
#include "platform/Convert.h"
#include "support/DrawingChecks.h"
#include "support/RenderRig.h"
#include "support/TestEnv.h"

namespace {

// Ann (Paris 1985) inside, Bob (London 2000, Mercury retrograde) outside.
class RealPair : public ::testing::Test {
protected:
  TTestEnv env;
  TRenderRig rig;
  std::vector<TTextRecord> viewLog, imageLog;
  int ann = 0, bob = 0;

  void SetUp() override {
    ann = rig.AddParis();
    bob = rig.AddLondon();
    rig.CalculatePair(ann, bob);
    rig.view.SetTextLog(&viewLog);
    rig.image.SetTextLog(&imageLog);
  }
  void DrawBoth() {
    viewLog.clear();
    imageLog.clear();
    rig.DrawBiView();
    rig.image.DrawChart();
  }
  TPXUniWheel &ViewWheel() { return *rig.view.ActiveBiWheel(); }
  TPXUniWheel &ImageWheel() { return rig.design.BiWhStyle ? rig.image.PXBoundBiWheel() : rig.image.PXBiWheel1(); }
};

}  // namespace

TEST_F(RealPair, PicturesOfBothTargetsWithAndWithoutTheBoundRing) {
  for (bool bounds : {true, false}) {
    rig.EditDesign()->BiWhStyle = bounds;
    DrawBoth();
    Keep(rig.view.ComposeView(), bounds ? "bi-view-bounds.png" : "bi-view-plain.png");
    Keep(rig.image.Image(), bounds ? "bi-image-bounds.png" : "bi-image-plain.png");
    EXPECT_EQ(rig.view.Image().width(), 525);
    EXPECT_EQ(rig.image.Image().width(), 639);
    EXPECT_EQ(rig.view.BoundFillCount(), bounds ? 60 : 0);
    EXPECT_EQ(rig.image.BoundFillCount(), bounds ? 60 : 0);
    EXPECT_TRUE(rig.view.BiWheelShown());
    EXPECT_FALSE(rig.image.BiWheelShown());
  }
}

TEST_F(RealPair, OuterGlyphsStandOnTheOuterRingAndInnerOnTheInner) {
  // Radii of the layouts as fractions of half the width: outer glyphs, inner glyphs.
  struct Case {
    bool bounds;
    double outer, inner;
  } cases[] = {{false, 0.8, 0.5}, {true, 0.77, 0.47}};
  for (const Case &c : cases) {
    rig.EditDesign()->BiWhStyle = c.bounds;
    DrawBoth();
    for (TChartRenderer *r : {&rig.view, &rig.image}) {
      const bool view = r == &rig.view;
      TPXUniWheel &w = view ? ViewWheel() : ImageWheel();
      const double half = r->Image().width() / 2;
      auto radius = [&](int x, int y) { return std::hypot(x - w.CenterX(), y - w.CenterY()) / half; };
      EXPECT_NEAR(radius(w.Jupiter2Left(), w.Jupiter2Top()), c.outer, 2.0 / half);
      EXPECT_NEAR(radius(w.JupiterLeft(), w.JupiterTop()), c.inner, 2.0 / half);
      // The ink of each ring's Jupiter (purple) stands on its anchor.
      const QImage shown = view ? r->ComposeView() : r->Image();
      const QRgb purple = Rgb(rig.design.Colors[dcJupiter]);
      for (bool outer : {true, false}) {
        const int x = outer ? w.Jupiter2Left() : w.JupiterLeft(), y = outer ? w.Jupiter2Top() : w.JupiterTop();
        const QRect ink = InkBox(shown, x, y, 14, purple);
        ASSERT_FALSE(ink.isEmpty()) << view << outer;
        EXPECT_NEAR(ink.center().x(), x, 4) << view << outer;
        EXPECT_NEAR(ink.center().y(), y, 4) << view << outer;
      }
    }
  }
  // The view's controls are centred on their anchors.
  const TViewChartPoint &sun2 = rig.points.Outer(wpSun);
  const QPoint glyph = rig.view.Places().blocks[1][wpSun][wfGlyph];
  EXPECT_EQ(sun2.Left, glyph.x() - sun2.Width / 2 + 2);
  EXPECT_EQ(sun2.Top, glyph.y() - sun2.Height / 2 + 2);
}

TEST_F(RealPair, BothRingsTurnWithTheInnerAscendant) {
  DrawBoth();
  const TPXBirthChart &inner = rig.driver.PXBirthChart1();
  const TPXBirthChart &outer = rig.driver.PXBirthChart2();
  for (TPXUniWheel *w : {&ViewWheel(), &ImageWheel()}) {
    EXPECT_DOUBLE_EQ(w->AscPos(), inner.AscPos());
    EXPECT_DOUBLE_EQ(w->MCPos(), inner.MCPos());
    // The outer Moon (swetest: 287.3946 at noon UT) stands alone and is not spread.
    EXPECT_NEAR(w->Moon2Pos(), 287.3946143, 1.0 / 3600);
    EXPECT_DOUBLE_EQ(w->Moon2Pos(), outer.MoonPos());
  }
  // The outer Sun 341.21 and Mercury 341.48 lie 0.27 apart: the outer separation parts them.
  EXPECT_GE(ViewWheel().Mercury2Pos() - ViewWheel().Sun2Pos(), 3.5 - 1e-9);
  // The image's larger blocks may carry Mercury on past 0 Aries.
  EXPECT_GE(std::fmod(ImageWheel().Mercury2Pos() - ImageWheel().Sun2Pos() + 360.0, 360.0), 4.0 - 1e-9);
}

TEST_F(RealPair, BoundRingOfEachTableAndTarget) {
  struct Case {
    int table;
    int fills;
  } tables[] = {{0, 60}, {1, 60}, {2, 84}};
  for (const Case &c : tables) {
    rig.EditOptions()->BoundType = c.table;
    DrawBoth();
    EXPECT_EQ(rig.view.BoundFillCount(), c.fills) << c.table;
    EXPECT_EQ(rig.image.BoundFillCount(), c.fills) << c.table;
    std::string ruler;
    TPXUniWheel &w = ImageWheel();
    for (int k = 0; k < c.fills; ++k) {
      w.BoundRuler(k, ruler);
      EXPECT_EQ(rig.image.Image().pixel(w.BoundGlyphX(k), w.BoundGlyphY(k)), Rgb(rig.image.LimitColorOf(ruler)))
          << c.table << " " << k;
    }
  }
  // Which target shows the ring: the bi-wheel's box alone, the view also not kept for print.
  struct Rule {
    bool bi, uni, printOnly;
    bool viewRing, imageRing;
  } rules[] = {{true, false, false, true, true},
               {true, false, true, false, true},
               {false, true, false, false, false},
               {false, true, true, false, false}};
  for (const Rule &r : rules) {
    rig.EditDesign()->BiWhStyle = r.bi;
    rig.EditDesign()->UnWhStyle = r.uni;
    rig.EditDesign()->PrintBoundOnly = r.printOnly;
    DrawBoth();
    EXPECT_EQ(rig.view.ActiveBiWheel(), r.viewRing ? &rig.view.PXBoundBiWheel() : &rig.view.PXBiWheel1());
    EXPECT_EQ(rig.view.BoundFillCount() > 0, r.viewRing);
    EXPECT_EQ(rig.image.BoundFillCount() > 0, r.imageRing);
  }
}

TEST_F(RealPair, OuterRetrogradeMercuryIsMarkedInTheOuterRingOnly) {
  ASSERT_TRUE(rig.driver.PXBirthChart2().MercuryRetro());
  ASSERT_FALSE(rig.driver.PXBirthChart1().MercuryRetro());
  DrawBoth();
  // Where each target put a ring's retrograde mark.
  auto mark = [](const TChartRenderer &r, const std::vector<TTextRecord> &log, int ring, TWheelPoint p) {
    const QPoint at = r.Places().blocks[ring][p][wfRetrograde];
    return FindText(log, at.x() - 3, at.y() - 7);
  };
  const TTextRecord *view = mark(rig.view, viewLog, 1, wpMercury);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->text, "R");
  EXPECT_EQ(view->color, StdColor::clRed);
  EXPECT_EQ(mark(rig.view, viewLog, 0, wpMercury), nullptr);
  const TTextRecord *image = mark(rig.image, imageLog, 1, wpMercury);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->text, Glyph(GlyphCode::Retrograde));
  EXPECT_EQ(mark(rig.image, imageLog, 0, wpMercury), nullptr);
  const QPoint red = rig.image.Places().blocks[1][wpMercury][wfRetrograde];
  EXPECT_FALSE(InkBox(rig.image.Image(), red.x(), red.y(), 10, qRgb(255, 0, 0)).isEmpty());
  // The Sun, Moon and lots carry no mark in either ring.
  for (TWheelPoint p : {wpSun, wpMoon, wpFortune, wpBasis})
    for (int ring : {0, 1}) EXPECT_EQ(mark(rig.view, viewLog, ring, p), nullptr) << p;
}

TEST_F(RealPair, HiddenPointsLeaveNoTextsButTheImageAlwaysShowsTheInnerAngles) {
  rig.EditDesign()->Visible2[vpVenus] = false;
  rig.EditDesign()->Visible[vpMars] = false;
  rig.EditDesign()->Visible[vpAsc] = false;
  rig.EditDesign()->Visible[vpMc] = false;
  DrawBoth();
  TPXUniWheel &vw = ViewWheel();
  for (const auto *log : {&viewLog, &imageLog}) {
    const TWheelPlaces &places = (log == &viewLog ? rig.view : rig.image).Places();
    auto text = [&](int ring, TWheelPoint p, TWheelFamily f) {
      const QPoint at = places.blocks[ring][p][f];
      return FindText(*log, at.x() - 7, at.y() - 7);
    };
    EXPECT_EQ(text(1, wpVenus, wfDegree), nullptr);
    EXPECT_EQ(text(1, wpVenus, wfMinutes), nullptr);
    EXPECT_EQ(text(0, wpMars, wfDegree), nullptr);
    // Their twins in the other ring stay.
    EXPECT_NE(text(0, wpVenus, wfDegree), nullptr);
    EXPECT_NE(text(1, wpMars, wfDegree), nullptr);
  }
  EXPECT_FALSE(rig.points.OuterGlyphLabel(wpVenus).Visible);
  EXPECT_TRUE(rig.points.OuterGlyphLabel(wpMars).Visible);
  EXPECT_FALSE(rig.points.InnerGlyphLabel(wpMars).Visible);
  // The hidden outer control is still moved to its place.
  const TViewChartPoint &venus2 = rig.points.Outer(wpVenus);
  EXPECT_EQ(venus2.Left, vw.Venus2Left() - venus2.Width / 2 + 2);
  // Hidden on the view, the inner angles are painted on the image all the same.
  const QPoint ascAt = rig.image.Places().angleGlyphs[0], mcAt = rig.image.Places().angleGlyphs[1];
  const TTextRecord *asc = FindText(imageLog, ascAt.x(), ascAt.y());
  ASSERT_NE(asc, nullptr);
  EXPECT_EQ(asc->text, Glyph(GlyphCode::Ascendant));
  EXPECT_NE(FindText(imageLog, mcAt.x(), mcAt.y()), nullptr);
  // The outer angles, shown by their own boxes, come last in the image's outer ring and
  // first in the view's.
  auto at = [](const std::vector<TTextRecord> &log, int x, int y) {
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i].x == x && log[i].y == y) return static_cast<int>(i);
    return -1;
  };
  const TWheelPlaces &places = rig.image.Places();
  auto logged = [&](int ring, TWheelPoint p, TWheelFamily f) {
    const QPoint a = places.blocks[ring][p][f];
    return at(imageLog, a.x() - 7, a.y() - 7);
  };
  const int asc2 = logged(1, wpAsc, wfDegree);
  const int mc2 = logged(1, wpMC, wfMinutes);
  const int basis2 = logged(1, wpBasis, wfMinutes);
  const int sun1 = logged(0, wpSun, wfDegree);
  ASSERT_TRUE(asc2 >= 0 && mc2 >= 0 && basis2 >= 0 && sun1 >= 0);
  EXPECT_GT(asc2, basis2);
  EXPECT_LT(mc2, sun1);
  const QPoint asc2At = rig.view.Places().blocks[1][wpAsc][wfDegree];
  const QPoint sun2At = rig.view.Places().blocks[1][wpSun][wfDegree];
  const int vAsc2 = at(viewLog, asc2At.x() - 7, asc2At.y() - 7);
  const int vSun2 = at(viewLog, sun2At.x() - 7, sun2At.y() - 7);
  ASSERT_TRUE(vAsc2 >= 0 && vSun2 >= 0);
  EXPECT_LT(vAsc2, vSun2);
}

TEST_F(RealPair, ImageCaptionNamesTheComputedChartsInTheCorners) {
  // At the largest side every line has room beside the wheel.
  rig.EditHtml()->BiWidth = 1200;
  DrawBoth();
  const int H = rig.image.Image().height();
  struct Line {
    int y;
    const char *text;
    bool bold;
  } lines[] = {{0, "Inside Wheel:", true},
               {14, "Ann", true},
               {28, "6/15/1985  2:30:00 PM  CEST -2:00", false},
               {42, "Paris, France", false},
               {56, "48N51 24,  2E21 8", false},
               {H - 70, "Outside Wheel:", true},
               {H - 56, "Bob", true},
               {H - 42, "3/1/2000  12:00:00 PM  GMT", false},
               {H - 28, "London, England", false},
               {H - 14, "51N30 0,  0W7 0", false}};
  for (const Line &l : lines) {
    const TTextRecord *r = FindText(imageLog, 0, l.y);
    ASSERT_NE(r, nullptr) << l.y;
    EXPECT_EQ(r->text, QString::fromUtf8(l.text));
    EXPECT_EQ(r->bold, l.bold) << l.text;
    EXPECT_EQ(r->family, "Arial");
    EXPECT_FALSE(r->opaque);
  }

  // The transits of Ann's chart, while the view's list names another chart (or none): the
  // inner zone is the computed chart's, and the outer ring reads "Transit Chart" and the moment
  // told at the natal chart's zone.
  const double jd = 2451605.0;  // 1 March 2000, noon UT
  const TBirthChartItem *other = rig.charts.BirthChartSet()->Items(bob);
  for (const TBirthChartItem *listed : {other, static_cast<const TBirthChartItem *>(nullptr)}) {
    rig.driver.LoadTransitChart(ann, jd);
    rig.driver.CalculateChart(ann, false);
    rig.driver.CalculateTransitChart(jd);
    rig.image.Sources().BaseChart = listed;
    imageLog.clear();
    rig.image.DrawChart();
    ASSERT_NE(FindText(imageLog, 0, 28), nullptr);
    EXPECT_EQ(FindText(imageLog, 0, 28)->text, "6/15/1985  2:30:00 PM  CEST -2:00");
    ASSERT_NE(FindText(imageLog, 0, H - 56), nullptr);
    EXPECT_EQ(FindText(imageLog, 0, H - 56)->text, "Transit Chart");
    EXPECT_EQ(FindText(imageLog, 0, H - 42)->text, "3/1/2000  2:00:00 PM  CEST -2:00");
  }
}

namespace {

// Two charts of chosen positions, prepared as a pair.
class ChosenPair : public ::testing::Test {
protected:
  TTestEnv env;
  TRenderRig rig;
  TPXBirthChart &inner = rig.driver.PXBirthChart1();
  TPXBirthChart &outer = rig.driver.PXBirthChart2();

  void SetUp() override {
    for (TPXBirthChart *c : {&inner, &outer}) {
      c->SetAscPos(100.0);
      c->SetMCPos(10.0);
      // Spread far apart, all but the few each case places.
      for (int b = cbSun; b <= cbPluto; ++b) c->SetPos(static_cast<TChartBody>(b), 150.0 + 20.0 * b);
      c->SetNNodePos(50.0);
    }
    for (int p = 0; p < vpCount; ++p)
      if (p >= vpFortune && p <= vpBasis) {
      rig.EditDesign()->Visible[p] = false;
      rig.EditDesign()->Visible2[p] = false;
    }
  }
  void Prepare(TChartRenderer &r) {
    if (&r == &rig.view) rig.view.PrepareBiWheel();
    else rig.image.PrepareBiWheel(rig.image.PXBiWheel1());
  }
  TPXUniWheel &Wheel(TChartRenderer &r) { return &r == &rig.view ? *rig.view.ActiveBiWheel() : rig.image.PXBiWheel1(); }
  void DrawImage() {
    // The lots as the ephemeris driver casts them with the charts.
    inner.CalcLots();
    outer.CalcLots();
    rig.points.PublishChartPoints(inner, rig.cusps.data());
    rig.points.PublishOuterChartPoints(outer);
    rig.image.Sources().View = cvBiWheel;
    rig.image.DrawChart();
  }
};

}  // namespace

TEST_F(ChosenPair, EachRingSpreadsByItsOwnSeparation) {
  // Sun and Moon one degree apart in both rings.
  for (TPXBirthChart *c : {&inner, &outer}) {
    c->SetSunPos(200.0);
    c->SetMoonPos(201.0);
  }
  // At the separations of the settings the blocks' own extent parts them; the separation is
  // the least spacing, so a larger one, beyond what the texts need, spreads further.
  struct Case {
    const char *innerSep, *outerSep;
    bool exact;
  } cases[] = {{"5.5", "3.5", false}, {"14", "9", true}, {"18", "12", true}};
  for (const Case &c : cases) {
    rig.EditDesign()->GlyphSepInner = rig.EditHtml()->InnerGlySep = c.innerSep;
    rig.EditDesign()->GlyphSepOuter = rig.EditHtml()->OuterGlySep = c.outerSep;
    for (TChartRenderer *r : {&rig.view, &rig.image}) {
      Prepare(*r);
      TPXUniWheel &w = Wheel(*r);
      const double in = w.MoonPos() - w.SunPos(), out = w.Moon2Pos() - w.Sun2Pos();
      EXPECT_GE(in, StrToFloat(c.innerSep) - 1e-9) << c.innerSep;
      EXPECT_GE(out, StrToFloat(c.outerSep) - 1e-9) << c.outerSep;
      if (c.exact) {
        EXPECT_NEAR(in, StrToFloat(c.innerSep), 1e-9) << c.innerSep;
        EXPECT_NEAR(out, StrToFloat(c.outerSep), 1e-9) << c.outerSep;
      }
    }
  }
  // Each target reads its own pair of values.
  rig.EditDesign()->GlyphSepInner = "14";
  rig.EditHtml()->InnerGlySep = "18";
  Prepare(rig.view);
  Prepare(rig.image);
  EXPECT_NEAR(Wheel(rig.view).MoonPos() - Wheel(rig.view).SunPos(), 14.0, 1e-9);
  EXPECT_NEAR(Wheel(rig.image).MoonPos() - Wheel(rig.image).SunPos(), 18.0, 1e-9);
}

TEST_F(ChosenPair, OnlyTheOuterAscendantPushesItsNeighbours) {
  // A glyph one degree past the Ascendant in each ring.
  inner.SetSunPos(101.0);
  outer.SetSunPos(101.0);
  struct Case {
    bool asc2;
    double outerSun;
  } cases[] = {{true, 103.5}, {false, 101.0}};
  // Each ring's Sun also moves on off the Ascendant's line as far as its block needs, the
  // same with the outer Ascendant or without: the inner Ascendant takes no part in the spreading.
  double innerSun[2] = {0, 0};
  for (const Case &c : cases) {
    rig.EditDesign()->Visible2[vpAsc] = c.asc2;
    for (TChartRenderer *r : {&rig.view, &rig.image}) {
      rig.EditHtml()->OuterGlySep = "3.5";
      Prepare(*r);
      TPXUniWheel &w = Wheel(*r);
      double &sun = innerSun[r == &rig.view ? 0 : 1];
      if (c.asc2) sun = w.SunPos();
      EXPECT_DOUBLE_EQ(w.SunPos(), sun);
      EXPECT_GE(w.SunPos(), 101.0);
      EXPECT_DOUBLE_EQ(w.AscPos(), 100.0);
      if (r == &rig.view) {
        EXPECT_GE(w.Sun2Pos(), c.outerSun - 1e-9) << c.asc2;
        if (c.asc2) { EXPECT_GE(w.Sun2Pos(), w.Asc2Pos() + 3.5 - 1e-9); }
        EXPECT_GE(w.Asc2Pos(), 100.0);
      } else {
        // The image's outer blocks also keep clear of its larger cusp texts, so both may go on.
        EXPECT_GE(w.Sun2Pos(), (c.asc2 ? w.Asc2Pos() : 101.0) + (c.asc2 ? 3.5 : 0.0) - 1e-9) << c.asc2;
        EXPECT_GE(w.Asc2Pos(), 100.0);
      }
    }
  }
}

TEST_F(ChosenPair, UnreadableSeparationOfTheImageLoadsNothing) {
  rig.EditHtml()->InnerGlySep = "4";
  rig.EditHtml()->OuterGlySep = "4,5";
  EXPECT_THROW(Prepare(rig.image), EConvertError);
  EXPECT_DOUBLE_EQ(rig.image.PXInnerGlyphSep().GlyphSeparation(), 0.0);
  EXPECT_DOUBLE_EQ(rig.image.PXBiWheel1().SunPos(), 0.0);
  // The view reads the outer value only when it comes to the outer ring.
  rig.EditDesign()->GlyphSepOuter = "x";
  EXPECT_THROW(Prepare(rig.view), EConvertError);
  EXPECT_DOUBLE_EQ(rig.view.PXInnerGlyphSep().GlyphSeparation(), 5.5);
  EXPECT_DOUBLE_EQ(rig.view.ActiveBiWheel()->SunPos(), 150.0);
}

TEST_F(ChosenPair, EvenImageWidthShiftsEveryTickUpAndLeft) {
  // The Ascendant at 100 puts the tick of 100 degrees level at nine o'clock.
  rig.EditDesign()->BiWhStyle = false;
  for (int width : {639, 640}) {
    rig.EditHtml()->BiWidth = width;
    DrawImage();
    ASSERT_EQ(rig.image.Image().width(), width);
    EXPECT_EQ(rig.image.Metrics().TickOffset, width % 2 ? 0 : -1);
    ExpectLevelTickShifted(rig.image.Image(), rig.image.PXBiWheel1(), 100);
  }
}
