#pragma once
// The one way for a reader of the shown chart (reports, the testimony wizard, the HTML report's
// tags) to get it: another window may have computed a chart into the driver's inner chart
// without publishing it, which would leave positions and sect of one chart beside the lots,
// points and speed classes of another.
class ChartSession;
class ChartViewState;
class TFormSwissEph;
class TPXBirthChart;
struct TChartSources;

// Recomputes and publishes the chart the chart view shows unless the driver's inner chart
// already is that chart, published; gives the inner chart.
TPXBirthChart &PublishedChart(const ChartViewState &view, TFormSwissEph &driver);

// The driver's charts, cusps and texts as a renderer's sources (none for no driver).
void SetDriverSources(TChartSources &sources, TFormSwissEph *driver);

// The same for the session's view and driver.
TPXBirthChart &PublishedChart(ChartSession &session);

// The chart the session's view shows, drawn as the view draws it, as a renderer's sources: the
// designer's, options' and printing settings, the driver's charts, the chart as displayed, the
// chart-list item and the view chosen. False when the view shows no chart.
bool ShownChartSources(ChartSession &session, TChartSources &sources);
