#include <QApplication>

#include "platform/GlyphFont.h"
#include "shell/HorionApp.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Horion");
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
    horion.AfterFirstPaint([&installing] {
      installing = true;
      StartGlyphFontInstallForUser();
    });
    result = QApplication::exec();
  }
  // A run ended before its window was painted installs the font all the same.
  if (!installing) StartGlyphFontInstallForUser();
  FinishGlyphFontInstallForUser();
  return result;
}
