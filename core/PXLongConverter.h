#pragma once
// Splits an ecliptic longitude into what a chart label shows: degree within the sign, sign
// abbreviation, sign glyph, minutes and seconds, with the rounding carries settled once.
#include <string>

class TPXLongConverter {
public:
  TPXLongConverter() = default;

  double Longitude() const { return longitude_; }
  // Brought into [0, 360), then everything below is recomputed.
  void SetLongitude(double value);

  int DecimalSeconds() const { return decimalSeconds_; }
  int Seconds() const { return seconds_; }
  int Degree() const { return degree_; }
  int Minutes() const { return minutes_; }
  const std::string &Sign() const { return sign_; }
  // The sign's character of the glyph font, as UTF-8 (see GlyphChar).
  const std::string &Glyph() const { return glyph_; }
  // The glyph-font code of Glyph.
  int GlyphCode() const { return glyphCode_; }
  int RoundedMin() const { return roundedMin_; }
  int RoundedSec() const { return roundedSec_; }
  void SetHiAccuracy(bool value) { hiAccuracy_ = value; }
  const std::string &DecSecString() const { return decSecString_; }
  bool EuroCapricorn() const { return euroCapricorn_; }
  // Only stored: the glyph follows at the next Longitude write.
  void SetEuroCapricorn(bool value) { euroCapricorn_ = value; }
  double OppositeLongitude() const;

  int SignGlyphCode(const std::string &letter) const;

private:
  void RecalcLongitude();

  double longitude_ = 0;
  int decimalSeconds_ = 0;
  int seconds_ = 0;
  int degree_ = 0;
  int minutes_ = 0;
  std::string sign_;
  std::string glyph_;
  int glyphCode_ = 0;
  int roundedMin_ = 0;
  int roundedSec_ = 0;
  bool hiAccuracy_ = false;
  std::string decSecString_;
  bool euroCapricorn_ = false;
};
