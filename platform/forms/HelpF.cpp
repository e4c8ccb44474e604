#include "platform/forms/HelpF.h"

#include "platform/forms/CommandKeys.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>
#include <cstdio>

#include "platform/SettingsStore.h"
#include "platform/forms/CommandKeys.h"
#include "platform/forms/DialogKeys.h"
#include "platform/forms/FormUtils.h"
#include "platform/HelpTopics.h"
#include "platform/forms/Images.h"

namespace {

constexpr const char *kForms = "Forms";
constexpr const char *kContextProperty = "HorionHelpContext";
constexpr int kDefaultWidth = 720, kDefaultHeight = 560;

QPointer<TFormHelp> &TheHelpWindow() {
  static QPointer<TFormHelp> window;
  return window;
}

// The title of a page: its <title>, else its file name.
QString PageTitle(const QString &html, const QString &file) {
  static const QRegularExpression title("<title>(.*?)</title>", QRegularExpression::CaseInsensitiveOption |
                                                                    QRegularExpression::DotMatchesEverythingOption);
  const auto m = title.match(html);
  return m.hasMatch() ? m.captured(1).trimmed() : file;
}

// F1 anywhere: the help of the active window (or of the nearest window above it that has
// one), else the contents. Windows with an F1 action of their own never get here, because
// their shortcut takes the key first.
class THelpKeyFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    // The key reaches every widget on its way up; answer it once, at the focus.
    if (watched != QApplication::focusWidget() && watched != QApplication::activeWindow()) return false;
    int context = Help::ContentsContext;
    for (QWidget *w = QApplication::activeWindow(); w; w = w->parentWidget()) {
      const QVariant v = w->property(kContextProperty);
      if (v.isValid()) {
        context = v.toInt();
        break;
      }
    }
    ShowHelp(context, QApplication::activeWindow());
    return true;
  }
};

}  // namespace

TFormHelp::TFormHelp(QWidget *parent) : QWidget(parent, Qt::Window) {
  setObjectName("FormHelp");
  setWindowTitle("Horion Help");
  setAttribute(Qt::WA_DeleteOnClose, false);

  auto *bar = new QToolBar("Help navigation", this);
  bar->setObjectName("tbHelp");
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bar->setIconSize(QSize(16, 16));
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("HelpBrowser");
  // A screen reader names the page it reads, not only its text.
  browser_->setAccessibleName("Help page");
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(false);
  browser_->setSearchPaths({":/help"});

  QAction *back = bar->addAction("&Back");
  back->setObjectName("actBack");
  SetActionImage(back, ImageIndex::Back);
  back->setShortcut(QKeySequence::Back);
  back->setEnabled(false);
  connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  QAction *forward = bar->addAction("&Forward");
  forward->setObjectName("actForward");
  SetActionImage(forward, ImageIndex::Forward);
  forward->setShortcut(QKeySequence::Forward);
  forward->setEnabled(false);
  connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  QAction *contents = bar->addAction("&Contents");
  contents->setObjectName("actHelpContents");
  SetActionImage(contents, ImageIndex::Help);
  connect(contents, &QAction::triggered, this, [this] { ShowContext(Help::ContentsContext); });
  bar->addSeparator();
  search_ = new QLineEdit(this);
  search_->setObjectName("EditSearch");
  search_->setPlaceholderText("Search the help");
  search_->setClearButtonEnabled(true);
  search_->setMaximumWidth(260);
  // The placeholder goes once a word is typed; a screen reader names the field by this.
  search_->setAccessibleName("Search the help");
  bar->addWidget(search_);
  connect(search_, &QLineEdit::returnPressed, this, [this] { Search(search_->text()); });
  // The desktop's Find key goes to the search field, its words chosen to be typed over.
  auto *find = new QAction(this);
  find->setObjectName("actFind");
  find->setShortcuts(QKeySequence::Find);
  connect(find, &QAction::triggered, this, [this] {
    search_->setFocus(Qt::ShortcutFocusReason);
    search_->selectAll();
  });
  addAction(find);
  // No menu: the letters reach the commands; Escape and Ctrl+W put the help away.
  GiveCommandKeys({{back}, {forward}, {contents, QKeySequence::HelpContents}});
  CloseByKeys(this);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(browser_);
  resize(kDefaultWidth, kDefaultHeight);
}

QString TFormHelp::HelpRoot() { return "qrc:/help/"; }

void TFormHelp::ShowContext(int context) {
  std::string address = Help::TopicAddress(context);
  if (address.empty()) {
    std::fprintf(stderr, "Horion: no help page for context %d; showing the contents\n", context);
    address = Help::TopicAddress(Help::ContentsContext);
  }
  browser_->setSource(QUrl(HelpRoot() + QString::fromStdString(address)));
}

void TFormHelp::Search(const QString &query) {
  const QStringList words = query.simplified().split(' ', Qt::SkipEmptyParts);
  if (words.isEmpty()) return;
  QString html = "<html><head><title>Search</title></head><body><h2>Pages holding \"" +
                 query.simplified().toHtmlEscaped() + "\"</h2><ul>";
  int found = 0;
  const QDir dir(":/help");
  for (const QString &file : dir.entryList({"*.html"}, QDir::Files, QDir::Name)) {
    QFile f(dir.filePath(file));
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString page = QString::fromUtf8(f.readAll());
    QTextDocument doc;
    doc.setHtml(page);
    const QString text = doc.toPlainText();
    bool all = true;
    for (const QString &w : words) all = all && text.contains(w, Qt::CaseInsensitive);
    if (!all) continue;
    ++found;
    html += "<li><a href=\"" + HelpRoot() + file + "\">" + PageTitle(page, file).toHtmlEscaped() + "</a></li>";
  }
  html += "</ul>";
  if (found == 0) html += "<p>No page holds every word searched for.</p>";
  html += "</body></html>";
  browser_->setHtml(html);
}

void TFormHelp::showEvent(QShowEvent *event) {
  if (!boundsRestored_) {
    RestoreFormBounds();
    boundsRestored_ = true;
  }
  QWidget::showEvent(event);
}

void TFormHelp::hideEvent(QHideEvent *event) {
  SaveFormBounds();
  QWidget::hideEvent(event);
}

void TFormHelp::closeEvent(QCloseEvent *event) {
  SaveFormBounds();
  QWidget::closeEvent(event);
}

void TFormHelp::RestoreFormBounds() {
  try {
    TSettingsStore store;
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    const int w = store.ReadInteger(kForms, "hlpWidth", kDefaultWidth);
    const int h = store.ReadInteger(kForms, "hlpHeight", kDefaultHeight);
    const int x = store.ReadInteger(kForms, "hlpLeft", screen.x() + (screen.width() - kDefaultWidth) / 2);
    const int y = store.ReadInteger(kForms, "hlpTop", screen.y() + (screen.height() - kDefaultHeight) / 2);
    QRect r(x, y, w, h);
    // A stored size that no screen can show, or no window can be used at, gives the default.
    if (w < 200 || h < 150 || w > screen.width() || h > screen.height()) r.setSize({kDefaultWidth, kDefaultHeight});
    if (!screen.intersects(r)) r.moveTopLeft(screen.topLeft());
    SetWindowFrame(this, r);
    KeepOnScreen(this);
  } catch (const std::exception &) {
    resize(kDefaultWidth, kDefaultHeight);
  }
}

void TFormHelp::SaveFormBounds() {
  if (!boundsRestored_) return;
  try {
    TSettingsStore store;
    WriteStoredBounds(store, kForms, "hlp", WindowFrame(this));
  } catch (const std::exception &) {
    // A settings file that cannot be written keeps its old bounds; the help stays usable.
  }
}

void ShowHelp(int context, const QWidget *from) {
  QPointer<TFormHelp> &window = TheHelpWindow();
  if (!window) window = new TFormHelp;
  // A dialog that stays on top would cover the help it asked for: the help stands on top with it,
  // and in the ordinary layer again when a window that does not opens it.
  const QWidget *opener = from ? from->window() : QApplication::activeWindow();
  if (opener && opener != window) {
    const bool onTop = opener->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  }
  window->ShowContext(context);
  window->show();
  window->raise();
  window->activateWindow();
}

TFormHelp *HelpWindow() { return TheHelpWindow(); }

void SetHelpContext(QWidget *window, int context) { window->setProperty(kContextProperty, context); }

void InstallHelpKey() {
  static bool installed = false;
  if (installed || !qApp) return;
  installed = true;
  qApp->installEventFilter(new THelpKeyFilter(qApp));
}

void CloseHelpWindow() { delete TheHelpWindow().data(); }
