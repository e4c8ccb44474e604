#pragma once
// The layout of a window's tool bars as the user arranges it: the buttons of each bar in their
// order, each shown or not. The window builds its bars from it, stores it, and hands it to the
// toolbar customising dialog, which changes it and rebuilds the bars.
#include <QList>
#include <QString>
#include <QToolBar>
#include <vector>

class QAction;

struct TToolBarLayout {
  QToolBar *Bar;
  QString Prefix;  // of its values in the window's stored layout
  QList<QAction *> Order;
  QList<bool> Shown;

  // The bar takes the shown buttons, in their order.
  void Rebuild() const {
    Bar->clear();
    for (int i = 0; i < Order.size(); ++i)
      if (Shown[i]) Bar->addAction(Order[i]);
  }
};
using TToolBarLayouts = std::vector<TToolBarLayout>;
