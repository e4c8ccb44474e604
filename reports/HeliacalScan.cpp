/*
 * Finds phase changes and stations by comparing neighbouring samples. A first pass asks for one
 * chart per sample and stores each body's classification in that body's phase set; a second pass
 * walks the sets, compares each sample with the one before and writes an event for each
 * difference. Events come out by sample, then by body, a phase change ahead of a station.
 */
#include "reports/HeliacalScan.h"

#include <cmath>

#include "core/ChartPoints.h"
#include "core/PXBirthChart.h"

namespace {
// The catalogue's point of each body.
constexpr TChartPoint kPoints[hbCount] = {cpMoon, cpMercury, cpVenus, cpMars, cpJupiter, cpSaturn};
}  // namespace

// The body must be one of the six: hbCount would index past the end of kPoints.
const char *HeliacalBodyName(THeliacalBody b) { return ChartPoint(kPoints[b]).Name; }
int HeliacalBodyGlyph(THeliacalBody b) { return ChartPoint(kPoints[b]).Glyph; }
double HeliacalBodyPos(const TPXBirthChart &chart, THeliacalBody b) { return chart.PointPos(kPoints[b]); }
bool HeliacalBodyRetro(const TPXBirthChart &chart, THeliacalBody b) { return chart.Retro(kPoints[b]); }

THeliacalScan::THeliacalScan() {
  // Zone 0 and no daylight time: a sample's date is its UT calendar date.
  dateTime_.SetTimeZone(0);
}

void THeliacalScan::Clear() {
  for (TPXHeliacal &h : bodies_) h.HeliacalPhaseSet()->Clear();
  hints_.HintSet().Clear();
}

const std::vector<THeliacalEvent> &THeliacalScan::Run(double birthJD, TDateStyle style, const TChartAt &chartAt) {
  // The samples are read back by index, so the sets must start empty for item i to be sample i.
  Clear();
  events_.clear();
  dateTime_.SetDateStyle(style);
  for (int i = 0; i < SampleCount; ++i) {
    // Sample 0 lies 30 days before birth, sample 60 on it and sample 120 30 days after.
    const double jd = birthJD - Span + Step * i;
    const TPXBirthChart &chart = chartAt(jd);
    for (int k = 0; k < hbCount; ++k) {
      const auto b = static_cast<THeliacalBody>(k);
      const bool retro = HeliacalBodyRetro(chart, b);
      TPXHeliacal &h = bodies_[k];
      h.ClassifyPhase(HeliacalBodyName(b), retro, chart.SunPos(), HeliacalBodyPos(chart, b));
      h.HeliacalPhaseSet()->AddPhase(h.PhaseInf(), h.CycleInf(), h.DirInf(), h.SpeedInf(),
                                     b == hbMoon ? "Moon" : (retro ? "Retrograde" : "Direct"), jd);
    }
  }
  for (int i = 1; i < SampleCount; ++i) {
    std::string date;
    // The date is worked out at the sample's first event and shared by the later bodies, whose
    // samples have the same moment.
    bool dated = false;
    for (int k = 0; k < hbCount; ++k) {
      const THeliacalCollection &set = *bodies_[k].HeliacalPhaseSet();
      const THeliacalPhaseItem &now = set.Items(i), &before = set.Items(i - 1);
      auto add = [&](bool station, const std::string &what) {
        if (!dated) {
          dateTime_.SetJulianDate(now.JulianDate());
          date = dateTime_.LocalDate();
          dated = true;
        }
        THeliacalEvent e;
        e.Body = static_cast<THeliacalBody>(k);
        e.Station = station;
        e.Sample = i;
        e.JulianDate = now.JulianDate();
        e.Text = std::string(HeliacalBodyName(static_cast<THeliacalBody>(k))) + ":  " + what + " - " + date;
        // The limit itself is outside: sample 45, 7.5 days before birth, gets no mark, while
        // sample 46, 7 days before, does.
        if (std::fabs(now.JulianDate() - birthJD) < MarkDays) e.Text += Mark;
        hints_.HintSet().AddHint(e.Text, 0, 0, 0, 0);
        events_.push_back(std::move(e));
      };
      if (now.Phase() != before.Phase()) add(false, now.Phase());
      if (k != hbMoon && now.Planet() != before.Planet())
        add(true, now.Planet() == "Retrograde" ? "Stationary Retrograde" : "Stationary Direct");
    }
  }
  return events_;
}
