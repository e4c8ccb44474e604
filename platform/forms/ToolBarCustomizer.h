#pragma once
// The toolbar customising dialog: shows or hides each toolbar of a window and each of its
// buttons, and orders the buttons. Changes take effect at once. It works on the window's layout
// of its bars and on nothing else of the window.
#include <QDialog>

#include "platform/forms/ToolBarLayouts.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

class TFormCustomizeTools : public QDialog {
  Q_OBJECT
public:
  // owner: the window whose bars layouts holds; both must outlive the dialog.
  TFormCustomizeTools(TToolBarLayouts &layouts, QWidget *owner);

  // Fills the lists from the window's current layout.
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
  TToolBarLayouts &layouts_;
  QWidget *owner_;
  QListWidget *LBToolBars;
  QListWidget *LBButtons;
  bool filling_ = false;
};
