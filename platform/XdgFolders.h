#pragma once
// The user's base folders of the XDG base-directory rules: a variable that names an absolute path
// gives its folder; one that is unset, empty or relative is ignored, as the rules say, and the
// folder below the home folder stands in. One reading for every variable, so that no file lands
// in a folder relative to wherever the program happens to run.
#include <string>

// $XDG_DATA_HOME, else ~/.local/share.
std::string XdgDataHome();
// $XDG_CONFIG_HOME, else ~/.config.
std::string XdgConfigHome();
// $XDG_CACHE_HOME, else ~/.cache.
std::string XdgCacheHome();
// The variable's folder, else `belowHome` under the home folder ($HOME, else the user's entry).
std::string XdgHome(const char *variable, const char *belowHome);
