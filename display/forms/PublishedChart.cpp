#include "display/forms/PublishedChart.h"

#include "core/ChartViewState.h"
#include "core/SwissEph.h"
#include "display/ChartRenderer.h"

TPXBirthChart &PublishedChart(const ChartViewState &view, TFormSwissEph &driver) {
  const int shown = view.InnerChart();
  if (shown >= 0 && (!driver.InnerChartPublished() || driver.PublishedChartIndex() != shown))
    driver.CalculateChart(shown, false);
  return driver.PXBirthChart1();
}

void SetDriverSources(TChartSources &s, TFormSwissEph *driver) {
  s.Chart1 = driver ? &driver->PXBirthChart1() : nullptr;
  s.Chart2 = driver ? &driver->PXBirthChart2() : nullptr;
  s.Driver = driver;
  s.HouseCusps = driver ? driver->HouseCuspArray().data() + 1 : nullptr;
}
