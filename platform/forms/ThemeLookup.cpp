#include "platform/forms/ThemeLookup.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// One theme folder's icon-theme.cache (the format of gtk-update-icon-cache, big-endian), trusted
// as the class library trusts it: only when it is no older than its folder and than every
// folder it lists. A name it does not hold is then looked for in none of the theme's folders.
class TIconCache {
public:
  explicit TIconCache(const QString &themeDir) {
    const QFileInfo info(themeDir + "/icon-theme.cache");
    if (!info.exists() || info.lastModified() < QFileInfo(themeDir).lastModified()) return;
    file_.setFileName(info.absoluteFilePath());
    if (!file_.open(QIODevice::ReadOnly)) return;
    size_ = static_cast<quint32>(std::min<qint64>(file_.size(), 0x7fffffff));
    if (size_ < 12) return;
    data_ = file_.map(0, size_);
    if (!data_ || Read16(0) != 1) return;  // major version 1
    valid_ = true;
    const QDateTime written = info.lastModified();
    const quint32 folders = Read32(8), count = Read32(folders);
    for (quint32 i = 0; valid_ && i < count; ++i) {
      const char *folder = String(Read32(folders + 4 + 4 * i));
      if (!folder || written < QFileInfo(themeDir + '/' + QString::fromUtf8(folder)).lastModified()) valid_ = false;
    }
  }

  enum THolds { hNo, hYes, hCannotTell };
  THolds Holds(const QByteArray &name) {
    if (!valid_ || name.isEmpty()) return hCannotTell;
    const quint32 table = Read32(4), buckets = Read32(table);
    if (!valid_ || buckets == 0) return hCannotTell;
    quint32 entry = Read32(table + 4 + (Hash(name) % buckets) * 4);
    // A chain longer than the file has entries would loop: a damaged file.
    for (quint32 steps = 0; valid_ && entry > 0 && entry <= size_ - 12; ++steps) {
      if (steps > size_ / 12) return hCannotTell;
      const char *held = String(Read32(entry + 4));
      if (held && std::strcmp(held, name.constData()) == 0) return hYes;
      entry = Read32(entry);
    }
    return valid_ ? hNo : hCannotTell;
  }

private:
  // The hash of the cache's writer, over the bytes as signed characters.
  static quint32 Hash(const QByteArray &name) {
    const char *p = name.constData();
    quint32 h = static_cast<quint32>(static_cast<signed char>(*p));
    for (++p; *p != '\0'; ++p) h = (h << 5) - h + static_cast<quint32>(static_cast<signed char>(*p));
    return h;
  }
  quint16 Read16(quint32 at) {
    if (at > size_ - 2 || (at & 1)) {
      valid_ = false;
      return 0;
    }
    return static_cast<quint16>(data_[at] << 8 | data_[at + 1]);
  }
  quint32 Read32(quint32 at) {
    if (at > size_ - 4 || (at & 3)) {
      valid_ = false;
      return 0;
    }
    return quint32(data_[at]) << 24 | quint32(data_[at + 1]) << 16 | quint32(data_[at + 2]) << 8 | data_[at + 3];
  }
  // A text that ends inside the file, or null.
  const char *String(quint32 at) {
    if (!valid_ || at >= size_ || !std::memchr(data_ + at, '\0', size_ - at)) {
      valid_ = false;
      return nullptr;
    }
    return reinterpret_cast<const char *>(data_ + at);
  }

  QFile file_;
  const uchar *data_ = nullptr;
  quint32 size_ = 0;
  bool valid_ = false;
};

// Read once a run, as the class library reads a theme once a run.
TIconCache &CacheOf(const QString &themeDir) {
  static QHash<QString, std::shared_ptr<TIconCache>> caches;
  std::shared_ptr<TIconCache> &cache = caches[themeDir];
  if (!cache) cache = std::make_shared<TIconCache>(themeDir);
  return *cache;
}

// The themes a theme's index names in "Inherits" of its section "Icon Theme"; false where the
// value is written in a form that only the class library's settings reader would take apart.
bool ParentsOf(const QString &indexFile, QStringList &parents) {
  struct TParents {
    bool Plain = true;
    QStringList Names;
  };
  static QHash<QString, TParents> read;
  if (auto it = read.constFind(indexFile); it != read.cend()) {
    parents = it->Names;
    return it->Plain;
  }
  TParents found;
  QFile file(indexFile);
  if (!file.open(QIODevice::ReadOnly)) found.Plain = false;
  bool inSection = false;
  while (found.Plain && !file.atEnd()) {
    const QByteArray line = file.readLine().trimmed();
    if (line.startsWith('[')) {
      if (inSection) break;  // the section is over
      inSection = line == "[Icon Theme]";
      continue;
    }
    if (!inSection) continue;
    const int equals = line.indexOf('=');
    if (equals < 0 || line.left(equals).trimmed() != "Inherits") continue;
    const QByteArray value = line.mid(equals + 1);
    if (value.contains('"') || value.contains('\\')) found.Plain = false;
    for (const QByteArray &name : value.split(','))
      if (!name.trimmed().isEmpty()) found.Names << QString::fromUtf8(name.trimmed());
  }
  read.insert(indexFile, found);
  parents = found.Names;
  return found.Plain;
}

}  // namespace

bool ThemeSurelyLacks(const QString &name) {
  if (name.isEmpty()) return false;
  // A platform theme of the desktop's own may bring its icons from elsewhere.
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME") ||
      qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains("KDE", Qt::CaseInsensitive))
    return false;
  // The name and each shorter name that the lookup falls back on ("document-new", "document").
  QList<QByteArray> names;
  for (QString n = name;; n.truncate(n.lastIndexOf('-'))) {
    names << n.toUtf8();
    if (!n.contains('-')) break;
  }
  // The theme, every theme it inherits from, the fallback theme and hicolor: at least every
  // folder the lookup visits.
  QStringList themes{QIcon::themeName(), QIcon::fallbackThemeName(), "hicolor"};
  QSet<QString> visited;
  const QStringList paths = QIcon::themeSearchPaths();
  for (int t = 0; t < themes.size(); ++t) {
    const QString theme = themes[t].trimmed();
    if (theme.isEmpty() || visited.contains(theme)) continue;
    visited.insert(theme);
    bool indexRead = false;
    for (const QString &path : paths) {
      const QString dir = QDir(path).path() + '/' + theme;
      if (!QFileInfo(dir).isDir()) continue;
      TIconCache &cache = CacheOf(dir);
      for (const QByteArray &n : names)
        if (cache.Holds(n) != TIconCache::hNo) return false;
      if (!indexRead && QFileInfo::exists(dir + "/index.theme")) {
        indexRead = true;
        QStringList parents;
        if (!ParentsOf(dir + "/index.theme", parents)) return false;
        themes += parents;
      }
    }
  }
  // The images outside any theme.
  for (const QString &path : QIcon::fallbackSearchPaths()) {
    const QDir dir(path);
    for (const char *extension : {".png", ".xpm", ".svg"})
      if (dir.exists(name + extension)) return false;
  }
  return true;
}
