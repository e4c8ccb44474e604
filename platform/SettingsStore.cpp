#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include "platform/Convert.h"

namespace {

QStringList SectionPath(const std::string &section) {
  QString s = QString::fromStdString(section);
  s.replace('/', '\\');
  QStringList parts = s.split('\\', Qt::SkipEmptyParts);
  return parts;
}

// Finds the stored spelling of each part of a section path, matched without regard to case.
// Parts not stored yet keep the caller's spelling. found tells whether the whole path exists.
QString ResolveGroup(QSettings &ini, const std::string &section, bool *found) {
  QStringList parts = SectionPath(section);
  QString resolved;
  bool all = true;
  int opened = 0;
  for (const QString &part : parts) {
    QString spelling = part;
    bool hit = false;
    if (all) {
      const QStringList groups = ini.childGroups();
      for (const QString &g : groups)
        if (g.compare(part, Qt::CaseInsensitive) == 0) {
          spelling = g;
          hit = true;
          break;
        }
    }
    all = all && hit;
    resolved += (resolved.isEmpty() ? "" : "/") + spelling;
    ini.beginGroup(spelling);
    ++opened;
  }
  for (int i = 0; i < opened; ++i) ini.endGroup();
  if (found) *found = all && !parts.isEmpty();
  return resolved;
}

QString ResolveKey(QSettings &ini, const QString &group, const std::string &name, bool *found) {
  QString key = QString::fromStdString(name);
  ini.beginGroup(group);
  const QStringList keys = ini.childKeys();
  ini.endGroup();
  for (const QString &k : keys)
    if (k.compare(key, Qt::CaseInsensitive) == 0) {
      if (found) *found = true;
      return k;
    }
  if (found) *found = false;
  return key;
}

void CheckReadable(const QSettings &ini, const std::string &file) {
  QFileInfo fi(QString::fromStdString(file));
  if (fi.exists() && (!fi.isReadable() || ini.status() != QSettings::NoError))
    throw ESettingsStoreError("The settings file \"" + file + "\" cannot be read; nothing was written.");
}

void Sync(QSettings &ini, const std::string &file) {
  ini.sync();
  if (ini.status() != QSettings::NoError)
    throw ESettingsStoreError("The settings file \"" + file + "\" could not be written.");
}

}  // namespace

std::string TSettingsStore::DefaultFileName() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
  if (!xdg.isEmpty()) base = QString::fromLocal8Bit(xdg);
  return (base + "/Quillfen Technologies/Horion.ini").toStdString();
}

TSettingsStore::TSettingsStore() : file_(DefaultFileName()) {}
TSettingsStore::TSettingsStore(std::string iniFile) : file_(std::move(iniFile)) {}

std::string TSettingsStore::ReadString(const std::string &section, const std::string &name,
                                       const std::string &deflt) const {
  QSettings ini(QString::fromStdString(file_), QSettings::IniFormat);
  bool found = false;
  QString group = ResolveGroup(ini, section, &found);
  if (!found) return deflt;
  QString key = ResolveKey(ini, group, name, &found);
  if (!found) return deflt;
  QVariant v = ini.value(group + "/" + key);
  // A value holding a comma reads back as a list; the store keeps text only.
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(", ").toStdString();
  return v.toString().toStdString();
}

int TSettingsStore::ReadInteger(const std::string &section, const std::string &name, int deflt) const {
  if (!ValueExists(section, name)) return deflt;
  return StrToInt(ReadString(section, name, ""));
}

double TSettingsStore::ReadFloat(const std::string &section, const std::string &name, double deflt) const {
  if (!ValueExists(section, name)) return deflt;
  return StrToFloat(ReadString(section, name, ""));
}

bool TSettingsStore::ReadBool(const std::string &section, const std::string &name, bool deflt) const {
  if (!ValueExists(section, name)) return deflt;
  int v = 0;
  if (!TryStrToInt(ReadString(section, name, ""), v)) return deflt;
  return v != 0;
}

void TSettingsStore::WriteString(const std::string &section, const std::string &name, const std::string &value) {
  QDir().mkpath(QFileInfo(QString::fromStdString(file_)).absolutePath());
  QSettings ini(QString::fromStdString(file_), QSettings::IniFormat);
  CheckReadable(ini, file_);
  QString group = ResolveGroup(ini, section, nullptr);
  QString key = ResolveKey(ini, group, name, nullptr);
  ini.setValue(group + "/" + key, QString::fromStdString(value));
  Sync(ini, file_);
}

void TSettingsStore::WriteInteger(const std::string &section, const std::string &name, int value) {
  WriteString(section, name, IntToStr(value));
}

void TSettingsStore::WriteFloat(const std::string &section, const std::string &name, double value) {
  WriteString(section, name, FloatToStr(value));
}

void TSettingsStore::WriteBool(const std::string &section, const std::string &name, bool value) {
  WriteString(section, name, value ? "1" : "0");
}

bool TSettingsStore::SectionExists(const std::string &section) const {
  QSettings ini(QString::fromStdString(file_), QSettings::IniFormat);
  bool found = false;
  ResolveGroup(ini, section, &found);
  return found;
}

bool TSettingsStore::ValueExists(const std::string &section, const std::string &name) const {
  QSettings ini(QString::fromStdString(file_), QSettings::IniFormat);
  bool found = false;
  QString group = ResolveGroup(ini, section, &found);
  if (!found) return false;
  ResolveKey(ini, group, name, &found);
  return found;
}

std::vector<std::string> TSettingsStore::ReadSection(const std::string &section) const {
  QSettings ini(QString::fromStdString(file_), QSettings::IniFormat);
  bool found = false;
  QString group = ResolveGroup(ini, section, &found);
  std::vector<std::string> out;
  if (!found) return out;
  ini.beginGroup(group);
  for (const QString &k : ini.childKeys()) out.push_back(k.toStdString());
  ini.endGroup();
  return out;
}

std::vector<std::string> TSettingsStore::ReadSubSections(const std::string &section) const {
  QSettings ini(QString::fromStdString(file_), QSettings::IniFormat);
  bool found = false;
  QString group = ResolveGroup(ini, section, &found);
  std::vector<std::string> out;
  if (!found) return out;
  ini.beginGroup(group);
  for (const QString &g : ini.childGroups()) out.push_back(g.toStdString());
  ini.endGroup();
  return out;
}

void TSettingsStore::DeleteKey(const std::string &section, const std::string &name) {
  QSettings ini(QString::fromStdString(file_), QSettings::IniFormat);
  CheckReadable(ini, file_);
  bool found = false;
  QString group = ResolveGroup(ini, section, &found);
  if (!found) return;
  QString key = ResolveKey(ini, group, name, &found);
  if (!found) return;
  ini.remove(group + "/" + key);
  Sync(ini, file_);
}

void TSettingsStore::EraseSection(const std::string &section) {
  QSettings ini(QString::fromStdString(file_), QSettings::IniFormat);
  CheckReadable(ini, file_);
  bool found = false;
  QString group = ResolveGroup(ini, section, &found);
  if (!found) return;
  ini.remove(group);
  Sync(ini, file_);
}
