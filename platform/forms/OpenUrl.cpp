#include "platform/forms/OpenUrl.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include "platform/forms/MessageHook.h"

namespace {
TUrlOpener &Opener() {
  static TUrlOpener opener;
  return opener;
}

// Whether the desktop names a program for the address: the desktop's opener starts whether or not
// it finds one, and tells nobody when it finds none. Where the desktop's tools are not there to
// ask, the opener is taken at its word.
bool HasDefaultProgram(const QUrl &url) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  const QString query = QStandardPaths::findExecutable("xdg-mime");
  if (query.isEmpty()) return true;
  const QString type = url.isLocalFile() ? QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name()
                                         : "x-scheme-handler/" + url.scheme().toLower();
  QProcess process;
  process.start(query, {"query", "default", type});
  if (!process.waitForFinished(3000) || process.exitStatus() != QProcess::NormalExit) {
    process.kill();
    process.waitForFinished(1000);
    return true;
  }
  return !process.readAllStandardOutput().trimmed().isEmpty();
#else
  Q_UNUSED(url);
  return true;
#endif
}

// The address as the desktop is handed it; an empty one for an address that is refused.
QUrl AcceptedUrl(const QString &address) {
  const QString text = address.trimmed();
  if (text.isEmpty()) return {};
  QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (scheme.isEmpty() || (scheme.size() == 1 && QFileInfo(text).isAbsolute())) {
    url = QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
  } else if (scheme != "http" && scheme != "https" && scheme != "mailto" && scheme != "file") {
    return {};
  }
  return url.isValid() ? url : QUrl();
}
}  // namespace

void SetUrlOpener(TUrlOpener opener) { Opener() = std::move(opener); }

void OpenUrlOrSayWhere(QWidget *parent, const QString &address) {
  const QUrl url = AcceptedUrl(address);
  if (url.isEmpty() || OpenUrl(address)) return;
  MessageHook::ShowInformation(parent, NoBrowserForPageMessage + url.toDisplayString());
}

void OpenFileOrSayWhere(QWidget *parent, const QString &path, const char *unshown) {
  const QString full = QFileInfo(path).absoluteFilePath();
  if (!OpenUrl(full)) MessageHook::ShowInformation(parent, unshown + QDir::toNativeSeparators(full));
}

bool OpenUrl(const QString &address) {
  const QUrl url = AcceptedUrl(address);
  if (url.isEmpty()) return false;
  if (Opener()) return Opener()(url);
  // Where the desktop names no program the opener may still find one of its own (the browser in
  // $BROWSER and the like): it is asked all the same, and the answer says whether one was named.
  const bool named = HasDefaultProgram(url);
  return QDesktopServices::openUrl(url) && named;
}
