#pragma once
// The atlas dialog's city search without its windows: the query handed to the atlas, what
// the callers copy (place text, answered, choice needed), and the place taken.
#include <optional>
#include <string>
#include <vector>

#include "platform/Atlas.h"
#include "platform/AtlasFormat.h"

// A line of the city list without its shared-name marker: cut at the first " *".
std::string StripCityMarker(const std::string &line);
// The query of the dialog's own fields: city, a comma and a blank, country.
std::string AtlasOwnQuery(const std::string &city, const std::string &country);

struct TAtlasSearch {
  int Result = 0;            // of FindCityA
  bool Answered = false;     // the atlas data were there
  bool ChoiceNeeded = true;  // several places of that name, or none
  std::string PlaceText;     // city, a comma and a blank, country, as the atlas returned them
  std::optional<std::string> County; // for the county field; none: the field keeps its text
  std::vector<std::string> Messages; // county errors, each an error box of its own
  bool PlaceTaken = false;
  TAtlasPlace Place;
};

// Runs the search for `query` (at most 183 characters are handed on) at the caller's local
// date and time. A name shared by several places takes the place of each selected line of the
// city list (the current country's) whose record the atlas gives, the last one winning.
TAtlasSearch AtlasCitySearch(TAtlas &atlas, const std::string &query, const std::vector<int> &selectedCityLines,
                             int year, int month, int day, int hour, int minute);
