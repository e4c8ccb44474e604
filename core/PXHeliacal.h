#pragma once
// The phase of a planet in its cycle with the Sun, in the tradition's words: setting or rising
// heliacally or acronically, the phase of the synodic cycle, oriental or occidental, fast or slow.
// It depends only on the elongation and, for Mercury and Venus, on the retrograde flag.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class THeliacalPhaseItem {
public:
  THeliacalPhaseItem() = default;
  THeliacalPhaseItem(double julianDate, const std::string &planet, const std::string &phase,
                     const std::string &direction, const std::string &speed, const std::string &cycle)
      : julianDate_(julianDate), planet_(planet), phase_(phase), direction_(direction), speed_(speed), cycle_(cycle) {}
  double JulianDate() const { return julianDate_; }
  void SetJulianDate(double v) { julianDate_ = v; }
  const std::string &Planet() const { return planet_; }
  void SetPlanet(const std::string &v) { planet_ = v; }
  const std::string &Phase() const { return phase_; }
  void SetPhase(const std::string &v) { phase_ = v; }
  const std::string &Direction() const { return direction_; }
  void SetDirection(const std::string &v) { direction_ = v; }
  const std::string &Speed() const { return speed_; }
  void SetSpeed(const std::string &v) { speed_ = v; }
  const std::string &Cycle() const { return cycle_; }
  void SetCycle(const std::string &v) { cycle_ = v; }

private:
  double julianDate_ = 0;
  std::string planet_, phase_, direction_, speed_, cycle_;
};

// The phase events, in the order they were added.
class THeliacalCollection {
public:
  void AddPhase(const std::string &phase, const std::string &cycle, const std::string &direction,
                const std::string &speed, const std::string &planet, double julianDate);
  // The item at index; throws std::out_of_range for an index outside 0 .. Count() - 1.
  THeliacalPhaseItem &Items(int index);
  const THeliacalPhaseItem &Items(int index) const;
  int Count() const { return static_cast<int>(items_.size()); }
  void Clear() { items_.clear(); }
  // Room for `count` more phases, so that a long run does not move the ones it has.
  // Growth stays geometric, so that many short runs added to one list stay linear.
  void Reserve(std::size_t count) {
    if (items_.size() + count > items_.capacity()) items_.reserve(std::max(items_.size() + count, 2 * items_.capacity()));
  }

private:
  std::vector<THeliacalPhaseItem> items_;
};

class TPXHeliacal {
public:
  TPXHeliacal() : phaseSet_(std::make_shared<THeliacalCollection>()) {}

  // Shared rather than copied: a write makes this classifier use the caller's collection, and
  // the collection lives as long as anyone holds it.
  const std::shared_ptr<THeliacalCollection> &HeliacalPhaseSet() const { return phaseSet_; }
  void SetHeliacalPhaseSet(std::shared_ptr<THeliacalCollection> v) {
    if (v) phaseSet_ = std::move(v);
  }

  const std::string &PhaseInf() const { return phaseInf_; }
  const std::string &CycleInf() const { return cycleInf_; }
  const std::string &DirInf() const { return dirInf_; }
  const std::string &SpeedInf() const { return speedInf_; }

  // Sets the four words for the elongation sunLongitude - planetLongitude. "Moon" reads the
  // lunar table, "Mercury" and "Venus" the inner-planet table (names compare exactly), any other
  // name the superior-planet table. An elongation no range holds leaves the words as they were.
  void ClassifyPhase(const std::string &planet, bool retrograde, double sunLongitude, double planetLongitude);

private:
  std::shared_ptr<THeliacalCollection> phaseSet_;
  std::string phaseInf_, cycleInf_, dirInf_, speedInf_;
  // The table texts the words were last set from: a step that keeps its range (most steps of a
  // graphic ephemeris) sets nothing.
  const char *phaseFrom_ = nullptr, *cycleFrom_ = nullptr, *dirFrom_ = nullptr, *speedFrom_ = nullptr;
};
