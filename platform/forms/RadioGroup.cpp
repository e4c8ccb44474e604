/*
 * Lays radio buttons out in a grid and uses each one's position in the item list as its id in the
 * button group, so that reading, setting and clicking all speak of the same index.
 */
#include "platform/forms/RadioGroup.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString &objectName, const QString &caption, const QStringList &items,
                         QWidget *parent, int columns)
    : QGroupBox(caption, parent), grid_(new QGridLayout(this)) {
  setObjectName(objectName);
  buttons_.setExclusive(true);
  if (columns < 1) columns = 1;
  // Rounded up, and filled column by column: 5 items in 2 columns give 3 rows, items 0 to 2 on the
  // left, 3 and 4 on the right.
  const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  for (int i = 0; i < items.size(); ++i) {
    auto *button = new QRadioButton(items[i], this);
    button->setObjectName(objectName + "_" + QString::number(i));
    buttons_.addButton(button, i);
    grid_->addWidget(button, rows ? i % rows : i, rows ? i / rows : 0);
  }
  // idClicked comes from clicks and not from setChecked, which keeps SetItemIndex silent.
  connect(&buttons_, &QButtonGroup::idClicked, this, &TRadioGroup::Click);
}

int TRadioGroup::ItemIndex() const { return buttons_.checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  QAbstractButton *button = buttons_.button(index);
  if (button) {
    button->setChecked(true);
    return;
  }
  // An exclusive group cannot uncheck its last button, so lift exclusivity for the moment.
  if (QAbstractButton *checked = buttons_.checkedButton()) {
    buttons_.setExclusive(false);
    checked->setChecked(false);
    buttons_.setExclusive(true);
  }
}

QString TRadioGroup::Item(int index) const {
  QAbstractButton *button = buttons_.button(index);
  return button ? button->text() : QString();
}
