// A chart file from any editor, opened as the Open command opens it, through the chart entry. A
// chart that was read is saved under a file name of its own, which renames it, and retained: what
// the program writes it must read back as the same chart, without a word.
//
// The file name it is saved under is the chart's name as the save dialog proposes it, with "\n"
// and "\r" (backslash and letter) read as the line ends that no line of a chart file holds: so a
// corpus file asks for a name with a line break, which a user can type in the dialog.
#include "ChartEntryRig.h"
#include "platform/ReadFile.h"
#include "platform/Utf8.h"

namespace {
TChartEntryRig *rig = nullptr;

QString SaveName(const std::string &chartName) {
  std::string name;
  for (size_t i = 0; i < chartName.size() && name.size() < 200; ++i) {
    if (chartName[i] == '\\' && i + 1 < chartName.size() && (chartName[i + 1] == 'n' || chartName[i + 1] == 'r')) {
      name += chartName[++i] == 'n' ? '\n' : '\r';
      continue;
    }
    name += chartName[i] == '/' ? '_' : chartName[i];
  }
  if (name.empty() || name == "." || name == "..") name = "again";
  return QString::fromStdString(FuzzFolder() + "/saved/" + name + ".cht");
}

bool WrittenAsUtf8(const std::string &path) {
  const std::string bytes = ReadFileWhole(path, ChartFiles::MaxFileBytes);
  bool beyondAscii = false;
  char32_t c = 0;
  for (size_t at = 0; at < bytes.size(); beyondAscii = beyondAscii || c >= 0x80)
    if (!NextUtf8(bytes, at, c)) return false;
  return beyondAscii;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  StartOffscreenApplication();
  rig = new TChartEntryRig;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const QString input = QString::fromStdString(FuzzFolder() + "/input.cht");
  PutInput(input.toStdString(), InputText(data, size));
  QDir(QString::fromStdString(FuzzFolder() + "/saved")).removeRecursively();
  QDir().mkpath(QString::fromStdString(FuzzFolder() + "/saved"));
  rig->Clear();
  if (rig->Actions->OpenChartFiles({input}, nullptr) != 1) return 0;
  FUZZ_CHECK(rig->Count() == 1, "one chart read, " + std::to_string(rig->Count()) + " in the list");
  const QString saved = SaveName(rig->Item(0).ChartName());
  if (!rig->Actions->WriteChartFile(0, saved, nullptr)) return 0;
  // Code page 1252 that is valid UTF-8 as well reads as UTF-8, as another editor saved it: the
  // reader's choice, which takes names of two letters of just that kind ("Ã©") for the other.
  if (WrittenAsUtf8(saved.toStdString())) return 0;
  const std::string first = ChartFields(rig->Item(0)), name = rig->Item(0).ChartName();
  rig->Messages.clear();
  FUZZ_CHECK(rig->Actions->OpenChartFiles({saved}, nullptr) == 1, rig->Messages.join('|').toStdString());
  FUZZ_CHECK(rig->Messages.isEmpty(), rig->Messages.join('|').toStdString());
  FUZZ_CHECK(ChartFields(rig->Item(1)) == first, first + " came back as " + ChartFields(rig->Item(1)));
  FUZZ_CHECK(rig->Item(1).ChartName() == name, name + " came back as " + rig->Item(1).ChartName());

  if (!rig->Actions->Retain({0}, nullptr)) return 0;
  rig->Clear();
  FUZZ_CHECK(rig->Actions->RestoreRetainedCharts(nullptr) == 1, rig->Messages.join('|').toStdString());
  FUZZ_CHECK(rig->Messages.isEmpty(), rig->Messages.join('|').toStdString());
  FUZZ_CHECK(rig->Item(0).ChartName() == name && ChartFields(rig->Item(0)) == first,
             name + "|" + first + " was retained as " + rig->Item(0).ChartName() + "|" + ChartFields(rig->Item(0)));
  return 0;
}
