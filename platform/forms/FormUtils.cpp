#include "platform/forms/FormUtils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <algorithm>

void CenterOn(QWidget *window, const QWidget *over) {
  QRect area;
  if (over && over->isVisible()) area = over->frameGeometry();
  else if (QScreen *screen = window->screen()) area = screen->availableGeometry();
  else return;
  const QSize size = window->frameGeometry().size().isValid() ? window->frameGeometry().size() : window->size();
  window->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
}

QRect UsableBounds(const QWidget *window, int left, int top, int width, int height, const QRect &deflt) {
  QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  QSize minimum(1, 1);
  if (window) minimum = minimum.expandedTo(window->minimumSize()).expandedTo(window->minimumSizeHint());
  minimum = minimum.boundedTo(area.size());
  using i64 = long long;
  const auto fits = [&](i64 w, i64 h) {
    return w >= minimum.width() && h >= minimum.height() && w <= area.width() && h <= area.height();
  };
  i64 w = width, h = height;
  if (!fits(w, h)) {
    w = std::clamp<i64>(deflt.width(), minimum.width(), area.width());
    h = std::clamp<i64>(deflt.height(), minimum.height(), area.height());
  }
  // The top-left corner on the area keeps the title bar within reach.
  const auto inside = [&](i64 x, i64 y) {
    return x >= area.left() && y >= area.top() && x < i64(area.left()) + area.width() &&
           y < i64(area.top()) + area.height();
  };
  i64 x = left, y = top;
  if (!inside(x, y)) {
    x = std::clamp<i64>(deflt.x(), area.left(), i64(area.left()) + area.width() - w);
    y = std::clamp<i64>(deflt.y(), area.top(), i64(area.top()) + area.height() - h);
  }
  return QRect(int(x), int(y), int(w), int(h));
}

void TCharKeyFilter::Install(QLineEdit *edit) { edit->installEventFilter(this); }

bool TCharKeyFilter::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    if (!text.isEmpty() && key->key() != Qt::Key_Backspace && text.at(0).isPrint() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      for (QChar c : text) {
        if (!allowed_.contains(c)) {
          QApplication::beep();
          return true;
        }
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

void ShowError(QWidget *parent, const std::exception &error) {
  QMessageBox::critical(parent, QApplication::applicationName(), QString::fromUtf8(error.what()));
}
