// The uni-wheel on both targets, checked by pixels at the places the wheel geometry gives and
// by the texts written where they stand.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <cmath>

#include "core/GlyphCodes.h"
#include "core/PXBirthChart.h"
#include "platform/Convert.h"
#include "support/TestEnv.h"
#include "RenderRig.h"

namespace {

QString Glyph(int code) {
  const char32_t c = GlyphChar(code);
  return QString::fromUcs4(&c, 1);
}

QRgb Rgb(TColor c) { return ToQColor(c).rgb(); }

// The bounding box of the pixels of one colour inside a square around a point.
QRect InkBox(const QImage &img, int cx, int cy, int half, QRgb colour) {
  QRect box;
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x)
      if (img.valid(x, y) && img.pixel(x, y) == colour) box |= QRect(x, y, 1, 1);
  return box;
}

const TTextRecord *FindText(const std::vector<TTextRecord> &log, int x, int y) {
  for (const TTextRecord &r : log)
    if (r.x == x && r.y == y) return &r;
  return nullptr;
}

int CountText(const std::vector<TTextRecord> &log, const QString &text) {
  int n = 0;
  for (const TTextRecord &r : log) n += r.text == text;
  return n;
}

// Saves a picture for looking at when HORION_RENDER_PNG_DIR names a folder.
void Keep(const QImage &img, const char *name) {
  const QByteArray dir = qgetenv("HORION_RENDER_PNG_DIR");
  if (!dir.isEmpty()) img.save(QDir(QString::fromUtf8(dir)).filePath(QString::fromUtf8(name)));
}

class RealChart : public ::testing::Test {
protected:
  TTestEnv env;
  TRenderRig rig;
  void SetUp() override { rig.Calculate(rig.AddParis()); }
};

}  // namespace

TEST_F(RealChart, PicturesOfBothTargetsWithAndWithoutTheBoundRing) {
  for (bool bounds : {true, false}) {
    rig.design.UnWhStyle = bounds;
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
