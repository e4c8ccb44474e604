#pragma once
// The help window: the program's help pages in a browser with back, forward, contents and a
// search over the pages' text. There is one per program, made on first use; it is not modal
// and keeps its bounds in the settings store.
#include <QPointer>
#include <QWidget>

#include "platform/forms/Help.h"

class QLineEdit;
class QTextBrowser;
class QToolButton;

class TFormHelp : public QWidget {
  Q_OBJECT
public:
  explicit TFormHelp(QWidget *parent = nullptr);

  // The help folder in the resources, as a URL base ("qrc:/help/").
  static QString HelpRoot();

  QTextBrowser *HelpBrowser() const { return browser_; }
  // Shows the page of a context; an unknown number shows the contents and notes it on
  // standard error.
  void ShowContext(int context);
  // Lists the pages whose text holds every word of the query, as links.
  void Search(const QString &query);

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  void RestoreFormBounds();
  void SaveFormBounds();

  QTextBrowser *browser_;
  QLineEdit *search_;
  bool boundsRestored_ = false;
};

// The one help window, or null before the first ShowHelp or after it was closed away.
TFormHelp *HelpWindow();
