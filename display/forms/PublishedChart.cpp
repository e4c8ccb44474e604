/*
 * Gives readers the driver's charts, either as the inner chart or as a renderer's source set.
 * PublishedChart calculates when the driver holds another chart; ShownChartSources does not call
 * it and stores pointers, so the session must outlive the sources.
 */
#include "display/forms/PublishedChart.h"

#include "core/ChartSession.h"
#include "core/ChartViewState.h"
#include "core/SwissEph.h"
#include "display/ChartRenderer.h"
#include "display/PublishedPoints.h"

TPXBirthChart &PublishedChart(const ChartViewState &view, TFormSwissEph &driver) {
  const int shown = view.InnerChart();
  // With no chart shown (below 0) nothing is calculated, and the inner chart comes back as it
  // stands.
  if (shown >= 0 && (!driver.InnerChartPublished() || driver.PublishedChartIndex() != shown))
    driver.CalculateChart(shown, false);
  return driver.PXBirthChart1();
}

void SetDriverSources(TChartSources &s, TFormSwissEph *driver) {
  s.Chart1 = driver ? &driver->PXBirthChart1() : nullptr;
  s.Chart2 = driver ? &driver->PXBirthChart2() : nullptr;
  s.Driver = driver;
  // HouseCusps[0] is the array's element 1.
  s.HouseCusps = driver ? driver->HouseCuspArray().data() + 1 : nullptr;
}

TPXBirthChart &PublishedChart(ChartSession &session) { return PublishedChart(session.ViewState(), session.Driver()); }

bool ShownChartSources(ChartSession &session, TChartSources &s) {
  const ChartViewState &view = session.ViewState();
  TBirthChartCollection *set = session.Charts().BirthChartSet();
  const int i = view.InnerChart();
  if (i < 0 || i >= set->Count()) return false;
  // Starting afresh drops sources left from an earlier use; a false return leaves s as it was.
  s = TChartSources();
  s.Design = &session.Design();
  s.Options = &session.Options();
  s.Html = &session.Html();
  SetDriverSources(s, &session.Driver());
  s.Points = &PublishedPoints(session).Points();
  s.BaseChart = set->Items(i);
  s.View = view.View();
  return true;
}
