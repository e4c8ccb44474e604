#pragma once
// Small helpers that the windows share.
#include <QObject>
#include <QRect>
#include <QString>

class QWidget;
class QLineEdit;
#include <exception>

// The message of a failed action in the application's error box.
void ShowError(QWidget *parent, const std::exception &error);

// Places a window centred over another one (or over the screen when there is none).
void CenterOn(QWidget *window, const QWidget *over);

// Window bounds read from the settings, made usable on the window's screen: a size below the
// window's minimum or beyond the screen's available area takes the default size, a position
// whose top-left corner lies beyond that area takes the default position, and the default itself is
// kept within the area. Any int is accepted (a billion, INT_MIN).
QRect UsableBounds(const QWidget *window, int left, int top, int width, int height, const QRect &deflt);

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
