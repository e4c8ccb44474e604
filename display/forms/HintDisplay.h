#pragma once
// Hints as the system writes them: "short|long", with a carriage return (13) as line break.
// The short part is the control's tooltip (the whole text when there is no bar), with real
// line breaks; the long part (the whole text when there is no bar) goes to the status bar of
// the window that shows hints there. A hint stays up while the mouse rests on its control.
#include <QObject>
#include <QString>

class QWidget;

namespace HintText {
QString ShortHint(const QString &hint);
QString LongHint(const QString &hint);
// The short part with its CRs (and CR LF pairs) turned into line breaks.
QString ToolTipText(const QString &hint);
// The long part on one line: each line break becomes two blanks.
QString StatusText(const QString &hint);
}  // namespace HintText

// Gives a control its hint: tooltip and status tip from the one text, the raw text kept in
// the property "hint" for whoever reads it back.
void SetControlHint(QWidget *control, const QString &hint);
QString ControlHint(const QWidget *control);

// How long a shown hint stays while the mouse does not leave its control, for all windows of
// the application. Installed once (the chart view does so when it is made); the default of a
// tooltip would take it down after a few seconds.
class THintHidePause : public QObject {
  Q_OBJECT
public:
  static constexpr int DefaultPause = 10000000;  // milliseconds, a little under three hours
  // Installs the application-wide filter (once) and sets the pause.
  static void Install(int milliseconds = DefaultPause);
  static int Pause();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  explicit THintHidePause(QObject *parent) : QObject(parent) {}
  static THintHidePause *instance_;
  int pause_ = DefaultPause;
};
