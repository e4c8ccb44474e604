#pragma once
// The one way in which every planetary time-lord system hands out its periods: the lords follow
// one another in the order in which the planets stand in the zodiac from a reference point, and a
// period is divided among the seven planets in proportion to their minor years. The routines are
// templates on the real type because the engines keep different precisions (some work in long
// double), and a result must not change with the engine that computed it beyond that precision.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "timelords/MinorYears.h"

namespace TimeLords {

inline constexpr int PlanetCount = 7;

// The arc in degrees from b forward to a. Only one turn is added: for a and b in [0, 360) the
// result lies in [0, 360) and is exactly 0 when they are equal; other inputs are used as they are.
template <class R>
constexpr R ArcFrom(R a, R b) {
  const R d = a - b;
  return d >= 0 ? d : d + 360;
}

// Period k (from 1) of a level with more than seven periods has the lord of entry CycleEntry(k).
constexpr int CycleEntry(int k) { return (k - 1) % PlanetCount + 1; }

// The seven planets in zodiacal order from a reference longitude.
template <class R>
struct ZodiacalOrder {
  std::array<R, PlanetCount> Arcs{};    // by planet, in planet order
  std::array<R, PlanetCount> Sorted{};  // ascending
  // The planet (index into PlanetOrder) at each place; planet order until an order is made, so
  // that an engine that never had a valid reference still gives every planet once.
  std::array<int, PlanetCount> Planets{0, 1, 2, 3, 4, 5, 6};

  // Entry k, 1 to 7.
  const char *Name(int k) const { return PlanetOrder[Planets[k - 1]]; }
  int Planet(int k) const { return Planets[k - 1]; }
  // The lord of period k of a level that cycles through the order.
  const char *Cycled(int k) const { return Name(CycleEntry(k)); }
};

// Orders the seven planets by their arc from the reference. Equal arcs keep planet order, except
// that referencePlanet (when it is 0 to 6) goes before every planet that shares its arc, so a
// division always opens with its own lord even when another planet stands on the same degree.
// An insertion sort: stable, and it still ends with each planet once when an arc is NaN.
template <class R, class P>
ZodiacalOrder<R> ZodiacalOrderFrom(const std::array<P, PlanetCount> &positions, R reference,
                                   int referencePlanet = -1) {
  ZodiacalOrder<R> order;
  for (int p = 0; p < PlanetCount; ++p)
    order.Arcs[p] = ArcFrom(static_cast<R>(positions[p]), reference);
  const auto before = [&](int a, int b) {
    return order.Arcs[a] < order.Arcs[b] || (order.Arcs[a] == order.Arcs[b] && a == referencePlanet);
  };
  for (int i = 1; i < PlanetCount; ++i) {
    const int planet = order.Planets[i];
    int j = i;
    for (; j > 0 && before(planet, order.Planets[j - 1]); --j) order.Planets[j] = order.Planets[j - 1];
    order.Planets[j] = planet;
  }
  for (int k = 0; k < PlanetCount; ++k) order.Sorted[k] = order.Arcs[order.Planets[k]];
  return order;
}

// The order from one of the planets themselves (index 0 to 6), which then stands first.
template <class R, class P>
ZodiacalOrder<R> ZodiacalOrderFromPlanet(const std::array<P, PlanetCount> &positions, int planet) {
  return ZodiacalOrderFrom<R>(positions, static_cast<R>(positions[planet]), planet);
}

// A lord's share of its parent period, MinorYears/129, formed in long double; 0 for a text that
// names no planet.
inline long double Share(std::string_view lord) { return MinorYears(lord) / 129.0L; }

// The one rule by which a level's length follows from its parent's: the part of the given lord
// within a parent period of the given length. Every level below the first is sized by it alone.
template <class R>
R PartLength(R parent, std::string_view lord) {
  return static_cast<R>(static_cast<long double>(parent) * MinorYears(lord) / 129.0L);
}

// Days in a year of the calendar, and in a general period of 129 of its months.
template <class R>
constexpr R YearDays(TCalendar calendar) {
  return static_cast<R>(CalendarYear(calendar).Days);
}
template <class R>
constexpr R MajorPeriodDays(TCalendar calendar) {
  return YearDays<R>(calendar) / 12 * 129;
}

// One period of any level of any system: its lord, its start (a Julian day, UT) and its length in
// days. A level below the first is worked out from its parent's row alone.
template <class R>
struct TPeriod {
  std::string Lord;
  R Start = 0;
  R Length = 0;
};

// The start point of the decennials and of the 129-year system.
enum TStartPoint { spSun, spMoon, spAscendant };

// A house outside 1 to 12 is never a member of the set (bit n stands for house n).
constexpr bool InHouseSet(std::uint16_t houses, int house) {
  return house >= 1 && house <= 12 && ((houses >> house) & 1u) != 0;
}

// Without the switch the light of the sect starts; with it, the light of the sect when its house
// is in the set, else the other light when its house is, else the Ascendant.
constexpr TStartPoint StartLordRule(bool isDiurnal, bool useSwitch, int sunHouse, int moonHouse,
                                    std::uint16_t chremaHouses) {
  const TStartPoint sectLight = isDiurnal ? spSun : spMoon;
  if (!useSwitch) return sectLight;
  const bool sunIn = InHouseSet(chremaHouses, sunHouse);
  const bool moonIn = InHouseSet(chremaHouses, moonHouse);
  const bool sectIn = isDiurnal ? sunIn : moonIn;
  const bool otherIn = isDiurnal ? moonIn : sunIn;
  if (sectIn) return sectLight;
  if (otherIn) return isDiurnal ? spMoon : spSun;
  return spAscendant;
}

// The result tables of an engine, entry 0 unused. Reading outside the table gives an empty row, so
// a caller that asks past the last calculation cannot read beyond memory.
template <class R>
class PeriodTable {
public:
  const TPeriod<R> &Row(int i) const { return Valid(i) ? rows_[i] : Empty(); }
  const std::string &Name(int i) const { return Row(i).Lord; }
  R Start(int i) const { return Row(i).Start; }
  R Length(int i) const { return Row(i).Length; }
  std::size_t Size() const { return rows_.size(); }

  // Entry i (0 or more), the table growing to hold it.
  void Set(int i, std::string_view name, R start, R length = 0) {
    Grow(static_cast<std::size_t>(i) + 1);
    rows_[i] = {std::string(name), start, length};
  }
  // Room for entries 0 to count - 1; what was there stays (the tables never shrink).
  void Grow(std::size_t count) {
    if (count > rows_.size()) Resize(count);
  }
  // Sized to count entries: entries that stay keep their values, new ones are empty and 0.
  void Resize(std::size_t count) { rows_.resize(count); }
  // Emptied, then sized to count entries of empty texts and 0.
  void Renew(std::size_t count) { rows_.assign(count, TPeriod<R>{}); }

private:
  bool Valid(int i) const { return i >= 0 && static_cast<std::size_t>(i) < rows_.size(); }
  static const TPeriod<R> &Empty() {
    static const TPeriod<R> empty;
    return empty;
  }
  std::vector<TPeriod<R>> rows_;
};

// Lays out `count` consecutive periods from `start`, cycling through the order; each period lasts
// lengthOf(lord), and the next starts where it ends.
template <class R, class LengthOf>
void LayOutCycles(const ZodiacalOrder<R> &order, R start, int count, PeriodTable<R> &table,
                  LengthOf lengthOf) {
  if (count < 1) return;
  table.Grow(static_cast<std::size_t>(count) + 1);
  long double s = start;  // summed wider than R, so that no rounding piles up over the periods
  for (int i = 1; i <= count; ++i) {
    const char *lord = order.Cycled(i);
    const R length = lengthOf(lord);
    table.Set(i, lord, static_cast<R>(s), length);
    s += length;
  }
}

// Divides a parent period into its seven parts, entries 1 to 7 of the table, in zodiacal order from
// its lord and in proportion to the minor years. A lord that names no planet computes nothing and
// leaves the table as it was (false).
template <class R, class P>
bool DividePeriod(const std::array<P, PlanetCount> &positions, const TPeriod<R> &parent, PeriodTable<R> &parts) {
  const int planet = PlanetIndex(parent.Lord);
  if (planet < 0) return false;
  const ZodiacalOrder<R> order = ZodiacalOrderFromPlanet<R>(positions, planet);
  parts.Grow(PlanetCount + 1);
  long double s = parent.Start;  // summed wider than R, so that the last part ends where the parent does
  for (int k = 1; k <= PlanetCount; ++k) {
    const R part = PartLength(parent.Length, order.Name(k));
    parts.Set(k, order.Name(k), static_cast<R>(s), part);
    s += part;
  }
  return true;
}

// The seven longitudes that every planetary engine takes, in planet order.
template <class R>
class TPlanetPositions {
public:
  R SunPos() const { return pos_[0]; }
  void SetSunPos(R v) { pos_[0] = v; }
  R MoonPos() const { return pos_[1]; }
  void SetMoonPos(R v) { pos_[1] = v; }
  R MercuryPos() const { return pos_[2]; }
  void SetMercuryPos(R v) { pos_[2] = v; }
  R VenusPos() const { return pos_[3]; }
  void SetVenusPos(R v) { pos_[3] = v; }
  R MarsPos() const { return pos_[4]; }
  void SetMarsPos(R v) { pos_[4] = v; }
  R JupiterPos() const { return pos_[5]; }
  void SetJupiterPos(R v) { pos_[5] = v; }
  R SaturnPos() const { return pos_[6]; }
  void SetSaturnPos(R v) { pos_[6] = v; }

  const std::array<R, PlanetCount> &Positions() const { return pos_; }

protected:
  std::array<R, PlanetCount> pos_{};
};

// The inputs from which the decennials and the 129-year system choose their first lord.
template <class R>
class TStartPointInputs : public TPlanetPositions<R> {
public:
  void SetIsDiurnal(bool v) { isDiurnal_ = v; }
  void SetAscPos(R v) { ascPos_ = v; }
  void SetSunHouse(int v) { sunHouse_ = v; }
  void SetMoonHouse(int v) { moonHouse_ = v; }
  void SetChremaHouses(std::uint16_t v) { chremaHouses_ = v; }

protected:
  // The level-1 order from the start point that the rule gives.
  ZodiacalOrder<R> StartOrder(bool useSwitch) const {
    switch (StartLordRule(isDiurnal_, useSwitch, sunHouse_, moonHouse_, chremaHouses_)) {
      case spSun: return ZodiacalOrderFromPlanet<R>(this->pos_, 0);
      case spMoon: return ZodiacalOrderFromPlanet<R>(this->pos_, 1);
      case spAscendant: break;
    }
    return ZodiacalOrderFrom<R>(this->pos_, ascPos_);
  }

  bool isDiurnal_ = false;
  R ascPos_ = 0;
  int sunHouse_ = 0;
  int moonHouse_ = 0;
  std::uint16_t chremaHouses_ = 0;
};

}  // namespace TimeLords
