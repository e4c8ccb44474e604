// Every test program runs in a home of its own from before main to its end: whatever it starts
// before a test makes its own environment (the application object, a library's cache, the
// program's folders) writes into this temporary folder, never into the user's home.
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/AtlasIndex.h"
#include "support/TestEnv.h"

namespace {

struct TProgramHome {
  const std::string machineAtlas = DefaultAtlasSourcePath();  // read before the home moves
  TTestEnv env;
};

const TProgramHome &ProgramHome() {
  static const TProgramHome home;
  return home;
}

// Made before main, so that nothing the program starts sees the user's home.
[[maybe_unused]] const TProgramHome &MadeBeforeMain = ProgramHome();

}  // namespace

std::string MachineAtlasSource() {
  static const std::string shared = [] {
    const std::string source = ProgramHome().machineAtlas;
    const TAtlasSourceStamp stamp = AtlasSourceStampOf(source);
    if (stamp.Size == 0) return std::string();
    const QString folder = ProgramHome().env.CacheDir() + "/machine-atlas";
    const std::string link = (folder + "/cities500.txt").toStdString();
    if (!QDir().mkpath(folder) || !QFile::link(QString::fromStdString(source), QString::fromStdString(link)) ||
        !QFile::link(QString::fromStdString(AtlasIndexPathFor(source)), QString::fromStdString(AtlasIndexPathFor(link))))
      return std::string();
    // Opened through its link, the index's private copy is made in the program's home.
    TAtlasImage index;
    if (index.OpenFile(AtlasIndexPathFor(link)) && index.SourceStamp() == stamp &&
        AtlasIndexHoldsItsList(index.CityCount(), index.SkippedLines()))
      return link;
    QFile::remove(QString::fromStdString(link));
    QFile::remove(QString::fromStdString(AtlasIndexPathFor(link)));
    return std::string();
  }();
  return shared;
}
