#pragma once
// The chart view with a chart list and its lines, the settings and the ephemeris driver, wired as
// the program block wires them.
#include <string>

#include "core/ChartDesignSettings.h"
#include "core/ChartListStore.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "display/forms/ViewChartF.h"

struct TChartViewRig {
  TPXBirthCharts charts;
  ProgramOptions options;
  ChartDesignSettings design;
  TFormSwissEph driver{&charts, &options, &design};
  ChartListStore lines;  // the lines that the main window shows, and its chosen chart
  TFormViewChart view;

  TChartViewRig() {
    view.SetChartList(&charts);
    view.SetChartLines(&lines);
    view.SetDriver(&driver);
    view.SetDesign(&design);
    view.SetOptions(&options);
    view.ShowMainWindow = [] {};
  }
  // A chart entered with Paris's place and zone texts, its line added as the main window writes it.
  void Add(const std::string &name, const std::string &date, const std::string &time, double zone,
           const std::string &lat, const std::string &lon) {
    charts.BirthChartSet()->AddChart(name, "Paris, France", date, time, zone, "CEST -2:00", lat, lon, true,
                                     "American");
    lines.AddLine(std::to_string(lines.Count() + 1) + "  " + name);
  }
};
