#pragma once
// What a screen reader is told of the program's windows beyond what Qt tells it: a combo box
// is named by its label (its buddy, or the name given to it), not by the item it shows, which
// is its value; and a window of its own that is a plain widget reads as a window, not as a
// filler inside one. Installed once, before the first window is made; a widget made later is
// taken as it is first polished.
void InstallAccessibleNames();
