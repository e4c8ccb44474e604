#include <QApplication>
#include <QTimer>

#include "platform/GlyphFont.h"
#include "shell/HorionApp.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Horion");
  int result = 0;
  {
    THorionApp horion;
    horion.ShowMainWindow();
    // Registered with the system for the user, so that a report opened in another program shows
    // its glyphs (only when the font there is missing or differs). The program's own windows take
    // it from the working folder's copy, as the main window writes it; fontconfig's scan is not
    // theirs to wait for, so it begins once the window is up and runs on its own. An RTF report is
    // saved only after it is done.
    QTimer::singleShot(0, [] { StartGlyphFontInstallForUser(); });
    result = QApplication::exec();
  }
  FinishGlyphFontInstallForUser();
  return result;
}
