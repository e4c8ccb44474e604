#pragma once
// What a chart-point label carries: the point's published values as the chart gave them, and the
// two lords the tradition reads straight from the longitude, the decan (face) lord and the lord of
// the degree (monomoiria). The label control itself lives with the chart display and holds one of
// these.
#include <string>

class TPXChartPointData {
public:
  TPXChartPointData() = default;

  // Stored values: a write only stores.
  double Position() const { return position_; }
  void SetPosition(double v) { position_ = v; }
  int Sign() const { return sign_; }
  void SetSign(int v) { sign_ = v; }
  int House() const { return house_; }
  void SetHouse(int v) { house_ = v; }
  int Moira() const { return moira_; }
  void SetMoira(int v) { moira_ = v; }
  // "Fast", "Slow" or empty.
  const std::string &Speed() const { return speed_; }
  void SetSpeed(const std::string &v) { speed_ = v; }
  const std::string &DomicileLord() const { return domicileLord_; }
  void SetDomicileLord(const std::string &v) { domicileLord_ = v; }
  const std::string &ExaltationLord() const { return exaltationLord_; }
  void SetExaltationLord(const std::string &v) { exaltationLord_ = v; }
  const std::string &BoundLord() const { return boundLord_; }
  void SetBoundLord(const std::string &v) { boundLord_ = v; }
  const std::string &TrigonLord() const { return trigonLord_; }
  void SetTrigonLord(const std::string &v) { trigonLord_ = v; }

  // Computed from Position on every read.
  std::string DecanLord() const;
  std::string MoiraLord() const;

private:
  std::string boundLord_;
  std::string trigonLord_;
  std::string domicileLord_;
  std::string exaltationLord_;
  std::string speed_;
  int house_ = 0;
  int moira_ = 0;
  int sign_ = 0;
  double position_ = 0;
};

// The Chaldean order begun at Mars, from which both the decans and the degrees take their lords.
extern const char *const ChaldeanFromMars[7];
// Added to the whole degree of each sign (0 Aries .. 11 Pisces) before counting the degree lords,
// so that the first degree of every sign falls to its domicile lord.
extern const int MonomoiriaOffsets[12];

// The decan lord of a longitude; "undefined" outside [0, 360).
std::string DecanLordOf(double longitude);
// The degree lord of a longitude; "Mars" outside [0, 360).
std::string MoiraLordOf(double longitude);
