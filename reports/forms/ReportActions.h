#pragma once
// The reports the reports window offers, one row each: the window makes an action of every row,
// and its Reports menu and Reports tool bar list the rows in this order. A new report is a new
// row; the checks below refuse, at compile time, a row that would clash with the others.
#include <iterator>
#include <string_view>

#include "platform/forms/Images.h"
#include "reports/EminenceReport.h"
#include "reports/HeliacalScan.h"
#include "reports/Reports.h"

// What a report may keep between runs: the window's one eminence record and its heliacal scan.
struct TReportTools {
  TEminenceEvaluator &Eminence;
  THeliacalScan &Heliacal;
};

struct TReportAction {
  const char *Name;  // the action's object name, as the window's Action() finds it
  const char *Caption;  // with the letter of its menu item after '&'
  const char *Hint;  // tool tip and status text, "short|long" as elsewhere
  int Image;  // in ImageIndex
  bool StartsGroup;  // a separator before it on the menu and on the bar
  TTextDocument (*Run)(const TReportSource &, TReportTools &);
  // The heliacal options take the inner chart's moment and latitude after the report.
  bool TellsHeliacalValues = false;
};

namespace ReportActionsDetail {
template <TTextDocument (*Report)(const TReportSource &)>
TTextDocument Plain(const TReportSource &src, TReportTools &) {
  return Report(src);
}
inline TTextDocument Eminence(const TReportSource &src, TReportTools &tools) {
  return EminenceReport(src, tools.Eminence);
}
inline TTextDocument Heliacal(const TReportSource &src, TReportTools &tools) {
  return HeliacalReport(src, tools.Heliacal);
}
}  // namespace ReportActionsDetail

inline constexpr TReportAction kReportActions[] = {
    {"actDignities", "&Dignities", "Show essential dignities", ImageIndex::Dignities, false,
     ReportActionsDetail::Plain<DignitiesReport>},
    {"actDecans", "De&cans", "Show decanates / faces", ImageIndex::Decans, false,
     ReportActionsDetail::Plain<DecansReport>},
    {"actTwelfthParts", "&Twelfth Parts", "Show twelfth parts (dwadasamsa, dodecatamoiria)", ImageIndex::TwelfthParts,
     false, ReportActionsDetail::Plain<TwelfthPartsReport>},
    {"actMonomoiria", "&Monomoiria", "Show monomoiria of planets (degree lords)", ImageIndex::Monomoiria, false,
     ReportActionsDetail::Plain<MonomoiriaReport>},
    {"actLots", "&Lots", "Show list of lots", ImageIndex::Lots, true, ReportActionsDetail::Plain<LotsReport>},
    {"actEminence", "&Eminence", "Show eminence indicators", ImageIndex::Eminence, false,
     ReportActionsDetail::Eminence},
    {"actSpeed", "&Speed", "Show planetary speed, average and relative motion", ImageIndex::Speed, false,
     ReportActionsDetail::Plain<SpeedReport>},
    {"actHeliacalPhenomena", "&Heliacal Phenomena", "Show heliacal phenomena report", ImageIndex::Heliacal, false,
     ReportActionsDetail::Heliacal, true},
};

namespace ReportActionsDetail {
// The letter after the caption's one '&', upper-cased; 0 where there is not exactly one.
constexpr char MenuLetter(std::string_view caption) {
  const auto at = caption.find('&');
  if (at == std::string_view::npos || at + 1 >= caption.size() || caption.find('&', at + 1) != std::string_view::npos)
    return 0;
  const char c = caption[at + 1];
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

constexpr bool RowsAreWhole() {
  for (const TReportAction &a : kReportActions)
    if (!std::string_view(a.Name).starts_with("act") || !a.Run || !*a.Hint || a.Image < 0 || a.Image > ImageIndex::Last)
      return false;
  return true;
}

constexpr bool NamesLettersAndImagesDiffer() {
  constexpr auto n = std::size(kReportActions);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < i; ++j) {
      const TReportAction &a = kReportActions[i], &b = kReportActions[j];
      if (std::string_view(a.Name) == b.Name || MenuLetter(a.Caption) == MenuLetter(b.Caption) || a.Image == b.Image)
        return false;
    }
  return true;
}

constexpr bool EveryCaptionHasOneLetter() {
  for (const TReportAction &a : kReportActions)
    if (!MenuLetter(a.Caption)) return false;
  return true;
}
}  // namespace ReportActionsDetail

static_assert(ReportActionsDetail::RowsAreWhole(), "a report needs an act... name, a report, a hint and an image");
static_assert(ReportActionsDetail::EveryCaptionHasOneLetter(), "a report's caption marks one menu letter with '&'");
static_assert(ReportActionsDetail::NamesLettersAndImagesDiffer(),
              "two reports share a name, a menu letter or an image");
static_assert(!kReportActions[0].StartsGroup, "the menu and the bar open with a report, not a separator");
