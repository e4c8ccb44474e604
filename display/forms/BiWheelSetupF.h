#pragma once
// The bi-wheel setup: the user picks a chart of the chart list for the inner and one for the
// outer wheel, and View turns the chart view into the bi-wheel of that pair, in place of the
// main window. Made once at start; the main window shows it modally.
#include <QDialog>

#include "core/ChartSession.h"

class QAction;
class QComboBox;
class QPushButton;

class TFormBiWheelSetup : public QDialog {
  Q_OBJECT
public:
  static constexpr const char *Caption = "Bi-Wheel Setup:";

  // Both lists show the session's chart lines as the main window shows them (line i is item i
  // of the chart list), and View shows the pair through the session's view state; a window made
  // without a session keeps a session of its own.
  explicit TFormBiWheelSetup(QWidget *parent = nullptr, ChartSession *session = nullptr);
  ~TFormBiWheelSetup() override;

  // The pair chosen at the last View, as chart-list indices.
  int InnerChartIndex() const { return innerChartIndex_; }
  int OuterChartIndex() const { return outerChartIndex_; }

  QComboBox *CBInner = nullptr;
  QComboBox *CBOuter = nullptr;
  QPushButton *bbViewBiW = nullptr;
  QPushButton *bbCancel = nullptr;
  QAction *Action(const QString &name) const;

  void actShowFormExecute();
  void actViewBiWheelUpdate();
  void actViewBiWheelExecute();
  void actCancelExecute();

signals:
  // Hides the main window once the chart view stands in its place.
  void HideMainWindow();

protected:
  void showEvent(QShowEvent *event) override;

private:
  TSessionModel<ChartSession> session_;
  int innerChartIndex_ = -1;
  int outerChartIndex_ = -1;
  QList<QAction *> actions_;
};
