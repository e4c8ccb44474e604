#include "platform/GlyphFont.h"

#include "platform/FileWrite.h"
#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPointer>
#include <QProcess>

namespace {
int fontId = -1;

bool Registered(int id) {
  if (id < 0) return false;
  for (const QString &family : QFontDatabase::applicationFontFamilies(id))
    if (family.compare(GlyphFontFamily(), Qt::CaseInsensitive) == 0) return true;
  QFontDatabase::removeApplicationFont(id);
  return false;
}

bool HoldsAlready(const QString &path, const QByteArray &data) {
  QFile existing(path);
  return existing.open(QIODevice::ReadOnly) && existing.size() == data.size() && existing.readAll() == data;
}

bool WriteWhole(const QString &path, const QByteArray &data, QString &error, const TWriteRules &rules = {}) {
  error.clear();
  if (HoldsAlready(path, data)) return true;
  return WriteFileWhole(path, data, error, rules);
}
}  // namespace

QString GlyphFontFamily() { return QStringLiteral("QuillGlyphs"); }

QByteArray GlyphFontData() {
  QFile file(QStringLiteral(":/font/quillfont.ttf"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

bool RegisterGlyphFontFromResource() {
  if (fontId >= 0) return true;
  const QByteArray data = GlyphFontData();
  if (data.isEmpty()) return false;
  const int id = QFontDatabase::addApplicationFontFromData(data);
  if (!Registered(id)) return false;
  fontId = id;
  return true;
}

bool InstallGlyphFont(const QString &dir, QString *writeError) {
  const QByteArray data = GlyphFontData();
  if (writeError) writeError->clear();
  if (data.isEmpty()) return false;
  const QString path = QDir(dir).filePath(QStringLiteral("quillfont.ttf"));
  // The file is written also when the font is registered already (from the resource).
  QString error;
  TWriteRules own;
  own.OwnFile = true;  // in the user's Horion folder: never written through a link put there
  const bool written = WriteWhole(path, data, error, own);
  if (writeError) *writeError = error;
  if (fontId >= 0) return true;
  if (written) {
    const int id = QFontDatabase::addApplicationFont(path);
    if (Registered(id)) {
      fontId = id;
      return true;
    }
  }
  return RegisterGlyphFontFromResource();
}

void UninstallGlyphFont() {
  if (fontId < 0) return;
  QFontDatabase::removeApplicationFont(fontId);
  fontId = -1;
}

QString UserFontFolder() { return UserDataHome() + QStringLiteral("/fonts"); }

namespace {
// The fc-cache of the last install begun, until someone waits for it.
QPointer<QProcess> fontCache;
}  // namespace

QString InstallGlyphFontForUser() {
  const QString error = StartGlyphFontInstallForUser();
  FinishGlyphFontInstallForUser();
  return error;
}

QString StartGlyphFontInstallForUser() {
  const QByteArray data = GlyphFontData();
  if (data.isEmpty()) return {};
  const QString folder = UserFontFolder();
  const QString path = folder + QStringLiteral("/quillfont.ttf");
  if (HoldsAlready(path, data)) return {};
  // One fc-cache at a time: two writing the same cache would gain nothing.
  FinishGlyphFontInstallForUser();
  if (!QDir().mkpath(folder)) return QStringLiteral("Cannot create folder \"%1\".").arg(folder);
  QString error;
  if (!WriteFileWhole(path, data, error)) return error;
  // fontconfig would find the file at the next scan of a changed folder; its cache is brought
  // up to date now, so that a program started next finds it at once. Without fontconfig's tools
  // the process fails to start and the scan finds the file all the same.
  auto *cache = new QProcess(QCoreApplication::instance());
  cache->start(QStringLiteral("fc-cache"), {folder});
  fontCache = cache;
  return {};
}

void FinishGlyphFontInstallForUser() {
  QProcess *cache = fontCache;
  fontCache = nullptr;
  if (!cache) return;
  if (cache->state() != QProcess::NotRunning) cache->waitForFinished(30000);
  delete cache;
}
