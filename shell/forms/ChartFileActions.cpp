#include "shell/forms/ChartFileActions.h"

#include <QFile>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/forms/EntryChecks.h"
#include "platform/Convert.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/ReplaceQuestion.h"

TChartFileActions::TChartFileActions(TPXBirthCharts *charts, const ProgramOptions *options,
                                     QObject *parent)
    : QObject(parent), charts_(charts), options_(options) {
  // The installation's charts folder when the working folder has one.
  const QDir folder(QDir::current().filePath("Charts"));
  ChartsFolder = folder.exists() ? folder.absolutePath() : QDir::currentPath();
  retainedSeen_ = FileStampOf(ChartFiles::RetainedFileName);
}

QString TChartFileActions::RetainQuestion() {
  return "Do you wish to retain selected chart(s) for your next session?\n"
         "(This will overwrite previously retained charts.)";
}

QString TChartFileActions::RetainedChangedNote(int charts, bool clearing) {
  const QString file = QString::fromStdString(ChartFiles::RetainedFileName);
  if (charts < 0)
    return file + " was changed by another program since this one read it, and " +
           (clearing ? "clearing removes" : "retaining replaces") + " what it holds now.";
  return QString("%1 was changed by another program since this one read it; it now holds %2 %3, which %4.")
      .arg(file)
      .arg(charts)
      .arg(charts == 1 ? "chart" : "charts")
      .arg(clearing ? "clearing removes" : "retaining replaces");
}

QString TChartFileActions::ReadOnlyClearQuestion() {
  return "\"" + QFileInfo(QString::fromStdString(ChartFiles::RetainedFileName)).absoluteFilePath() +
         "\" is read-only.\nRemove it all the same? The charts it holds are gone with it.";
}

namespace {
// The charts a retained-charts file holds as it stands, read or not; -1 when it cannot be read.
int RetainedChartsIn(const std::string &path) {
  try {
    int read = 0;
    const std::vector<std::string> refused = ChartFiles::ParseRetainedCharts(
        ChartFiles::ReadLines(path, "chart list"), [&](const TChartFileRecord &) { ++read; });
    return read + static_cast<int>(refused.size());
  } catch (const std::exception &) {
    return -1;
  }
}
}  // namespace

// Never an order outside the list, under which no stored date would read.
int TChartFileActions::DateStyle() const { return options_ ? options_->ValidDateStyle() : ProgramOptions().DateStyle; }

bool TChartFileActions::SaveChartAs(int index, QWidget *parent) {
  if (!charts_ || index < 0 || index >= charts_->BirthChartSet()->Count()) return false;
  const QString name =
      QString::fromStdString(ChartFiles::StripChtExtension(charts_->BirthChartSet()->Items(index)->ChartName()));
  QFileDialog dialog(parent, "Save Birth Chart As", ChartsFolder, "chart (*.cht)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("cht");
  dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  return WriteChartFile(index, dialog.selectedFiles().first(), parent);
}

bool TChartFileActions::WriteChartFile(int index, const QString &path, QWidget *parent) {
  try {
    TBirthChartItem *item = charts_->BirthChartSet()->Items(index);
    std::string dateLine;
    if (!converters_.DateLineOf(*item, DateStyle(), dateLine))
      throw EChartFileError("The date \"" + MessageField(item->Date()) + "\" of this chart cannot be read");
    const std::string newName =
        ChartFiles::StripChtExtension(ChartFiles::BaseName(QFileInfo(path).fileName().toStdString()));
    // The chart takes the file's name, and a name is one line of the file: a break in it would
    // shift every field after it, here and in the retained charts.
    if (ChartFiles::HoldsLineEnd(newName))
      throw EChartFileError("The file name \"" + MessageField(ChartFiles::ShownLineEnds(newName)) +
                            "\" holds a line break, which a chart name cannot hold: the chart was not saved. Choose "
                            "a name without one.");
    TChartFileFields fields = ChartFiles::FieldsOf(*item, dateLine);
    fields.Name = newName;
    if (const char *field = ChartFiles::FieldWithLineEnd(fields))
      throw EChartFileError(std::string("The ") + field + " of this chart holds a line break, which a chart file " +
                            "cannot hold: the chart was not saved.");
    const std::optional<TWriteRules> rules = AskBeforeReplacing(parent, path);
    if (!rules) return false;  // the write-protected file kept
    ChartFiles::WriteLines(path.toStdString(), ChartFiles::ChartFileLines(fields), *rules);
    item->SetChartName(newName);
    item->SetSaved(true);
  } catch (const std::exception &e) {
    MessageHook::ShowError(parent, QString::fromStdString(e.what()));
    return false;
  }
  emit ChartRenamed();
  return true;
}

void TChartFileActions::actOpenChtExecute(QWidget *parent) {
  const QStringList paths = QFileDialog::getOpenFileNames(parent, "Open Birth Chart", ChartsFolder, "chart (*.cht)");
  if (!paths.isEmpty()) OpenChartFiles(paths, parent);
}

namespace {
// The chart entry's record batch for the span of one reading.
struct TRecordBatch {
  TChartFileActions *Files;
  explicit TRecordBatch(TChartFileActions *files) : Files(files) { emit Files->RecordsBegun(); }
  ~TRecordBatch() { emit Files->RecordsEnded(); }
  TRecordBatch(const TRecordBatch &) = delete;
  TRecordBatch &operator=(const TRecordBatch &) = delete;
};
}  // namespace

bool TChartFileActions::AddRecord(const TChartFileRecord &r) {
  // The chart entry keeps a name of at most its length, as the user types it: a longer one read
  // from a file is cut there, and the user is told which.
  // A name of no more bytes than that has no more UTF-16 units either: only a longer one is
  // counted as the entry counts it.
  const QString name = r.Name.size() > static_cast<size_t>(ChartFiles::NameLength) ? QString::fromStdString(r.Name)
                                                                                         : QString();
  if (name.size() > ChartFiles::NameLength)
    cutNames_ << "\"" + name.left(200) + (name.size() > 200 ? "...\"" : "\"") + " became \"" +
                     name.left(ChartFiles::NameLength) + "\"";
  const std::string date = r.Legacy ? TChartDateConverters::LegacyDateText(r.Day, r.Month, r.Year, DateStyle())
                                    : converters_.FormatStoredDate(r.StoredDate, DateStyle());
  emit RecordRead(r, date, r.Checked && !r.Legacy ? DateStyle() : -1);
  return true;
}

namespace {
// A list of many files or charts still gives a box that fits the screen.
QString Listed(const QStringList &items) {
  return items.mid(0, 8).join('\n') + (items.size() > 8 ? QString("\n(and %1 more)").arg(items.size() - 8) : QString());
}
}  // namespace

void TChartFileActions::TellCutNames(QWidget *parent) {
  if (cutNames_.isEmpty()) return;
  const QString text = QString("%1 chart name(s) were longer than the %2 characters a chart name holds and were cut:\n")
                           .arg(cutNames_.size())
                           .arg(ChartFiles::NameLength) +
                       Listed(cutNames_);
  cutNames_.clear();
  MessageHook::ShowWarning(parent, text);
}

int TChartFileActions::OpenChartFiles(const QStringList &paths, QWidget *parent) {
  int added = 0;
  cutNames_.clear();
  QStringList standIns;  // the latitudes and longitudes the chart entry would not read, each with its file
  TPXDateTime coordinates;
  // Ended before a message shows, so that the dialog holds the last chart read by then.
  auto batch = std::make_unique<TRecordBatch>(this);
  for (int i = 0; i < paths.size(); ++i) {
    const QString &path = paths[i];
    try {
      // The whole file is parsed before anything reaches the chart entry, so a bad zone
      // never leaves a half-filled dialog.
      TChartFileRecord r = ChartFiles::ParseChartFile(ChartFiles::ReadLines(path.toStdString()));
      // The chart entry would put its stand-in in place of a place it cannot read, with a box
      // that tells how to type one: here the file, the text and the stand-in are told instead.
      for (const bool latitude : {true, false}) {
        std::string &text = latitude ? r.Latitude : r.Longitude;
        if (EntryChecks::CoordinateReads(QString::fromStdString(text), coordinates, latitude)) continue;
        const char *standIn = latitude ? EntryChecks::LatitudeReplacement : EntryChecks::LongitudeReplacement;
        standIns << QFileInfo(path).fileName() + ", " +
                        QString::fromStdString(ChartFiles::CoordinateLines(r, latitude) + ": " +
                                               ChartFiles::CoordinateFault(latitude, text) +
                                               "; the chart was opened at " + standIn + ".");
        text = standIn;
      }
      AddRecord(r);
      ++added;
    } catch (const EChartFileError &e) {
      // The file's own faults name the file, so that the user knows which one to mend.
      batch.reset();
      const qsizetype after = paths.size() - i - 1;
      MessageHook::ShowError(parent, QFileInfo(path).fileName() + ", " + QString::fromStdString(e.what()) +
                                         "\nThe chart was not opened" +
                                         (after > 0 ? QString(", nor the %1 after it").arg(after) : QString()) + ".");
      break;
    } catch (const std::exception &e) {
      batch.reset();
      MessageHook::ShowError(parent, QString::fromStdString(e.what()));
      break;
    }
  }
  batch.reset();
  if (!standIns.isEmpty()) MessageHook::ShowWarning(parent, Listed(standIns));
  TellCutNames(parent);
  return added;
}

bool TChartFileActions::Retain(const std::vector<int> &selected, QWidget *parent) {
  // Another instance that retained its charts meanwhile would lose them to this one unasked.
  const TFileStamp now = FileStampOf(ChartFiles::RetainedFileName);
  // A link in its place has its own question, below.
  const bool changed = now.Regular && !(now == retainedSeen_) && !LinkAt(ChartFiles::RetainedFileName);
  if (!MessageHook::Confirm(parent, RetainQuestion() + (changed ? "\n\n" + RetainedChangedNote(RetainedChartsIn(
                                                                                  ChartFiles::RetainedFileName))
                                                                : QString())))
    return false;
  QStringList unkept;  // the charts with a text the file cannot keep, each with that text
  QStringList broken;  // the charts with a line break in a field, each with that field
  try {
    std::vector<TChartFileFields> fields;
    std::vector<bool> saved;
    for (int index : selected) {
      const TBirthChartItem *item = charts_->BirthChartSet()->Items(index);
      std::string dateLine;
      if (!converters_.DateLineOf(*item, DateStyle(), dateLine))
        throw EChartFileError("The date \"" + MessageField(item->Date()) + "\" of the chart " + MessageField(item->ChartName()) +
                              " cannot be read");
      const TChartFileFields chart = ChartFiles::FieldsOf(*item, dateLine);
      // A field of two lines would shift every chart after it at the next start: it costs only
      // its own chart.
      if (const char *field = ChartFiles::FieldWithLineEnd(chart)) {
        broken << QString::fromStdString("\"" + MessageField(ChartFiles::ShownLineEnds(item->ChartName())) + "\" (its " +
                                         field + ")");
        continue;
      }
      const std::vector<std::string> lines = ChartFiles::ChartFileLines(chart);
      const auto bad = std::find_if(lines.begin(), lines.end(), [](const std::string &l) { return !ChartFiles::Keepable(l); });
      // One chart that the file cannot keep costs only itself.
      if (bad != lines.end()) {
        unkept << QString::fromStdString("\"" + MessageField(item->ChartName()) + "\" (\"" + MessageField(*bad) + "\")");
        continue;
      }
      fields.push_back(chart);
      saved.push_back(item->Saved());
    }
    if (!fields.empty()) {
      const std::optional<TWriteRules> rules = AskBeforeReplacingOwnFile(
          parent, ChartFiles::RetainedFileName, "the retained charts", &now, "the charts in the list");
      if (!rules) return false;  // the retained charts as they were
      ChartFiles::WriteLines(ChartFiles::RetainedFileName, ChartFiles::RetainedChartsLines(fields, saved), *rules);
      retainedSeen_ = FileStampOf(ChartFiles::RetainedFileName);
    }
    // Each kind of chart left out is named under its reason.
    const auto tell = [&](const QStringList &left, const char *reason) {
      if (left.isEmpty()) return;
      MessageHook::ShowError(parent, QString("%1 of the %2 selected charts %3 and were not retained%4:\n%5")
                                         .arg(left.size())
                                         .arg(selected.size())
                                         .arg(reason)
                                         .arg(fields.empty() ? QString("; the retained charts stay as they were")
                                                             : QString("; the other %1 were").arg(fields.size()))
                                         .arg(left.join('\n')));
    };
    tell(unkept, "hold characters that a chart file cannot keep");
    tell(broken, "hold a line break, which a chart file cannot hold,");
  } catch (const std::exception &e) {
    MessageHook::ShowError(parent, QString::fromStdString(e.what()));
    return false;
  }
  return unkept.isEmpty() && broken.isEmpty();
}

bool TChartFileActions::ClearRetained(QWidget *parent) {
  const std::string file = ChartFiles::RetainedFileName;
  // As Retain asks: another instance's charts, or a file the user protected, are not gone unasked.
  const TFileStamp now = FileStampOf(file);
  const bool link = LinkAt(file).has_value();  // only the link goes, not what it leads to
  const bool changed = now.Regular && !(now == retainedSeen_) && !link;
  if (!MessageHook::Confirm(parent, ClearRetainedQuestion() +
                                        (changed ? "\n\n" + RetainedChangedNote(RetainedChartsIn(file), true) : QString())))
    return false;
  if (!link && WriteProtected(file) && !MessageHook::ConfirmWarning(parent, ReadOnlyClearQuestion(), true))
    return false;
  const QString full = QFileInfo(QString::fromStdString(file)).absoluteFilePath();
  if (!(FileStampOf(file) == now)) {
    MessageHook::ShowError(parent, "\"" + full + "\" was changed by another program while the question was open; it "
                                                 "is left as it is.");
    return false;
  }
  QFile retained(QString::fromStdString(file));
  if (!retained.remove() && retained.exists()) {
    MessageHook::ShowError(parent, "Cannot remove file \"" + full + "\". " + retained.errorString());
    return false;
  }
  retainedSeen_ = FileStampOf(file);
  return true;
}

int TChartFileActions::RestoreRetainedCharts(QWidget *parent) {
  int added = 0;
  const QString file = QString::fromStdString(ChartFiles::RetainedFileName);
  std::vector<std::string> lines, refused;
  std::string countNote;
  cutNames_.clear();
  retainedSeen_ = FileStampOf(ChartFiles::RetainedFileName);
  try {
    lines = ChartFiles::ReadLines(ChartFiles::RetainedFileName, "chart list");  // its message names the file
  } catch (const std::exception &e) {
    MessageHook::ShowError(parent, QString::fromStdString(e.what()));
    return added;
  }
  try {
    const TRecordBatch batch(this);
    refused = ChartFiles::ParseRetainedCharts(
        lines,
        [&](const TChartFileRecord &r) {
          AddRecord(r);
          ++added;
        },
        &countNote);
  } catch (const std::exception &e) {
    MessageHook::ShowError(parent, file + ", " + QString::fromStdString(e.what()));
    return added;
  }
  const QString note = countNote.empty() ? QString() : file + ": " + QString::fromStdString(countNote);
  if (!refused.empty())
    MessageHook::ShowError(parent, RefusedChartsMessage(file, refused, added) + (note.isEmpty() ? "" : "\n" + note));
  else if (!note.isEmpty())
    MessageHook::ShowWarning(parent, note);
  TellCutNames(parent);
  return added;
}

QString TChartFileActions::RefusedChartsMessage(const QString &file, const std::vector<std::string> &refused,
                                                int added) {
  // A file of thousands of bad records still gives a box that fits the screen.
  constexpr size_t Shown = 8;
  QString text = QString("%1: %2 of the %3 retained charts could not be read and were left out; the other %4 were "
                         "added.")
                     .arg(file)
                     .arg(refused.size())
                     .arg(refused.size() + static_cast<size_t>(added))
                     .arg(added);
  for (size_t i = 0; i < refused.size() && i < Shown; ++i) text += "\n" + QString::fromStdString(refused[i]);
  if (refused.size() > Shown) text += QString("\n(and %1 more)").arg(refused.size() - Shown);
  return text;
}
