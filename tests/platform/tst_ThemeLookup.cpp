// The icon themes' caches stand in for the theme lookup only where they tell that a theme has no
// image of a name: the class library's own lookup over the same folders is the reference, and
// never finds an image where the caches said there is none.
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/forms/ThemeLookup.h"

namespace {

void WriteIndex(const QString &themeDir, const QString &name, const QString &inherits) {
  QDir().mkpath(themeDir + "/16x16/actions");
  QFile index(themeDir + "/index.theme");
  QVERIFY(index.open(QIODevice::WriteOnly));
  QString text = "[Icon Theme]\nName=" + name + "\n";
  if (!inherits.isEmpty()) text += "Inherits=" + inherits + "\n";
  text += "Directories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n";
  index.write(text.toUtf8());
}

void WriteImage(const QString &file) {
  QPixmap red(16, 16);
  red.fill(Qt::red);
  QVERIFY(red.save(file));
}

// The cache as the desktop's tool writes it (the tool writes none for a theme without images).
void WriteCache(const QString &themeDir) {
  WriteImage(themeDir + "/16x16/actions/x-other.png");
  QProcess tool;
  tool.start("gtk-update-icon-cache", {"-f", "-q", themeDir});
  QVERIFY(tool.waitForFinished(30000));
  QCOMPARE(tool.exitCode(), 0);
  QVERIFY(QFile::exists(themeDir + "/icon-theme.cache"));
}

// A folder changed after its cache was written, as when an image is added without the tool.
void TouchLater(const QString &path, const QString &than) {
  struct stat written {};
  QVERIFY(::stat(QFile::encodeName(than).constData(), &written) == 0);
  timespec times[2] = {written.st_mtim, written.st_mtim};
  times[0].tv_sec += 10;
  times[1].tv_sec += 10;
  QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
}

}  // namespace

class TestThemeLookup : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  bool made_ = false;
  QString Root() const { return dir_.path(); }

  // The themes of the cases, once: "Cached" has an image and its cache; "Stale" an image added
  // after its cache; "Child" inherits "Parent", which has an image; "Uncached" an image and no
  // cache.
  bool UseTestThemes() {
    if (QStandardPaths::findExecutable("gtk-update-icon-cache").isEmpty()) return false;
    if (!made_) {
      made_ = true;
      WriteIndex(Root() + "/Cached", "Cached", "");
      WriteImage(Root() + "/Cached/16x16/actions/document-open.png");
      WriteCache(Root() + "/Cached");
      WriteIndex(Root() + "/Stale", "Stale", "");
      WriteCache(Root() + "/Stale");
      WriteImage(Root() + "/Stale/16x16/actions/edit-cut.png");
      TouchLater(Root() + "/Stale/16x16/actions", Root() + "/Stale/icon-theme.cache");
      WriteIndex(Root() + "/Parent", "Parent", "");
      WriteImage(Root() + "/Parent/16x16/actions/edit-copy.png");
      WriteCache(Root() + "/Parent");
      WriteIndex(Root() + "/Child", "Child", "Parent");
      WriteCache(Root() + "/Child");
      WriteIndex(Root() + "/Uncached", "Uncached", "");
      WriteImage(Root() + "/Uncached/16x16/actions/edit-undo.png");
      QDir().mkpath(Root() + "/pixmaps");
      WriteImage(Root() + "/pixmaps/edit-paste.png");
      QIcon::setThemeSearchPaths({Root()});
      QIcon::setFallbackSearchPaths({Root() + "/pixmaps"});
      QIcon::setFallbackThemeName(QString());
      qunsetenv("QT_QPA_PLATFORMTHEME");
      qunsetenv("XDG_CURRENT_DESKTOP");
    }
    return true;
  }

private slots:
  // On this machine's own themes, whatever they hold (before the cases' themes replace them).
  void agreesWithTheLookupOnThisDesktop() {
    for (const char *name : {"document-new", "document-open", "document-save-as", "edit-delete", "edit-clear",
                             "application-exit", "help-contents", "help-about", "preferences-system",
                             "bookmark-new", "user-trash-full", "x-office-calendar", "go-next"})
      if (ThemeSurelyLacks(name)) QVERIFY2(QIcon::fromTheme(name).isNull(), name);
  }

  void surelyLacksOnlyWhatTheLookupCannotFind_data() {
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("lacks");
    QTest::newRow("the cache holds it") << "Cached" << "document-open" << false;
    QTest::newRow("the cache has no such image") << "Cached" << "document-save" << true;
    QTest::newRow("a shorter name is held") << "Cached" << "document-open-recent" << false;
    QTest::newRow("a folder newer than its cache") << "Stale" << "edit-cut" << false;
    QTest::newRow("the inherited theme holds it") << "Child" << "edit-copy" << false;
    QTest::newRow("neither theme has it") << "Child" << "edit-delete" << true;
    QTest::newRow("no cache to tell") << "Uncached" << "edit-redo" << false;
    QTest::newRow("an image outside the themes") << "Cached" << "edit-paste" << false;
    QTest::newRow("no such theme") << "Missing" << "edit-find" << true;
  }
  void surelyLacksOnlyWhatTheLookupCannotFind() {
    if (!UseTestThemes()) QSKIP("gtk-update-icon-cache is not installed");
    QFETCH(QString, theme);
    QFETCH(QString, name);
    QFETCH(bool, lacks);
    QIcon::setThemeName(theme);
    const bool said = ThemeSurelyLacks(name);
    QCOMPARE(said, lacks);
    if (said) QVERIFY(QIcon::fromTheme(name).isNull());
    else if (theme != "Uncached") QVERIFY(!QIcon::fromTheme(name).isNull());
  }

  // A desktop's own platform theme may bring images from elsewhere: it is always asked.
  void aPlatformThemeOfTheDesktopIsAsked() {
    if (!UseTestThemes()) QSKIP("gtk-update-icon-cache is not installed");
    QIcon::setThemeName("Cached");
    QVERIFY(ThemeSurelyLacks("document-save"));
    qputenv("QT_QPA_PLATFORMTHEME", "kde");
    QVERIFY(!ThemeSurelyLacks("document-save"));
    qunsetenv("QT_QPA_PLATFORMTHEME");
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    QVERIFY(!ThemeSurelyLacks("document-save"));
    qunsetenv("XDG_CURRENT_DESKTOP");
  }

  // A damaged cache tells nothing.
  void aDamagedCacheCannotTell() {
    if (!UseTestThemes()) QSKIP("gtk-update-icon-cache is not installed");
    WriteIndex(Root() + "/Damaged", "Damaged", "");
    WriteCache(Root() + "/Damaged");
    QFile cache(Root() + "/Damaged/icon-theme.cache");
    QVERIFY(cache.open(QIODevice::ReadWrite));
    QByteArray bytes = cache.readAll();
    for (int at = 4; at < 12 && at < bytes.size(); ++at) bytes[at] = char(0xff);  // the tables' offsets
    cache.seek(0);
    cache.write(bytes);
    cache.close();
    QIcon::setThemeName("Damaged");
    QVERIFY(!ThemeSurelyLacks("document-save"));
  }
};

QTEST_MAIN(TestThemeLookup)
#include "tst_ThemeLookup.moc"
