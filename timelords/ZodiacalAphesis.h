#pragma once
// The periods of zodiacal aphesis as rows: the general list (levels 1 and 2) from a starting
// sign, and the third and fourth levels of one of its rows. A row gives its level, its sign
// index as counted (not reduced modulo 12; 0 = Aries) and its start as a Julian day; a row
// stands for its own first sub-period. The view turns rows into text.
//
// A period is listed while it starts before its parent ends; at level 2 one that starts just
// at the end is listed too. These comparisons are made on whole ticks (TChronocrator), never
// on sums of days, so that rounding cannot add or drop a period.
#include <vector>

#include "core/YearCalendars.h"

struct TAphesisRow {
  int Level;     // 1 general period, 2 sub-period, 3, 4
  int Sign;      // as counted
  double Start;  // Julian day
  // Levels 1 and 2: how long the sub-period the row stands for runs as the list has it, in
  // ticks, up to the next row's start: its general period's end cuts the last one short.
  long long Length = 0;
};

// The most general periods a list holds (the view offers 1 to 200).
inline constexpr int AphesisMaxGeneralPeriods = 200;

// Levels 1 and 2: generalPeriods general periods (at most AphesisMaxGeneralPeriods, none below
// 1) from startSign at startJD. With looseBondAlways, after every twelfth general period the
// next goes to the sign opposite the one that began that cycle of twelve.
std::vector<TAphesisRow> ZodiacalAphesisRows(int startSign, double startJD, TCalendar calendar, int generalPeriods,
                                             bool looseBondAlways);

// Levels 3 and 4 of the sub-period of sign at start (a general row stands for its first
// sub-period): every level-3 period is a row, followed by its level-4 periods from the second.
// The sub-period ends length ticks on (a general list row's Length; without it, its full
// length), and no row of either level starts at or after that end.
std::vector<TAphesisRow> AphesisSubPeriodRows(int sign, double start, TCalendar calendar, long long length = -1);
