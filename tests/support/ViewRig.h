#pragma once
// The chart view on a session of its own (its chart list and lines, settings and ephemeris
// driver), and a list box standing in for the main window's.
#include <QListView>
#include <string>

#include "core/ChartDesignSettings.h"
#include "core/ChartListStore.h"
#include "core/ChartSession.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "display/forms/ViewChartF.h"

struct TChartViewRig {
  ChartSession session;
  TPXBirthCharts &charts = session.Charts();
  ChartListStore &lines = session.ChartLines();  // the lines that the main window shows, and its chosen chart
  // The settings in force; a test changes them through the models, and the notices follow.
  const ProgramOptions &options = session.Options();
  const ChartDesignSettings &design = session.Design();
  TSettingsEdit<ProgramOptions> EditOptions() { return session.OptionsModel().Editing(); }
  TSettingsEdit<ChartDesignSettings> EditDesign() { return session.DesignModel().Editing(); }
  TFormSwissEph &driver = session.Driver();
  // The main window's list as far as the view sees it: its lines, and its current line chosen.
  QListView list;
  TFormViewChart view{&session};

  TChartViewRig() {
    list.setModel(&lines);
    QObject::connect(list.selectionModel(), &QItemSelectionModel::currentRowChanged,
                     [this](const QModelIndex &row) { lines.Choose(row.row()); });
  }
  // A chart entered with Paris's place and zone texts, its line added as the main window writes it.
  void Add(const std::string &name, const std::string &date, const std::string &time, double zone,
           const std::string &lat, const std::string &lon) {
    charts.BirthChartSet()->AddChart(name, "Paris, France", date, time, zone, "CEST -2:00", lat, lon, true,
                                     "American");
    lines.AddLine(QString("%1  %2").arg(lines.Count() + 1).arg(QString::fromStdString(name)));
  }
};
