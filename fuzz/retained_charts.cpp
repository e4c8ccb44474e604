// "Charts.ret" as another program, a hand or a crash may leave it, restored as the start restores
// it. The charts read are retained and restored again: every one must come back as it was, none
// refused, as at the next start of the program.
#include <vector>

#include "ChartEntryRig.h"

namespace {
TChartEntryRig *rig = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  StartOffscreenApplication();
  rig = new TChartEntryRig;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  PutInput(FuzzFolder() + "/" + ChartFiles::RetainedFileName, InputText(data, size));
  rig->Clear();
  const int read = rig->Actions->RestoreRetainedCharts(nullptr);
  FUZZ_CHECK(read == rig->Count(), std::to_string(read) + " said read, " + std::to_string(rig->Count()) + " listed");
  if (read == 0) return 0;
  std::vector<int> all;
  std::vector<std::string> before;
  for (int i = 0; i < read; ++i) {
    all.push_back(i);
    // A name's last ".cht" is the file's extension to the reader, whatever the name was.
    before.push_back(ChartFiles::StripChtExtension(rig->Item(i).ChartName()) + "|" + rig->Fields(rig->Item(i)));
  }
  if (!rig->Actions->Retain(all, nullptr) || WrittenAsUtf8(ChartFiles::RetainedFileName)) return 0;
  rig->Clear();
  const int again = rig->Actions->RestoreRetainedCharts(nullptr);
  FUZZ_CHECK(again == read, std::to_string(read) + " retained, " + std::to_string(again) + " restored: " +
                                rig->Messages.join('|').toStdString());
  FUZZ_CHECK(rig->Messages.isEmpty(), rig->Messages.join('|').toStdString());
  for (int i = 0; i < read; ++i) {
    const std::string after = rig->Item(i).ChartName() + "|" + rig->Fields(rig->Item(i));
    FUZZ_CHECK(after == before[i], before[i] + " came back as " + after);
  }
  return 0;
}
