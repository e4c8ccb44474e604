#pragma once
// The bi-wheel setup: the user picks a chart of the chart list for the inner and one for the
// outer wheel, and View turns the chart view into the bi-wheel of that pair, in place of the
// main window. Made once at start; the main window shows it modally.
#include <QDialog>
#include <functional>
#include <memory>

class ChartListStore;
class ChartViewState;
class QAction;
class QComboBox;
class QPushButton;

class TFormBiWheelSetup : public QDialog {
  Q_OBJECT
public:
  static constexpr const char *Caption = "Bi-Wheel Setup:";

  explicit TFormBiWheelSetup(QWidget *parent = nullptr);
  ~TFormBiWheelSetup() override;

  // The lines of the chart list as the main window shows them (line i is item i of the chart
  // list), which both lists show, and the chart view's state, which shows the pair.
  void SetChartLines(ChartListStore *lines);
  void SetViewState(ChartViewState *state) { viewState_ = state; }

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
  std::unique_ptr<ChartListStore> emptyLines_;  // the lists' lines while no chart list is set
  ChartViewState *viewState_ = nullptr;
  int innerChartIndex_ = -1;
  int outerChartIndex_ = -1;
  QList<QAction *> actions_;
};
