#pragma once
// What a window's list export hands to the Export Editor.
#include <QColor>
#include <QString>

// One line of a list export, in the colour of its source list.
struct TExportLine {
  QString Text;
  QColor Color;
};
