#pragma once
// The main window's chart-file operations: Save As, Open, Retain and the restore of the retained
// charts at the first showing, which the program block runs on the main window's requests.
// Every chart read goes into the chart list through the chart entry's OK, as if the user had
// typed it: the program block hands the entry the records this object reads out.
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/ReadFile.h"
#include "shell/ChartFiles.h"

class QWidget;
class TPXBirthCharts;
struct ProgramOptions;

class TChartFileActions : public QObject {
  Q_OBJECT
public:
  TChartFileActions(TPXBirthCharts *charts, const ProgramOptions *options, QObject *parent = nullptr);
  // The folder in which the open and save dialogs start.
  QString ChartsFolder;

  // The save dialog for chart `index`, then WriteChartFile. False when cancelled or failed.
  bool SaveChartAs(int index, QWidget *parent);
  // Writes chart `index` to `path`, renames it after the file and marks it saved. A failure is
  // shown and changes nothing: neither the old file nor the chart.
  bool WriteChartFile(int index, const QString &path, QWidget *parent);

  // The open dialog, then OpenChartFiles.
  void actOpenChtExecute(QWidget *parent);
  // Reads the files in turn; a file that cannot be read or holds an unreadable zone stops the
  // reading with its message, the charts read before staying in the list. A latitude or
  // longitude the chart entry cannot read takes the entry's stand-in, and one message names
  // each with its file and line. Returns how many charts were added.
  int OpenChartFiles(const QStringList &paths, QWidget *parent);

  // After the question, writes the charts at `selected` (list order) to "Charts.ret". A chart
  // with a text the file cannot keep is left out and named; the others are written. True when
  // every chart was written. Where another program (another instance of this one) changed the
  // file since this one read or wrote it, the question says so and how many charts it holds.
  bool Retain(const std::vector<int> &selected, QWidget *parent);
  // Adds the charts of "Charts.ret". A record that does not read is left out, the others are
  // added, and one message says how many were left out and why; a file or a count that does
  // not read adds nothing.
  int RestoreRetainedCharts(QWidget *parent);
  static QString RefusedChartsMessage(const QString &file, const std::vector<std::string> &refused, int added);
  static QString RetainQuestion();
  // What the question adds when the file changed: "Charts.ret was changed by another program
  // since this one read it; it now holds 250 charts, which retaining replaces." (or "which
  // clearing removes")
  static QString RetainedChangedNote(int charts, bool clearing = false);
  // Clear Retained: after its question, and as Retain asks, about a file that another program
  // changed since this one read or wrote it, or one that is write-protected, removes
  // "Charts.ret" (a link in its place, not the file it leads to). True when it was removed.
  bool ClearRetained(QWidget *parent);
  static QString ClearRetainedQuestion() { return "Are you sure you wish to remove all retained charts?"; }
  // "\"<full path>\" is read-only.\nRemove it all the same? The charts it holds are gone with it."
  static QString ReadOnlyClearQuestion();

signals:
  // A chart was renamed after its file and marked saved: the information panel shows it again.
  void ChartRenamed();
  // A reading of records begins, gives each record with its date as the entry shows it (and the
  // date order it was stored in, or -1), and ends before any message of the reading shows.
  void RecordsBegun();
  void RecordRead(const TChartFileRecord &record, const std::string &dateText, int dateStyle);
  void RecordsEnded();

private:
  int DateStyle() const;
  bool AddRecord(const TChartFileRecord &record);
  // Says which names of the charts just read were cut to the chart entry's length.
  void TellCutNames(QWidget *parent);
  QStringList cutNames_;

  TPXBirthCharts *charts_;
  const ProgramOptions *options_;
  TChartDateConverters converters_;
  TFileStamp retainedSeen_;  // "Charts.ret" as this run last read or wrote it (or nothing)
};
