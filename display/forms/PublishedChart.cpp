#include "display/forms/PublishedChart.h"

#include <QComboBox>

#include "core/SwissEph.h"
#include "display/forms/ViewChartF.h"

TPXBirthChart &PublishedChart(TFormViewChart &view, TFormSwissEph &driver) {
  const int shown = view.CBBaseChart->currentIndex();
  if (shown >= 0 && (!driver.InnerChartPublished() || driver.PublishedChartIndex() != shown))
    driver.CalculateChart(shown, false);
  return driver.PXBirthChart1();
}
