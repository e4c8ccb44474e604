#pragma once
// The reports window: one rich-text document to which the tabular reports of the shown chart
// append their blocks, edited with the usual commands, opened from and saved to rich-text files,
// printed, and cleared. It is made when the chart view first opens it, frees itself when it
// closes, and keeps its bounds and the places of its six bars in the settings store.
#include <QKeySequence>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/ChartSession.h"
#include "platform/forms/FormGuard.h"
#include "platform/forms/ReplaceQuestion.h"
#include "platform/TextRuns.h"
#include "reports/Eminence.h"
#include "reports/HeliacalScan.h"
#include "reports/ReportBlocks.h"
#include "reports/forms/ReportActions.h"

class QAction;
class QMenuBar;
class QPrinter;
class QStatusBar;
class QTextEdit;
class QToolBar;

class TFormReports : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Caption = "Reports";
  static constexpr const char *Filter = "Rich Text File (*.rtf);;Any file (*.*)";
  static constexpr const char *AskSaveText = "The document has changed.\rDo you want to save the changes?";
  static constexpr int HelpContext = 3128;

  // The reports read the session: the ephemeris driver's charts and texts, the view state (the
  // chart shown and whether a bi-wheel is), the chart as displayed, and the chart designer's
  // Capricorn glyph. A window made without a session keeps one of its own.
  explicit TFormReports(ChartSession *session = nullptr, QWidget *parent = nullptr);
  ~TFormReports() override;

  // --- controls ---
  QTextEdit *REReports = nullptr;
  QStatusBar *SBReports = nullptr;
  QWidget *CtrlBarReports = nullptr;
  QAction *Action(const QString &name) const;
  // ActMainMenuBar1, ActToolBarFile, ActToolBarReports, ActToolBarEdit, ActToolBarFormat, ActToolBarHelp.
  QWidget *Bar(const QString &name) const;

  // --- the document ---
  const QString &DocPath() const { return docPath_; }
  bool Modified() const { return modified_; }
  void SetModified(bool value);
  bool SaveDocument();
  bool SaveDocumentAs();
  bool AskSaveChanges();
  // Appends report lines at the end of the pane through a text cursor: chart texts stay text.
  void AppendLines(const TTextDocument &lines);

  // --- the reports ---
  // The shown chart, published, and what else the reports read.
  TReportSource Source();
  THeliacalScan &Heliacal() { return heliacal_; }
  // The window's one eminence record, overwritten by every evaluation (the report's and the HTML
  // report's tags).
  TEminenceEvaluator &Eminence() { return eminence_; }

  // --- handlers ---
  void actOpenExecute();
  void actCloseExecute();
  void actSaveExecute() { SaveDocument(); }
  void actSaveAsExecute() { SaveDocumentAs(); }
  void actClearExecute();
  void actPrintExecute();
  void actExitExecute() { close(); }
  // The report of a row of kReportActions appended to the document.
  void RunReport(const TReportAction &report);
  void actHelpContentsExecute();
  void actSaveFormPositionExecute();
  void actRestoreFormPositionExecute();
  void actSaveToolbarSettingsExecute();
  void actRestoreToolbarSettingsExecute();
  void ShowHintReports(const QString &hint);
  // Enables Save while the document is modified and Close while it has a file.
  void UpdateActions();

signals:
  // What the heliacal report leaves in the heliacal options: the inner chart's Julian day and its
  // decimal latitude (north positive).
  void HeliacalValues(double julianDate, double latitude);

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void BuildActions();
  void BuildBars();
  void FormShow();
  void FormClose();
  void SizeControlBar();
  int RowPitch() const;
  int ShownTop(int storedTop) const;
  int StoredTop(int shownTop) const;
  void SetBarPosition(QWidget *bar, QPoint pos);
  void ShowFormats();
  QAction *MakeAction(const char *name, const QString &caption, const QString &hint, const QKeySequence &shortcut = {});
  TFormGuard Guard{this};

  TSessionModel<ChartSession> session_;
  THeliacalScan heliacal_;
  TEminenceEvaluator eminence_;
  QString docPath_;
  // The file (canonical path) whose pictures, tables, links ... the window could not take in,
  // and what they were (TRtfLoss): saving over it asks first.
  QString lostFrom_;
  TSeenFile seen_;  // the document's file as it was opened or saved, so that another program's change is told
  unsigned lost_ = 0;
  bool modified_ = false;
  QList<QAction *> actions_;
  QList<QWidget *> bars_;
};
