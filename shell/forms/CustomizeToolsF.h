#pragma once
// The toolbar customising dialog: shows or hides each toolbar of the main window and each of
// its buttons, and orders the buttons. Changes take effect at once.
#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class TFormZodiac;

class TFormCustomizeTools : public QDialog {
  Q_OBJECT
public:
  explicit TFormCustomizeTools(TFormZodiac *owner);

  // Fills the lists from the main window's current layout.
  void Refresh();
  // Selects a toolbar by row (0 File Options .. 4 Views) and lists its buttons.
  void SelectToolBar(int row);
  // Shows or hides button row of the selected toolbar.
  void SetButtonShown(int row, bool shown);
  void SetToolBarShown(int row, bool shown);
  // Moves button row of the selected toolbar one place up (-1) or down (+1).
  void MoveButton(int row, int step);

private:
  void FillButtons();
  TFormZodiac *owner_;
  QListWidget *LBToolBars;
  QListWidget *LBButtons;
  bool filling_ = false;
};
