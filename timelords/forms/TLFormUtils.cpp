#include "timelords/forms/TLFormUtils.h"

#include <QAction>
#include <QFontMetrics>
#include <QAbstractItemView>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

#include "display/forms/HintDisplay.h"
#include "platform/SettingsStore.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/Images.h"

namespace TLForms {

QAction *MakeAction(QWidget *window, const char *name, const QString &caption, const QString &hint, int image) {
  auto *a = new QAction(caption, window);
  a->setObjectName(name);
  SetActionImage(a, image);
  if (!hint.isEmpty()) {
    a->setToolTip(HintText::ToolTipText(hint));
    a->setStatusTip(HintText::StatusText(hint));
  }
  window->addAction(a);
  return a;
}

void RestoreBounds(QWidget *window, const char *section, const QString &prefix) {
  const TSettingsStore store;
  SetWindowFrame(window, StoredOrFirstBounds(window, store, section, prefix.toStdString(), WindowFrame(window).size()));
}

void SaveBounds(const QWidget *window, const char *section, const QString &prefix) {
  TSettingsStore store;
  WriteStoredBounds(store, section, prefix.toStdString(), WindowFrame(window));
}

QStringList Rows(const QAbstractItemView *list) {
  QStringList rows;
  if (const QAbstractItemModel *model = list->model())
    for (int i = 0; i < model->rowCount(); ++i) rows << model->index(i, 0).data().toString();
  return rows;
}

std::vector<TExportLine> ExportLines(const QAbstractItemView *list) {
  std::vector<TExportLine> lines;
  const QColor color = list->palette().color(QPalette::Text);
  for (const QString &row : Rows(list)) lines.push_back({row, color});
  return lines;
}

bool ExportList(const TExportSink &sink, const QAbstractItemView *list) {
  return sink && sink(ExportCaption, ExportLines(list));
}

void PrintLines(QPrinter &printer, const QStringList &lines, const QFont &font, const QString &indent) {
  QPainter painter;
  if (!painter.begin(&printer)) throw std::runtime_error("The printer could not be started.");
  painter.setFont(QFont(font, painter.device()));
  const QFontMetrics metrics = painter.fontMetrics();
  const int pageHeight = painter.viewport().height();
  int y = metrics.ascent();
  for (const QString &line : lines) {
    if (y + metrics.descent() > pageHeight && y > metrics.ascent()) {
      printer.newPage();
      y = metrics.ascent();
    }
    painter.drawText(0, y, indent + line);
    y += metrics.lineSpacing();
  }
  painter.end();
}

void PrintList(QWidget *parent, const QAbstractItemView *list, const QString &indent,
               const std::function<bool(QPrinter &)> &dialog) {
  QPrinter printer;
  if (!(dialog ? dialog(printer) : AskPrinter(parent, printer))) return;
  PrintLines(printer, Rows(list), list->font(), indent);
}

}  // namespace TLForms
