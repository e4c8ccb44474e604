// The shipped interpretation texts: all 384 names the chart view opens exist, each names its own
// subject, and the facts it states agree with the dignity tables and the tradition's joys.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/DignityTables.h"
#include "core/PXChartPoint.h"

namespace {

// Zodiac order from index 0, while the tests count signs from 1: sign s is Signs[s - 1], and the
// sign opposite it is at (s + 5) % 12. The dignity tables are read with the same two indexes.
const char *const Signs[12] = {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                               "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
// Spelled as in the names of the text files; the planets among them are also compared with the
// entries of the dignity tables and of Joys, so a spelling changed here breaks both uses.
const char *const Points[15] = {"Sun",     "Moon",    "Mercury", "Venus",  "Mars",  "Jupiter", "Saturn",   "Uranus",
                                "Neptune", "Pluto",   "Fortune", "Spirit", "Exalt", "Basis",   "NorthNode"};
const char *const Ordinals[12] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth",
                                  "Seventh", "Eighth", "Ninth", "Tenth", "Eleventh", "Twelfth"};
// The planets' joys, from the tradition: Mercury in the first place ... Saturn in the twelfth.
const char *const Joys[12] = {"Mercury", "", "Moon", "", "Venus", "Mars", "", "", "Sun", "", "Jupiter", "Saturn"};

// Reads a whole text unchanged, line ends included. A file that can't be opened gives an empty
// string rather than an error, so the tests assert that a text is not empty before they look into
// it.
std::string Text(const std::string &name) {
  std::ifstream in(std::string(HORION_SOURCE_DIR) + "/resources/texts/Data/" + name + ".txt", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The name as it stands inside a sentence: "the Moon", but "Mars". Cap makes it fit to open one:
// "The Moon".
std::string The(const std::string &planet) { return planet == "Sun" || planet == "Moon" ? "the " + planet : planet; }
std::string Cap(std::string s) {
  s[0] = static_cast<char>(toupper(s[0]));
  return s;
}
bool Has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }
// Counts occurrences that don't overlap, going on after the end of each match. The part must not
// be empty, or the search would stay at one place for ever.
int Count(const std::string &text, const std::string &part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}
// True for the seven planets the dignity and joy checks apply to; Uranus, Neptune, Pluto, the lots
// and the node give false.
bool IsPlanet(const std::string &p) {
  for (const char *planet : {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn"})
    if (p == planet) return true;
  return false;
}

}  // namespace

TEST(InterpretationTexts, SignTextsStateTheTablesFacts) {
  for (int s = 1; s <= 12; ++s) {
    const std::string sign = Signs[s - 1];
    const std::string t = Text(sign);
    ASSERT_FALSE(t.empty()) << sign;
    // Searching backwards from position 0 can match only at the very start, so the title must open
    // the text and fill its line.
    EXPECT_EQ(t.rfind(sign + "\n", 0), 0u) << sign;
    EXPECT_TRUE(Has(t, "the domicile of " + The(Dignity::DomicileLordOfSign(s)))) << sign;
    const std::string exalted = Dignity::ExaltationTable[s - 1];
    if (exalted != "-") EXPECT_TRUE(Has(t, Cap(The(exalted)) + " is exalted in " + sign)) << sign;
    else EXPECT_TRUE(Has(t, "No planet has its exaltation in " + sign)) << sign;
    // A planet falls in the sign opposite its exaltation: for Aries, s = 1, the entry read is 6,
    // Libra's; for Capricorn, s = 10, it is 15 % 12 = 3, Cancer's.
    const std::string fall = Dignity::ExaltationTable[(s + 5) % 12];
    if (fall != "-") { EXPECT_TRUE(Has(t, Cap(The(fall)) + " is in its fall in " + sign)) << sign; }
    const int trigon = Dignity::TrigonOfSign(s);
    EXPECT_TRUE(Has(t, "Its trigon lords are " + The(Dignity::DorotheanTrigonTable[trigon][0]) + " by day and " +
                           The(Dignity::DorotheanTrigonTable[trigon][1]) + " by night"))
        << sign;
    EXPECT_TRUE(Has(t, s % 2 ? "masculine" : "feminine")) << sign;
    const char *quad[3] = {"movable", "fixed", "double-bodied"};
    // The three kinds repeat through the zodiac: Aries 0, Taurus 1, Gemini 2, then Cancer at 3 % 3
    // = 0 is movable again.
    EXPECT_TRUE(Has(t, quad[(s - 1) % 3])) << sign;
    // Each decan's lord is asked for at its middle, clear of the boundaries: the second decan of
    // Taurus at 30 + 10 + 5 = 45 degrees.
    for (int k = 0; k < 3; ++k)
      EXPECT_TRUE(Has(t, The(DecanLordOf(30.0 * (s - 1) + 10 * k + 5)) + " (" + std::to_string(10 * k) + " to"))
          << sign << " decan " << k;
    for (int b = 0; b < 5; ++b) {
      const TBoundEntry &e = Dignity::EgyptianBoundTable[s - 1][b];
      EXPECT_TRUE(Has(t, The(e.lord) + " from " + std::to_string(e.startDegree) + " to")) << sign << " bound " << b;
    }
  }
}

TEST(InterpretationTexts, HouseTextsNameThePlaceItsKindAndItsJoy) {
  const char *kinds[3] = {"angular", "succedent", "cadent"};
  for (int h = 1; h <= 12; ++h) {
    const std::string t = Text("House" + std::to_string(h));
    ASSERT_FALSE(t.empty()) << h;
    EXPECT_EQ(t.rfind(std::string("The ") + Ordinals[h - 1] + " House\n", 0), 0u) << h;
    EXPECT_TRUE(Has(t, std::string("It is ") + kinds[(h - 1) % 3])) << h;
    // Compared for equality, so the words must also be missing from the other nine houses.
    const bool bad = h == 6 || h == 8 || h == 12;
    EXPECT_EQ(Has(t, "bad place"), bad) << h;
    if (*Joys[h - 1]) EXPECT_TRUE(Has(t, Cap(The(Joys[h - 1])) + " has its joy")) << h;
    else EXPECT_TRUE(Has(t, "No planet has its joy")) << h;
  }
}

TEST(InterpretationTexts, PointTextsNameTheirPointAndItsConditionThere) {
  // Two facts written out by hand, which hold the texts to account independently of the tables.
  EXPECT_TRUE(Has(Text("MarsS10"), "Mars is exalted in Capricorn"));
  EXPECT_TRUE(Has(Text("SaturnS1"), "Saturn is in its fall in Aries"));
  for (const char *p : Points) {
    const std::string point = p;
    const bool planet = IsPlanet(point);
    const bool outer = point == "Uranus" || point == "Neptune" || point == "Pluto";
    for (int s = 1; s <= 12; ++s) {
      const std::string sign = Signs[s - 1];
      const std::string t = Text(point + "S" + std::to_string(s));
      ASSERT_FALSE(t.empty()) << point << s;
      // Only the title line is searched for the sign and the point, since the body may name
      // others.
      const std::string first = t.substr(0, t.find('\n'));
      EXPECT_TRUE(Has(first, " in " + sign)) << first;
      EXPECT_TRUE(Has(first, point == "Exalt" ? "Exaltation" : point == "NorthNode" ? "North Node" : point)) << first;
      EXPECT_EQ(Has(t, "no doctrine"), outer) << first;
      if (!planet) continue;
      const std::string name = Cap(The(point));
      // Each of these four checks works both ways: the sentence must stand where the table gives
      // the dignity and be absent everywhere else.
      EXPECT_EQ(Has(t, name + " has its domicile in " + sign), Dignity::DomicileTable[s - 1] == point) << first;
      EXPECT_EQ(Has(t, name + " is exalted in " + sign), Dignity::ExaltationTable[s - 1] == point) << first;
      EXPECT_EQ(Has(t, name + " is in its detriment in " + sign), Dignity::DomicileTable[(s + 5) % 12] == point)
          << first;
      EXPECT_EQ(Has(t, name + " is in its fall in " + sign), Dignity::ExaltationTable[(s + 5) % 12] == point)
          << first;
    }
    for (int h = 1; h <= 12; ++h) {
      const std::string t = Text(point + "H" + std::to_string(h));
      ASSERT_FALSE(t.empty()) << point << h;
      const std::string first = t.substr(0, t.find('\n'));
      EXPECT_TRUE(Has(first, std::string(" in the ") + Ordinals[h - 1] + " House")) << first;
      EXPECT_EQ(Has(t, "no doctrine"), outer) << first;
      // An empty entry in Joys equals no planet, so in those houses the sentence must be absent.
      if (planet) { EXPECT_EQ(Has(t, Cap(The(point)) + " rejoices in"), point == Joys[h - 1]) << first; }
    }
  }
}

// A point's own paragraph and the sign's or place's facts after it never tell one fact twice.
TEST(InterpretationTexts, EachFactIsToldOnce) {
  for (const char *p : Points) {
    const std::string point = p;
    for (int h = 1; h <= 12; ++h) {
      const std::string t = Text(point + "H" + std::to_string(h));
      // "rejoices" doesn't contain "joy", so a planet's own sentence in its house of joy adds
      // nothing to this count.
      EXPECT_EQ(Count(t, "joy"), 1) << point << h;  // the place's joy, or that it has none
    }
    for (int s = 1; s <= 12; ++s) {
      const std::string sign = Signs[s - 1];
      // Less the title and the point's significations, which may use the same words.
      const std::string all = Text(point + "S" + std::to_string(s));
      // The second search starts behind the first blank line, so what remains begins at the
      // second. A text needs both, as substr throws when none is found.
      const std::string t = all.substr(all.find("\n\n", all.find("\n\n") + 2));
      const std::string where = point + " in " + sign;
      const std::string lord = The(Dignity::DomicileLordOfSign(s));
      // The domicile may be told in any of four wordings; their counts are added so that two
      // different wordings of the one fact fail as well.
      EXPECT_EQ(Count(t, "the domicile of " + lord) + Count(t, "has its domicile in " + sign) +
                    Count(t, lord + ", the domicile lord") + Count(t, lord + ", the lord of the sign"),
                1)
          << where;
      EXPECT_EQ(Count(t, "detriment"), 1) << where;
      // The comparison on the right counts as 1 or 0: one sentence where the sign has an
      // exaltation, none where the table holds "-".
      EXPECT_EQ(Count(t, " is exalted in " + sign), Dignity::ExaltationTable[s - 1] != std::string("-")) << where;
      EXPECT_EQ(Count(t, " is in its fall in " + sign), Dignity::ExaltationTable[(s + 5) % 12] != std::string("-"))
          << where;
      for (const char *role : {"by day", "by night", "participating"}) EXPECT_EQ(Count(t, role), 1) << where << role;
      for (int k = 0; k < 3; ++k) {
        const std::string span = std::to_string(10 * k) + " to " + std::to_string(10 * k + 10) + " degrees";
        // The bracket or "decan of" before the span keeps a bound of the same degrees, told as
        // "from 10 to 20 degrees", out of the count.
        EXPECT_EQ(Count(t, "(" + span + ")") + Count(t, "decan of " + span), 1) << where << span;
      }
      for (int b = 0; b < 5; ++b) {
        const int start = Dignity::EgyptianBoundTable[s - 1][b].startDegree;
        // The table holds only starts, so a bound ends where the next begins, and the fifth at the
        // sign's end, 30.
        const int end = b < 4 ? Dignity::EgyptianBoundTable[s - 1][b + 1].startDegree : 30;
        EXPECT_EQ(Count(t, "from " + std::to_string(start) + " to " + std::to_string(end) + " degrees"), 1)
            << where << " bound " << b;
      }
    }
  }
}
