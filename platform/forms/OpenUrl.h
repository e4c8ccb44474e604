#pragma once
// Opens a web address, a mail address or a local file in the user's default program.
// Other schemes are refused, so that a stored address cannot start arbitrary handlers.
#include <QString>
#include <QUrl>
#include <functional>

bool OpenUrl(const QString &address);

// The function that hands an accepted address to the desktop; tests put a recorder here.
using TUrlOpener = std::function<bool(const QUrl &)>;
void SetUrlOpener(TUrlOpener opener);  // an empty function restores the desktop's
