#pragma once
// The chart list: every chart entered, opened or restored during one run, as the texts the
// user entered, with the moment they name. Item i is always line i of the main window's chart list.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The class library's list-index error.
class EListError : public std::out_of_range {
public:
  explicit EListError(const std::string &message) : std::out_of_range(message) {}
};

class TBirthChartCollection;
class TPXBirthCharts;

class TBirthChartItem {
public:
  explicit TBirthChartItem(TBirthChartCollection *collection) : collection_(collection) {}
  TBirthChartItem(const TBirthChartItem &) = delete;
  TBirthChartItem &operator=(const TBirthChartItem &) = delete;

  // The item's position in its collection.
  int Index() const;

  const std::string &ChartName() const { return chartName_; }
  void SetChartName(const std::string &v) { chartName_ = v; }
  // Local date as typed, in the order named by DateStyle.
  const std::string &Date() const { return date_; }
  void SetDate(const std::string &v) { date_ = v, momentRead_ = false; }
  const std::string &Time() const { return time_; }
  void SetTime(const std::string &v) { time_ = v, momentRead_ = false; }
  // Hours, west of Greenwich positive: UT = local time + zone.
  double TimeZone() const { return timeZone_; }
  void SetTimeZone(double v) { timeZone_ = v, momentRead_ = false; }
  const std::string &ZoneInfo() const { return zoneInfo_; }
  void SetZoneInfo(const std::string &v) { zoneInfo_ = v; }
  // "European", "American" or "Scientific": the date order Date was typed in.
  const std::string &DateStyle() const { return dateStyle_; }
  void SetDateStyle(const std::string &v) { dateStyle_ = v, momentRead_ = false; }
  const std::string &PlaceName() const { return placeName_; }
  void SetPlaceName(const std::string &v) { placeName_ = v; }
  const std::string &Latitude() const { return latitude_; }
  void SetLatitude(const std::string &v) { latitude_ = v; }
  const std::string &Longitude() const { return longitude_; }
  void SetLongitude(const std::string &v) { longitude_ = v; }
  bool Saved() const { return saved_; }
  void SetSaved(bool v) { saved_ = v; }

  // The chart's moment, UT Julian day: Date read in the order DateStyle names (American when it
  // names none), at Time in TimeZone. Read from the texts once after they change; every
  // calculation of the chart takes this day.
  double JulianDay() const;

private:
  TBirthChartCollection *collection_;
  double timeZone_ = 0.0;
  std::string zoneInfo_;
  std::string latitude_;
  std::string time_;
  std::string chartName_;
  std::string longitude_;
  std::string placeName_;
  std::string date_;
  std::string dateStyle_;
  bool saved_ = false;
  mutable double julianDay_ = 0.0;
  mutable bool momentRead_ = false;
};

class TBirthChartCollection {
public:
  explicit TBirthChartCollection(TPXBirthCharts *owner) : owner_(owner) {}
  TBirthChartCollection(const TBirthChartCollection &) = delete;
  TBirthChartCollection &operator=(const TBirthChartCollection &) = delete;

  // The component the collection belongs to.
  TPXBirthCharts *GetOwner() const { return owner_; }

  // Appends one chart at the end.
  void AddChart(const std::string &name, const std::string &place, const std::string &date,
                const std::string &time, double zone, const std::string &zoneInfo, const std::string &latitude,
                const std::string &longitude, bool saved, const std::string &dateStyle);
  // A new empty item at the end.
  TBirthChartItem *Add();

  int Count() const { return static_cast<int>(items_.size()); }
  // Raises EListError "List index out of bounds (i)" outside 0 .. Count() - 1.
  TBirthChartItem *Items(int index) const;
  // Frees the item at index; the later items move up by one. Raises EListError like Items.
  void Delete(int index);
  // Frees the items at the indexes (ascending, each once) in one pass over the collection; the
  // others keep their order. Raises EListError for an index outside, before any is freed.
  void Delete(const std::vector<int> &indexes);
  void Clear() { items_.clear(); }
  int IndexOf(const TBirthChartItem *item) const;

private:
  void CheckIndex(int index) const;
  TPXBirthCharts *owner_;
  std::vector<std::unique_ptr<TBirthChartItem>> items_;
};

class TPXBirthCharts {
public:
  TPXBirthCharts() : set_(std::make_unique<TBirthChartCollection>(this)) {}
  TPXBirthCharts(const TPXBirthCharts &) = delete;
  TPXBirthCharts &operator=(const TPXBirthCharts &) = delete;

  TBirthChartCollection *BirthChartSet() const { return set_.get(); }

private:
  std::unique_ptr<TBirthChartCollection> set_;
};
