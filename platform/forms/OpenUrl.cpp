#include "platform/forms/OpenUrl.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {
TUrlOpener &Opener() {
  static TUrlOpener opener;
  return opener;
}
}  // namespace

void SetUrlOpener(TUrlOpener opener) { Opener() = std::move(opener); }

bool OpenUrl(const QString &address) {
  const QString text = address.trimmed();
  if (text.isEmpty()) return false;
  QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (scheme.isEmpty() || (scheme.size() == 1 && QFileInfo(text).isAbsolute())) {
    url = QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
  } else if (scheme != "http" && scheme != "https" && scheme != "mailto" && scheme != "file") {
    return false;
  }
  if (!url.isValid()) return false;
  if (Opener()) return Opener()(url);
  return QDesktopServices::openUrl(url);
}
