#pragma once
// The periods of the time-lord systems in force at a moment, as the chart view's time-lord
// button lists them for the date in its box: for each system whose lists are dated, the general
// period, the period of its list and the sub-period within it that the moment falls in.
#include <string>
#include <vector>

#include "timelords/TimeLordLists.h"

struct TPeriodsInForce {
  int System = -1;
  std::string Title;              // the system's name, with the place its list starts from
  std::vector<std::string> Rows;  // its list rows in force, the most general first
};

// The systems' periods at Julian day `jd` (UT), each listed as the time-lord view lists it from
// its first starting place, with as many periods as reach the moment. A system that has not
// begun by then, or whose lists carry no dates (the ascensional times; the user's own aphesis,
// which waits for its sign), is left out.
std::vector<TPeriodsInForce> PeriodsInForce(const TNatalChart &chart, const TListSettings &inputs, double jd);

// The listing: a title with the date as given and the chart's name, the note that the dates
// are UT, then each system's title and rows (indented), a blank line after each; the signs in
// full.
std::vector<std::string> PeriodsInForceLines(const TNatalChart &chart, const TListSettings &inputs, double jd,
                                             const std::string &dateText);
