#pragma once
// What the time-lord view, the sub-period view and the age calendar share: their bounds in the
// settings store, their actions with the system's hints, and their lists as export lines and
// printed text.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/forms/ExportLine.h"

class QAction;
class QFont;
class QAbstractItemView;
class QPrinter;
class QWidget;
class ChartSession;
class TPXDateTime;
struct TNatalChart;

namespace TLForms {

// The caption of every list export.
inline constexpr const char *ExportCaption = "Export Editor - Time Lords";

// The chart of the session's chart list at index, computed for a time-lord window only (with its
// own lots), and its moment: the driver's inner chart stays the chart the chart view shows.
// False when there is no such chart.
bool ComputeListChart(ChartSession &session, int index, TNatalChart &chart, TPXDateTime *moment = nullptr);

// The caption of the listing of the periods in force on a date.
inline constexpr const char *InForceCaption = "Export Editor - Time Lords in Force";

// The periods in force at Julian day jd (UT) for the chart of the session's chart list at index,
// as the chart view's time-lord button lists them, under the date as the user gave it; the
// session's time-lord settings, houses and date order. Empty when there is no such chart.
std::vector<TExportLine> PeriodsInForceLines(ChartSession &session, int index, double jd, const QString &dateText);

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

// The list's font and colour on a white ground, whatever the desktop's theme: on a dark theme's
// ground the periods would all but vanish.
void PutListFont(QAbstractItemView *list, const QFont &font, const QColor &color);

// The rows of a list, each in the colour of the list's font, with the list's tab stop.
std::vector<TExportLine> ExportLines(const QAbstractItemView *list);

// What printing an empty list says instead of asking for a printer.
inline constexpr const char *EmptyListMessage = "The list is empty: there is nothing to print.";

// The rows as plain lines in the given font, each after the indent, printed as the reports window
// prints its document: inside the page's margins, a row too long for the page wrapped onto the
// next line, every page numbered unless the list's print keeps to its rows alone (the age calendar).
// A tab goes to TabStop of the lines.
enum TPageNumbers { pnNumbered, pnRowsAlone };
void PrintLines(QPrinter &printer, const QStringList &lines, const QFont &font, const QString &indent,
                TPageNumbers numbers = pnNumbered);
// The print dialog, and on OK the rows printed in a job of that name. An empty list asks for no
// printer: it says so.
void PrintList(QWidget *parent, const QAbstractItemView *list, const QString &indent, const QString &name,
               TPageNumbers numbers = pnNumbered);

QStringList Rows(const QAbstractItemView *list);

}  // namespace TLForms
