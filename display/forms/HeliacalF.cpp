/*
 * Fills the dialog from a table of label, object name and starting text, one row per entry, and
 * leaves the numeric members untouched.
 */
#include "display/forms/HeliacalF.h"

#include <QFormLayout>
#include <QLineEdit>

TFormHeliacal::TFormHeliacal(QWidget *parent) : TBuiltOnDemand(parent) {
  setObjectName("FormHeliacal");
  setWindowTitle(Caption);
}

void TFormHeliacal::BuildContents() {
  auto *form = new QFormLayout(this);
  struct TField {
    const char *label, *name, *text;
  };
  static const TField fields[] = {
      {"Visual Extinction:", "EditExtinction", "0.2"},   {"Limiting Magnitude:", "EditLimitingMag", "5.5"},
      {"Sirius Magnitude:", "EditObjectMag", "-1.09"},   {"Mercury Magnitude:", "EditMercuryMag", "0.4"},
      {"Venus Magnitude:", "EditVenusMag", "-3.9"},      {"Mars Magnitude:", "EditMarsMag", "0.7"},
      {"Jupiter Magnitude:", "EditJupiterMag", "-2.4"}, {"Saturn Magnitude:", "EditSaturnMag", "0.2"}};
  for (const TField &f : fields) {
    auto *edit = new QLineEdit(f.text);
    // No pointer to the edit is kept, so this name is the way to find it later.
    edit->setObjectName(f.name);
    form->addRow(f.label, edit);
  }
  // Must follow the loop: the size hint counts only the rows already added.
  setFixedSize(sizeHint());
}
