// The toolbar layout file ("toolsettings.fil") as a crash, an editor or another build may leave
// it, read as the main window reads it at every start: the bars' buttons and the window's dock
// state. Whatever it holds, the start goes on.
#include <QApplication>
#include <QDir>

#include "FuzzSupport.h"
#include "platform/SettingsStore.h"
#include "platform/forms/MessageHook.h"
#include "shell/forms/ZodiacF.h"

namespace {
TFormZodiac *window = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("XDG_CONFIG_HOME", (FuzzFolder() + "/config").c_str(), 1);
  QDir::setCurrent(QString::fromStdString(FuzzFolder()));
  static int argc = 1;
  static char name[] = "horion-fuzz";
  static char *argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  TSettingsStore::SetNoticeHandler([](const std::string &) {});
  MessageHook::SetHook([](const QString &, QMessageBox::StandardButtons) { return QMessageBox::Ok; });
  window = new TFormZodiac;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  PutInput(FuzzFolder() + "/" + TFormZodiac::ToolbarLayoutFile().toStdString(), InputText(data, size));
  window->RestoreToolBarSettings();
  return 0;
}
