#include "core/PXLongConverter.h"

#include "core/GlyphCodes.h"
#include "core/Rounding.h"

void TPXLongConverter::SetLongitude(double value) {
  while (value >= 360) value -= 360;
  while (value < 0) value += 360;
  longitude_ = value;
  RecalcLongitude();
}

double TPXLongConverter::OppositeLongitude() const {
  double o = longitude_ - 180;
  if (o < 0) o += 360;
  return o;
}

int TPXLongConverter::SignGlyphCode(const std::string &letter) const {
  return ::SignGlyphCode(letter, euroCapricorn_);
}

void TPXLongConverter::RecalcLongitude() {
  static const char *const kAbbr[12] = {"Ar", "Ta", "Ge", "Cn", "Le", "Vi", "Li", "Sc", "Sa", "Cp", "Aq", "Pi"};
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
  sign_ = kAbbr[signIndex];
  degree_ = d - signIndex * 30;
  glyphCode_ = SignGlyphCode(std::string(1, static_cast<char>('A' + signIndex)));
  glyph_ = GlyphText(glyphCode_);
  decSecString_ = (decimalSeconds_ < 10 ? "0" : "") + std::to_string(decimalSeconds_);
}
