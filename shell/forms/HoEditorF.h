#pragma once
// The Export Editor: a rich-text editor window that receives the lists other windows export and
// the interpretation texts the chart view opens, where the user edits, formats, prints and saves
// them as RTF documents. It is made once at start, is a top-level window of its own, and lives
// for the whole run; closing it only hides it.
#include <QColor>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <vector>

#include "platform/forms/BuiltOnDemand.h"
#include "platform/forms/ExportLine.h"
#include "platform/forms/FormGuard.h"
#include "platform/forms/ReplaceQuestion.h"

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QSpinBox;
class QStatusBar;
class QTextEdit;
class QTimer;
class QToolButton;

// The controls are made at the first showing or at the first use that needs them (the
// program's start shows only the main window); the control members are null until then.
class TFormExportEdit : public TBuiltOnDemand<QMainWindow> {
  Q_OBJECT
public:
  static constexpr const char *Caption = "Export Editor";

  explicit TFormExportEdit(QWidget *parent = nullptr);

  // --- state ---
  QString DocPath() const { return docPath_; }
  bool Modified() const { return modified_; }
  void SetModified(bool flag);

  // --- operations ---
  // Yes saves (and answers whether that worked), No answers true, Cancel false.
  bool AskSaveChanges();
  // False, with the message shown, when the file could not be written; Modified stays set.
  bool SaveDocument();
  // The save dialog; a cancelled dialog or a failed write answers false and keeps DocPath and
  // the caption.
  bool SaveDocumentAs();
  // A list export; false when the user kept the last document.
  bool ExportToEditor(const QString &caption, const std::vector<TExportLine> &lines);
  // An interpretation text at path (relative to the working folder). Unsaved changes are asked
  // about first; a text that cannot be read is reported and changes nothing. False then.
  bool OpenTextInEditor(const QString &path);
  void LoadEditorFont();
  void SaveEditorFont();

  // --- the buttons ---
  void tbtnNewClick();
  void tbtnOpenClick();
  void tbtnSaveClick();
  void tbtnPrintClick();
  void PrintDocument(QPrinter &printer);
  void ShowCapsLock();

  // --- controls ---
  QTextEdit *RichEdit = nullptr;
  QToolButton *tbtnNew = nullptr, *tbtnOpen = nullptr, *tbtnSave = nullptr, *tbtnPrint = nullptr;
  QSpinBox *SEFontSize = nullptr;
  QComboBox *ComboFont = nullptr;
  QComboBox *ColorBox1 = nullptr;
  QStatusBar *StatusBar = nullptr;
  QString StatusPanel(int index) const;
  QAction *Action(const QString &name) const;

  // The dialogs, which tests replace: the file chosen (empty for Cancel), and whether to print.
  std::function<QString(const QString &proposed)> SaveDialog;
  std::function<QString()> OpenDialog;
  std::function<bool(QPrinter &printer)> PrintDialog;

  void setVisible(bool visible) override;

protected:
  void BuildContents() override;
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;
  bool event(QEvent *event) override;

private:
  void FormCreate();
  void BuildToolBars();
  void BuildStatusBar();
  void SelectionChange();
  void SetSelectionFormat(const std::function<void(class QTextCharFormat &)> &change);
  bool LoadFile(const QString &path);
  void RestoreBounds();
  void SaveBounds();
  TFormGuard Guard{this};
  QAction *MakeAction(const char *name, const QString &caption, const QKeySequence &keys);

  QString docPath_;
  // The file (canonical path) whose pictures, tables, links ... the document could not take in.
  QString droppedFrom_;
  TSeenFile seen_;  // the document's file as it was opened or saved, so that another program's change is told
  unsigned lost_ = 0;  // what that file held that the editor cannot keep (TRtfLoss)
  bool modified_ = false;
  bool quiet_ = false;  // filling the document or its default font: no change of the user's
  QLabel *panels_[3] = {};
  QTimer *idle_ = nullptr;
  QList<QAction *> actions_;
};
