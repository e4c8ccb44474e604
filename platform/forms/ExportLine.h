#pragma once
// What a window's list export hands to the Export Editor.
#include <QColor>
#include <QString>

// One line of a list export, in the colour of its source list; a line with a tab has its stop
// where the list shows it (pixels of the list's font from the line's start, 0 for none).
struct TExportLine {
  QString Text;
  QColor Color;
  int TabStop = 0;
};
