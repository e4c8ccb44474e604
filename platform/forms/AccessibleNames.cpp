#include "platform/forms/AccessibleNames.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

namespace {

// Qt names a combo box by its current item on this platform, leaving the label to a relation
// that not every reader follows; the label is the name here, the item the value. A reader takes
// a closed box's item from its text (it finds no value there), so the item is the box's text too.
class TComboAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
  explicit TComboAccessible(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  void *interface_cast(QAccessible::InterfaceType t) override {
    // An editable box's item is its edit's text, which the reader reads there.
    if (t == QAccessible::TextInterface && !Combo()->isEditable()) return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // text: the current item, read only
  void selection(int, int *start, int *end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const QString item = Combo()->currentText();
    start = std::clamp(start, 0, static_cast<int>(item.size()));
    end = std::clamp(end < 0 ? static_cast<int>(item.size()) : end, start, static_cast<int>(item.size()));
    return item.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Combo()->currentText().size()); }
  QRect characterRect(int) const override { return rect(); }
  int offsetAtPoint(const QPoint &) const override { return 0; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int *start, int *end) const override {
    *start = *end = offset;
    return {};
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Combo()->isEditable() ? Combo()->lineEdit()->text() : Combo()->currentText();
    // The given name, else the buddy's caption without its mnemonic.
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Combo()->view()->isVisible();
    s.editable = Combo()->isEditable();
    return s;
  }

  // The list that drops down, and the edit of an editable box, as Qt's own interface has them.
  int childCount() const override { return Combo()->isEditable() ? 2 : 1; }
  QAccessibleInterface *child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(Combo()->view());
    if (index == 1 && Combo()->isEditable()) return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    if (!child) return -1;
    if (child->object() == Combo()->view()) return 0;
    if (Combo()->isEditable() && child->object() == Combo()->lineEdit()) return 1;
    return -1;
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString &name) override {
    if (name == showMenuAction() || name == pressAction()) {
      if (Combo()->view()->isVisible()) Combo()->hidePopup();
      else Combo()->showPopup();
      return;
    }
    QAccessibleWidget::doAction(name);
  }

private:
  QComboBox *Combo() const { return static_cast<QComboBox *>(widget()); }
};

// Marks a widget whose interface has been put in place, so that a second polish leaves it.
constexpr char kTaken[] = "horionAccessibleTaken";

QAccessibleInterface *OwnInterface(QWidget *w) {
  if (auto *combo = qobject_cast<QComboBox *>(w)) return new TComboAccessible(combo);
  // A window of its own made of a plain widget: Qt gives it the role of a client area.
  if (w->isWindow() && !qobject_cast<QMainWindow *>(w) && !qobject_cast<QDialog *>(w) &&
      w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) {
    QAccessibleInterface *qt = QAccessible::queryAccessibleInterface(w);
    if (qt && qt->role() == QAccessible::Client) return new QAccessibleWidget(w, QAccessible::Window);
  }
  return nullptr;
}

// Qt's item views take their name from the widget alone, where every other control falls back
// on the label that is its buddy.
void NameByBuddy(QAbstractItemView *view) {
  if (!view->accessibleName().isEmpty() || !view->parentWidget()) return;
  for (const QLabel *label : view->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
    if (label->buddy() == view) {
      // The caption without its mnemonic mark; "&&" stands for an ampersand.
      const QString text = label->text();
      QString caption;
      for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && ++i == text.size()) break;
        caption += text[i];
      }
      view->setAccessibleName(caption);
      return;
    }
}

class TNamingFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::Polish || !watched->isWidgetType() || watched->property(kTaken).toBool())
      return false;
    auto *w = static_cast<QWidget *>(watched);
    if (auto *view = qobject_cast<QAbstractItemView *>(w)) NameByBuddy(view);
    if (QAccessibleInterface *own = OwnInterface(w)) {
      w->setProperty(kTaken, true);
      // The interface Qt made, or would make at the first question, goes; the own one stands
      // for the widget from now on.
      if (QAccessibleInterface *qt = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(qt));
      QAccessible::registerAccessibleInterface(own);
    }
    return false;
  }
};

}  // namespace

void InstallAccessibleNames() {
  static bool installed = false;
  if (installed || !qApp) return;
  installed = true;
  qApp->installEventFilter(new TNamingFilter(qApp));
}
