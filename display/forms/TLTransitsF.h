#pragma once
// The transit stepper: moves the moment of a transit display forwards or backwards by a chosen
// increment, one step at a time or as a timed animation, and after each step has the display's
// source (a click in the graphic ephemeris, or a time-lord view's transit action) show the
// transits of the new moment again. Made once at start; it stays on top of the other windows.
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/forms/FormGuard.h"
#include "core/PXDateTime.h"

class QComboBox;
class QSpinBox;
class QTimer;
class QToolButton;
class TFormSwissEph;
struct ProgramOptions;

class TFormTLTransits : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Caption = "Transit Interval - Animation Interval";

  explicit TFormTLTransits(QWidget *parent = nullptr);
  ~TFormTLTransits() override;

  void SetDriver(TFormSwissEph *driver) { driver_ = driver; }
  void SetOptions(const ProgramOptions *options) { options_ = options; }

  double TransitJD() const { return transitJD_; }
  void SetTransitJD(double jd) { transitJD_ = jd; }
  const QString &TransitMomentText() const { return transitMomentText_; }
  bool AnimateForward() const { return animateForward_; }
  bool JDFromStepper() const { return jdFromStepper_; }
  void SetJDFromStepper(bool v);
  // Every source says whether it is the graph: its click sets it, the time-lord views' transit
  // actions clear it, and closing the graph clears it.
  bool FromEphemeris() const { return fromEphemeris_; }
  void SetFromEphemeris(bool v) { fromEphemeris_ = v; }
  TPXDateTime &PXDateTimeTr() { return PXDateTimeTr_; }

  // The increment of the chosen item, in days.
  double IncrementDays() const;

  void actLoadDate();
  void actAdjustJD();
  // One step of the arrows: forwards for up.
  void UpDown1Click(bool up);
  void bbNextClick();
  void bbPrevClick();
  void bbStopClick();
  void TransitTimerTimer();
  void SEAnimateIntChange();

  QComboBox *CBIncrement = nullptr;
  QToolButton *UpDown1Up = nullptr, *UpDown1Down = nullptr;  // the arrows of UpDown1
  QWidget *UpDown1 = nullptr;
  QSpinBox *SEAnimateInt = nullptr;
  QToolButton *bbNext = nullptr, *bbPrev = nullptr, *bbStop = nullptr;
  QTimer *TransitTimer = nullptr;

signals:
  // The sources the steps re-run: the graphic ephemeris's transit display, and the time-lord
  // views' (which take the moment from TransitJD while JDFromStepper is set). With none
  // connected a step of that source runs nothing.
  void EphemerisSource(double jd);
  void TimeLordSource(double jd);
  // JDFromStepper changed: the time-lord views take their next moment from the stepper or not.
  void JDFromStepperChanged(bool fromStepper);
  // The text of the transit moment changed; the transit caption names it.
  void TransitMomentTextChanged(const QString &text);

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void Step(bool forward);
  void StartAnimation(bool forward);
  // A failure stops the stepping first, so that the timer shows no second box behind the first.
  TFormGuard Guard{this, [this] { bbStopClick(); }};

  TFormSwissEph *driver_ = nullptr;
  const ProgramOptions *options_ = nullptr;
  TPXDateTime PXDateTimeTr_;
  double transitJD_ = 0.0;
  QString transitMomentText_;
  bool animateForward_ = true;
  bool jdFromStepper_ = false;
  bool fromEphemeris_ = false;
  bool wasActive_ = false;
};
