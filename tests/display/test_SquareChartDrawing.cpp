// The square chart of a real chart on both targets, checked by pixels: the frame, the disc of
// the view, every glyph's ink inside its own house cell, Capricorn's style and the caption.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <utility>

#include "core/GlyphCodes.h"
#include "core/PXBirthChart.h"
#include "core/Rounding.h"
#include "display/SquareChart.h"
#include "platform/Convert.h"
#include "support/DrawingChecks.h"
#include "support/RenderRig.h"
#include "support/TestEnv.h"

namespace {

constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// Whether a pixel lies in a house cell of a W-pixel square, a pixel's slack allowed on every
// edge: a 3 by 3 grid, the corner cells halved by the diagonals from the outer corners.
bool InHouseCell(int house, int W, int x, int y) {
  const double a = W / 3.0, b = 2.0 * W / 3.0, e = 1.0;
  const bool left = x <= a + e, midX = x >= a - e && x <= b + e, right = x >= b - e;
  const bool top = y <= a + e, midY = y >= a - e && y <= b + e, bottom = y >= b - e;
  switch (house) {
    case 1: return left && midY;
    case 2: return left && bottom && y <= W - x + e;
    case 3: return left && bottom && y >= W - x - e;
    case 4: return midX && bottom;
    case 5: return right && bottom && y >= x - e;
    case 6: return right && bottom && y <= x + e;
    case 7: return right && midY;
    case 8: return right && top && y >= W - x - e;
    case 9: return right && top && y <= W - x + e;
    case 10: return midX && top;
    case 11: return left && top && y <= x + e;
    case 12: return left && top && y >= x - e;
  }
  return false;
}

// The pixels of one colour's ink: how many, and how many of its very colour outside the cell. The
// colours are dark and a few steps apart, and where two glyphs' smoothed edges meet their blend
// may pass for a third: only a pixel wholly covered tells a glyph's place beyond doubt.
struct TInk {
  int count = 0, outside = 0;
};
TInk InkOf(const QImage &img, QRgb colour, int house) {
  TInk ink;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (Covers(img.pixel(x, y), colour, 0.5, 3)) {
        ++ink.count;
        ink.outside += img.pixel(x, y) == colour && !InHouseCell(house, img.width(), x, y);
      }
  return ink;
}

void Keep(const QImage &img, const char *name) {
  const QByteArray dir = qgetenv("HORION_RENDER_PNG_DIR");
  if (!dir.isEmpty()) img.save(QDir(QString::fromUtf8(dir)).filePath(QString::fromUtf8(name)));
}

const TTextRecord *FindText(const std::vector<TTextRecord> &log, const QString &text) {
  for (const TTextRecord &r : log)
    if (r.text == text) return &r;
  return nullptr;
}

class SquareChart : public ::testing::Test {
protected:
  TTestEnv env;
  TRenderRig rig;
  std::vector<TTextRecord> viewLog, imageLog;

  void SetUp() override {
    rig.Calculate(rig.AddParis());
    rig.view.Sources().View = rig.image.Sources().View = cvSquareChart;
    rig.view.SetTextLog(&viewLog);
    rig.image.SetTextLog(&imageLog);
  }
  // Every sign and every point of the square chart in a colour of its own, so that a glyph's
  // ink can be found anywhere in the picture.
  void UniqueColours() {
    for (int s = 0; s < 12; ++s) rig.EditDesign()->Colors[dcAries + s] = 0x00100000 * (s + 1) + 0x40;
    for (int i = 0; i < SquarePointCount; ++i)
      rig.EditDesign()->Colors[ViewPointInfo(SquarePlacementOrder[i]).color] = 0x00000800 * (i + 1) + 0x20;
  }
  // The view as its view change and drawing leave it: the designer's colours and visibility,
  // the minor bodies and the outer ring hidden, nothing placed before the drawing.
  void DrawView() {
    rig.points.ApplyDesignColors(rig.design);
    for (int i = 0; i < ViewPointCount; ++i) {
      const auto p = static_cast<TWheelPoint>(i);
      if (p >= wpChiron && p <= wpTranspluto) rig.points.Inner(p).Visible = false;
      rig.points.Outer(p).Visible = false;
      rig.points.Inner(p).Width = rig.points.Outer(p).Width = 0;
    }
    for (int s = 1; s <= 12; ++s) rig.points.SignPoint(s).Width = 0;
    rig.view.SizeChartImage(800, 600, 54);
    rig.view.DrawChart();
  }
  const TPXBirthChart &Chart() { return rig.driver.PXBirthChart1(); }
};

}  // namespace

TEST_F(SquareChart, FrameOnBothTargetsAndTheViewsDisc) {
  DrawView();
  rig.image.DrawChart();
  Keep(rig.view.ComposeView(), "square-view.png");
  Keep(rig.image.Image(), "square-image.png");
  ASSERT_EQ(rig.view.Image().width(), 525);
  ASSERT_EQ(rig.image.Image().width(), 639);
  for (TChartRenderer *r : {&rig.view, &rig.image}) {
    const QImage &img = r->Image();
    const int W = img.width(), T1 = Round(W / 3.0), T2 = Round(2.0 * W / 3.0), mid = Round(W / 2.0);
    const bool view = r == &rig.view;
    const struct {
      int x, y;
    } lines[] = {
        {1, mid},      {mid, 1},      {W - 1, mid}, {mid, W - 1},  // the frame
        {mid - 100, T1}, {mid + 100, T2}, {T1, 40}, {T2, W - 40},    // the thirds
        {40, 40},      {W - 40, W - 40},                              // two diagonals
    };
    // A line's ink is at least half covered; a slanted one's may fall on a neighbour.
    auto ink = [&](int x, int y) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (img.valid(x + dx, y + dy) && Covers(img.pixel(x + dx, y + dy), kBlack)) return true;
      return false;
    };
    for (const auto &p : lines) EXPECT_TRUE(ink(p.x, p.y)) << W << ": " << p.x << "," << p.y;
    // The middle of the grid: a white disc over the lines' inner ends on the view, the lines
    // themselves on the image.
    for (const auto &p : {QPoint(T1, mid), QPoint(T2, mid + 20), QPoint(mid - 30, T1)}) {
      if (view) {
        EXPECT_EQ(img.pixel(p), kWhite) << W << ": " << p.x() << "," << p.y();
      } else {
        EXPECT_TRUE(ink(p.x(), p.y())) << W << ": " << p.x() << "," << p.y();
      }
    }
  }
  EXPECT_FALSE(rig.view.BiWheelShown());
}

TEST_F(SquareChart, EveryGlyphsInkStandsInsideItsOwnHouseCell) {
  UniqueColours();
  DrawView();
  rig.image.DrawChart();
  const QImage shown = rig.view.ComposeView();
  for (const QImage *img : {&shown, &std::as_const(rig.image).Image()}) {
    const char *what = img == &shown ? "view" : "image";
    for (int s = 1; s <= 12; ++s) {
      const TInk ink = InkOf(*img, Rgb(rig.design.Colors[dcAries + s - 1]), Chart().SignHouse(s));
      EXPECT_GT(ink.count, 20) << what << " sign " << s;
      EXPECT_EQ(ink.outside, 0) << what << " sign " << s << " in house " << Chart().SignHouse(s);
    }
    for (int i = 0; i < SquarePointCount; ++i) {
      const TWheelPoint p = SquarePlacementOrder[i];
      const int house = p == wpAsc ? 1 : rig.points.Inner(p).House();
      const TInk ink = InkOf(*img, Rgb(rig.design.Colors[ViewPointInfo(p).color]), house);
      EXPECT_GT(ink.count, 10) << what << " point " << i;
      EXPECT_EQ(ink.outside, 0) << what << " point " << i << " in house " << house;
    }
  }
}

TEST_F(SquareChart, TheImageReadsTheViewsPointsAndCapricornsBox) {
  rig.EditDesign()->Visible[vpVenus] = false;        // hidden in the designer
  rig.points.Inner(wpPluto).Omitted = true;  // not computed for this chart
  DrawView();
  // The view wrote each point's degree within its sign (Sun 24 Gemini 20, Ascendant 2 Libra 36).
  EXPECT_EQ(rig.points.Inner(wpSun).Moira(), 25);
  EXPECT_EQ(rig.points.Inner(wpAsc).Moira(), 3);
  rig.view.SetBiWheelShown(true);
  for (bool euro : {true, false}) {
    rig.EditDesign()->EuroCapricorn = euro;
    imageLog.clear();
    rig.image.DrawChart();
    const TTextRecord *capricorn = FindText(imageLog, Glyph(euro ? 201 : 143));
    ASSERT_TRUE(capricorn) << euro;
    const auto signs = SignCellPositions(639, 639, 24, 24);
    // Fitted into its 24-pixel cell, a pixel free on every side.
    const TSquareSlot cell = signs[Chart().SignHouse(10) - 1];
    EXPECT_TRUE(QRect(cell.Left + 1, cell.Top + 1, 22, 22).contains(capricorn->ink)) << euro;
    EXPECT_EQ(capricorn->color, rig.design.Colors[dcCapricorn]);
    EXPECT_FALSE(FindText(imageLog, Glyph(euro ? 143 : 201)));
  }
  // The hidden Venus is not written and the minor bodies are no part of the square chart;
  // the angles are written at their own size, the others at the planets'.
  EXPECT_FALSE(FindText(imageLog, Glyph(GlyphCode::Venus)));
  EXPECT_FALSE(FindText(imageLog, Glyph(GlyphCode::Pluto)));
  EXPECT_FALSE(FindText(imageLog, Glyph(GlyphCode::Chiron)));
  const TTextRecord *asc = FindText(imageLog, Glyph(GlyphCode::Ascendant));
  const TTextRecord *sun = FindText(imageLog, Glyph(GlyphCode::Sun));
  ASSERT_TRUE(asc && sun);
  EXPECT_EQ(asc->pixelSize, PointsToPixels(rig.html.AscMcFontSize));
  EXPECT_EQ(sun->pixelSize, PointsToPixels(rig.html.GlyFontSize));
  EXPECT_EQ(sun->color, rig.points.Inner(wpSun).FontColor);
  // The Ascendant stands on house 1's first slot of the image's 24-pixel cells.
  const TSquareCellSlots cells = LayoutSquareCells(639, 639, 24, 24);
  EXPECT_TRUE(QRect(cells.Slot(1, 1).Left + 1, cells.Slot(1, 1).Top + 1, 22, 22).contains(asc->ink));
  // The view's hidden points stay hidden; the image leaves the view's bi-wheel flag alone.
  EXPECT_EQ(rig.points.Inner(wpVenus).Width, 0);
  EXPECT_EQ(rig.points.Inner(wpPluto).Width, 0);
  EXPECT_TRUE(rig.view.BiWheelShown());
}

TEST_F(SquareChart, CaptionInTheMiddleOfBothPictures) {
  DrawView();
  rig.image.DrawChart();
  const TTextRecord *v = FindText(viewLog, "Ann");
  const TTextRecord *i = FindText(imageLog, "Ann");
  ASSERT_TRUE(v && i);
  // 525: Round(262.5) is 262. 639: Round(259.5) is 260 and Round(291.5) is 292.
  EXPECT_EQ(v->x, 202);
  EXPECT_EQ(v->y, 232);
  EXPECT_TRUE(v->bold);
  EXPECT_EQ(i->x, 260);
  EXPECT_EQ(i->y, 292);
  EXPECT_TRUE(i->bold);
}
