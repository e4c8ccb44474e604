/*
 * Steps a Julian date by the chosen increment, on a click or a timer, and signals the new moment
 * to whichever source drives the transit display. Arrows, animation buttons and timer all end in
 * Step, which stores the date and lets actAdjustJD pick the signal. The caption text takes another
 * path: actLoadDate reads the driver's transit date, not the stepped one. Closing or deactivating
 * the window stops the animation and gives up the stepper's claim on the time-lord views' moment.
 */
#include "display/forms/TLTransitsF.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "core/TimeText.h"
#include "display/forms/HintDisplay.h"
#include "platform/forms/DialogKeys.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/Images.h"
#include "platform/forms/MessageHook.h"

namespace {

// Days for each item of CBIncrement, in the order of its list; a new item needs its value at the
// same place. A month is a flat 30 days, so twelve steps move 360 days, not a calendar year.
constexpr double kIncrementDays[] = {30.0, 7.0, 1.0, 1.0 / 24.0, 1.0 / 1440.0};

QToolButton *SmallButton(QWidget *parent, const char *name, Qt::ArrowType arrow, const QString &hint) {
  auto *b = new QToolButton(parent);
  b->setObjectName(name);
  b->setArrowType(arrow);
  b->setAutoRaise(true);
  if (!hint.isEmpty()) SetControlHint(b, hint);
  return b;
}

}  // namespace

TFormTLTransits::TFormTLTransits(QWidget *parent) : QWidget(parent) {
  setObjectName("FormTLTransits");
  setWindowTitle(Caption);
  // Its own task bar button, above the other windows.
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);

  CBIncrement = new QComboBox(this);
  CBIncrement->setObjectName("CBIncrement");
  CBIncrement->setAccessibleName("Transit interval");
  CBIncrement->addItems({"1 month", "1 week", "1 day", "1 hour", "1 minute"});
  CBIncrement->setCurrentIndex(2);
  SetControlHint(CBIncrement, "Transit Interval");

  UpDown1 = new QWidget(this);
  UpDown1->setObjectName("UpDown1");
  SetControlHint(UpDown1, "Advance foreward or backward in time");
  auto *arrows = new QVBoxLayout(UpDown1);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  UpDown1Up = SmallButton(UpDown1, "UpDown1Up", Qt::UpArrow, "Advance foreward or backward in time");
  UpDown1Down = SmallButton(UpDown1, "UpDown1Down", Qt::DownArrow, "Advance foreward or backward in time");
  UpDown1Up->setAccessibleName("Step forward in time");
  UpDown1Down->setAccessibleName("Step back in time");
  for (QToolButton *b : {UpDown1Up, UpDown1Down}) {
    b->setFixedSize(16, 11);
    arrows->addWidget(b);
  }

  SEAnimateInt = new QSpinBox(this);
  SEAnimateInt->setObjectName("SEAnimateInt");
  SEAnimateInt->setAccessibleName("Animation interval in seconds");
  SEAnimateInt->setRange(1, 999);
  SEAnimateInt->setValue(5);
  if (auto *text = SEAnimateInt->findChild<QLineEdit *>()) text->setReadOnly(true);  // arrows only
  SetControlHint(SEAnimateInt, "Animation interval");

  bbPrev = SmallButton(this, "bbPrev", Qt::NoArrow, "Start Animation backward in time");
  bbStop = SmallButton(this, "bbStop", Qt::NoArrow, "Stop Animation");
  bbNext = SmallButton(this, "bbNext", Qt::NoArrow, "Start Animation foreward in time");
  bbPrev->setAccessibleName("Animate backward in time");
  bbStop->setAccessibleName("Stop the animation");
  bbNext->setAccessibleName("Animate forward in time");
  SetButtonImage(bbPrev, ImageIndex::StepBack);
  SetButtonImage(bbStop, ImageIndex::Stop);
  SetButtonImage(bbNext, ImageIndex::StepForward);

  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(4, 4, 4, 4);
  row->setSpacing(3);
  row->addWidget(CBIncrement);
  row->addWidget(UpDown1);
  row->addSpacing(6);
  row->addWidget(SEAnimateInt);
  row->addWidget(new QLabel("sec", this));
  row->addWidget(bbPrev);
  row->addWidget(bbStop);
  row->addWidget(bbNext);

  TransitTimer = new QTimer(this);
  TransitTimer->setObjectName("TransitTimer");
  // Matches the 5 seconds set in SEAnimateInt above, whose change handler is connected only below
  // and so never saw that value.
  TransitTimer->setInterval(5000);

  connect(UpDown1Up, &QToolButton::clicked, this, [this] { Guard([this] { UpDown1Click(true); }); });
  connect(UpDown1Down, &QToolButton::clicked, this, [this] { Guard([this] { UpDown1Click(false); }); });
  connect(bbNext, &QToolButton::clicked, this, [this] { Guard([this] { bbNextClick(); }); });
  connect(bbPrev, &QToolButton::clicked, this, [this] { Guard([this] { bbPrevClick(); }); });
  connect(bbStop, &QToolButton::clicked, this, [this] { bbStopClick(); });
  connect(TransitTimer, &QTimer::timeout, this, [this] { Guard([this] { TransitTimerTimer(); }); });
  connect(SEAnimateInt, &QSpinBox::valueChanged, this, [this] { SEAnimateIntChange(); });
  bbStop->setEnabled(false);
  resize(243, 61);
  CloseByKeys(this);
}

TFormTLTransits::~TFormTLTransits() = default;

double TFormTLTransits::IncrementDays() const {
  const int i = CBIncrement->currentIndex();
  // With no item chosen the index is -1 and the step 0 days: the source runs again for the same
  // moment.
  return i >= 0 && i < static_cast<int>(std::size(kIncrementDays)) ? kIncrementDays[i] : 0.0;
}

// Builds the caption from the date the driver holds, so it names a stepped moment only once the
// driver has taken it over. Without a driver the old text stays and nothing is signalled.
void TFormTLTransits::actLoadDate() {
  if (!driver_) return;
  const TPXDateTime &inner = driver_->PXDateTime1();
  PXDateTimeTr_.SetTimeZone(inner.TimeZone());
  PXDateTimeTr_.SetDSTime(inner.DSTime());
  // Steps of a minute add up a little under or over the minute: read to the truncated second
  // the text would show 12:29 for 12:30.
  PXDateTimeTr_.SetJulianDate(TPXDateTime::ToTheSecond(driver_->TransitJulianDate()));
  PXDateTimeTr_.SetAllEntered(true);
  const QString day = QString::number(PXDateTimeTr_.UTDay()), month = QString::number(PXDateTimeTr_.UTMonth()),
                year = QString::number(PXDateTimeTr_.UTYear());
  double time = 0.0;
  // A time that does not parse is shown as midnight.
  if (!TryStrToTime(PXDateTimeTr_.TimeGMT(), time)) time = 0.0;
  const QString clock = "  " + QString::fromStdString(FormatTimeText("hh:mm am/pm", time)) + " UT";
  // Without options the month comes first, as for style 1: 4 July 2000 starts "7/4/2000".
  switch (options_ ? options_->DateStyle : 1) {
    case 0: transitMomentText_ = day + "/" + month + "/" + year + clock; break;
    case 1: transitMomentText_ = month + "/" + day + "/" + year + clock; break;
    case 2: transitMomentText_ = year + "/" + month + "/" + day + clock; break;
    default: break;  // another choice leaves the text as it was
  }
  emit TransitMomentTextChanged(transitMomentText_);
}

void TFormTLTransits::actAdjustJD() {
  if (fromEphemeris_) {
    emit EphemerisSource(transitJD_);
    return;
  }
  // Set before the signal, so that the time-lord views already find the flag on when they ask
  // where their moment comes from. The ephemeris branch gets the date with its signal and leaves
  // the flag alone.
  SetJDFromStepper(true);
  emit TimeLordSource(transitJD_);
}

void TFormTLTransits::SetJDFromStepper(bool v) {
  // Listeners hear real changes only; repeated steps and a close after a deactivation signal
  // nothing new.
  if (v == jdFromStepper_) return;
  jdFromStepper_ = v;
  emit JDFromStepperChanged(v);
}

void TFormTLTransits::Step(bool forward) {
  // One hour back from 2451545.0 gives about 2451544.9583.
  const double next = transitJD_ + (forward ? IncrementDays() : -IncrementDays());
  // A moment the date model cannot hold stops the stepping where it is.
  if (!std::isfinite(next)) return;
  // Stored before the signals go out, as listeners may read TransitJD instead of the argument.
  transitJD_ = next;
  actAdjustJD();
}

void TFormTLTransits::UpDown1Click(bool up) { Step(up); }

void TFormTLTransits::StartAnimation(bool forward) {
  bbNext->setEnabled(false);
  bbPrev->setEnabled(false);
  bbStop->setEnabled(true);
  animateForward_ = forward;
  // The first step comes at once, not after the first interval. The timer starts only when it has
  // returned: if it throws, start is not reached, and the guard's call of bbStopClick puts the
  // buttons back.
  Step(forward);
  TransitTimer->start();
}

void TFormTLTransits::bbNextClick() { StartAnimation(true); }

void TFormTLTransits::bbPrevClick() { StartAnimation(false); }

// Harmless when nothing runs, so closing, deactivation and the guard call it without asking first.
void TFormTLTransits::bbStopClick() {
  TransitTimer->stop();
  bbNext->setEnabled(true);
  bbPrev->setEnabled(true);
  bbStop->setEnabled(false);
}

void TFormTLTransits::TransitTimerTimer() { Step(animateForward_); }

// Seconds to milliseconds: 5 gives 5000. A running timer starts its wait over with the new
// interval.
void TFormTLTransits::SEAnimateIntChange() { TransitTimer->setInterval(SEAnimateInt->value() * 1000); }

void TFormTLTransits::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Spontaneous events come from the window system, such as a return from the minimized state; the
  // stored bounds apply only when the program shows the window.
  if (!event->spontaneous()) RestoreFormBounds(this, "tlTool");
}

void TFormTLTransits::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  // Closing hides the window too, so the bounds are stored on that way as well.
  if (!event->spontaneous()) SaveFormBounds(this, "tlTool");
}

void TFormTLTransits::closeEvent(QCloseEvent *event) {
  TransitTimer->stop();
  bbStopClick();
  // The time-lord views stop taking their moment from a stepper that is no longer on screen.
  SetJDFromStepper(false);
  QWidget::closeEvent(event);
}

void TFormTLTransits::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  const bool active = isActiveWindow();
  // Comparing with the last known state makes each branch run once per change, however many
  // activation events arrive.
  if (active && !wasActive_) {
    // Stop stays enabled only while there is an animation to stop.
    if (!TransitTimer->isActive()) bbStop->setEnabled(false);
  } else if (!active && wasActive_) {
    // The animation runs only while this window is the active one.
    bbStopClick();
    SetJDFromStepper(false);
  }
  wasActive_ = active;
}
