// The chart view's picture for a screen of a higher device pixel ratio: laid out as on any
// screen, so that every label (and with it every hint and click) stands where it stood, and
// drawn in the screen's own pixels rather than enlarged.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <vector>

#include "platform/Rounding.h"
#include "support/DrawingChecks.h"
#include "support/RenderRig.h"

namespace {

struct TDrawn {
  QImage image;
  std::vector<QRect> places;  // every sign, point and glyph label that stands on the picture
};

TDrawn DrawAt(qreal ratio, int view, bool bounds) {
  TRenderRig rig;
  rig.EditDesign()->UnWhStyle = bounds;
  rig.EditDesign()->BiWhStyle = bounds;
  const int ann = rig.AddParis();
  const int bob = rig.AddLondon();
  rig.view.SetDevicePixelRatio(ratio);
  if (view == cvBiWheel) {
    rig.CalculatePair(ann, bob);
    rig.DrawBiView(900, 700, 54);
  } else {
    rig.Calculate(ann);
    rig.view.Sources().View = view;
    rig.DrawView(900, 700, 54);
  }
  TDrawn d;
  d.image = rig.view.Image();
  const TViewChartPoints &pts = rig.points;
  auto place = [&](int l, int t, int w, int h) { d.places.emplace_back(l, t, w, h); };
  for (int s = 1; s <= 12; ++s) place(pts.SignPoint(s).Left, pts.SignPoint(s).Top, pts.SignPoint(s).Width, pts.SignPoint(s).Height);
  for (int i = 0; i < ViewPointCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    for (const TViewChartPoint *pt : {&pts.Inner(p), &pts.Outer(p)}) place(pt->Left, pt->Top, pt->Width, pt->Height);
    for (const TGlyphLabel *g : {&pts.InnerGlyphLabel(p), &pts.OuterGlyphLabel(p)})
      if (g->Visible) place(g->Left, g->Top, g->Width, g->Height);
  }
  return d;
}

long long Count(const QImage &img, bool (*pick)(QRgb)) {
  long long n = 0;
  for (int y = 0; y < img.height(); ++y) {
    const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) n += pick(row[x] | 0xFF000000u);
  }
  return n;
}

// Ink at least half covered, as the smoothed drawing's black has it.
bool Black(QRgb c) { return std::min({qRed(c), qGreen(c), qBlue(c)}) <= 127; }


}  // namespace

// At 2 and 1.5 the picture holds the ratio's pixels each way and the labels keep their places, in
// each view.
TEST(ScreenDensity, TheLayoutStaysAndThePictureTakesTheScreensPixels) {
  for (int view : {cvUniWheel, cvSquareChart, cvBiWheel})
    for (qreal ratio : {2.0, 1.5}) {
      SCOPED_TRACE(testing::Message() << "view " << view << " ratio " << ratio);
      const TDrawn base = DrawAt(1.0, view, true);
      const TDrawn fine = DrawAt(ratio, view, true);
      EXPECT_EQ(base.image.devicePixelRatio(), 1.0);
      EXPECT_EQ(fine.image.devicePixelRatio(), ratio);
      EXPECT_EQ(DrawnSize(fine.image), base.image.size());
      EXPECT_EQ(fine.image.size(), QSize(Round(base.image.width() * ratio), Round(base.image.height() * ratio)));
      EXPECT_EQ(fine.places, base.places);
    }
}

// The lines keep one screen pixel at a ratio of 2 while the texts grow: an enlarged copy of the
// picture would hold four times the ink, a drawing at the screen's pixels clearly less.
TEST(ScreenDensity, AtTwiceTheDensityThePictureIsDrawnNotEnlarged) {
  for (int view : {cvUniWheel, cvBiWheel}) {
    SCOPED_TRACE(view);
    const TDrawn base = DrawAt(1.0, view, false);
    const TDrawn fine = DrawAt(2.0, view, false);
    const long long inkBase = Count(base.image, Black), inkFine = Count(fine.image, Black);
    EXPECT_GT(inkFine, 2 * inkBase);
    EXPECT_LT(inkFine, 3.4 * inkBase);
  }
}

// Each bound sector is filled from its seed inside its own lines, at any ratio: a seed that
// missed its sector would leave it white, one that leaked would colour the rings around it.
TEST(ScreenDensity, TheBoundSectorsFillAsAtOnePixelRatio) {
  const TDrawn base = DrawAt(1.0, cvUniWheel, true);
  const TDrawn fine = DrawAt(2.0, cvUniWheel, true);
  // The five planets that rule bounds; the lights rule none.
  for (int c = dcMercuryLim; c <= dcSaturnLim; ++c) {
    const QRgb colour = ToQColor(ChartDesignSettings::DefaultColors[c]).rgb();
    if (colour == qRgb(0, 0, 0) || colour == qRgb(255, 255, 255)) continue;  // shared with the lines
    long long a = 0, b = 0;
    for (const auto &[img, n] : {std::pair{&base.image, &a}, std::pair{&fine.image, &b}})
      for (int y = 0; y < img->height(); ++y)
        for (int x = 0; x < img->width(); ++x) *n += Covers(img->pixel(x, y), colour);
    SCOPED_TRACE(c);
    ASSERT_GT(a, 100);
    EXPECT_GT(b, 3.5 * a);
    EXPECT_LT(b, 4.5 * a);
  }
}
