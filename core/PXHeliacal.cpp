/*
 * Sorts a planet's elongation from the Sun into one of nine ranges and reads four descriptive
 * words from a table row, beside a plain list of dated phase events. ClassifyPhase forms the
 * elongation, RangeOf numbers its range, and the planet's name selects the table. The words stay
 * in the classifier until a later call replaces them. ClassifyPhase adds nothing to the
 * collection; that takes a call to AddPhase.
 */
#include "core/PXHeliacal.h"

#include <stdexcept>

void THeliacalCollection::AddPhase(const std::string &phase, const std::string &cycle,
                                   const std::string &direction, const std::string &speed,
                                   const std::string &planet, double julianDate) {
  // The item's constructor takes its arguments in another order than this method, and five of them
  // are strings, so the compiler would not notice a swap.
  items_.emplace_back(julianDate, planet, phase, direction, speed, cycle);
}

// The reference points into the vector: an AddPhase that makes it grow, or a Clear, leaves it
// dangling.
THeliacalPhaseItem &THeliacalCollection::Items(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  return items_[index];
}

const THeliacalPhaseItem &THeliacalCollection::Items(int index) const {
  return const_cast<THeliacalCollection *>(this)->Items(index);
}

namespace {

struct TPhaseWords {
  const char *phase, *cycle, *direction, *speed;
};

// The ranges of the elongation d, in the order they are tested:
// 0 [0, 15), 1 [15, 90], 2 (90, 120], 3 (120, 172.5], 4 (172.5, 187.5], 5 (187.5, 240],
// 6 (240, 270], 7 (270, 345], 8 above 345; -1 for none (a negative d).
// An elongation of exactly 15 is no longer under the beams, as 345 (15 the other way) is not.
int RangeOf(double d) {
  if (d >= 0 && d < 15) return 0;
  if (d >= 15 && d <= 90) return 1;
  if (d > 90 && d <= 120) return 2;
  if (d > 120 && d <= 172.5) return 3;
  if (d > 172.5 && d <= 187.5) return 4;
  if (d > 187.5 && d <= 240) return 5;
  if (d > 240 && d <= 270) return 6;
  if (d > 270 && d <= 345) return 7;
  if (d > 345) return 8;
  return -1;
}

const TPhaseWords kSuperior[9] = {
    {"Heliacal Set", "Under Beams", "Oriental", "Fast"},
    {"Heliacal Rise", "Masculine", "Oriental", "Fast"},
    {"Heliacal Rise", "Masculine", "Oriental", "Slow"},
    {"Heliacal Rise", "Neuter", "Oriental", "Slow"},
    {"Acronical Set", "Curtailed Passage", "Curtailed Passage", "Slow"},
    {"Acronical Rise", "Neuter", "Occidental", "Slow"},
    {"Acronical Rise", "Feminine", "Occidental", "Slow"},
    {"Acronical Rise", "Feminine", "Occidental", "Fast"},
    {"Heliacal Set", "Under Beams", "Occidental", "Fast"},
};

// Same rows as kSuperior, but the Moon gets no speed word and no acronical phase.
const TPhaseWords kMoon[9] = {
    {"Heliacal Set", "Under Beams", "Oriental", "-"},
    {"Heliacal Rise", "Masculine", "Oriental", "-"},
    {"Heliacal Rise", "Masculine", "Oriental", "-"},
    {"Heliacal Rise", "Neuter", "Oriental", "-"},
    {"Heliacal Rise", "Curtailed Passage", "-", "-"},
    {"Heliacal Rise", "Neuter", "Occidental", "-"},
    {"Heliacal Rise", "Feminine", "Occidental", "-"},
    {"Heliacal Rise", "Feminine", "Occidental", "-"},
    {"Heliacal Set", "Under Beams", "Occidental", "-"},
};

}  // namespace

void TPXHeliacal::ClassifyPhase(const std::string &planet, bool retrograde, double sunLongitude,
                                double planetLongitude) {
  double d = sunLongitude - planetLongitude;
  // One turn is enough for longitudes in [0, 360): Sun 10 and Saturn 350 give -340, then 20, which
  // is range 1.
  if (d < 0) d += 360;
  const int range = RangeOf(d);
  // A NaN longitude also ends here, as it fails each comparison in RangeOf.
  if (range < 0) return;

  TPhaseWords w;
  if (planet == "Moon") {
    w = kMoon[range];
  } else if (planet == "Mercury" || planet == "Venus") {
    // The inner planets never stand far from the Sun: their table has no middle ranges, and the
    // retrograde motion makes the occidental planet slow.
    switch (range) {
      case 0: w = {"Heliacal Set", "Under Beams", "Oriental", "Fast"}; break;
      case 1: w = {"Heliacal Rise", "Masculine", "Oriental", "Fast"}; break;
      case 7: w = {"Heliacal Rise", "Feminine", "Occidental", retrograde ? "Slow" : "Fast"}; break;
      case 8: w = {"Heliacal Set", "Under Beams", "Occidental", retrograde ? "Slow" : "Fast"}; break;
      // Ranges 2 to 6 leave before any word is set, so the words of the previous call remain.
      default: return;
    }
  } else {
    w = kSuperior[range];
  }
  const auto put = [](std::string &word, const char *&from, const char *text) {
    // Compares addresses, not text. The literals live as long as the program, so a remembered
    // pointer stays valid; equal texts at two addresses cost only a needless copy.
    if (from == text) return;
    word = text;
    from = text;
  };
  put(phaseInf_, phaseFrom_, w.phase);
  put(cycleInf_, cycleFrom_, w.cycle);
  put(dirInf_, dirFrom_, w.direction);
  put(speedInf_, speedFrom_, w.speed);
}
