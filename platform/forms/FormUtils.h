#pragma once
// Small helpers that the windows share.
#include <QObject>
#include <QString>

class QWidget;
class QLineEdit;
#include <exception>

class TSettingsStore;

// A window's stored number (bounds, page, band places): the default when the value is missing
// or is not a whole number.
int ReadStoredInt(const TSettingsStore &store, const char *section, const char *name, int deflt);

// The message of a failed action in the application's error box.
void ShowError(QWidget *parent, const std::exception &error);

// Places a window centred over another one (or over the screen when there is none).
void CenterOn(QWidget *window, const QWidget *over);

// A key filter that lets through only the characters given (and backspace); any other
// character beeps and is discarded. Keys without text (arrows, Delete, Tab) pass.
class TCharKeyFilter : public QObject {
  Q_OBJECT
public:
  TCharKeyFilter(QString allowed, QObject *parent) : QObject(parent), allowed_(std::move(allowed)) {}
  void Install(QLineEdit *edit);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QString allowed_;
};
