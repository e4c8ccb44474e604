#pragma once
// The age calendar: the native's years of life in mean years of 365.2425 days from the birth,
// the twelve 30-day months of a chosen year, and the age at a date. Made when first opened
// from the time-lord view and freed when closed.
#include <QMainWindow>
#include <QString>
#include <functional>
#include <vector>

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

  explicit TFormCalendar(std::function<TBirth()> birth, QWidget *parent = nullptr);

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

  // Where the years are exported (the time-lord view's).
  TLForms::TExportSink ExportSink;

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  TFormGuard Guard{this};
  void FitYearList();

  std::function<TBirth()> birth_;
  TPXDateTime PXDateTime, PXMonths;
  QString name_;
  std::vector<double> birthdayJDs_;
};
