/*
 * Builds the age calendar window: a list of year starts counted from the birth, the twelve months
 * of the year selected in it, and the age at a date typed in the tool bar. PXDateTime is the
 * moment these parts share: LoadBirthData sets it from the session's chart, the date box replaces
 * it, the year list counts from it and the age is measured to it. Showing the window therefore
 * loads the birth before filling the box and the list. birthdayJDs_ ties the rows of the year list
 * to the Julian days from which the months are counted.
 */
#include "timelords/forms/CalendarF.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "display/forms/HintDisplay.h"
#include "platform/forms/ImagePrint.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/CommandKeys.h"
#include "platform/forms/DialogKeys.h"
#include "core/forms/EntryChecks.h"
#include "platform/forms/Help.h"
#include "platform/forms/Images.h"
#include "platform/forms/MessageHook.h"
#include "timelords/TimeLordLists.h"
#include "timelords/forms/TLFormUtils.h"

namespace {
constexpr const char *kForms = "Forms";

// The options' item of a date order (0 European, 1 American, 2 Scientific).
int OptionsItemOf(TDateStyle style) {
  switch (style) {
    case dsEuropean: return 0;
    case dsScientific: return 2;
    default: return 1;
  }
}
}  // namespace

TFormCalendar::TFormCalendar(ChartSession *session, QWidget *parent) : QMainWindow(parent), session_(session) {
  setObjectName("FormCalendar");
  setWindowTitle(Caption);
  setWindowFlag(Qt::Window);
  // Closing destroys the window with its lists and its entered date, so a pointer kept by a caller
  // is invalid afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(463, 452);

  QAction *doCalendar = TLForms::MakeAction(this, "actDoCalendar", "&Do Calendar", "", ImageIndex::DoCalendar);
  QAction *clear = TLForms::MakeAction(this, "actClearList", "&Clear List", "", ImageIndex::Clear);
  QAction *exportText = TLForms::MakeAction(this, "actExportDatesText", "&Export ...", "Export| Export list of periods to editor", ImageIndex::Export);
  QAction *print = TLForms::MakeAction(this, "actPrint", "&Print ...", "Print| Print list of periods", ImageIndex::Print);
  QAction *exit = TLForms::MakeAction(this, "actExit", "E&xit", "Close| Close this window", ImageIndex::Exit);
  connect(doCalendar, &QAction::triggered, this, [this] { Guard([this] { actDoCalendarExecute(); }); });
  connect(clear, &QAction::triggered, this, [this] { Guard([this] { actClearListExecute(); }); });
  connect(exportText, &QAction::triggered, this, [this] { Guard([this] { actExportDatesTextExecute(); }); });
  connect(print, &QAction::triggered, this, [this] { Guard([this] { actPrintExecute(); }); });
  connect(exit, &QAction::triggered, this, &QWidget::close);
  AddStandardKey(print, QKeySequence::Print);
  AddStandardKey(exit, QKeySequence::Close);
  CloseByKeys(this);
  QMenu *file = menuBar()->addMenu("&File");
  file->addActions({doCalendar, clear});
  file->addSeparator();
  file->addActions({exportText, print});
  file->addSeparator();
  file->addAction(exit);

  QToolBar *tb = addToolBar("File");
  tb->setObjectName("tbFileActions");
  tb->setIconSize(QSize(16, 16));
  tb->addActions({doCalendar, clear, exportText, print, exit});
  EditDate = new QLineEdit;
  EditDate->setObjectName("EditDate");
  EditDate->setFixedWidth(EditWidthFor(EditDate, "00/00/-0000"));  // the widest date, in the desktop's font
  EditDate->installEventFilter(this);
  // The tool bar's boxes and the lists have no captions on the screen; a screen reader is told
  // what each is.
  EditDate->setAccessibleName("Date for the age");
  BtnOk = new QPushButton("&OK");
  BtnOk->setObjectName("BtnOk");
  SEYears = new QSpinBox;
  SEYears->setObjectName("SEYears");
  SEYears->setRange(0, 2000);
  SEYears->setValue(120);
  SetControlHint(SEYears, "Number of years to list in calendar output");
  SEYears->setAccessibleName("Number of years");
  // The date box, OK and the number of years on a row of their own, so that none is hidden.
  addToolBarBreak();
  QToolBar *panel = addToolBar("Date");
  panel->setObjectName("Panel1");
  panel->addWidget(EditDate);
  panel->addWidget(BtnOk);
  panel->addWidget(SEYears);
  connect(BtnOk, &QPushButton::clicked, this, [this] { Guard([this] { BtnOkClick(); }); });
  // Leaving the box is what reads its text into PXDateTime; BtnOkClick only uses the moment
  // already stored there.
  connect(EditDate, &QLineEdit::editingFinished, this, [this] { Guard([this] { EditDateExit(); }); });

  auto *split = new QSplitter;
  LBYears = new QListWidget;
  LBYears->setObjectName("LBYears");
  LBYears->setMinimumWidth(30);
  LBMonths = new QListWidget;
  LBMonths->setObjectName("LBMonths");
  LBYears->setAccessibleName("Years of life");
  LBMonths->setAccessibleName("Months of the year");
  LBMonths->setMinimumWidth(30);
  split->addWidget(LBYears);
  split->addWidget(LBMonths);
  split->setSizes({230, 233});
  setCentralWidget(split);
  // Both signals are needed: a click on the row already current changes no row, yet it must bring
  // the months back after BtnOkClick has put an age in their list. A click on another row may run
  // the handler twice, which only fills the list again.
  connect(LBYears, &QListWidget::itemClicked, this, [this] { Guard([this] { LBYearsClick(); }); });
  connect(LBYears, &QListWidget::currentRowChanged, this, [this] { Guard([this] { LBYearsClick(); }); });
  SetHelpContext(this, 3168);
}

QAction *TFormCalendar::Action(const QString &name) const { return findChild<QAction *>(name); }

// If the chart cannot be computed, the defaults of TBirth come back: Julian day 0, American order
// and an empty name.
TFormCalendar::TBirth TFormCalendar::Birth() {
  TBirth birth;
  TNatalChart chart;
  TPXDateTime moment;
  if (TLForms::ComputeListChart(*session_, chartIndex_, chart, &moment)) {
    birth.JulianDate = moment.JulianDate();
    birth.DateStyle = moment.DateStyle();
    birth.Name = QString::fromStdString(chart.Name);
  }
  return birth;
}

// PXMonths takes only the date order here; its moment is set row by row in LBYearsClick.
void TFormCalendar::LoadBirthData() {
  const TBirth b = Birth();
  name_ = b.Name;
  PXDateTime.SetDateStyle(b.DateStyle);
  PXDateTime.SetJulianDate(b.JulianDate);
  PXMonths.SetDateStyle(PXDateTime.DateStyle());
}

void TFormCalendar::actDoCalendarExecute() {
  const int years = SEYears->value();  // the box holds it within 0 .. 2000
  // One entry more than the years asked for, because entry 0 is the start itself: 120 years need
  // 121 entries.
  birthdayJDs_.assign(static_cast<std::size_t>(years) + 1, 0.0);
  const double start = PXDateTime.JulianDate();
  // Clearing the list can change its current row, which would run LBYearsClick while birthdayJDs_
  // still holds zeros.
  const QSignalBlocker block(LBYears);
  LBYears->clear();
  LBYears->addItem("Calendar for " + name_);
  LBYears->addItem("");
  LBYears->addItem(QString::fromStdString(PXDateTime.LocalDate()) + "     birthdate");
  birthdayJDs_[0] = start;
  for (int n = 1; n <= years; ++n) {
    // Each birthday is counted from the start and not from the one before, so rounding does not
    // add up over the years. For n = 4 it lies 1460.97 days after the start.
    const double jd = start + n * YearDays;
    PXDateTime.SetJulianDate(jd);
    LBYears->addItem(QString::fromStdString(PXDateTime.LocalDate()) + "     " + QString::number(n) +
                     " years old; start of year " + QString::number(n + 1));
    birthdayJDs_[n] = jd;
  }
  // The loop used PXDateTime to format each date; without this it would stay at the last birthday
  // listed, and the next list or age would count with that.
  PXDateTime.SetJulianDate(start);
  FitYearList();
}

void TFormCalendar::FitYearList() {
  // The design width of the year list cuts its longer rows ("start of year 121" to "start of
  // year"): it takes the width of its widest row, and the window grows by what that adds, so
  // that the month list keeps its own.
  auto *split = qobject_cast<QSplitter *>(centralWidget());
  if (!split) return;
  const QFontMetrics metrics(LBYears->font());
  int widest = 0;
  for (int i = 0; i < LBYears->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(LBYears->item(i)->text()));
  const QStyle *style = LBYears->style();
  // The frame, the scroll bar that a long list shows, and the item's own margins.
  const int need = widest + 2 * LBYears->frameWidth() + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, LBYears) +
                   2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, LBYears) + 1) + 2;
  const QList<int> sizes = split->sizes();
  // The list is only ever widened. If it has 230 pixels and needs 280, the window grows by 50 and
  // the month list keeps its width.
  if (sizes.size() != 2 || sizes[0] >= need) return;
  resize(width() + need - sizes[0], height());
  split->setSizes({need, sizes[1]});
  KeepOnScreen(this);
}

// Rows 0 and 1 are the title and a blank line, so row r belongs to birthdayJDs_[r - 2]: row 3 is
// the first birthday. With no current row the index is -1, and the month list is left empty.
void TFormCalendar::LBYearsClick() {
  LBMonths->clear();
  const int row = LBYears->currentRow();
  if (row < 2 || static_cast<std::size_t>(row - 2) >= birthdayJDs_.size()) return;
  const double start = birthdayJDs_[row - 2];
  for (int m = 1; m <= 12; ++m) {
    // Month 1 starts on the birthday itself and month 12 starts 330 days later. The twelve months
    // cover 360 days, so the last 5.2425 days of a mean year fall after them.
    PXMonths.SetJulianDate(start + (m - 1) * MonthDays);
    LBMonths->addItem(QString::fromStdString(PXMonths.LocalDate()) + "      start of month " + QString::number(m));
  }
  PXMonths.SetJulianDate(start);
}

// Reloading the birth also drops a date entered in the box from PXDateTime, so the next Do
// Calendar counts from the birth again.
void TFormCalendar::actClearListExecute() {
  LBYears->clear();
  LBMonths->clear();
  LoadBirthData();
}

void TFormCalendar::EditDateExit() {
  PXDateTime.SetLocalDate(EditDate->text().toStdString());
  if (PXDateTime.DateException()) {
    // The flag is reset by hand so that this failure is not taken for one of the next date.
    PXDateTime.SetDateException(false);
    MessageHook::ShowError(this, EntryChecks::DateMessage);
    // Today in the model's own order, with the full year, so that it reads back as it stands.
    EditDate->setText(EntryChecks::TodayText(OptionsItemOf(PXDateTime.DateStyle())));
    // The focus is still moving when the box reports that it was left, so it is set back from the
    // event loop. With EditDate as context, the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, EditDate, [edit = EditDate] { edit->setFocus(); });
    return;
  }
  BtnOkClick();
}

// Splits the distance from the birth to PXDateTime into mean years, 30-day months and whole days.
// For 400 days: 1 year leaves 34.7575 days, which give 1 month and 4 days. A date before the birth
// is measured the same way, and each of the three figures gets a minus sign.
void TFormCalendar::BtnOkClick() {
  const double b = Birth().JulianDate;
  const double d0 = PXDateTime.JulianDate();
  const QString sign = d0 >= b ? "" : "-";
  const double d = std::fabs(d0 - b);
  const double years = std::trunc(d / YearDays);
  // The product can round to slightly more than d; the rest is kept from going below zero.
  const double r = std::max(0.0, d - years * YearDays);
  const double months = std::trunc(r / MonthDays);
  // Only the whole days of the rest count: a day not yet run is no day of age.
  const double days = std::trunc(r - months * MonthDays);
  LBMonths->clear();
  LBMonths->addItem("On " + QString::fromStdString(PXDateTime.LocalDate()) + ", native is...");
  LBMonths->addItem(" ");
  LBMonths->addItem(sign + QString::number(years, 'f', 0) + " Years");
  LBMonths->addItem(sign + QString::number(months, 'f', 0) + " Months");
  LBMonths->addItem(sign + QString::number(days, 'f', 0) + " Days");
}

void TFormCalendar::actExportDatesTextExecute() {
  emit ExportWanted(TLForms::ExportCaption, TLForms::ExportLines(LBYears));
}

void TFormCalendar::actPrintExecute() {
  const QString chart = Birth().Name;
  TLForms::PrintList(this, LBYears, QString(12, ' '), PrintJobName(chart, Caption), TLForms::pnRowsAlone);
}

void TFormCalendar::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // A spontaneous show comes from the window system, as when a minimised window is restored.
  // Loading again then would replace the date the user had entered.
  if (event->spontaneous()) return;
  Guard([this] {
    // The bounds come first because filling the list may widen the window, and that must start
    // from the restored size.
    TLForms::RestoreBounds(this, kForms, "Cal");
    LoadBirthData();
    EditDate->setText(QString::fromStdString(PXDateTime.LocalDate()));
    actDoCalendarExecute();
  });
}

void TFormCalendar::closeEvent(QCloseEvent *event) {
  Guard([this] { TLForms::SaveBounds(this, kForms, "Cal"); });
  event->accept();
}

// Lets only digits and the characters - . / be typed; any other character beeps and is swallowed
// by returning true. Pasted text is not filtered here, so EditDateExit still has to check the
// whole date.
bool TFormCalendar::eventFilter(QObject *watched, QEvent *event) {
  if (watched == EditDate && event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    // Keys that move the focus or delete send no character to the box's filter: Tab leaves the
    // box, and leaving it checks the date. Escape goes on to the window, which it closes.
    if (text.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab ||
        key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Escape)
      return false;
    // With Ctrl held these keys carry a control character as their text, which the test below
    // would refuse.
    if (ctrl && (key->key() == Qt::Key_C || key->key() == Qt::Key_V || key->key() == Qt::Key_X)) return false;
    const QChar c = text.at(0);
    if (text.size() == 1 && (c.isDigit() || c == '-' || c == '.' || c == '/')) return false;
    QApplication::beep();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}
