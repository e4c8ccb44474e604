#include <QApplication>

#include "platform/GlyphFont.h"
#include "platform/ProgramFolders.h"
#include "platform/forms/MessageHook.h"
#include "shell/HorionApp.h"
#include "shell/forms/ZodiacF.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Horion");
  // The name of the desktop entry, by which the desktop puts the menu's icon on the windows.
  QGuiApplication::setDesktopFileName("com.quillfen.Horion");
  // Every file the program names without a folder is one of the user's Horion folder, wherever
  // the program was started from; the shipped texts, template and images are laid out there.
  TWorkingFolder work = EnterWorkingFolder(UserHorionFolder(), OldWorkingFolder());
  if (const QString failed = LayOutShippedFiles(ProgramSharedFolder(), work.Path); !failed.isEmpty())
    work.Notices << failed;
  int result = 0;
  bool installing = false;
  {
    THorionApp horion;
    horion.ShowMainWindow();
    // Registered with the system for the user, so that a report opened in another program shows
    // its glyphs (only when the font there is missing or differs). The program's own windows take
    // it from the working folder's copy, as the main window writes it; the file's writing and
    // fontconfig's scan are not theirs to wait for, so they begin once the main window is up and
    // painted, and the scan runs on its own. An RTF report is saved only after it is done.
    horion.AfterFirstPaint([&installing, &work, main = horion.FormZodiac] {
      installing = true;
      StartGlyphFontInstallForUser();
      if (!work.Brought.isEmpty()) MessageHook::ShowInformation(main, work.Brought);
      for (const QString &notice : work.Notices) MessageHook::ShowWarning(main, notice);
    });
    result = QApplication::exec();
  }
  // A run ended before its window was painted installs the font all the same.
  if (!installing) StartGlyphFontInstallForUser();
  FinishGlyphFontInstallForUser();
  return result;
}
