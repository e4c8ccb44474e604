#pragma once
// The chart entry with its chart list and file actions, as the main window holds them, on the
// offscreen platform, in the process's own folder and settings: message boxes are answered Yes
// and kept, so that a target can tell which the reading showed.
#include <QStringList>
#include <memory>

#include "FuzzSupport.h"
#include "OffscreenApplication.h"
#include "core/ChartSession.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "platform/ReadFile.h"
#include "platform/Utf8.h"
#include "platform/forms/MessageHook.h"
#include "shell/ChartFiles.h"
#include "shell/forms/ChartFileActions.h"
#include "shell/forms/ChartInputF.h"

struct TChartEntryRig {
  ChartSession Session;
  const ProgramOptions &Options = Session.Options();
  TPXBirthCharts &Charts = Session.Charts();
  TFormChartInput Entry{nullptr, &Session};
  std::unique_ptr<TChartFileActions> Actions;
  QStringList Messages;
  TChartDateConverters Converters;

  TChartEntryRig() {
    MessageHook::SetHook([this](const QString &text, QMessageBox::StandardButtons buttons) {
      Messages << text;
      return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
    Actions = std::make_unique<TChartFileActions>(&Charts, &Options);
    // The records read go to the entry, as the program block connects them.
    QObject::connect(Actions.get(), &TChartFileActions::RecordsBegun, &Entry, &TFormChartInput::BeginRecords);
    QObject::connect(Actions.get(), &TChartFileActions::RecordRead, &Entry, &TFormChartInput::LoadRecord);
    QObject::connect(Actions.get(), &TChartFileActions::RecordsEnded, &Entry, &TFormChartInput::EndRecords);
  }

  // What a chart is once in the list, its name aside (a file renames it), as one text to compare:
  // the date as the files keep it, whatever the chart entry let stand around it ("2004$").
  std::string Fields(const TBirthChartItem &c) {
    std::string date = c.Date();
    Converters.DateLineOf(c, Options.DateStyle, date);
    return date + "|" + c.Time() + "|" + c.PlaceName() + "|" + c.Latitude() + "|" + c.Longitude() + "|" +
           ChartFiles::ZoneText(c.TimeZone()) + "|" + c.ZoneInfo();
  }

  int Count() { return Charts.BirthChartSet()->Count(); }
  const TBirthChartItem &Item(int i) { return *Charts.BirthChartSet()->Items(i); }
  void Clear() {
    Charts.BirthChartSet()->Clear();
    Messages.clear();
  }
};

// Code page 1252 that is valid UTF-8 as well reads as UTF-8, as another editor saved it: the
// reader's choice, which takes names of letters of just that kind ("Ã©") for the other.
inline bool WrittenAsUtf8(const std::string &path) {
  const std::string bytes = ReadFileWhole(path, ChartFiles::MaxFileBytes);
  bool beyondAscii = false;
  char32_t c = 0;
  for (size_t at = 0; at < bytes.size(); beyondAscii = beyondAscii || c >= 0x80)
    if (!NextUtf8(bytes, at, c)) return false;
  return beyondAscii;
}
