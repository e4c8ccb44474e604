#include <QApplication>
#include <QStringList>

#include "platform/GlyphFont.h"
#include "platform/ProgramFolders.h"
#include "platform/forms/MessageHook.h"
#include "shell/CommandLine.h"
#include "shell/HorionApp.h"
#include "shell/forms/ZodiacF.h"

int main(int argc, char **argv) {
  // --help, --version and a mistaken option are answered on the terminal, before any display.
  if (const std::optional<int> answered = AnswerCommandLine(argc, argv)) return *answered;
  QApplication app(argc, argv);
  QApplication::setApplicationName("Horion");
  // The name of the desktop entry, by which the desktop puts the menu's icon on the windows.
  QGuiApplication::setDesktopFileName("com.quillfen.Horion");
  // Every file the program names without a folder is one of the user's Horion folder, wherever
  // the program was started from.
  const TWorkingFolder work = EnterWorkingFolder(UserHorionFolder(), OldWorkingFolder());
  // The shipped texts, template and images are laid out there once the window is up, on this
  // thread: the first layout of a release (some four hundred files, flushed to the disk) would
  // hold up the first window, and a window that asks for one of them sooner lays them out first.
  // A folder that cannot be written takes nothing: the start's one box says so.
  if (!work.ReadOnly)
    ArrangeShippedFiles(ProgramSharedFolder(), work.Path,
                        [](const QString &failed) { MessageHook::ShowWarning(QApplication::activeWindow(), failed); });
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
    // A folder that cannot be written is said once: nothing is laid out there nor written.
    horion.FormZodiac->SetFolderReadOnly(work.ReadOnly);
    horion.AfterFirstPaint([&installing, &work, main = horion.FormZodiac] {
      installing = true;
      EnsureShippedFilesLaidOut();
      StartGlyphFontInstallForUser();
      // One box says all the start has to say, over the main window.
      QStringList notices = work.Notices;
      if (!work.ReadOnly && !main->GlyphFontNotice().isEmpty()) notices << main->GlyphFontNotice();
      if (notices.isEmpty()) {
        if (!work.Brought.isEmpty()) MessageHook::ShowInformation(main, work.Brought);
      } else {
        if (!work.Brought.isEmpty()) notices.prepend(work.Brought);
        MessageHook::ShowWarning(main, notices.join("\n\n"));
      }
    });
    result = QApplication::exec();
  }
  // A run ended before its window was painted installs the font all the same.
  if (!installing) StartGlyphFontInstallForUser();
  FinishGlyphFontInstallForUser();
  return result;
}
