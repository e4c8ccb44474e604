// The phase words against the tradition's tables, at the edges of every range.
#include "core/PXHeliacal.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// One row of input and the four words expected from it. The phase depends on the elongation, the
// Sun minus the planet brought into 0 to 360: Sun 10 and planet 350 give -340, thus 20.
struct Case {
  const char *planet;
  bool retro;
  double sun, planetPos;
  const char *phase, *cycle, *dir, *speed;
};

// Each row gets a new TPXHeliacal, because an elongation without a range leaves the words of the
// call before in place; with a shared object such a row could pass on its neighbour's words.
void Check(const Case &k) {
  TPXHeliacal h;
  h.ClassifyPhase(k.planet, k.retro, k.sun, k.planetPos);
  // The four words are joined with slashes so that one comparison covers them all and a failure
  // prints the whole combination.
  const std::string got = h.PhaseInf() + "/" + h.CycleInf() + "/" + h.DirInf() + "/" + h.SpeedInf();
  const std::string want = std::string(k.phase) + "/" + k.cycle + "/" + k.dir + "/" + k.speed;
  EXPECT_EQ(got, want) << k.planet << " sun " << k.sun << " planet " << k.planetPos;
}
}  // namespace

TEST(PXHeliacal, SuperiorPlanets) {
  const Case cases[] = {
      {"Mars", false, 10, 350, "Heliacal Rise", "Masculine", "Oriental", "Fast"},
      {"Jupiter", false, 100, 280, "Acronical Set", "Curtailed Passage", "Curtailed Passage", "Slow"},
      {"Saturn", false, 0, 0, "Heliacal Set", "Under Beams", "Oriental", "Fast"},
      {"Saturn", false, 14.9, 0, "Heliacal Set", "Under Beams", "Oriental", "Fast"},
      {"Saturn", false, 15, 0, "Heliacal Rise", "Masculine", "Oriental", "Fast"},
      {"Mars", false, 90, 0, "Heliacal Rise", "Masculine", "Oriental", "Fast"},
      {"Mars", false, 90.5, 0, "Heliacal Rise", "Masculine", "Oriental", "Slow"},
      {"Mars", false, 120, 0, "Heliacal Rise", "Masculine", "Oriental", "Slow"},
      {"Mars", false, 121, 0, "Heliacal Rise", "Neuter", "Oriental", "Slow"},
      {"Mars", false, 172.5, 0, "Heliacal Rise", "Neuter", "Oriental", "Slow"},
      {"Mars", false, 187.5, 0, "Acronical Set", "Curtailed Passage", "Curtailed Passage", "Slow"},
      {"Mars", false, 188, 0, "Acronical Rise", "Neuter", "Occidental", "Slow"},
      {"Mars", false, 240, 0, "Acronical Rise", "Neuter", "Occidental", "Slow"},
      {"Mars", false, 250, 0, "Acronical Rise", "Feminine", "Occidental", "Slow"},
      {"Mars", false, 270, 0, "Acronical Rise", "Feminine", "Occidental", "Slow"},
      {"Mars", false, 300, 0, "Acronical Rise", "Feminine", "Occidental", "Fast"},
      {"Mars", false, 345, 0, "Acronical Rise", "Feminine", "Occidental", "Fast"},
      {"Mars", false, 345.1, 0, "Heliacal Set", "Under Beams", "Occidental", "Fast"},
      // Any name but the Moon, Mercury and Venus, also another spelling of them.
      {"mercury", false, 200, 0, "Acronical Rise", "Neuter", "Occidental", "Slow"},
      {"Uranus", true, 100, 0, "Heliacal Rise", "Masculine", "Oriental", "Slow"},
  };
  for (const Case &k : cases) Check(k);
}

// The Moon has no speed word, only a dash, even with the retrograde flag set. Outside the beams
// its phase stays Heliacal Rise all the way round; at 180 and 187.5 only the cycle says Curtailed
// Passage, and the direction is a dash.
TEST(PXHeliacal, Moon) {
  const Case cases[] = {
      {"Moon", false, 0, 0, "Heliacal Set", "Under Beams", "Oriental", "-"},
      {"Moon", false, 50, 0, "Heliacal Rise", "Masculine", "Oriental", "-"},
      {"Moon", false, 120, 0, "Heliacal Rise", "Masculine", "Oriental", "-"},
      {"Moon", false, 150, 0, "Heliacal Rise", "Neuter", "Oriental", "-"},
      {"Moon", false, 180, 0, "Heliacal Rise", "Curtailed Passage", "-", "-"},
      {"Moon", false, 187.5, 0, "Heliacal Rise", "Curtailed Passage", "-", "-"},
      {"Moon", false, 200, 0, "Heliacal Rise", "Neuter", "Occidental", "-"},
      {"Moon", false, 260, 0, "Heliacal Rise", "Feminine", "Occidental", "-"},
      {"Moon", false, 345, 0, "Heliacal Rise", "Feminine", "Occidental", "-"},
      {"Moon", true, 350, 0, "Heliacal Set", "Under Beams", "Occidental", "-"},
  };
  for (const Case &k : cases) Check(k);
}

// For Venus and Mercury the retrograde flag decides the speed on the occidental side: Venus at 350
// is Slow when retrograde and Fast when direct. The retrograde oriental rows are Fast all the
// same. In the last row 0 - 315 wraps to 45.
TEST(PXHeliacal, InnerPlanets) {
  const Case cases[] = {
      {"Venus", true, 350, 0, "Heliacal Set", "Under Beams", "Occidental", "Slow"},
      {"Venus", false, 350, 0, "Heliacal Set", "Under Beams", "Occidental", "Fast"},
      {"Mercury", true, 300, 0, "Heliacal Rise", "Feminine", "Occidental", "Slow"},
      {"Mercury", false, 345, 0, "Heliacal Rise", "Feminine", "Occidental", "Fast"},
      {"Mercury", true, 5, 0, "Heliacal Set", "Under Beams", "Oriental", "Fast"},
      {"Venus", true, 0, 315, "Heliacal Rise", "Masculine", "Oriental", "Fast"},
  };
  for (const Case &k : cases) Check(k);
}

// One object is used throughout, since the point is what survives from call to call: empty words
// before the first match, then those of the last elongation that had a range.
TEST(PXHeliacal, UnmatchedElongationKeepsThePreviousWords) {
  TPXHeliacal h;
  EXPECT_EQ(h.PhaseInf(), "");
  h.ClassifyPhase("Venus", false, 100, 0);  // 100: the inner table has no such range
  EXPECT_EQ(h.PhaseInf(), "");
  EXPECT_EQ(h.SpeedInf(), "");
  h.ClassifyPhase("Venus", false, 20, 0);
  // 180 lies in no range of the inner table, so the words checked below are still those of Venus
  // at 20.
  h.ClassifyPhase("Mercury", true, 180, 0);
  EXPECT_EQ(h.PhaseInf(), "Heliacal Rise");
  EXPECT_EQ(h.CycleInf(), "Masculine");
  EXPECT_EQ(h.DirInf(), "Oriental");
  EXPECT_EQ(h.SpeedInf(), "Fast");
}

TEST(PXHeliacal, PhaseCollection) {
  TPXHeliacal h;
  // This pointer keeps the first collection alive after another one is set further down; the
  // reference taken from it is still read and cleared there.
  const std::shared_ptr<THeliacalCollection> own = h.HeliacalPhaseSet();
  THeliacalCollection &set = *own;
  EXPECT_EQ(set.Count(), 0);
  h.ClassifyPhase("Mars", false, 10, 350);
  set.AddPhase(h.PhaseInf(), h.CycleInf(), h.DirInf(), h.SpeedInf(), "Mars", 2451545.0);
  set.AddPhase("Heliacal Set", "Under Beams", "Occidental", "Fast", "Saturn", 2451600.5);
  ASSERT_EQ(set.Count(), 2);
  const THeliacalPhaseItem &first = set.Items(0);
  EXPECT_EQ(first.Phase(), "Heliacal Rise");
  EXPECT_EQ(first.Cycle(), "Masculine");
  EXPECT_EQ(first.Direction(), "Oriental");
  EXPECT_EQ(first.Speed(), "Fast");
  EXPECT_EQ(first.Planet(), "Mars");
  EXPECT_EQ(first.JulianDate(), 2451545.0);
  EXPECT_EQ(set.Items(1).Planet(), "Saturn");
  // Indexes start at 0, so with two items 2 is the first one past the end. It throws, as a
  // negative one does.
  EXPECT_THROW(set.Items(2), std::out_of_range);
  EXPECT_THROW(set.Items(-1), std::out_of_range);

  // Writing the set shares the caller's collection.
  auto other = std::make_shared<THeliacalCollection>();
  h.SetHeliacalPhaseSet(other);
  // The item is added through h and counted through other, which shows that both hold the same
  // object; the first collection keeps its two items.
  h.HeliacalPhaseSet()->AddPhase("a", "b", "c", "d", "Moon", 1);
  EXPECT_EQ(other->Count(), 1);
  EXPECT_EQ(set.Count(), 2);
  set.Clear();
  EXPECT_EQ(set.Count(), 0);
}
