#include <QApplication>

#include "platform/GlyphFont.h"
#include "shell/HorionApp.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Horion");
  // Registered with the system for the user, so that a report opened in another program shows
  // its glyphs (only when the font there is missing or differs). The program's own windows take
  // it from the working folder's copy, as the main window writes it.
  InstallGlyphFontForUser();
  int result = 0;
  {
    THorionApp horion;
    horion.ShowMainWindow();
    result = QApplication::exec();
  }
  return result;
}
