#include "platform/AtlasCityList.h"

#include <QStringList>
#include <algorithm>
#include <cstring>

#include "platform/Atlas.h"
#include "platform/AtlasFormat.h"

namespace {
// How many of the longest lines are measured for the list's width: a proportional font can make
// a line of fewer characters the wider one, never by more than a few characters.
constexpr size_t kMeasured = 24;
}  // namespace

int TAtlasCityList::Show(const TAtlas *atlas, int country) {
  beginResetModel();
  atlas_ = atlas;
  rows_ = atlas ? std::max(atlas->GetCityCountOf(country), 0) : 0;
  country_ = rows_ > 0 ? country : -1;
  longest_.clear();
  int refused = 0;
  if (rows_ > 0) {
    std::vector<std::pair<int, int>> lengths;  // (characters, row)
    lengths.reserve(static_cast<size_t>(rows_));
    char city[AtlasNameSize];
    for (int row = 0; row < rows_; ++row) {
      if (const int r = atlas_->GetCityOfCountryAtIndexA(city, country_, row, SharedSuffix); r < 0) {
        refused = r;
        rows_ = row;
        break;
      }
      size_t length = std::strlen(city);
      while (length > 0 && city[length - 1] == ' ') --length;  // the shared marker's blanks
      lengths.emplace_back(static_cast<int>(length), row);
    }
    const size_t n = std::min(kMeasured, lengths.size());
    std::partial_sort(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(n), lengths.end(),
                      [](const auto &a, const auto &b) { return a.first > b.first; });
    for (size_t i = 0; i < n; ++i) longest_.push_back(lengths[i].second);
  }
  endResetModel();
  return refused;
}

int TAtlasCityList::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows_; }

QString TAtlasCityList::Line(int row) const {
  if (!atlas_ || row < 0 || row >= rows_) return {};
  char city[AtlasNameSize] = {};
  // A line the atlas refuses stays empty.
  if (atlas_->GetCityOfCountryAtIndexA(city, country_, row, SharedSuffix) < 0) return {};
  return QString::fromUtf8(city, static_cast<qsizetype>(std::strlen(city))).trimmed();
}

QString TAtlasCityList::PlaceOf(int row) const {
  // The atlas reads records and counties of its current country only.
  if (!atlas_ || row < 0 || row >= rows_ || atlas_->CurrentCountry() != country_) return {};
  AtlasCityRecord record;
  if (atlas_->GetDataFields(row, &record) != 0) return {};
  QStringList parts;
  char county[AtlasNameSize] = {};
  if (atlas_->GetCountyNameFromNumberA(county, record.Code % 1000) >= 1) parts << QString::fromUtf8(county);
  parts << QString::fromStdString(FormatAtlasLatitude(record.Latitude))
        << QString::fromStdString(FormatAtlasLongitude(record.Longitude));
  return parts.join(", ");
}

QVariant TAtlasCityList::data(const QModelIndex &index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return Line(index.row());
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole: {
      // A shared name says which of its places the line is; a reader is not told the marker.
      const QString line = Line(index.row());
      const qsizetype marker = line.indexOf(" *");
      if (marker < 0) return role == Qt::AccessibleTextRole ? QVariant(line) : QVariant();
      const QString place = PlaceOf(index.row());
      if (role == Qt::ToolTipRole) return place.isEmpty() ? QVariant() : QVariant(place);
      return place.isEmpty() ? line.left(marker) : line.left(marker) + ", " + place;
    }
    default:
      return {};
  }
}
