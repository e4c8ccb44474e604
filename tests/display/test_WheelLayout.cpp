// The layout unit: a layout is a function of its input alone, kept once for the same input and
// worked out again for any change of it; its cusp texts and glyph blocks do not meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/GlyphCodes.h"
#include "support/LayoutRig.h"

namespace {

using WheelLayout = TLayoutTest;

// Everything a drawing reads of a layout.
std::string Differences(const TWheelPlaces &a, const TWheelPlaces &b) {
  std::string found;
  for (int ring = 0; ring < 2; ++ring)
    for (int g = 0; g < gpCount; ++g)
      if (a.rings[ring].GlyPos(static_cast<TGlyphPoint>(g)) != b.rings[ring].GlyPos(static_cast<TGlyphPoint>(g)))
        found += "ring " + std::to_string(ring) + " point " + std::to_string(g) + "; ";
  for (int n = 0; n < 12; ++n)
    for (int k = 0; k < 2; ++k)
      if (a.cusps.at[n][k] != b.cusps.at[n][k] || a.cusps.text[n][k] != b.cusps.text[n][k])
        found += "cusp " + std::to_string(n + 1) + "; ";
  for (int s = 0; s < 12; ++s)
    if (a.signs.at[s] != b.signs.at[s]) found += "sign " + std::to_string(s + 1) + "; ";
  if (a.signs.font != b.signs.font) found += "sign font; ";
  for (int i = 0; i < 2; ++i)
    if (a.angleGlyphs[i] != b.angleGlyphs[i]) found += "angle " + std::to_string(i) + "; ";
  return found;
}

}  // namespace

TEST_F(WheelLayout, ALayoutDependsOnItsInputAloneWhateverWasLaidOutBefore) {
  TCrowdRandom next{4301};
  const TWheelLayoutInput first = ImageInput(next), second = ImageInput(next, false);
  TWheelLayouter fresh, used;
  const TWheelPlaces alone = fresh.Layout(first, separators, texts);
  used.Layout(second, separators, texts);
  EXPECT_EQ(Differences(used.Layout(first, separators, texts), alone), "");
  // And the renderer draws what its layout says.
  EXPECT_EQ(Differences(rig.image.Places(), TWheelLayouter().Layout(second, separators, texts)), "");
}

TEST_F(WheelLayout, TheSameInputIsLaidOutOnceAndAnyChangeOfItAgain) {
  TCrowdRandom next{4302};
  const TWheelLayoutInput base = ImageInput(next);
  TWheelLayouter layouter;
  const TWheelPlaces &places = layouter.Layout(base, separators, texts);
  EXPECT_EQ(layouter.Worked(), 1);
  EXPECT_EQ(&layouter.Layout(base, separators, texts), &places);
  EXPECT_EQ(layouter.Worked(), 1);
  const std::vector<std::pair<const char *, std::function<void(TWheelLayoutInput &)>>> changes = {
      {"width", [](TWheelLayoutInput &in) { in.canvasWidth += 2; }},
      {"turn", [](TWheelLayoutInput &in) { in.asc += 0.5; }},
      {"cusp", [](TWheelLayoutInput &in) { in.cusps[4] += 1.0; }},
      {"cusp minutes", [](TWheelLayoutInput &in) { in.cuspTexts[3][1] = (in.cuspTexts[3][1] + 7) % 60; }},
      {"radius", [](TWheelLayoutInput &in) { in.radii[8] -= 0.01; }},
      {"text font", [](TWheelLayoutInput &in) { in.style.textFont = GlyphCanvasFont(in.metrics.BaseFontSize + 1); }},
      {"glyph size", [](TWheelLayoutInput &in) { ++in.metrics.PlanetGlyphFontSize; }},
      {"Capricorn", [](TWheelLayoutInput &in) { in.euroCapricorn = !in.euroCapricorn; }},
      {"separation", [](TWheelLayoutInput &in) { in.rings[1].separation += 1; }},
      {"position", [](TWheelLayoutInput &in) { in.rings[0].points[wpMars].position += 0.1; }},
      {"hidden", [](TWheelLayoutInput &in) { in.rings[1].points[wpVenus].shown = !in.rings[1].points[wpVenus].shown; }},
      {"sign text", [](TWheelLayoutInput &in) { in.rings[0].points[wpSun].sign += "x"; }},
      {"retrograde", [](TWheelLayoutInput &in) { in.rings[1].points[wpSaturn].retrograde ^= true; }},
  };
  int worked = layouter.Worked();
  for (const auto &[name, change] : changes) {
    TWheelLayoutInput changed = base;
    change(changed);
    layouter.Layout(changed, separators, texts);
    EXPECT_EQ(layouter.Worked(), ++worked) << name;
    layouter.Layout(base, separators, texts);
    EXPECT_EQ(layouter.Worked(), ++worked) << name;
  }
}

// A step of the transits moves the points alone: the cusp texts and the angles' and signs' glyphs
// keep their places, laid out once, and the layout is the one a fresh layouter gives; a change of
// the wheel, its cusps or its rings' kind lays them out again.
TEST_F(WheelLayout, TheCuspTextsAreLaidOutOnceWhileOnlyThePointsMove) {
  TCrowdRandom next{4304};
  const TWheelLayoutInput base = ImageInput(next, false), other = ImageInput(next, false);
  TWheelLayouter layouter;
  layouter.Layout(base, separators, texts);
  EXPECT_EQ(layouter.FixedWorked(), 1);
  TWheelLayoutInput stepped = base;
  for (int ring = 0; ring < 2; ++ring) stepped.rings[ring].points = other.rings[ring].points;
  const TWheelPlaces kept = layouter.Layout(stepped, separators, texts);
  EXPECT_EQ(layouter.Worked(), 2);
  EXPECT_EQ(layouter.FixedWorked(), 1);
  EXPECT_EQ(Differences(kept, TWheelLayouter().Layout(stepped, separators, texts)), "");
  const std::vector<std::pair<const char *, std::function<void(TWheelLayoutInput &)>>> changes = {
      {"cusp", [](TWheelLayoutInput &in) { in.cusps[4] += 1.0; }},
      {"cusp minutes", [](TWheelLayoutInput &in) { in.cuspTexts[3][1] = (in.cuspTexts[3][1] + 7) % 60; }},
      {"turn", [](TWheelLayoutInput &in) { in.asc += 0.5; }},
      {"width", [](TWheelLayoutInput &in) { in.canvasWidth += 2; }},
      {"among", [](TWheelLayoutInput &in) { in.rings[0].amongFixed = !in.rings[0].amongFixed; }},
      {"laid", [](TWheelLayoutInput &in) { in.rings[1].laid = !in.rings[1].laid; }},
  };
  int fixed = layouter.FixedWorked();
  for (const auto &[name, change] : changes) {
    TWheelLayoutInput changed = stepped;
    change(changed);
    const TWheelPlaces laid = layouter.Layout(changed, separators, texts);
    EXPECT_EQ(layouter.FixedWorked(), ++fixed) << name;
    EXPECT_EQ(Differences(laid, TWheelLayouter().Layout(changed, separators, texts)), "") << name;
    layouter.Layout(stepped, separators, texts);
    EXPECT_EQ(layouter.FixedWorked(), ++fixed) << name;
  }
}

// On the image the cusp texts are moved until none meets another or an angle's glyph: over seeded
// random pairs at sides the image is drawn at.
TEST_F(WheelLayout, CuspTextsOfTheImageDoNotMeet) {
  TCrowdRandom next{4303};
  for (int k = 0; k < 12; ++k) {
    TWheelLayoutInput in = ImageInput(next, k % 2 == 0);
    for (int side : {500, 639, 1000}) {
      in.canvasWidth = side;
      TWheelLayouter layouter;
      const TWheelPlaces &places = layouter.Layout(in, separators, texts);
      std::vector<QRect> boxes;
      for (int n = 0; n < 12; ++n)
        for (int j = 0; j < 2; ++j) {
          const QRect ink = texts.InkRect(places.cusps.font[n][j], places.cusps.text[n][j]);
          boxes.push_back(ink.translated(places.cusps.at[n][j]));
        }
      const QFont &angle = places.angleFont;
      boxes.push_back(texts.InkRect(angle, QString(QChar(GlyphChar(GlyphCode::Ascendant)))).translated(places.angleGlyphs[0]));
      boxes.push_back(texts.InkRect(angle, QString(QChar(GlyphChar(GlyphCode::Midheaven)))).translated(places.angleGlyphs[1]));
      for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
          EXPECT_FALSE(boxes[i].intersects(boxes[j])) << "chart " << k << " side " << side << ": " << i << " / " << j;
    }
  }
}

