#include "platform/forms/FormUtils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include "platform/Convert.h"
#include "platform/SettingsStore.h"

void CenterOn(QWidget *window, const QWidget *over) {
  QRect area;
  if (over && over->isVisible()) area = over->frameGeometry();
  else if (QScreen *screen = window->screen()) area = screen->availableGeometry();
  else return;
  const QSize size = window->frameGeometry().size().isValid() ? window->frameGeometry().size() : window->size();
  window->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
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

int ReadStoredInt(const TSettingsStore &store, const char *section, const char *name, int deflt) {
  int value = deflt;
  return TryStrToInt(Trim(store.ReadString(section, name, std::to_string(deflt))), value) ? value : deflt;
}

void ShowError(QWidget *parent, const std::exception &error) {
  QMessageBox::critical(parent, QApplication::applicationName(), QString::fromUtf8(error.what()));
}
