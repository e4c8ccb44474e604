#pragma once
// The one way for a reader of the shown chart (reports, the testimony wizard, the HTML report's
// tags) to get it: another window may have computed a chart into the driver's inner chart
// without publishing it, which would leave positions and sect of one chart beside the lots,
// points and speed classes of another.
class TFormSwissEph;
class TFormViewChart;
class TPXBirthChart;

// Recomputes and publishes the chart chosen in the chart view's CBBaseChart unless the driver's
// inner chart already is that chart, published; gives the inner chart.
TPXBirthChart &PublishedChart(TFormViewChart &view, TFormSwissEph &driver);
