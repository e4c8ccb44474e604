#pragma once
// The image and HTML viewer ("Print Preview / Image and HTML Viewer"): the chart view's chart
// drawn by the image target, saved as a GIF, the report template filled for it, saved as a page
// and opened in the browser; printing and a PDF of the image. Made once at start; the chart
// view's "Html Report..." runs BuildHtmlReport on the hidden window.
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <random>

#include "platform/SaveFile.h"
#include "platform/forms/FormGuard.h"
#include "display/ChartRenderer.h"
#include "reports/HtmlReportTags.h"

class QAction;
class QLabel;
class QPrinter;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;

class TFormMetaCanvas : public QMainWindow {
  Q_OBJECT
public:
  static constexpr const char *Caption = "Print Preview / Image and HTML Viewer";
  static constexpr const char *OverwriteMessage =
      "A File by the same name already exists in the Html Report output directory.  Do you wish to overwrite it?";
  // Said when no program could be started to show a file just written, followed by its path.
  static constexpr const char *NoBrowserMessage = "No browser could be started to show the report. It was written to:\r";
  static constexpr const char *NoViewerMessage = "No viewer could be started to show the PDF file. It was written to:\r";
  // Told in the status bar once a report's files are written: where they are.
  static constexpr const char *HtmlWrittenMessage = "Html report written to %1, its chart image to %2";
  static constexpr const char *PdfWrittenMessage = "PDF file written to %1";
  static constexpr const char *HtmlSavedMessage = "Html file written to %1";
  static constexpr const char *Section = "MetaCanvas";
  // The printed chart is 7.5 inches wide (less where the page's margins leave less), drawn at the
  // chosen resolution on at most MaxPrintSide device pixels a side (platform/forms/ImagePrint.h).
  static constexpr double PrintInches = 7.5;

  explicit TFormMetaCanvas(QWidget *parent = nullptr);

  // --- what the window works on (set by the program block; asked at every use) ---
  // Fills the image target's sources with the chart view's chart and view; false when the chart
  // view shows no chart.
  std::function<bool(TChartSources &sources)> ChartSources;
  // Brings the shown chart up to date in the ephemeris driver before it is read.
  std::function<void()> PublishChart;
  // The eminence evaluation of the page; none leaves the eminence tags empty.
  TEminenceSource Eminence = EminenceEvaluation();
  void SeedRandom(unsigned seed) { random_.seed(seed); }
  // The print dialog, the platform's when none is set; tests print to a file.
  std::function<bool(QPrinter &)> PrintDialog;

  // The save dialogs (title, proposed path, filter, default suffix) -> chosen path or empty;
  // tests answer them.
  using TSaveDialog =
      std::function<QString(const QString &title, const QString &path, const QString &filter, const QString &suffix)>;
  static void SetSaveDialog(TSaveDialog dialog);

  // --- the actions' work ---
  void actDrawAllExecute();
  void actSaveGifAsExecute();
  bool actCreateHtmlExecute();
  void actSaveHtmlExecute();
  void actCreatePdfExecute();
  void actPrintPrevExecute();
  void actPrintExecute();
  void actClearExecute();
  void BuildHtmlReport();
  bool SaveChartGif();
  void UpdateActions();

  // The chart's file stem, or none after the refusal's message.
  std::optional<QString> ChartStem();
  QString ChartGifPath(const QString &stem) const;
  QString HtmlReportPath(const QString &stem) const;
  // The print side and scale of the current image at the options' resolution.
  void SetPrintScale();
  int PrintSide() const { return printSide_; }
  double PrintScale() const { return printScale_; }

  // The chart view's chart and view drawn for a print at a side: the picture of the options'
  // size with every size in it in proportion. The shown picture stays as it is.
  QImage PrintedPicture(int side);

  bool HasPicture() const { return renderer_ && holdsPicture_ && !renderer_->Image().isNull(); }
  const QImage &Picture() const;
  // Made at the first drawing (the start draws nothing here): until then there is no picture.
  TChartRenderer &Renderer();
  QAction *Action(const QString &name) const;
  // Runs a command of another window here: a failure's message is shown, the actions updated.
  void Run(const std::function<void()> &body) { Guard(body); }

  // Controls by their names.
  QTabWidget *PageControl1 = nullptr;
  QLabel *ImageGif = nullptr, *PrintImg = nullptr;
  QPlainTextEdit *Memo1 = nullptr;
  QToolBar *FileToolbar = nullptr;

  static QString RefusedNameMessage(const QString &name);

signals:
  // Where the files just written are, for the status bar of the window the command came from.
  void FilesWritten(const QString &message);

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void FormCreate();
  void FormShow();
  void FormClose();
  void LoadFormPlacement();
  void SaveFormPlacement();
  void ShowPicture();
  // The memo is left as it is where the caller fills it at once.
  void ClearAll(bool memo = true);
  // The page of the current chart from the options' template; false after a refusal's message.
  bool HtmlPage(std::string &page);
  bool CurrentSources(TChartSources &sources);
  const HtmlPrintSettings *Html();
  QString ChartName();
  // The name of a print job of the picture: the chart's and the picture's.
  QString PrintName();
  // Writes the page, readable by everyone; the rules come from the question before it.
  bool WriteText(const QString &path, const QString &text, TWriteRules rules);
  void OpenSaved(const QString &path);
  // Opens a written file in its program, or says where it was written when none starts.
  void ShowWritten(const QString &path, const char *unshown);
  int Dpi();
  QString AskSavePath(const QString &title, const QString &path, const QString &filter, const QString &suffix);
  TFormGuard Guard{this, {}, [this] { UpdateActions(); }};

  std::unique_ptr<TChartRenderer> renderer_;
  // A cleared picture keeps its buffer, so that the next drawing paints over it rather than
  // have a new one faulted in page by page; until then there is no picture.
  bool holdsPicture_ = false;
  std::mt19937 random_;
  int printSide_ = 0;
  double printScale_ = 1;
  QList<QAction *> actions_;
};
