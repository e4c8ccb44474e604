// A chart file from any editor, opened as the Open command opens it, through the chart entry. A
// chart that was read is saved under a file name of its own, which renames it, and retained: what
// the program writes it must read back as the same chart, without a word.
//
// The file name it is saved under is the chart's name as the save dialog proposes it, with "\n"
// and "\r" (backslash and letter) read as the line ends that no line of a chart file holds: so a
// corpus file asks for a name with a line break, which a user can type in the dialog.
#include "ChartEntryRig.h"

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
  if (WrittenAsUtf8(saved.toStdString())) return 0;
  // A name's last ".cht" is the file's extension to the reader, whatever the name was.
  const std::string first = rig->Fields(rig->Item(0)), name = ChartFiles::StripChtExtension(rig->Item(0).ChartName());
  rig->Messages.clear();
  FUZZ_CHECK(rig->Actions->OpenChartFiles({saved}, nullptr) == 1, rig->Messages.join('|').toStdString());
  FUZZ_CHECK(rig->Messages.isEmpty(), rig->Messages.join('|').toStdString());
  FUZZ_CHECK(rig->Fields(rig->Item(1)) == first, first + " came back as " + rig->Fields(rig->Item(1)));
  FUZZ_CHECK(rig->Item(1).ChartName() == name, name + " came back as " + rig->Item(1).ChartName());

  if (!rig->Actions->Retain({0}, nullptr) || WrittenAsUtf8(ChartFiles::RetainedFileName)) return 0;
  rig->Clear();
  FUZZ_CHECK(rig->Actions->RestoreRetainedCharts(nullptr) == 1, rig->Messages.join('|').toStdString());
  FUZZ_CHECK(rig->Messages.isEmpty(), rig->Messages.join('|').toStdString());
  FUZZ_CHECK(rig->Item(0).ChartName() == name && rig->Fields(rig->Item(0)) == first,
             name + "|" + first + " was retained as " + rig->Item(0).ChartName() + "|" + rig->Fields(rig->Item(0)));
  return 0;
}
