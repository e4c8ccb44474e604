#include "core/PXLongConverter.h"

#include <cmath>

#include "core/GlyphCodes.h"
#include "platform/Rounding.h"
#include "platform/Utf8.h"

void TPXLongConverter::SetLongitude(double value) {
  // A longitude that is no number has no place on the zodiac: it reads as 0 Aries rather than
  // as whatever an undefined conversion would make of it.
  longitude_ = std::isfinite(value) ? Reduce360(value) : 0.0;
  RecalcLongitude();
}

double TPXLongConverter::OppositeLongitude() const {
  return Reduce360(longitude_ - 180);
}

int TPXLongConverter::SignGlyphCode(const std::string &letter) const {
  return ::SignGlyphCode(letter, euroCapricorn_);
}

void TPXLongConverter::RecalcLongitude() {
  const double L = longitude_;
  int d = Trunc(L);
  const double m = Frac(L) * 60;
  int mi = Trunc(m);
  const double s = Frac(m) * 60;
  const int si = Trunc(s);
  const double h = Frac(s);

  roundedSec_ = Round(s);
  bool secondCarried = false;
  if (roundedSec_ == 60) {
    roundedSec_ = 0;
    mi += 1;
    secondCarried = true;
  }
  roundedMin_ = Round(m);
  if (!hiAccuracy_ && roundedMin_ == 60) {
    roundedMin_ = 0;
    d += 1;
  }
  minutes_ = mi;
  seconds_ = si;
  decimalSeconds_ = Trunc(h * 100);
  if (Round(h * 100) >= 100) {
    decimalSeconds_ = 0;
    seconds_ += 1;
  }
  if (seconds_ == 60) {
    seconds_ = 0;
    // The rounded second has already carried this minute (59.995" and more round to 60 both
    // ways); counting it twice would put the minutes one too high.
    if (!secondCarried) minutes_ += 1;
  }
  if (minutes_ == 60 && hiAccuracy_) {
    minutes_ = 0;
    d += 1;
  }
  if (d == 360) d = 0;

  const int signIndex = d / 30;
  sign_ = SignAbbreviation(signIndex + 1);
  degree_ = d - signIndex * 30;
  // Every longitude in range falls in one of the twelve signs; the letter's way is kept for the
  // rest.
  glyphCode_ = signIndex >= 0 && signIndex < 12 ? ::SignCode(signIndex + 1, euroCapricorn_)
                                                : SignGlyphCode(std::string(1, static_cast<char>('A' + signIndex)));
  glyph_.clear();
  AppendUtf8(glyph_, GlyphChar(glyphCode_));
  // Written into the converter's own text, which keeps its room from one longitude to the next.
  if (decimalSeconds_ >= 0 && decimalSeconds_ < 100) {
    const char digits[2] = {static_cast<char>('0' + decimalSeconds_ / 10), static_cast<char>('0' + decimalSeconds_ % 10)};
    decSecString_.assign(digits, 2);
  } else {
    decSecString_ = (decimalSeconds_ < 10 ? "0" : "") + std::to_string(decimalSeconds_);
  }
}
