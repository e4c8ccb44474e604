#pragma once
// Opens a web address, a mail address or a local file in the user's default program.
// Other schemes are refused, so that a stored address cannot start arbitrary handlers.
#include <QString>
#include <QUrl>
#include <functional>

bool OpenUrl(const QString &address);

class QWidget;
// Opens a web address as OpenUrl does; where no program opens it (no browser installed), says
// where to look: the address, to open by hand. An address OpenUrl refuses is passed over.
inline constexpr const char *NoBrowserForPageMessage =
    "No browser could be started to show the page. Open this address in one:\r";
void OpenUrlOrSayWhere(QWidget *parent, const QString &address);
// Opens a file the program wrote in the desktop's program for it; where none starts, says where
// the file is, which is there all the same: `unshown` and the file's full path.
void OpenFileOrSayWhere(QWidget *parent, const QString &path, const char *unshown);

// The function that hands an accepted address to the desktop; tests put a recorder here.
using TUrlOpener = std::function<bool(const QUrl &)>;
void SetUrlOpener(TUrlOpener opener);  // an empty function restores the desktop's
