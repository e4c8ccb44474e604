#pragma once
// Where the program's files are. The read-only files it ships (the interpretation texts, the
// report template, the lord images) lie beside the program and are found from its own location,
// so that one program runs installed under any prefix, from a staging folder or from its build
// tree, and never writes into any of them. The user's Horion folder is the program's working
// folder: every file the program names without a folder (the retained charts, the toolbar
// layout, the glyph font file, "Data/", the template and report folders) is read and written
// there, as the current directory.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

// $XDG_DATA_HOME when it names an absolute folder, else ~/.local/share.
QString UserDataHome();
// The user's Horion folder: UserDataHome()/horion.
QString UserHorionFolder();
// The read-only files' folder of the installation the program runs from (share/<desktop id>,
// beside the user's Horion folder and never it, whatever the prefix), or the same place of its
// build tree. Needs the application object.
QString ProgramSharedFolder();
// The working folder of earlier versions, "work" of the build tree the program runs from; empty
// for an installed program, or when that folder is not there. Needs the application object.
QString OldWorkingFolder();

// The shipped files with their checksums ("<sha256>  <relative path>" a line), in the shared
// folder; and the copy of it in the user's folder that records what was laid out there last.
inline constexpr const char *ShippedListName = "shipped.sha256";
inline constexpr const char *LaidOutListName = ".shipped.sha256";
// The earlier versions' folders brought into the user's folder, one a line: each comes in once.
inline constexpr const char *BroughtListName = ".brought-from";

// The entries of such a list: checksum (64 lowercase hexadecimal digits) and relative path, in
// the list's order. Any line ends are read; a line that is not of that form, or whose path is
// not a clean one inside the folder, is passed over.
std::vector<std::pair<QByteArray, QString>> ReadShippedList(std::string_view text);

struct TWorkingFolder {
  QString Path;          // the folder of this run, now the current directory
  bool StandIn = false;  // the user's folder could not be made: a folder of this run stands in
  bool ReadOnly = false; // the folder cannot be written, and the notice says so
  QString Brought;       // what to tell the user once: the old folder's files were copied in, or,
                         // at the first start without an old folder, where earlier charts may be
  QStringList Notices;   // what failed, to tell the user when the main window is up
};

// Makes `user` the current directory, made first when it is missing. A missing folder is filled
// from `old`, an earlier version's working folder, when that is given and is a folder: all of it
// is copied (the earlier program file aside) into a new folder that takes the user folder's name
// only when every file arrived, so the old folder is never changed and nothing comes half. A user
// folder that is there but holds no retained charts ("Charts.ret": an earlier start of another
// program made it) takes from `old` what it lacks and what it holds only as the program put it
// there; a file of the user's is kept. Each old folder comes in once (the user's folder records
// it). An old folder that cannot be read whole is left as it is and named once, and the user's
// folder is made empty. When the user's folder cannot be made or entered (a file in its place, no
// permission, a full disk), a new temporary folder serves this run, and the notice names both.
// The folders the chart dialogs and the HTML report start in are made in whichever folder serves.
TWorkingFolder EnterWorkingFolder(const QString &user, const QString &old = {});

// Lays the files of the shared folder out in the working folder `work` by its list of shipped
// files: a file missing in `work` is copied; a file the user has not changed since it was laid
// out follows a newer shipped version; a file the user changed (or one of unknown origin) is kept.
// When the list is the one laid out last and every file is there, nothing is read or written.
// Empty when all is in place, else the notice naming the folder and what failed.
QString LayOutShippedFiles(const QString &shared, const QString &work);

// The one layout of this run, on the thread of the windows: ArrangeShippedFiles names the folders
// and who tells the user of a failure; the first EnsureShippedFilesLaidOut lays the files out and
// every later one returns at once. The start calls it once its window is up, and each reader of a
// shipped file calls it before it reads, so that no file is asked for before it is there. Not
// arranged, it does nothing.
void ArrangeShippedFiles(const QString &shared, const QString &work, std::function<void(const QString &failure)> report);
void EnsureShippedFilesLaidOut();
// Whether this run's layout has been made (or there is none to make).
bool ShippedFilesLaidOut();
