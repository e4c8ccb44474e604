/*
 * Keeps an ordered list of charts as entered texts and turns a chart's date, time and zone into a
 * Julian day on demand. The collection owns its items, and each points back to it to look up its
 * own position. Changing the date, time, zone or style drops the stored day, so the next JulianDay
 * call works it out again.
 */
#include "core/PXBirthCharts.h"

#include <algorithm>
#include <functional>

#include "core/PXDateTime.h"
#include "core/ProgramOptions.h"

int TBirthChartItem::Index() const { return collection_ ? collection_->IndexOf(this) : -1; }

double TBirthChartItem::JulianDay() const {
  if (momentRead_) return julianDay_;
  TDateStyle style = dsAmerican;
  ProgramOptions::DateStyleOfName(dateStyle_, style);
  // From midnight of the platform's day 0 in zone 0, so that nothing of another moment can carry
  // the date across a day's end before the time is written.
  TPXDateTime model(0.0);
  // The style must precede the date, which is split by it: 3/4/2000 is March 4 in American order
  // and April 3 in European.
  model.SetDateStyle(style);
  model.SetLocalDate(date_);
  model.SetTimeZone(timeZone_);
  // Needs the zone already set, since it is added to the local time to form the UT day.
  model.SetTimeLMT(time_);
  julianDay_ = model.JulianDate();
  momentRead_ = true;
  return julianDay_;
}

void TBirthChartCollection::AddChart(const std::string &name, const std::string &place, const std::string &date,
                                     const std::string &time, double zone, const std::string &zoneInfo,
                                     const std::string &latitude, const std::string &longitude, bool saved,
                                     const std::string &dateStyle) {
  TBirthChartItem *item = Add();
  item->SetChartName(name);
  item->SetPlaceName(place);
  item->SetDate(date);
  item->SetTime(time);
  item->SetTimeZone(zone);
  item->SetZoneInfo(zoneInfo);
  item->SetLatitude(latitude);
  item->SetLongitude(longitude);
  item->SetSaved(saved);
  item->SetDateStyle(dateStyle);
}

TBirthChartItem *TBirthChartCollection::Add() {
  // Held by pointer, so an item's address stays valid when the vector grows.
  items_.push_back(std::make_unique<TBirthChartItem>(this));
  return items_.back().get();
}

void TBirthChartCollection::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

TBirthChartItem *TBirthChartCollection::Items(int index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)].get();
}

void TBirthChartCollection::Delete(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
}

void TBirthChartCollection::Delete(const std::vector<int> &indexes) {
  if (indexes.empty()) return;
  // Finds a neighbouring pair out of order or repeated: {4, 1, 4} becomes {1, 4}, which passes
  // this test in the second call.
  if (std::adjacent_find(indexes.begin(), indexes.end(), std::greater_equal<int>()) != indexes.end()) {
    std::vector<int> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    Delete(sorted);
    return;
  }
  CheckIndex(indexes.front());
  CheckIndex(indexes.back());
  std::size_t kept = static_cast<std::size_t>(indexes.front()), next = 0;
  for (std::size_t at = kept; at < items_.size(); ++at) {
    if (next < indexes.size() && static_cast<std::size_t>(indexes[next]) == at) {
      ++next;
      continue;
    }
    // With five items and {1, 3}, items 2 and 4 move to slots 1 and 2, and the vector is then cut
    // to 3.
    items_[kept++] = std::move(items_[at]);
  }
  items_.resize(kept);
}

int TBirthChartCollection::IndexOf(const TBirthChartItem *item) const {
  auto it = std::find_if(items_.begin(), items_.end(), [item](const auto &p) { return p.get() == item; });
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}
