#pragma once
// The set-up that window tests share: every message box of a test function is answered OK in
// place of the user and its text kept in messages_, which starts empty for each function.
#include <QObject>
#include <QStringList>

class TRecordingTest : public QObject {
  Q_OBJECT

protected:
  QStringList messages_;

private slots:
  void init();
  void cleanup();
};
