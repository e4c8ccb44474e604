#pragma once
// The age calendar: the native's years of life in mean years of 365.2425 days from the birth,
// the twelve 30-day months of a chosen year, and the age at a date. Made when first opened
// from the time-lord view and freed when closed.
#include <QMainWindow>
#include <QString>
#include <vector>

#include "core/ChartSession.h"
#include "platform/forms/FormGuard.h"
#include "core/PXDateTime.h"
#include "timelords/forms/TLFormUtils.h"

class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QSpinBox;

class TFormCalendar : public QMainWindow {
  Q_OBJECT
public:
  static constexpr const char *Caption = "Calendar";
  static constexpr double YearDays = 365.2425;
  static constexpr double MonthDays = 30.0;

  // The birth the calendar counts from: the moment (UT Julian day), its date order and the
  // chart's name.
  struct TBirth {
    double JulianDate = 0;
    TDateStyle DateStyle = dsAmerican;
    QString Name;
  };

  // The calendar counts from the birth of a chart of the session's chart list, computed afresh
  // at every question; a calendar made without a session keeps one of its own.
  explicit TFormCalendar(ChartSession *session = nullptr, QWidget *parent = nullptr);
  // The chart the time-lord view lists (-1: none).
  void SetChartIndex(int index) { chartIndex_ = index; }
  TBirth Birth();

  void LoadBirthData();
  void actDoCalendarExecute();
  void actClearListExecute();
  void actExportDatesTextExecute();
  void actPrintExecute();
  void LBYearsClick();
  void EditDateExit();
  void BtnOkClick();
  QAction *Action(const QString &name) const;

  QLineEdit *EditDate = nullptr;
  QPushButton *BtnOk = nullptr;
  QSpinBox *SEYears = nullptr;
  QListWidget *LBYears = nullptr, *LBMonths = nullptr;

signals:
  // The year list's rows for the Export Editor.
  void ExportWanted(const QString &caption, const std::vector<TExportLine> &lines);

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  TFormGuard Guard{this};
  void FitYearList();

  TSessionModel<ChartSession> session_;
  int chartIndex_ = -1;
  TPXDateTime PXDateTime, PXMonths;
  QString name_;
  std::vector<double> birthdayJDs_;
};
