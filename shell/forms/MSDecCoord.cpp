/*
 * Takes a latitude and a longitude typed as signed decimal degrees and turns them into the
 * coordinate texts that other windows' edits hold. AddTarget collects the pairs of edits
 * beforehand; BtnConvertClick parses both fields, checks their ranges, converts them, fills the
 * collected pairs, emits Converted and closes the dialog. A field that fails to parse or lies out
 * of range shows an error and leaves the dialog open with no target changed.
 */
#include "shell/forms/MSDecCoord.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/Convert.h"
#include "shell/DecimalCoordinates.h"
#include "platform/forms/MessageHook.h"

TFormMSStreets::TFormMSStreets(QWidget *parent) : QDialog(parent) {
  setObjectName("FormMSStreets");
  setWindowTitle("Input Decimal Coordinates:");
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  EditLat = new QLineEdit("00.0000", this);
  EditLat->setObjectName("EditLat");
  EditLong = new QLineEdit("000.0000", this);
  EditLong->setObjectName("EditLong");
  BtnConvert = new QPushButton("&OK", this);
  BtnConvert->setObjectName("BtnConvert");
  BtnConvert->setDefault(true);
  BtnCancel = new QPushButton("&Cancel", this);
  BtnCancel->setObjectName("BtnCancel");

  auto *fields = new QFormLayout;
  fields->addRow("Latitude:", EditLat);
  fields->addRow("Longitude:", EditLong);
  auto *text = new QLabel(
      "Input your latitude and longitude in decimal format.\n"
      "For instance, -43.0932 for latitude means 43.0932\n"
      "degrees south.  A minus sign (-) in front means south,\n"
      "or west, whereas north and east values are positive.\n"
      "If using MS Streets, after finding the location, go to\n"
      "Tools > Location Sensor menu item, then hover mouse\n"
      "over location and coordinates will be displayed.  Four\n"
      "decimal points gives to the arc-second accuracy.",
      this);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnConvert);
  buttons->addWidget(BtnCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(text);
  layout->addLayout(buttons);

  connect(BtnConvert, &QPushButton::clicked, this, [this] { BtnConvertClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Pairs add up over calls and are not checked for duplicates. Either pointer may be null, in which
// case that half is skipped when OK writes.
void TFormMSStreets::AddTarget(QLineEdit *latitude, QLineEdit *longitude) {
  targets_.push_back({latitude, longitude});
}

void TFormMSStreets::BtnConvertClick() {
  double lat, lon;
  // Both fields are parsed before anything is written, so a bad longitude cannot leave a new
  // latitude beside an old longitude.
  try {
    lat = StrToFloat(EditLat->text().toStdString());
    lon = StrToFloat(EditLong->text().toStdString());
  } catch (const EConvertError &e) {
    MessageHook::ShowError(this, QString::fromStdString(e.what()));
    return;
  }
  // Beyond the poles or the date line the texts would name no place on Earth.
  if (std::fabs(lat) > 90) {
    MessageHook::ShowError(this, "Latitude must lie between -90 and 90 degrees");
    EditLat->setFocus();
    return;
  }
  // The limits themselves pass: -180 and 180 are accepted, 180.5 is refused.
  if (std::fabs(lon) > 180) {
    MessageHook::ShowError(this, "Longitude must lie between -180 and 180 degrees");
    EditLong->setFocus();
    return;
  }
  const QString latText = QString::fromStdString(DecimalLatitudeText(lat));
  const QString lonText = QString::fromStdString(DecimalLongitudeText(lon));
  // The QPointers turn null when their edit is destroyed, so a target window that has gone since
  // AddTarget is passed over.
  for (const auto &t : targets_) {
    if (t.Latitude) t.Latitude->setText(latText);
    if (t.Longitude) t.Longitude->setText(lonText);
  }
  // Emitted after the loop, so that a receiver finds the targets already filled.
  emit Converted(latText, lonText);
  accept();
}
