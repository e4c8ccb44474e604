#pragma once
// The cities of one country of the atlas as a list model: each line is read from the atlas when
// a view asks for it, so that a country of many thousand places costs no copy of its names and
// a hidden list keeps its lines, choice and scroll position for nothing.
#include <QAbstractListModel>
#include <vector>

class TAtlas;

class TAtlasCityList : public QAbstractListModel {
  Q_OBJECT
public:
  // The suffix the atlas appends to a name that several places of the country share; the lines
  // show it trimmed to " *".
  static constexpr const char *SharedSuffix = " *      ";

  explicit TAtlasCityList(QObject *parent = nullptr) : QAbstractListModel(parent) {}

  // The cities of that country of the atlas (which outlives the list); a country out of range
  // lists none. Another country made current in the atlas later leaves these lines as they are.
  // Returns 0, or the atlas's code for the first line it refused (the lines before it listed).
  int Show(const TAtlas *atlas, int country);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  // The text of a line; empty outside the list.
  QString Line(int row) const;
  // Of a shared name's line, where its place is: "Hesse, 51N3 32, 8E48 3" (the county, when the
  // place has one, then its coordinates); empty for a line of another country than the atlas's
  // current one. A line's tooltip, and with its name what a screen reader says of it.
  QString PlaceOf(int row) const;
  // The rows whose lines have the most characters, longest first: where the widest line is.
  const std::vector<int> &LongestRows() const { return longest_; }
  // The country listed, or -1.
  int Country() const { return country_; }

private:
  const TAtlas *atlas_ = nullptr;
  int country_ = -1;
  int rows_ = 0;
  std::vector<int> longest_;
};
