#pragma once
// Times of day as text, the way the desktop platform wrote and read them: a time of day is a
// fraction of a day, written in the long time format "h:mm:ss AM" ("4:02:35 AM") and read back
// from "h[:m[:s]]" with an optional "am"/"pm" before or after, or as a 24-hour clock. The
// separator is always ":" whatever the locale, so that times stored in files read back anywhere.
// No global state: every function depends on its arguments only (NowDateTime on the clock).
#include <string>

// Long time text of the time of day of `time` (its fraction after the whole days; a value
// outside [0, 1) shows its time of day). Seconds are truncated after rounding to the
// millisecond, so 4:00 computed as 0.1666...6 shows "4:00:00 AM", not "3:59:59 AM"; a time
// less than half a millisecond before midnight shows "11:59:59 PM".
std::string TimeToStr(double time);

// Text of the time of day by a format of the platform's letters:
//   h  hour without a leading zero     hh  hour with two digits
//   n  minute without a leading zero   nn  minute with two digits (also m/mm after an hour)
//   s  second without a leading zero   ss  second with two digits
//   am/pm, AM/PM, a/p, A/P  twelve-hour clock with that marker; ampm  twelve-hour clock, "AM"/"PM"
//   "..." or '...'  literal text
// Any other character is copied. "hh:mm am/pm" gives "04:02 am".
std::string FormatTimeText(const std::string &format, double time);

// Reads a time of day: hour, then optionally ":" minutes and ":" seconds (and "." milliseconds),
// with "AM"/"PM" (any case) before or after; blanks around the parts are allowed. With AM/PM the
// hour is 1 to 12; otherwise 0 to 23. Minutes and seconds 0 to 59. Returns the fraction of a day.
bool TryStrToTime(const std::string &text, double &time);
// The hour (0 .. 23) and minute (0 .. 59) of a time text, as the atlas lookup is handed them;
// false (and nothing written) when the text is no time.
bool HourAndMinuteOf(const std::string &text, int &hour, int &minute);

// As TryStrToTime; an unreadable text raises EConvertError "'<text>' is not a valid time".
double StrToTime(const std::string &text);

// The computer's date and time now as the platform's date-time number: days since
// 1899-12-30 0:00 with the time of day as fraction, by the computer's own clock reading.
double NowDateTime();
