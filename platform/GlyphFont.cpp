#include "platform/GlyphFont.h"

#include "platform/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

namespace {
int fontId = -1;

bool Registered(int id) {
  if (id < 0) return false;
  for (const QString &family : QFontDatabase::applicationFontFamilies(id))
    if (family.compare(GlyphFontFamily(), Qt::CaseInsensitive) == 0) return true;
  QFontDatabase::removeApplicationFont(id);
  return false;
}

bool WriteWhole(const QString &path, const QByteArray &data) {
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == data) return true;
  existing.close();
  QString error;
  return WriteFileWhole(path, data, error);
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

bool InstallGlyphFont(const QString &dir) {
  const QByteArray data = GlyphFontData();
  if (data.isEmpty()) return false;
  const QString path = QDir(dir).filePath(QStringLiteral("quillfont.ttf"));
  // The file is written also when the font is registered already (from the resource).
  const bool written = WriteWhole(path, data);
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
