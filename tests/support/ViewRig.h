#pragma once
// The chart view with a chart list and its lines, the settings and the ephemeris driver, wired as
// the program block wires them, and a list box standing in for the main window's.
#include <QListView>
#include <string>

#include "core/ChartDesignSettings.h"
#include "core/ChartListStore.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "display/forms/ViewChartF.h"

struct TChartViewRig {
  TPXBirthCharts charts;
  ChartListStore lines;  // the lines that the main window shows, and its chosen chart
  ProgramOptions options;
  ChartDesignSettings design;
  TFormSwissEph driver{&charts, &options, &design};
  // The main window's list as far as the view sees it: its lines, and its current line chosen.
  QListView list;
  TFormViewChart view;

  TChartViewRig() {
    list.setModel(&lines);
    QObject::connect(list.selectionModel(), &QItemSelectionModel::currentRowChanged,
                     [this](const QModelIndex &row) { lines.Choose(row.row()); });
    view.SetChartList(&charts);
    view.SetChartLines(&lines);
    view.SetDriver(&driver);
    view.SetDesign(&design);
    view.SetOptions(&options);
  }
  // A chart entered with Paris's place and zone texts, its line added as the main window writes it.
  void Add(const std::string &name, const std::string &date, const std::string &time, double zone,
           const std::string &lat, const std::string &lon) {
    charts.BirthChartSet()->AddChart(name, "Paris, France", date, time, zone, "CEST -2:00", lat, lon, true,
                                     "American");
    lines.AddLine(QString("%1  %2").arg(lines.Count() + 1).arg(QString::fromStdString(name)));
  }
};
