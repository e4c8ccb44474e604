#pragma once
// The testimony wizard: six pages that walk one significator of the shown chart through its
// advocate, the exaltation, bound and trigon lords, the votes of the seven planets and the planet
// that executes the sentence. Made when the chart view first opens it, it frees itself when it
// closes, so the next opening makes a fresh window.
#include <QWidget>
#include <array>
#include <string>

#include "core/ChartPoints.h"
#include "core/ChartSession.h"
#include "platform/forms/FormGuard.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TPXBirthChart;

class TFormTestimony : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Caption = "Testimony Wizard";
  // The significators, by chart point index: the catalogue's testimony items.
  static const std::array<const char *, ChartPointIndexCount> &SignificatorItems();

  // The wizard reads the chart that the session's view shows; a window made without a session
  // keeps one of its own.
  explicit TFormTestimony(ChartSession *session = nullptr, QWidget *parent = nullptr);

  QStackedWidget *Pages = nullptr;
  QComboBox *CBSignificator = nullptr;
  QLabel *lblDomicile = nullptr, *lblWitness = nullptr, *lblAversion = nullptr;
  QLabel *lblExaltLord = nullptr, *lblNoExalt = nullptr, *lblExaltWitness = nullptr, *lblExaltNoWitness = nullptr;
  QLabel *lblBoundLord = nullptr, *lblBoundNature = nullptr;
  QLabel *lblTrigonLord = nullptr, *lblTrigonWitness = nullptr, *lblTrigonNoWitness = nullptr;
  // In the order Saturn, Jupiter, Mars, Sun, Venus, Mercury, Moon.
  std::array<QLabel *, 7> lblVotes{}, lblTestify{};
  QLabel *lblDomOfDom = nullptr;
  std::array<QPushButton *, 6> BtnNext{};  // BtnNext1 .. BtnNext6 ("&Start Over")
  std::array<QPushButton *, 6> BtnBack{};  // [0] unused; BtnBack2 .. BtnBack6

  void CBSignificatorChange();
  void BtnNextClick(int page);  // page 1 .. 6
  void BtnBackClick(int page);  // page 2 .. 6
  void LoadFormPlacement();
  void SaveFormPlacement();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  QWidget *BuildSignificatorPage();
  QWidget *BuildExaltationPage();
  QWidget *BuildBoundPage();
  QWidget *BuildTrigonPage();
  QWidget *BuildVotesPage();
  QWidget *BuildExecutorPage();
  QWidget *PlanetRows(const char *suffix, std::array<QLabel *, 7> &values);
  QPushButton *NavButton(int page, bool next, const QString &caption);

  void EvaluateDomicileLord();
  void EvaluateExaltationLord();
  void EvaluateBoundLord();
  void EvaluateTrigonLord();
  void CollectVotes();
  void EvaluateExecutor();
  unsigned SignificatorIndex() const;
  // The chart the view shows, computed and published again if another window left the driver's
  // inner chart holding another one; every step reads it afresh.
  TPXBirthChart &ShownChart();
  TFormGuard Guard{this};
  TSessionModel<ChartSession> session_;

  // Kept from one page to the next.
  int significatorSign_ = 0;
  std::string advocate_;
  int boundLordSign_ = 0;
};
