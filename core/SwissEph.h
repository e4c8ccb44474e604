#pragma once
// The ephemeris driver: turns the birth data of the chart list into computed charts through
// the Swiss Ephemeris. It owns the inner chart, the outer (second or transit) chart and the
// chart of the graphic ephemeris, the quadrant house cusps of the last inner chart and the
// texts of both charts. It shows nothing itself: it announces library notes, which the notes
// window shows, and the charts it publishes, which the chart as displayed takes.
//
// One calculation at a time: the library keeps process-wide state (ephemeris folder, open
// files, topocentric place, sidereal mode), so only one driver should work at any moment.
#include <QObject>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ChartDesignSettings.h"
#include "core/PXBirthChart.h"
#include "core/PXDateTime.h"
#include "core/ProgramOptions.h"

class TPXBirthCharts;

// The library's flag values that the driver uses.
namespace SweFlag {
constexpr std::int32_t Speed = 256, Equatorial = 2048, Topocentric = 32768, Sidereal = 65536;
}

// Swiss Ephemeris body numbers.
namespace SweBody {
constexpr int EclNut = -1, Sun = 0, Moon = 1, Mercury = 2, Venus = 3, Mars = 4, Jupiter = 5, Saturn = 6,
              Uranus = 7, Neptune = 8, Pluto = 9, MeanNode = 10, TrueNode = 11, Chiron = 15, Ceres = 17,
              Pallas = 18, Juno = 19, Vesta = 20;
}

// The library's numbers of Cupido .. Poseidon and Transpluto.
extern const int UranianBodyNumbers[9];

// Results of the body calculations, indexed by body number + 1 (bodies -1 .. 50).
struct TBodyResultTable {
  static constexpr int Size = 52;
  double Longitude[Size] = {};
  double Latitude[Size] = {};
  double Speed[Size] = {};
  double RightAscension[Size] = {};
  double Declination[Size] = {};
};

// What the graphic ephemeris reads of one sampled moment: the Sun to Pluto and the chosen node,
// with the values the graphic-ephemeris chart would hold for that moment.
struct TGraphicEphSample {
  static constexpr int Count = 11;  // Sun .. Pluto (0 .. 9), then the node (10)
  double Longitude[Count] = {};
  double Speed[Count] = {};
  // As the chart keeps it: the Sun and the Moon are never retrograde.
  bool Retrograde(int k) const { return k >= 2 && k < Count && Speed[k] < 0.0; }
};

// Which chart of the driver a calculation filled.
enum TEphChart { ecInner, ecOuter, ecGraphic };

class TFormSwissEph : public QObject {
  Q_OBJECT
public:
  static constexpr int EphemerisPathCapacity = 84;  // bytes, with the closing zero
  static constexpr std::size_t MaxNotes = 1000;      // older notes are dropped beyond this

  // The driver reads the chart list and both settings models at every calculation; they must
  // outlive it (or be replaced before the next calculation).
  TFormSwissEph(const TPXBirthCharts *charts, const ProgramOptions *options, const ChartDesignSettings *design);
  TFormSwissEph(const TFormSwissEph &) = delete;
  TFormSwissEph &operator=(const TFormSwissEph &) = delete;
  ~TFormSwissEph() override;

  void SetChartList(const TPXBirthCharts *charts) { charts_ = charts; }
  void SetOptions(const ProgramOptions *options) { options_ = options; }
  void SetDesign(const ChartDesignSettings *design) { design_ = design; }

  // Entry points.
  // Every chart but the graphic-ephemeris chart comes with all its lots cast, by the lot rules
  // the chart holds.
  // Item i of the chart list into the inner chart; its house cusps are kept; published unless noPublish.
  void CalculateChart(int i, bool noPublish);
  // Item i computed as CalculateChart(i, true) computes it, but into chart and moment: the inner
  // chart, its moment, texts and cusps stay those of the chart last computed there (the chart
  // the chart view shows). False, with nothing computed, for an index outside the list.
  bool CalculateChartCopy(int i, TPXBirthChart &chart, TPXDateTime &moment);
  // Item i into the inner chart (published), item j into the outer chart (published to the outer ring).
  void CalculateChartPair(int i, int j);
  // The outer date-time model takes item i's place and zone at the UT Julian day jd.
  void LoadTransitChart(int i, double jd);
  // The outer chart at UT Julian day jd with the outer model's place, published to the outer ring.
  void CalculateTransitChart(double jd);
  // The graphic-ephemeris chart at UT Julian day jd: the Sun to Pluto and the node only.
  void CalculateGraphicEphChart(double jd);

  // A drawing's run of samples: the folder, place and zodiac are handed to the library once,
  // each sample asks only for what the graph reads, and the run ends with one swe_close. Any
  // other calculation in between (the run is sliced over the message loop) is noticed and the
  // library told again, so a sample never comes from another calculation's settings.
  void BeginGraphicEphRun();
  void GraphicEphSample(double jd, TGraphicEphSample &sample);
  void EndGraphicEphRun();

  // The Moon's longitude at the new or full moon before jd, by the phase of the inner chart.
  double PrenatalLunation(double jd);
  double SearchNewMoon(double jd, double elongation);
  double SearchFullMoon(double jd, double elongation);
  double BodyLongitudeAt(int body, double jd);
  // Ascendant and Midheaven for a local sidereal time (hours) and place, into AnglesAscPos
  // and AnglesMCPos; latitude north and longitude east positive.
  void AnglesForSiderealTime(int houseSystem, double lst, double jd, double latitude, double longitude);
  // The local sidereal time (hours) of a UT Julian day at an east longitude, as the chart's
  // houses take it: the library's apparent sidereal time.
  double LocalSiderealTime(double jdUT, double eastLongitude);
  // AnglesForSiderealTime at that sidereal time: the angles a chart of that moment and place gets.
  void AnglesForMoment(int houseSystem, double jdUT, double latitude, double eastLongitude);

  // The graphic-ephemeris chart seen from a given place (latitude north, longitude east positive,
  // degrees) when the topocentric place is chosen; the overload above sees it from the outer model's.
  void CalculateGraphicEphChart(double jd, double latitude, double longitude);
  // A scan of graphic-ephemeris charts over many moments keeps the library's files open from one
  // chart to the next; the last End lets them go. Other calculations may come between.
  void BeginGraphicEphScan();
  void EndGraphicEphScan();

  // Hands the ephemeris folder to the library now (the options window does so when it is made).
  void ApplyEphemerisPath(const std::string &path);

  // Whether the inner chart is the one last published to the chart view, and which chart-list
  // item that is (-1 before the first): a calculation without publishing leaves the inner chart
  // holding another chart than the one shown.
  bool InnerChartPublished() const { return innerPublished_; }
  int PublishedChartIndex() const { return publishedIndex_; }

  // What the calculations leave.
  TPXBirthChart &PXBirthChart1() { return chart1_; }
  TPXBirthChart &PXBirthChart2() { return chart2_; }
  TPXBirthChart &GraphicEphChart() { return graphicChart_; }
  TPXDateTime &PXDateTime1() { return dateTime1_; }
  TPXDateTime &PXDateTime2() { return dateTime2_; }
  const TPXBirthChart &PXBirthChart1() const { return chart1_; }
  const TPXBirthChart &PXBirthChart2() const { return chart2_; }
  const TPXBirthChart &GraphicEphChart() const { return graphicChart_; }

  // Cusp i (1 .. 12) of the last inner chart.
  double HouseCusps(int i) const { return i >= 1 && i <= 12 ? houseCusps_[i] : 0.0; }
  const std::array<double, 13> &HouseCuspArray() const { return houseCusps_; }
  double TransitJulianDate() const { return transitJulianDate_; }
  double AnglesAscPos() const { return anglesAscPos_; }
  double AnglesMCPos() const { return anglesMCPos_; }
  const TBodyResultTable &BodyResultTable() const { return results_; }
  std::int32_t CalcFlags() const { return calcFlags_; }
  // The folder text handed to the library (at most 83 characters).
  std::string EphemerisPathBuffer() const { return ephePath_.data(); }
  // The notes of the library, oldest first.
  const std::vector<std::string> &SENotes() const { return notes_; }

  // Whether a body (library number) was left out of a chart because the library could not
  // compute it at that moment; the chart then holds no value for it from this calculation.
  bool BodyOmitted(TEphChart chart, int body) const;
  // Which bodies the last calculation of a chart left out and the library's reason, as one
  // text ("Chiron is left out of the chart: ..."); empty when none was.
  const std::string &OmissionText(TEphChart chart) const { return omissionText_[chart]; }

  const std::string &InnerChartName() const { return inner_.name; }
  const std::string &InnerChartDate() const { return inner_.date; }
  const std::string &InnerChartTime() const { return inner_.time; }
  const std::string &InnerChartLatitude() const { return inner_.latitude; }
  const std::string &InnerChartLongitude() const { return inner_.longitude; }
  const std::string &InnerChartPlace() const { return inner_.place; }
  const std::string &InnerChartZoneInfo() const { return inner_.zoneInfo; }
  const std::string &OuterChartName() const { return outer_.name; }
  const std::string &OuterChartDate() const { return outer_.date; }
  const std::string &OuterChartTime() const { return outer_.time; }
  const std::string &OuterChartLatitude() const { return outer_.latitude; }
  const std::string &OuterChartLongitude() const { return outer_.longitude; }
  const std::string &OuterChartPlace() const { return outer_.place; }
  const std::string &OuterChartZoneInfo() const { return outer_.zoneInfo; }

signals:
  // A note of the library; show: whether the notes window should come up for it (the options
  // may hide it).
  void Note(const std::string &line, bool show);
  // A chart to publish into the chart as displayed: the inner chart, or with outer the outer
  // (second or transit) chart of a bi-wheel.
  void Published(TPXBirthChart *chart, bool outer);

private:
  struct TChartTexts {
    std::string name, date, time, latitude, longitude, place, zoneInfo;
  };

  const ProgramOptions &Options() const;
  bool Sidereal() const;
  void SetEphemerisFolder();
  void SetTopocentric(int option, double latitude, double longitude);
  double SignedLongitude(bool inner, const std::string &direction);
  void LoadItem(int i, TPXDateTime &model, TChartTexts &texts);
  bool ValidItem(int i) const;
  TDateStyle ChosenDateStyle(const TPXDateTime &model) const;
  void ApplySiderealMode();
  void PrepareChart(TPXBirthChart &chart, TPXDateTime &model);
  // The UT moment of the calculation, and its ephemeris-time twin.
  void SetJulianDays(double jdUT);
  void CalculateListedChart(int i, TEphChart which);
  void CalculateBody(int body);
  void CalculateBodies(bool withEclNut, bool outer, bool withMinor);
  void CalculateAngles(TPXBirthChart &chart, TPXDateTime &model, bool keep, int houseSystem, double longitude);
  double ArmcOf(double jdUT, double longitude) const;
  // Sets the sidereal mode when chosen and takes the obliquity and nutation of jd into xx_ for
  // the house call that follows; gives the letter of the house system (Placidus when out of range).
  int PrepareHouseCall(double jd, int houseSystem);
  void KeepHouseCusps();
  void StoreResultsInChart(TPXBirthChart &chart, TEphChart which);
  void CloseLibrary();
  void RestoreLibraryState();
  void BeginCalculation(TEphChart which);
  void AddNote(const std::string &text, bool always);

  const TPXBirthCharts *charts_;
  const ProgramOptions *options_;
  const ChartDesignSettings *design_;

  TPXBirthChart chart1_, chart2_, graphicChart_;
  TPXDateTime dateTime1_, dateTime2_;
  std::array<double, 13> houseCusps_{};
  TChartTexts inner_, outer_;
  double transitJulianDate_ = 0.0;
  bool innerPublished_ = false;
  int publishedIndex_ = -1;
  double anglesAscPos_ = 0.0, anglesMCPos_ = 0.0;

  // Working state of the current calculation.
  std::array<char, EphemerisPathCapacity> ephePath_{};
  std::int32_t calcFlags_ = SweFlag::Speed;
  double julianDayUT_ = 0.0, julianDayET_ = 0.0;
  bool withEquatorial_ = true;  // the bodies' right ascension and declination too
  int graphicScans_ = 0;
  bool scanFolderSet_ = false;
  double xx_[6] = {};
  char serr_[256] = {};
  double cusps_[13] = {};
  double ascmc_[10] = {};
  // The obliquity and nutation of this calculation's moment, kept for its houses.
  double eclNut_[6] = {};
  double eclNutJulianDay_ = 0.0;
  bool eclNutKept_ = false;
  TBodyResultTable results_;
  std::uint64_t failed_ = 0;  // bodies (bit body + 1) the library could not compute in this calculation
  std::uint64_t omitted_[3] = {};
  std::string runOmissions_;
  std::string omissionText_[3];
  std::vector<std::string> notes_;
  std::vector<std::string> runNotes_;  // notes of the current calculation, said once each

  // What the library was last told, so that it can be told again after swe_close.
  bool topoSet_ = false;
  double topoLongitude_ = 0.0, topoLatitude_ = 0.0;
  bool pathApplied_ = false;
  bool libraryClosed_ = false;

  // Counts the calculations that set the library's state; a graphic run remembers its own.
  std::uint64_t librarySerial_ = 0;
  std::uint64_t graphicRunSerial_ = 0;
  bool graphicRun_ = false;
};
