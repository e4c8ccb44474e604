#pragma once
// The heliacal scan of a birth: the Moon and the five planets sampled every half day from 30 days
// before to 30 days after the birth moment, each sample classified by its elongation from the
// Sun, and every change of phase and every station (Mercury to Saturn) between two samples
// listed, dated by the later sample's UT calendar date and marked when it falls within 7.5 days
// of birth. The positions come from a "chart at Julian day" function, so the scan computes
// nothing itself.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/PXDateTime.h"
#include "core/PXHeliacal.h"
#include "display/PXHints.h"

class TPXBirthChart;

// The six bodies of the scan, in their order.
enum THeliacalBody { hbMoon, hbMercury, hbVenus, hbMars, hbJupiter, hbSaturn, hbCount };
const char *HeliacalBodyName(THeliacalBody b);
int HeliacalBodyGlyph(THeliacalBody b);
// The body's longitude and retrograde flag in a chart (the Moon is never retrograde).
double HeliacalBodyPos(const TPXBirthChart &chart, THeliacalBody b);
bool HeliacalBodyRetro(const TPXBirthChart &chart, THeliacalBody b);

struct THeliacalEvent {
  THeliacalBody Body = hbMoon;
  bool Station = false;   // a change of motion, else a change of phase
  int Sample = 0;         // 1 .. 120
  double JulianDate = 0;  // the sample's UT Julian day
  std::string Text;       // as the report lists it
};

class THeliacalScan {
public:
  static constexpr int SampleCount = 121;
  static constexpr double Span = 30.0, Step = 0.5, MarkDays = 7.5;
  static constexpr const char *Mark = "  ***";

  using TChartAt = std::function<const TPXBirthChart &(double jd)>;

  THeliacalScan();

  // Samples the moments around birthJD, lists the events (also as the texts of PXHints), and
  // leaves the samples in the bodies' phase sets until Clear.
  const std::vector<THeliacalEvent> &Run(double birthJD, TDateStyle style, const TChartAt &chartAt);
  void Clear();

  TPXHeliacal &Body(THeliacalBody b) { return bodies_[b]; }
  TPXHints &PXHints() { return hints_; }
  TPXDateTime &DateTime() { return dateTime_; }

private:
  std::array<TPXHeliacal, hbCount> bodies_;
  TPXHints hints_;
  TPXDateTime dateTime_;
  std::vector<THeliacalEvent> events_;
};
