#include <QApplication>
#include <QStringList>
#include <exception>
#include <thread>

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
  // the program was started from.
  const TWorkingFolder work = EnterWorkingFolder(UserHorionFolder(), OldWorkingFolder());
  // The shipped texts, template and images are laid out there beside the run, once its window is
  // up: no window reads them before the user asks for one, and the first layout of a release
  // (some four hundred files, flushed to the disk) would hold up the first window.
  std::thread layOut;
  auto startLayOut = [&layOut, shared = ProgramSharedFolder(), folder = work.Path] {
    layOut = std::thread([shared, folder] {
      QString failed;
      try {
        failed = LayOutShippedFiles(shared, folder);
      } catch (const std::exception &e) {
        failed = QString("Horion could not lay out its files in its folder \"%1\": %2").arg(folder, e.what());
      }
      if (!failed.isEmpty())
        QMetaObject::invokeMethod(
            qApp, [failed] { MessageHook::ShowWarning(QApplication::activeWindow(), failed); }, Qt::QueuedConnection);
    });
  };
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
    horion.AfterFirstPaint([&installing, &work, &startLayOut, main = horion.FormZodiac] {
      installing = true;
      if (!work.ReadOnly) startLayOut();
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
  if (layOut.joinable()) layOut.join();
  // A run ended before its window was painted installs the font all the same.
  if (!installing) StartGlyphFontInstallForUser();
  FinishGlyphFontInstallForUser();
  return result;
}
