#include "shell/forms/AboutF.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "shell/VersionInfo.h"

TFormAbout::TFormAbout(QWidget *parent) : QDialog(parent) {
  setObjectName("FormAbout");
  setWindowTitle("About Horion");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  auto *layout = new QVBoxLayout(this);
  auto *name = new QLabel("Horion", this);
  QFont big = name->font();
  big.setPointSizeF(big.pointSizeF() * 1.8);
  big.setBold(true);
  name->setFont(big);
  layout->addWidget(name);
  auto *about = new QLabel("Charts, dignities, lots and time lords of the Hellenistic tradition.", this);
  layout->addWidget(about);
  lblVersion = new QLabel(this);
  lblVersion->setObjectName("lblVersion");
  layout->addWidget(lblVersion);
  lblCopyright = new QLabel(this);
  lblCopyright->setObjectName("lblCopyright");
  layout->addWidget(lblCopyright);
  auto *credit = new QLabel("Planetary positions by the Swiss Ephemeris of Astrodienst.", this);
  layout->addWidget(credit);
  // The place list's licence (CC BY 4.0) asks for this credit.
  auto *places = new QLabel("Places from GeoNames (geonames.org), licensed CC BY 4.0.", this);
  places->setObjectName("STGeoNames");
  layout->addWidget(places);
  // The images carried for desktops without an icon theme are Tango's, given to the public domain.
  auto *images = new QLabel("Tool bar images from the Tango icon theme (tango.freedesktop.org), public domain.", this);
  images->setObjectName("STIconTheme");
  layout->addWidget(images);

  auto *buttons = new QHBoxLayout;
  auto *splash = new QPushButton("&Splash", this);
  splash->setObjectName("bbSplash");
  auto *ok = new QPushButton("&OK", this);
  ok->setObjectName("BtnOK");
  ok->setDefault(true);
  buttons->addWidget(splash);
  buttons->addStretch();
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  connect(splash, &QPushButton::clicked, this, &TFormAbout::bbSplashClick);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // The layout holds the dialog at its size hint, so the user can't resize it, but it still
  // follows the label texts set later.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormAbout::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, as when a minimised window is restored; the
  // box then stays where the user moved it.
  if (event->spontaneous()) return;
  const std::vector<std::string> lines = VersionInfoLines();
  lblVersion->setText(QString::fromStdString(VersionLine(lines, 4)) + " " +
                      QString::fromStdString(VersionLine(lines, 3)));
  lblCopyright->setText(QString::fromStdString(VersionLine(lines, 5)));
  // Subtracting the box's own centre gives its top left corner: 400 wide in an area 1000 wide from
  // 0, it lands at 499 - 199 = 300.
  if (QScreen *s = screen()) move(s->availableGeometry().center() - rect().center());
}

void TFormAbout::bbSplashClick() { emit SplashWanted(); }
