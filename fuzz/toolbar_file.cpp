// The toolbar layout file ("toolsettings.fil") as a crash, an editor or another build may leave
// it, read as the main window reads it at every start: the bars' buttons and the window's dock
// state. Whatever it holds, the start goes on; and what the file's reader takes, its writer
// writes so that it reads back the same.
#include "OffscreenApplication.h"
#include "shell/ToolbarLayoutText.h"
#include "platform/forms/MessageHook.h"
#include "shell/forms/ZodiacF.h"

namespace {
TFormZodiac *window = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  StartOffscreenApplication();
  MessageHook::SetHook([](const QString &, QMessageBox::StandardButtons) { return QMessageBox::Ok; });
  window = new TFormZodiac;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const TToolbarLayoutText read = ReadToolbarLayoutText(InputText(data, size));
  if (read.Ours) {
    // The window always has a state to write: a file without one the program never writes.
    const TToolbarLayoutText back = ReadToolbarLayoutText(ToolbarLayoutText(read.Bars, read.State));
    FUZZ_CHECK(back.Ours && (read.State.empty() || (!back.StateRefused && back.State == read.State)),
               "the state did not come back");
    FUZZ_CHECK(back.Bars.size() == read.Bars.size(), "bars lost or gained");
    for (size_t i = 0; i < read.Bars.size(); ++i)
      FUZZ_CHECK(back.Bars[i].Name == read.Bars[i].Name && back.Bars[i].Buttons == read.Bars[i].Buttons,
                 "bar " + read.Bars[i].Name + " came back otherwise");
  }
  PutInput(FuzzFolder() + "/" + TFormZodiac::ToolbarLayoutFile().toStdString(), InputText(data, size));
  window->RestoreToolBarSettings();
  // A bar rebuilt deletes its old buttons later, from the event loop, which a start runs and this
  // loop does not: without this they pile up, some 50 KB an input.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
