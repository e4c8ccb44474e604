#pragma once
// Whether the desktop's icon theme surely has no image of a freedesktop name. The theme lookup
// of the class library reads the whole index of every theme it visits the first time it is
// asked (the fallback theme's index alone lists several hundred folders), which costs more than
// the rest of the main window's first paint; the themes' icon caches, which that lookup trusts
// as well, answer the same question from a few small reads. Where a cache is missing, stale or
// cannot tell, the answer is false and the class library is asked.
#include <QString>

bool ThemeSurelyLacks(const QString &name);
