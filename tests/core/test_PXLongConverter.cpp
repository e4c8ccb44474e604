/*
 * Checks how a longitude is split into sign, degree, minutes, seconds and hundredths, and how
 * names and codes become glyphs. SetLongitude is the centre of the converter: it wraps the value
 * into one circle, and the other accessors are then read for the parts. The accuracy and the
 * Capricorn style are switches on the same object, and a change of style shows in the stored glyph
 * only after the next write. The glyph functions are free functions and are tested without a
 * converter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GlyphCodes.h"
#include "core/PXLongConverter.h"

namespace {
// Meant for positive angles: the minutes and seconds are added whatever the sign of d. Dms(5, 10,
// 20.07) is about 5.17224.
double Dms(int d, int m, double s) { return d + m / 60.0 + s / 3600.0; }
}  // namespace

// Any number of turns is taken out in either direction: -725 + 3 * 360 = 355. A full circle gives
// 0, not 360.
TEST(PXLongConverter, WrapsIntoOneCircle) {
  TPXLongConverter c;
  c.SetLongitude(-30);
  EXPECT_DOUBLE_EQ(c.Longitude(), 330);
  EXPECT_EQ(c.Sign(), "Pi");
  c.SetLongitude(720);
  EXPECT_DOUBLE_EQ(c.Longitude(), 0);
  EXPECT_EQ(c.Sign(), "Ar");
  c.SetLongitude(-725);
  EXPECT_DOUBLE_EQ(c.Longitude(), 355);
}

TEST(PXLongConverter, SplitsAndRounds) {
  struct Case {
    double lon;
    bool hi;
    int degree, minutes, seconds, roundedMin, roundedSec;
    const char *sign;
  };
  const Case cases[] = {
      // 29°59.6' of Aries: the rounded minute carries into the degree without HiAccuracy.
      {Dms(29, 59, 36), false, 0, 59, 36, 0, 36, "Ta"},
      {Dms(29, 59, 36), true, 29, 59, 36, 60, 36, "Ar"},
      // 10°5'59.7": the rounded second carries into Minutes, Seconds stays 59.
      {Dms(10, 5, 59.7), false, 10, 6, 59, 6, 0, "Ar"},
      // 359.99999 gives 0 Aries with RoundedMin 0, while Minutes is 60.
      {359.99999, false, 0, 60, 59, 0, 0, "Ar"},
      {Dms(123, 4, 5), false, 3, 4, 5, 4, 5, "Le"},
      {Dms(299, 30, 0), false, 29, 30, 0, 30, 0, "Cp"},
  };
  for (const Case &k : cases) {
    TPXLongConverter c;
    // Set before the longitude, so that the split is made in the row's mode.
    c.SetHiAccuracy(k.hi);
    c.SetLongitude(k.lon);
    SCOPED_TRACE(k.lon);
    EXPECT_EQ(c.Degree(), k.degree);
    EXPECT_EQ(c.Minutes(), k.minutes);
    EXPECT_EQ(c.Seconds(), k.seconds);
    EXPECT_EQ(c.RoundedMin(), k.roundedMin);
    EXPECT_EQ(c.RoundedSec(), k.roundedSec);
    EXPECT_EQ(c.Sign(), k.sign);
  }
}

// 20.996 seconds hold 99.6 hundredths, which round to 100: the hundredths become 0 and the second
// 21. At 59.996 the carry goes on, to second 0 of minute 11. DecSecString pads to two digits.
TEST(PXLongConverter, HundredthsCarryIntoSecondsAndMinutes) {
  TPXLongConverter c;
  c.SetLongitude(Dms(5, 10, 20.996));
  EXPECT_EQ(c.DecimalSeconds(), 0);
  EXPECT_EQ(c.Seconds(), 21);
  EXPECT_EQ(c.DecSecString(), "00");
  c.SetLongitude(Dms(5, 10, 59.996));
  EXPECT_EQ(c.DecimalSeconds(), 0);
  EXPECT_EQ(c.Seconds(), 0);
  EXPECT_EQ(c.Minutes(), 11);
  c.SetLongitude(Dms(5, 10, 20.07));
  EXPECT_EQ(c.DecSecString(), "07");
}

TEST(PXLongConverter, CapricornGlyphFollowsTheStyleAtTheNextWrite) {
  TPXLongConverter c;
  c.SetLongitude(280);
  EXPECT_EQ(c.GlyphCode(), 143);
  EXPECT_EQ(c.Glyph(), GlyphText(143));
  c.SetEuroCapricorn(true);
  // Still the old code, because the switch alone does not touch the glyph of the longitude already
  // written.
  EXPECT_EQ(c.GlyphCode(), 143);
  c.SetLongitude(280);
  EXPECT_EQ(c.GlyphCode(), 201);
  // A to L stand for the twelve signs in order, so J is Capricorn and follows the style. Any other
  // text, a small letter included, gives 173, the code of "Deg".
  EXPECT_EQ(c.SignGlyphCode("J"), 201);
  EXPECT_EQ(c.SignGlyphCode("A"), 192);
  EXPECT_EQ(c.SignGlyphCode("L"), 203);
  EXPECT_EQ(c.SignGlyphCode("M"), 173);
  EXPECT_EQ(c.SignGlyphCode(""), 173);
  EXPECT_EQ(c.SignGlyphCode("a"), 173);
}

TEST(PXLongConverter, OppositeLongitude) {
  TPXLongConverter c;
  c.SetLongitude(10);
  EXPECT_DOUBLE_EQ(c.OppositeLongitude(), 190);
  c.SetLongitude(190);
  EXPECT_DOUBLE_EQ(c.OppositeLongitude(), 10);
}

// Short names, full names and sign letters lead to the same code. An unknown name gives 192, as
// Aries does, so the result alone does not tell a caller that the name was unknown.
TEST(GlyphCodes, NamesMapToTheirCodes) {
  struct Case { const char *name; int code; };
  const Case cases[] = {{"Sun", 208}, {"Pluto", 217}, {"Fortune", 190}, {"Spirit", 182}, {"Exalt", 184},
                        {"Basis", 183}, {"Asc", 175}, {"Mc", 176}, {"NN", 187}, {"SN", 189},
                        {"R", 204}, {"Deg", 173}, {"Min", 174}, {"Ar", 192}, {"Aries", 192},
                        {"A", 192}, {"Pi", 203}, {"Pisces", 203}, {"L", 203}, {"Cp", 143},
                        {"-", 45}, {"Nonsense", 192}, {"", 192}};
  for (const Case &c : cases) EXPECT_EQ(GlyphCodeOf(c.name), c.code) << c.name;
  EXPECT_EQ(GlyphCodeOf("Capricorn", true), 201);
}

// A glyph's character is 0xF000 plus its code: 192 is 0xC0, hence U+F0C0. In GlyphString the byte
// 0xAD is code 173, while the digits before it pass unchanged.
TEST(GlyphCodes, CharactersSitInThePrivateUseAreaButDigitsStay) {
  EXPECT_EQ(GlyphChar(192), U'\uF0C0');
  EXPECT_EQ(GlyphChar(173), U'\uF0AD');
  EXPECT_EQ(GlyphChar('7'), U'7');
  EXPECT_EQ(GlyphChar(' '), U' ');
  EXPECT_EQ(GlyphChar('-'), U'-');
  EXPECT_EQ(GlyphString("12\xAD"), "12" + GlyphText(173));
}

TEST(PXLongConverter, NonFiniteLongitudesGiveADefinedResult) {
  // No number: 0 Aries, never a hang or an undefined conversion; a huge one is reduced.
  struct Case { double v; const char *sign; };
  // 1e18 leaves 280 when divided by 360, which is 10 Capricorn.
  const Case cases[] = {{std::nan(""), "Ar"}, {INFINITY, "Ar"}, {-INFINITY, "Ar"}, {1e18, "Cp"}};
  for (const Case &c : cases) {
    TPXLongConverter conv;
    conv.SetLongitude(c.v);
    EXPECT_GE(conv.Longitude(), 0.0) << c.v;
    EXPECT_LT(conv.Longitude(), 360.0) << c.v;
    EXPECT_EQ(conv.Sign(), c.sign) << c.v;
  }
}
