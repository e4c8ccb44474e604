#pragma once
// The chart view with a chart list, the settings, the ephemeris driver and a list box standing in
// for the main window's, wired as the program block wires them.
#include <QListWidget>
#include <string>

#include "core/ChartDesignSettings.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "display/forms/ViewChartF.h"

struct TChartViewRig {
  TPXBirthCharts charts;
  ProgramOptions options;
  ChartDesignSettings design;
  TFormSwissEph driver{&charts, &options, &design};
  QListWidget list;  // the main window's chart list
  TFormViewChart view;

  TChartViewRig() {
    view.SetChartList(&charts);
    view.SetChartListBox(&list);
    view.SetDriver(&driver);
    view.SetDesign(&design);
    view.SetOptions(&options);
    view.ShowMainWindow = [] {};
  }
  // A chart entered with Paris's place and zone texts, its line added to the list box as the main
  // window writes it.
  void Add(const std::string &name, const std::string &date, const std::string &time, double zone,
           const std::string &lat, const std::string &lon) {
    charts.BirthChartSet()->AddChart(name, "Paris, France", date, time, zone, "CEST -2:00", lat, lon, true,
                                     "American");
    list.addItem(QString("%1  %2").arg(list.count() + 1).arg(QString::fromStdString(name)));
  }
};
