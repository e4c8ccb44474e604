/*
 * Gives the time-lord windows their shared ways to create actions, remember bounds, and show,
 * export and print lists. A list's text is read through Rows, and TabStop turns those rows and a
 * font into one pixel position for the text after a tab. The row delegate, ExportLines and
 * PrintLines all take their stop from TabStop, so the columns are laid out by the same rule on
 * screen, in an export and on paper. ComputeListChart works out a chart without publishing it, and
 * PeriodsInForceLines feeds that chart with the session's settings into the listing of periods.
 */
#include "timelords/forms/TLFormUtils.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QFontMetrics>
#include <QAbstractItemView>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "core/ChartSession.h"
#include "core/PXBirthCharts.h"
#include "core/SwissEph.h"
#include "display/forms/HintDisplay.h"
#include "core/ProgramOptions.h"
#include "timelords/PeriodsInForce.h"
#include "timelords/TimeLordLists.h"
#include "platform/SettingsStore.h"
#include "platform/forms/DocumentPrint.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/ImagePrint.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/Images.h"
#include "platform/forms/MessageHook.h"

namespace TLForms {

// The window is the action's parent and deletes it. With an empty hint no tip is set, so Qt falls
// back on the caption for the tool tip.
QAction *MakeAction(QWidget *window, const char *name, const QString &caption, const QString &hint, int image) {
  auto *a = new QAction(caption, window);
  a->setObjectName(name);
  SetActionImage(a, image);
  if (!hint.isEmpty()) {
    a->setToolTip(HintText::ToolTipText(hint));
    a->setStatusTip(HintText::StatusText(hint));
  }
  // Being added to the window lets the action's shortcut work there even when no menu or tool bar
  // holds it.
  window->addAction(a);
  return a;
}

void RestoreBounds(QWidget *window, const char *section, const QString &prefix) {
  const TSettingsStore store;
  // The window's present frame size goes in as the size to use when nothing is stored, so any
  // default size must be set before this call.
  SetWindowFrame(window, StoredOrFirstBounds(window, store, section, prefix.toStdString(), WindowFrame(window).size()));
}

void SaveBounds(const QWidget *window, const char *section, const QString &prefix) {
  TSettingsStore store;
  WriteStoredBounds(store, section, prefix.toStdString(), WindowFrame(window));
}

QStringList Rows(const QAbstractItemView *list) {
  QStringList rows;
  // A list without a model counts as an empty list. Only the first column of the top-level rows is
  // read.
  if (const QAbstractItemModel *model = list->model())
    for (int i = 0; i < model->rowCount(); ++i) rows << model->index(i, 0).data().toString();
  return rows;
}

int TabStop(const QStringList &rows, const QFont &font) {
  const QFontMetrics metrics(font);
  // Minus one means that no tab was found. A row that begins with a tab has a width of 0 before it
  // and still counts.
  int widest = -1;
  for (const QString &row : rows)
    if (const qsizetype tab = row.indexOf('\t'); tab >= 0)
      widest = std::max(widest, metrics.horizontalAdvance(row.left(tab)));
  // With texts of 40 and 55 pixels before their tabs and three blanks 12 pixels wide, the stop is
  // 55 + 12 = 67.
  return widest < 0 ? 0 : widest + metrics.horizontalAdvance(QStringLiteral("   "));
}

namespace {

// Draws a row with a tab itself, its text from the tab on at the list's stop; every other row
// as the style draws it. The stop is worked out again when the rows or the font change.
class TTabbedRowDelegate : public QStyledItemDelegate {
public:
  explicit TTabbedRowDelegate(QAbstractItemView *list) : QStyledItemDelegate(list), list_(list) {
    // The connections go to the model the list has at this moment, so a list needs its model
    // before ShowTabbedRows is called.
    if (QAbstractItemModel *model = list->model()) {
      connect(model, &QAbstractItemModel::modelReset, this, [this] { stop_.reset(); });
      connect(model, &QAbstractItemModel::rowsInserted, this, [this] { stop_.reset(); });
    }
  }
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    if (!opt.text.contains('\t')) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    const QString text = opt.text;
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    // The style now draws the ground, the selection and the other parts of the item without the
    // text, which was copied above and is painted below.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    // Qt's common style insets item text by this same margin, so rows with a tab start level with
    // the rows the style draws.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setWrapMode(QTextOption::NoWrap);
    layout.setTabs({QTextOption::Tab(Stop(opt.font), QTextOption::LeftTab)});
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                      opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRectF(area.adjusted(margin, 0, -margin, 0)), text, layout);
    painter->restore();
  }

private:
  int Stop(const QFont &font) const {
    // The stop of the rows shown is kept until the list is filled again or takes another font.
    if (!stop_ || stopFont_ != font) {
      // All rows of the list are measured, not just the one being painted, so that every row
      // shares one stop.
      stop_ = TabStop(Rows(list_), font);
      stopFont_ = font;
    }
    return *stop_;
  }
  QAbstractItemView *list_;
  mutable std::optional<int> stop_;
  mutable QFont stopFont_;
};

}  // namespace

// A view does not own its delegate; the list is passed as the parent so that the delegate is
// deleted with it.
void ShowTabbedRows(QAbstractItemView *list) { list->setItemDelegate(new TTabbedRowDelegate(list)); }

std::vector<TExportLine> ExportLines(const QAbstractItemView *list) {
  std::vector<TExportLine> lines;
  const QColor color = list->palette().color(QPalette::Text);
  const QStringList rows = Rows(list);
  const int stop = TabStop(rows, list->font());
  // A row without a tab gets a stop of 0, even when other rows of the list have one.
  for (const QString &row : rows) lines.push_back({row, color, row.contains('\t') ? stop : 0});
  return lines;
}

void PutListFont(QAbstractItemView *list, const QFont &font, const QColor &color) {
  list->setFont(font);
  QPalette p = list->palette();
  p.setColor(QPalette::Text, color);
  p.setColor(QPalette::Base, Qt::white);
  list->setPalette(p);
}

// On false, neither chart nor moment has been written. The moment is optional and may be null.
bool ComputeListChart(ChartSession &session, int index, TNatalChart &chart, TPXDateTime *moment) {
  TPXBirthCharts &charts = session.Charts();
  if (index < 0 || index >= charts.BirthChartSet()->Count()) return false;
  // The lots of this chart itself, not of the chart last published.
  TPXBirthChart copy;
  TPXDateTime when;
  if (!session.Driver().CalculateChartCopy(index, copy, when)) return false;
  chart = NatalChartOf(copy, when.DecimalLatitude(), charts.BirthChartSet()->Items(index)->ChartName());
  if (moment) *moment = when;
  return true;
}

std::vector<TExportLine> PeriodsInForceLines(ChartSession &session, int index, double jd, const QString &dateText) {
  TNatalChart chart;
  if (!ComputeListChart(session, index, chart)) return {};
  TListSettings inputs;
  inputs.Settings = session.TimeLords();
  inputs.ChremaHouses = session.Chrema().HouseSet();
  const ProgramOptions &o = session.Options();
  ProgramOptions::DateStyleOfItem(o.DateStyle, inputs.DateStyle);
  inputs.Zodiac = o.ValidZodiac();
  std::vector<TExportLine> lines;
  // The leading :: calls the function of the same name outside TLForms; without it the name would
  // be looked up in this namespace first.
  for (const std::string &line : ::PeriodsInForceLines(chart, inputs, jd, dateText.toStdString()))
    lines.push_back({QString::fromStdString(line), QColor(Qt::black), 0});
  return lines;
}

void PrintLines(QPrinter &printer, const QStringList &lines, const QFont &font, const QString &indent,
                TPageNumbers numbers) {
  // Each line becomes one text block, all under one default font and one set of text options.
  QTextDocument doc;
  doc.setDefaultFont(font);
  // A long name without blanks breaks where the page ends rather than running off it.
  QTextOption wrap = doc.defaultTextOption();
  wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  if (const int stop = TabStop(lines, font); stop > 0)
    wrap.setTabs({QTextOption::Tab(QFontMetrics(font).horizontalAdvance(indent) + stop, QTextOption::LeftTab)});
  doc.setDefaultTextOption(wrap);
  QTextCursor cursor(&doc);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // A new document already holds one empty block, which takes the first line. Inserting a block
    // before it as well would print a blank line at the top.
    if (i > 0) cursor.insertBlock();
    cursor.insertText(indent + lines[i]);
  }
  // The same 2 cm margins either way; the page numbers at the feet only where asked.
  if (!PrintDocument(doc, printer, numbers == pnNumbered) || printer.printerState() == QPrinter::Error)
    throw std::runtime_error("The printer could not be started.");
}

void PrintList(QWidget *parent, const QAbstractItemView *list, const QString &indent, const QString &name,
               TPageNumbers numbers) {
  const QStringList rows = Rows(list);
  if (rows.isEmpty()) {
    MessageHook::ShowInformation(parent, EmptyListMessage);
    return;
  }
  QPrinter printer;
  PreparePrintJob(printer, name);
  // Cancelling the print dialog ends the call without a message.
  if (!AskPrinter(parent, printer)) return;
  PrintLines(printer, rows, list->font(), indent, numbers);
}

}  // namespace TLForms
