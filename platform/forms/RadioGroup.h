#pragma once
// A group box of exclusive choices addressed by item index, as the settings windows use
// them: ItemIndex -1 means no choice; writing an index outside the items clears the choice.
#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QGridLayout;

class TRadioGroup : public QGroupBox {
  Q_OBJECT
public:
  TRadioGroup(const QString &objectName, const QString &caption, const QStringList &items,
              QWidget *parent = nullptr, int columns = 1);

  int ItemIndex() const;
  // Sets the choice without emitting Click.
  void SetItemIndex(int index);
  int Count() const { return static_cast<int>(buttons_.buttons().size()); }
  QString Item(int index) const;

signals:
  // The user (or a test) picked an item.
  void Click(int index);

private:
  QButtonGroup buttons_;
  QGridLayout *grid_;
};
