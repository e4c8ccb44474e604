#pragma once
// The Tab order of a window against the order a reader takes its controls in on the screen: row
// by row from the top, each row from the left, and the controls of one group (a group box, a
// panel, a column of fields) read through before the group beside it or below it.
#include <QAbstractButton>
#include <algorithm>
#include <QRect>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <vector>

namespace TabOrderDetail {

inline bool TakesTab(const QWidget *w, const QWidget *window) {
  if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
    return false;
  // A chart's labels go round the zodiac, not down the page (tst_ViewChartF checks that order).
  if (w->inherits("TPXChartPoint") && !w->window()->inherits("TFormChartDesign")) return false;
  // The focus proxy stands for its widget (a spin box's edit, a combo's line edit).
  return !w->focusProxy();
}

inline QString Name(const QWidget *w) {
  QString name = w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
  if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty()) name += " \"" + b->text() + "\"";
  return name;
}

// The child of ancestor that holds w (w itself when it is one).
inline const QWidget *ChildHolding(const QWidget *ancestor, const QWidget *w) {
  while (w && w->parentWidget() != ancestor) w = w->parentWidget();
  return w;
}

inline const QWidget *CommonAncestor(const QWidget *a, const QWidget *b) {
  for (const QWidget *p = a; p; p = p->parentWidget())
    if (p == b || p->isAncestorOf(b)) return p;
  return nullptr;
}

// Whether b is read after a: in the nearest parent they share, b's part stands in a row below
// a's part, or in the same row to its right, or heads the next column of a list set in columns
// (no part of the chain above it in its column). Parts that overlap in both directions (a
// control laid over another) are taken in either order.
inline bool ReadAfter(const QWidget *a, const QWidget *b, const std::vector<QWidget *> &chain) {
  const QWidget *common = CommonAncestor(a, b);
  // A control within the other (a field within its frame) is read with it.
  if (!common || common == a || common == b) return true;
  const QWidget *pa = ChildHolding(common, a), *pb = ChildHolding(common, b);
  const QRect ra = pa->geometry(), rb = pb->geometry();
  constexpr int slack = 3;
  const bool below = rb.top() >= ra.bottom() - slack;
  const bool above = rb.bottom() <= ra.top() + slack;
  const bool right = rb.left() >= ra.right() - slack;
  const bool left = rb.right() <= ra.left() + slack;
  if (below) return true;
  if (!above) return right || !left;  // one row: left to right
  if (!right) return false;
  for (const QWidget *w : chain) {
    const QWidget *part = common->isAncestorOf(w) ? ChildHolding(common, w) : nullptr;
    if (!part || part == pb) continue;
    const QRect r = part->geometry();
    if (r.bottom() <= rb.top() + slack && r.right() > rb.left() + slack && r.left() < rb.right() - slack) return false;
  }
  return true;
}

}  // namespace TabOrderDetail

// The steps of the window's Tab chain that go back against the reading order, as
// "from -> to"; the step from the control read last to the one read first closes the round.
inline QStringList TabOrderFaults(QWidget *window) {
  using namespace TabOrderDetail;
  std::vector<QWidget *> chain;
  for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
    if (TakesTab(w, window)) chain.push_back(w);
  // Tab goes round: the chain is read from a control that is read first, one that no other is
  // read before.
  const auto before = [&chain](const QWidget *a, const QWidget *b) {
    return TabOrderDetail::ReadAfter(a, b, chain) && !TabOrderDetail::ReadAfter(b, a, chain);
  };
  const auto first = std::find_if(chain.begin(), chain.end(), [&](const QWidget *w) {
    return std::none_of(chain.begin(), chain.end(), [&](const QWidget *o) { return o != w && before(o, w); });
  });
  if (first != chain.end()) std::rotate(chain.begin(), first, chain.end());
  QStringList faults;
  if (qEnvironmentVariableIsSet("HORION_TAB_CHAIN")) {
    QStringList names;
    for (QWidget *w : chain) names << TabOrderDetail::Name(w);
    qInfo("%s: %s", qPrintable(window->objectName()), qPrintable(names.join(", ")));
  }
  for (size_t i = 1; i < chain.size(); ++i)
    if (!ReadAfter(chain[i - 1], chain[i], chain)) faults << Name(chain[i - 1]) + " -> " + Name(chain[i]);
  return faults;
}

// The same on every page of every tab of the window.
inline QStringList TabOrderFaultsOnEveryPage(QWidget *window) {
  QStringList faults = TabOrderFaults(window);
  for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
    const int was = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      for (const QString &f : TabOrderFaults(window))
        if (!faults.contains(f)) faults << tabs->tabText(i) + ": " + f;
    }
    tabs->setCurrentIndex(was);
  }
  return faults;
}
