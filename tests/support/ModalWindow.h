#pragma once
// The modal window a command opens, seen while the command waits for it.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs check on the modal window that opens while act runs, then closes that window; false when
// none opened within three seconds.
inline bool OnModal(const std::function<void()> &act, const std::function<void(QWidget *)> &check) {
  bool seen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QWidget *modal = QApplication::activeModalWidget(); modal && !seen) {
      seen = true;
      check(modal);
      modal->close();
    }
  });
  poll.start(20);
  act();
  return QTest::qWaitFor([&] { return seen; }, 3000);
}
