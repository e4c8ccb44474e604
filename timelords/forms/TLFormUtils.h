#pragma once
// What the time-lord view, the sub-period view and the age calendar share: their bounds in the
// settings store, their actions with the system's hints, and their lists as export lines and
// printed text.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/forms/ExportLine.h"

class QAction;
class QFont;
class QAbstractItemView;
class QPrinter;
class QWidget;

namespace TLForms {

// The caption of every list export.
inline constexpr const char *ExportCaption = "Export Editor - Time Lords";

// An action with its caption and hint ("short| long"), added to the window.
QAction *MakeAction(QWidget *window, const char *name, const QString &caption, const QString &hint, int image);

// The bounds under section and prefix ("Forms", "l3" gives "l3Top" .. "l3Height"); the
// defaults are the top-left corner and the window's present size. Stored sizes are kept within
// the screen.
void RestoreBounds(QWidget *window, const char *section, const QString &prefix);
void SaveBounds(const QWidget *window, const char *section, const QString &prefix);

// Where the text after a tab starts in rows of a list shown in a font, in its pixels: past the
// widest text before a tab, with room between; 0 when no row holds a tab.
int TabStop(const QStringList &rows, const QFont &font);
// The list shows the text after a tab of its rows at TabStop of its rows, as its export and its
// print place it, whatever its font.
void ShowTabbedRows(QAbstractItemView *list);

// The rows of a list, each in the colour of the list's font, with the list's tab stop.
std::vector<TExportLine> ExportLines(const QAbstractItemView *list);
// Where a window's list export goes: the program block hands each window the Export Editor's;
// empty, nothing is sent.
using TExportSink = std::function<bool(const QString &caption, const std::vector<TExportLine> &lines)>;
// The rows sent to the sink; false when the user kept the editor's last document, or when no
// editor is there to take them.
bool ExportList(const TExportSink &sink, const QAbstractItemView *list);

// What printing an empty list says instead of asking for a printer.
inline constexpr const char *EmptyListMessage = "The list is empty: there is nothing to print.";

// The rows as plain lines in the given font, each after the indent, printed as the reports window
// prints its document: inside the page's margins, a row too long for the page wrapped onto the
// next line, every page numbered unless the list's print keeps to its rows alone (the age calendar).
// A tab goes to TabStop of the lines.
enum TPageNumbers { pnNumbered, pnRowsAlone };
void PrintLines(QPrinter &printer, const QStringList &lines, const QFont &font, const QString &indent,
                TPageNumbers numbers = pnNumbered);
// The print dialog, and on OK the rows printed in a job of that name; dialog replaces the
// platform's (tests). An empty list asks for no printer: it says so.
void PrintList(QWidget *parent, const QAbstractItemView *list, const QString &indent, const QString &name,
               const std::function<bool(QPrinter &)> &dialog, TPageNumbers numbers = pnNumbered);

QStringList Rows(const QAbstractItemView *list);

}  // namespace TLForms
