/*
 * Splits a signed degree value into degrees, minutes and seconds in one shared helper; latitude
 * and longitude differ only in their letters.
 */
#include "shell/DecimalCoordinates.h"

#include "platform/Rounding.h"
#include "platform/Convert.h"

namespace {
std::string Text(double value, char positive, char negative) {
  const char letter = value < 0 ? negative : positive;
  // The letter already holds the sign, so the degrees print without a minus.
  if (value < 0) value = -value;
  const double minutesReal = Frac(value) * 60;
  // 12.5625 leaves 33.75 minutes: 33, then 0.75 * 60 = 45 seconds.
  return IntToStr(TruncL(value)) + letter + IntToStr(TruncL(minutesReal)) + " " +
         IntToStr(TruncL(Frac(minutesReal) * 60));
}
}  // namespace

std::string DecimalLatitudeText(double value) { return Text(value, 'N', 'S'); }
std::string DecimalLongitudeText(double value) { return Text(value, 'E', 'W'); }
