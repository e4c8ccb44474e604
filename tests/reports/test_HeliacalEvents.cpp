// The heliacal scan over a made-up sky, so that every change falls where the test puts it: the
// dating by the later sample, the mark within 7.5 days of birth, the first sample serving only as
// the reference, the order of bodies within a sample, and the report's line for a quiet sky.
#include <gtest/gtest.h>

#include <functional>

#include "core/PXBirthChart.h"
#include "reports/HeliacalScan.h"
#include "reports/Reports.h"

namespace {

constexpr double kBirth = 2460402.0;  // 1 April 2024, 12:00 UT

// A steady sky: every body keeps one phase; change may alter the chart of a moment.
struct TSky {
  TPXBirthChart chart;
  std::function<void(double jd, TPXBirthChart &)> change;
  THeliacalScan::TChartAt At() {
    return [this](double jd) -> const TPXBirthChart & {
      chart.SetSunPos(0);
      chart.SetMoonPos(260);     // elongation 100
      chart.SetMercuryPos(340);  // 20
      chart.SetVenusPos(330);    // 30
      chart.SetMarsPos(180);     // 180
      chart.SetJupiterPos(200);  // 160
      chart.SetSaturnPos(100);   // 260
      chart.SetMercuryRetro(false);
      if (change) change(jd, chart);
      return chart;
    };
  }
};

std::vector<std::string> Texts(const std::vector<THeliacalEvent> &events) {
  std::vector<std::string> out;
  for (const THeliacalEvent &e : events) out.push_back(e.Text);
  return out;
}

}  // namespace

TEST(HeliacalScan, EventsAreDatedByTheLaterSampleAndMarkedWithinSevenAndAHalfDays) {
  TSky sky;
  sky.change = [](double jd, TPXBirthChart &c) {
    if (jd >= kBirth + 7 && jd < kBirth + 7.5) c.SetMercuryRetro(true);  // a station each way
    if (jd == kBirth - 30) c.SetJupiterPos(10);                          // only the first sample differs
    if (jd >= kBirth - 8 && jd < kBirth - 7.5) c.SetMoonPos(352);        // under the beams for one sample
    if (jd >= kBirth + 20) c.SetMercuryPos(355);                         // under the beams from then on
  };
  THeliacalScan scan;
  const auto &events = scan.Run(kBirth, dsScientific, sky.At());
  EXPECT_EQ(Texts(events), (std::vector<std::string>{
                               "Jupiter:  Heliacal Rise - 2024/3/3",
                               "Moon:  Heliacal Set - 2024/3/24",
                               "Moon:  Heliacal Rise - 2024/3/25",
                               "Mercury:  Stationary Retrograde - 2024/4/8  ***",
                               "Mercury:  Stationary Direct - 2024/4/9",
                               "Mercury:  Heliacal Set - 2024/4/21",
                           }));
  EXPECT_EQ(scan.PXHints().HintSet().Count(), 6);
  EXPECT_EQ(scan.Body(hbSaturn).HeliacalPhaseSet()->Count(), THeliacalScan::SampleCount);
  EXPECT_EQ(scan.Body(hbMercury).HeliacalPhaseSet()->Items(0).Planet(), "Direct");
  EXPECT_EQ(scan.Body(hbMoon).HeliacalPhaseSet()->Items(0).Planet(), "Moon");
  // 24 March 12:00 is 8 days before birth and 25 March 0:00 7.5: no marks; 8 April 12:00 is
  // exactly 7 days after (marked), 9 April 0:00 7.5 after (not).
  EXPECT_DOUBLE_EQ(events[3].JulianDate - kBirth, 7.0);
}

TEST(HeliacalScan, TwoChangesBetweenSamplesShowAsNoneAndTheDateFollowsTheStyle) {
  TSky sky;
  // Retrograde only between two samples: no sample sees it.
  sky.change = [](double jd, TPXBirthChart &c) {
    if (jd > kBirth + 3 && jd < kBirth + 3.5) c.SetMercuryRetro(true);
    if (jd == kBirth) c.SetMarsPos(350);  // one sample of Mars under the beams at birth
  };
  THeliacalScan scan;
  EXPECT_EQ(Texts(scan.Run(kBirth, dsEuropean, sky.At())),
            (std::vector<std::string>{"Mars:  Heliacal Set - 1/4/2024  ***", "Mars:  Acronical Set - 2/4/2024  ***"}));
}

TEST(HeliacalReport, AQuietSkyListsItsOneLine) {
  TSky sky;
  TPXBirthChart natal;
  sky.At()(kBirth);
  natal = sky.chart;
  TReportSource src;
  src.Chart1 = &natal;
  src.BirthJulianDate = kBirth;
  src.ChartAt = sky.At();
  THeliacalScan scan;
  const TTextDocument doc = HeliacalReport(src, scan);
  ASSERT_EQ(doc.Lines.size(), 5u + 4u + 6u + 1u + 2u + 1u + 1u);
  EXPECT_EQ(doc.Lines[16].Text(), "Object / Phasis Date");
  EXPECT_EQ(doc.Lines[18].Text(), "No heliacal phenomena within 30 days of birth");
  // The natal rows: cycle and direction words after the body's glyph.
  EXPECT_EQ(doc.Lines[9].Text().substr(doc.Lines[9].Text().find('\t') + 1), "Masculine / Oriental");
  EXPECT_EQ(doc.Lines[12].Text().substr(doc.Lines[12].Text().find('\t') + 1), "Curtailed Passage / Curtailed Passage");
}
