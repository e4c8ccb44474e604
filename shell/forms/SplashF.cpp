/*
 * Builds a fixed-size splash window, draws its picture by hand and ends it in one of two ways.
 * With the timer running, the timeout closes and deletes the window, then asks for the clock and
 * the tips; the close button asks for the clock only. KeepOpen stops the timer and shows that
 * button, which is hidden until then. The version texts are filled in at each showing, so
 * VersionText() is empty before the first.
 */
#include "shell/forms/SplashF.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "platform/forms/FormUtils.h"
#include "shell/VersionInfo.h"

namespace {
constexpr int kWidth = 506;
constexpr int kHeight = 339;
}  // namespace

TFormSplash::TFormSplash(bool runTimer, QWidget *parent) : QWidget(parent) {
  setObjectName("FormSplash");
  setWindowTitle("Horion Splash Screen");
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setFixedSize(kWidth, kHeight);

  lblVersionInfo = new QLabel(this);
  lblVersionInfo->setObjectName("lblVersionInfo");
  lblVersionInfo->setGeometry(24, kHeight - 44, kWidth - 48, 20);
  QPalette light = lblVersionInfo->palette();
  light.setColor(QPalette::WindowText, QColor(240, 232, 200));
  lblVersionInfo->setPalette(light);

  auto *welcome = new QLabel(this);
  welcome->setObjectName("lblWelcome");
  welcome->setText("Welcome to Horion\nCharts and time lords of the Hellenistic tradition");
  welcome->setAlignment(Qt::AlignCenter);
  welcome->setGeometry(24, 214, kWidth - 48, 60);
  welcome->setPalette(light);
  QFont f = welcome->font();
  f.setPointSizeF(f.pointSizeF() * 1.3);
  f.setBold(true);
  welcome->setFont(f);

  BtnClose = new QPushButton("&X", this);
  BtnClose->setObjectName("BtnClose");
  BtnClose->setGeometry(kWidth - 34, 8, 24, 22);
  BtnClose->hide();
  connect(BtnClose, &QPushButton::clicked, this, &TFormSplash::BtnCloseClick);

  MemoVersion = new QPlainTextEdit(this);
  MemoVersion->setObjectName("MemoVersion");
  MemoVersion->hide();

  timer_ = new QTimer(this);
  timer_->setObjectName("SplashTimer");
  timer_->setSingleShot(true);
  timer_->setInterval(3000);
  connect(timer_, &QTimer::timeout, this, &TFormSplash::SplashTimerTimer);
  if (runTimer) timer_->start();
}

void TFormSplash::ShowSplash() {
  // Setting window flags hides a window that is already up, so this has to come before show().
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setFixedSize(kWidth, kHeight);
  if (QScreen *s = screen()) move(s->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
  // Cleared before show(), so that a paint done during the showing counts and the repaint below is
  // skipped.
  painted_ = false;
  show();
  // Before the message loop runs, showing a splash screen hands it its pending events and so
  // paints it; a second paint would only wait for the window system to take the first.
  if (!painted_) repaint();
}

void TFormSplash::KeepOpen() {
  timer_->stop();
  BtnClose->show();
}

QString TFormSplash::VersionText() const { return lblVersionInfo->text(); }

void TFormSplash::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // A spontaneous show comes from the window system, such as after minimizing; the texts are
  // already in place then.
  if (event->spontaneous()) return;
  const std::vector<std::string> lines = VersionInfoLines();
  SetMemoLines(MemoVersion, lines);
  lblVersionInfo->setText(QString::fromStdString(VersionLine(lines, 3)) + "      " +
                          QString::fromStdString(VersionLine(lines, 5)));
}

void TFormSplash::paintEvent(QPaintEvent *) {
  painted_ = true;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The panel and its 2-pixel border.
  painter.fillRect(rect(), QColor(28, 36, 72));
  painter.setPen(QPen(QColor(200, 180, 110), 2));
  // The pen is centred on the outline, so the inset of 1 keeps both its pixels inside: at width
  // 506 the outline runs from x 1 to 505.
  painter.drawRect(QRect(1, 1, width() - 2, height() - 2));
  // The two pictures: a starry band and a wheel of twelve signs.
  painter.setPen(QColor(230, 220, 170));
  // The remainders scatter the points the same way at every paint: i = 5 gives x = 12 + 485 % 482
  // = 15 and y = 12 + 265 % 180 = 97.
  for (int i = 0; i < 40; ++i) painter.drawPoint(12 + (i * 97) % (kWidth - 24), 12 + (i * 53) % 180);
  const QPoint centre(kWidth / 2, 108);
  painter.setPen(QPen(QColor(200, 180, 110), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, 84, 84);
  painter.drawEllipse(centre, 56, 56);
  for (int k = 0; k < 12; ++k) {
    const double a = k * 3.14159265358979 / 6.0;
    // A spoke joins the inner circle to the outer one: k = 0 runs from (309, 108) to (337, 108),
    // and each next one is 30 degrees on, clockwise as y grows downwards.
    painter.drawLine(centre + QPoint(static_cast<int>(56 * std::cos(a)), static_cast<int>(56 * std::sin(a))),
                     centre + QPoint(static_cast<int>(84 * std::cos(a)), static_cast<int>(84 * std::sin(a))));
  }
  QFont title = font();
  title.setPointSize(20);
  title.setBold(true);
  painter.setFont(title);
  painter.drawText(QRect(centre.x() - 56, centre.y() - 20, 112, 40), Qt::AlignCenter, "Horion");
}

void TFormSplash::SplashTimerTimer() {
  timer_->stop();
  close();
  // Deletion waits for the event loop, so this object still exists for the two signals below.
  deleteLater();
  emit StartClock();
  emit ShowTips();
}

void TFormSplash::BtnCloseClick() {
  // Without this a running timer would still fire after the button, starting the clock a second
  // time and bringing up the tips.
  timer_->stop();
  emit StartClock();
  close();
}
