#pragma once
// The chart as displayed: the chart view's chart-point labels of the inner ring, the outer ring
// and the signs, the glyph labels beside each point's degree, and the 72 longitude converters
// that the chart view and the report image both write their texts from. Only the two
// publishing operations fill the points; the renderer places them and the chart view shows
// them, so a window's visibility never decides what the image draws.
#include <string>

#include "core/ChartDesignSettings.h"
#include "core/PXChartPoint.h"
#include "core/PXLongConverter.h"
#include "display/PXUniWheel.h"

class TPXBirthChart;
class TFormSwissEph;

// A ring's points: the wheel's bodies (wpSun .. wpTranspluto), then wpAsc and wpMC.
constexpr int ViewPointCount = wpMC + 1;

// What each point of a ring is called and drawn with.
struct TViewPointInfo {
  TChartPoint point;      // its row of the catalogue (core/ChartPoints.h)
  const char *stem;       // chart point "CP" + stem ("CPNn", "CPExalt"); outer twin + "2"
  const char *converter;  // converter stem + "1" or "2" ("NN1", "Exalt2"); glyph label stem + "Gly1"
  const char *label;      // the hint's leading label, before ": " ("North Node")
  int glyphCode;          // its character of the glyph font
  TVisiblePoint visible;  // the designer's visibility box
  TDesignColor color;     // the designer's colour sample
  double meanMotion;      // mean daily motion of the Sun to Pluto; 0 for the others
};
const TViewPointInfo &ViewPointInfo(TWheelPoint p);

// The position of a ring point in a chart (a lot as last computed).
double ChartPosition(const TPXBirthChart &chart, TWheelPoint p);
// Whether the chart left the point out.
bool ChartOmitted(const TPXBirthChart &chart, TWheelPoint p);
// Whether the point carries a retrograde mark at all (not the Sun, Moon, lots or angles),
// and whether it is retrograde in the chart.
bool HasRetrogradeMark(TWheelPoint p);
bool ChartRetrograde(const TPXBirthChart &chart, TWheelPoint p);

// A point's place in words, as a screen reader says it: its name, degree within the sign, sign
// and minutes as the wheel writes them, "retrograde" where the wheel marks it, and ", outer
// wheel" for the outer ring ("Mercury, 21° Pisces 37′, retrograde").
std::string SpokenPosition(TWheelPoint p, double longitude, bool retrograde, bool outer);

// The mean daily motion of Sun to Pluto against which a planet is "Fast" or "Slow".
bool HasSpeedWord(TWheelPoint p);
// "Fast" at or above the mean motion, else "Slow" (a retrograde planet is always "Slow").
std::string SpeedWord(TWheelPoint p, double speed);

// A label standing on the chart: the platform label's part (caption, hint, colour, size, place
// inside the chart panel, shown or not) over the point's published values.
class TViewChartPoint : public TPXChartPointData {
public:
  std::string Name;          // "CPSun", "CPSun2", "CPAries", "SunGly1" ...
  std::string Hint;          // empty until published; "|" parts tooltip from status-bar text
  // What a screen reader says for it: "Sun, 21° Pisces 37′, retrograde"; empty until published.
  std::string Spoken;
  int GlyphCode = 0;         // the caption, one character of the glyph font
  bool Visible = true;
  // The chart left the point out (the ephemeris could not compute it): nothing of it is shown,
  // whatever the designer's visibility.
  bool Omitted = false;
  bool Shown() const { return Visible && !Omitted; }
  TColor FontColor = 0;      // 0x00BBGGRR
  int FontSize = 18;         // points
  int DrawnSize = 0;         // points: smaller where a crowded ring's drawing sets it so, else 0
  int ShownSize() const { return DrawnSize > 0 ? DrawnSize : FontSize; }
  // Inside the chart panel, whose image stands at (2, 2); Width and Height are the extent of
  // the caption at the label's size, as a self-sizing label has.
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

// The sign glyph label beside a point's degree (transparent, glyph face, 15-pixel characters).
struct TGlyphLabel {
  std::string Name;     // "SunGly1", "PlutoGLy1", "AscGly2" ...
  std::string Caption;  // the converter's Glyph (UTF-8)
  std::string Spoken;   // what a screen reader says for it: "Sun in Pisces"
  bool Visible = false;
  int PixelSize = 15;   // smaller in a crowded ring
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

class TViewChartPoints {
public:
  TViewChartPoints();

  TViewChartPoint &Inner(TWheelPoint p) { return inner_[p]; }
  const TViewChartPoint &Inner(TWheelPoint p) const { return inner_[p]; }
  TViewChartPoint &Outer(TWheelPoint p) { return outer_[p]; }
  const TViewChartPoint &Outer(TWheelPoint p) const { return outer_[p]; }
  // Sign 1 Aries .. 12 Pisces.
  TViewChartPoint &SignPoint(int sign) { return signs_[sign - 1]; }
  const TViewChartPoint &SignPoint(int sign) const { return signs_[sign - 1]; }
  TGlyphLabel &InnerGlyphLabel(TWheelPoint p) { return innerGly_[p]; }
  const TGlyphLabel &InnerGlyphLabel(TWheelPoint p) const { return innerGly_[p]; }
  TGlyphLabel &OuterGlyphLabel(TWheelPoint p) { return outerGly_[p]; }
  const TGlyphLabel &OuterGlyphLabel(TWheelPoint p) const { return outerGly_[p]; }
  // By name ("CPSun", "CPTranspluto2", "CPPisces"); nullptr for any other name.
  TViewChartPoint *FindPoint(const std::string &name);

  // The inner Ascendant and Midheaven have no converter: nullptr for them.
  TPXLongConverter *InnerConverter(TWheelPoint p) { return p < WheelBodyCount ? &innerConv_[p] : nullptr; }
  const TPXLongConverter *InnerConverter(TWheelPoint p) const {
    return p < WheelBodyCount ? &innerConv_[p] : nullptr;
  }
  TPXLongConverter &OuterConverter(TWheelPoint p) { return outerConv_[p]; }
  const TPXLongConverter &OuterConverter(TWheelPoint p) const { return outerConv_[p]; }
  // Cusp converter H1 .. H12.
  TPXLongConverter &Cusp(int n) { return cusps_[n - 1]; }
  const TPXLongConverter &Cusp(int n) const { return cusps_[n - 1]; }
  // By name ("Sun1", "NN1", "H12", "Asc2", "Transpluto2"); nullptr for any other name.
  TPXLongConverter *FindConverter(const std::string &name);

  // The inner chart into the inner ring's points and converters, then cusps 1 .. 12 into
  // H1 .. H12 (cusps[0] is cusp 1). The lots are read as the chart was cast with them.
  void PublishChartPoints(TPXBirthChart &chart, const double cusps[12]);
  // The outer or transit chart into the outer ring; the cusps stay the inner chart's.
  void PublishOuterChartPoints(TPXBirthChart &chart);

  // The ephemeris driver's publishing handler: the inner ring with the driver's cusps, or the
  // outer ring.
  void Publish(TFormSwissEph &driver, TPXBirthChart &chart, bool outer);

  // The designer's colours on both rings and the signs, its visibility on the inner ring.
  void ApplyDesignColors(const ChartDesignSettings &design);
  // The designer's sizes: signs, Ascendant and Midheaven, the other glyphs.
  void ApplyDesignFontSizes(const ChartDesignSettings &design);
  // Capricorn's caption at once; the converters' style at their next longitude write.
  void ApplyEuroCapricorn(bool euro);

private:
  void PublishRing(TPXBirthChart &chart, bool outer);
  void PublishPoint(TPXBirthChart &chart, TWheelPoint p, bool outer);

  TViewChartPoint inner_[ViewPointCount];
  TViewChartPoint outer_[ViewPointCount];
  TViewChartPoint signs_[12];
  TGlyphLabel innerGly_[ViewPointCount];
  TGlyphLabel outerGly_[ViewPointCount];
  TPXLongConverter innerConv_[WheelBodyCount];
  TPXLongConverter outerConv_[ViewPointCount];
  TPXLongConverter cusps_[12];
};

// The names of the twelve signs, Aries .. Pisces.
extern const char *const ViewSignNames[12];
