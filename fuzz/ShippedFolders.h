#pragma once
// What the two targets of the lists of shipped files share: a shared folder of a few files as a
// release ships them, a working folder made anew for each input, and a look through both.
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <map>

#include "FuzzSupport.h"
#include "platform/ProgramFolders.h"

struct TShippedFolders {
  QString Top = QString::fromStdString(FuzzFolder());
  QString Shared = Top + "/shared", Work = Top + "/work";
  // Relative path to bytes, as shipped.
  std::map<QString, QByteArray> Files{{"Template.html", "<html>\n"}, {"Data/Aries.txt", "Aries\n"},
                                      {"Data/House1.txt", "The first house\n"}};

  static QByteArray Sum(const QByteArray &bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
  }
  static void Put(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(path.section('/', 0, -2));
    PutInput(QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), bytes.size()));
  }
  // The list the build writes of the shared folder.
  QByteArray List() const {
    QByteArray list;
    for (const auto &[path, bytes] : Files) list += Sum(bytes) + "  " + path.toUtf8() + "\n";
    return list;
  }
  void MakeShared() const {
    for (const auto &[path, bytes] : Files) Put(Shared + "/" + path, bytes);
  }
  void EmptyWork() const {
    QDir(Work).removeRecursively();
    QDir().mkpath(Work);
  }
  // Every file below the top folder, by its path relative to the top, with its bytes.
  std::map<QString, QByteArray> Everything() const {
    std::map<QString, QByteArray> all;
    QDirIterator it(Top, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile file(path);
      all[QDir(Top).relativeFilePath(path)] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
    }
    return all;
  }
};
