/*
 * Holds what a chart view shows for two rings of points, the signs and the cusps: names, glyphs,
 * colours, hints and spoken texts. A table fixed at compile time and indexed by wheel point
 * supplies the rings' names, glyphs and colour keys; the constructor builds the label names from
 * it, and the finders search by them. Publishing runs from the ring loop to one routine per point,
 * which writes the converter and the point's values first and then builds the hint and the spoken
 * text from them. Colours and font sizes are set apart from that and leave published texts alone.
 */
#include "display/ViewChartPoints.h"

#include <array>
#include <cctype>
#include <optional>

#include "core/ChartPoints.h"
#include "core/GlyphCodes.h"
#include "core/PXBirthChart.h"
#include "core/SwissEph.h"

namespace {

// Each ring point's row, from its catalogue row.
constexpr std::array<TViewPointInfo, ViewPointCount> PointInfos() {
  std::array<TViewPointInfo, ViewPointCount> infos{};
  // WheelPointSource leads from a wheel point to its catalogue row, so the table keeps the wheel's
  // order whatever order the catalogue has, and a TWheelPoint can index it directly.
  for (int i = 0; i < ViewPointCount; ++i) {
    const TChartPointRow &r = ChartPoint(WheelPointSource[i]);
    // The values fill TViewPointInfo by position, so this list and the struct's fields must keep
    // the same order.
    infos[i] = {r.Id, r.Control, r.Converter, r.Label, r.Glyph, r.Box, r.Color, r.MeanMotion};
  }
  return infos;
}
constexpr std::array<TViewPointInfo, ViewPointCount> kPoints = PointInfos();

std::string SignHint(int sign) {
  return std::string(ViewSignNames[sign - 1]) + "| Single click for sign info, double click for house info";
}

}  // namespace

const char *const ViewSignNames[12] = {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                                       "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

const TViewPointInfo &ViewPointInfo(TWheelPoint p) { return kPoints[p]; }

double ChartPosition(const TPXBirthChart &chart, TWheelPoint p) { return chart.PointPos(kPoints[p].point); }

bool ChartOmitted(const TPXBirthChart &chart, TWheelPoint p) {
  const TChartPoint point = kPoints[p].point;
  // The test for a lot comes first, so BodyOf is applied only to points that are not lots; a lot
  // is never omitted.
  return ChartPoint(point).Kind != pkLot && chart.IsOmitted(BodyOf(point));
}

bool HasRetrogradeMark(TWheelPoint p) { return ChartPoint(kPoints[p].point).Retrograde; }

bool ChartRetrograde(const TPXBirthChart &chart, TWheelPoint p) { return chart.Retro(kPoints[p].point); }

// A lord as a reader says it: the glyph's name for a point the lord tables abbreviate ("NN" is
// the North Node), the name itself otherwise.
static std::string SpokenLord(const std::string &lord) {
  // A code of Aries counts as no match here, and the text is then said as it stands.
  const int code = GlyphCodeOf(lord);
  const TGlyphCharacter *glyph = code != GlyphCode::Aries ? GlyphCharacterOf(code) : nullptr;
  return glyph ? glyph->name : lord;
}

std::string SpokenPosition(TWheelPoint p, double longitude, bool retrograde, bool outer) {
  // A local converter splits the longitude, so the published ones stay untouched: 351.62 lies
  // 21.62 degrees into Pisces and reads as 21° and 37′.
  TPXLongConverter at;
  at.SetLongitude(longitude);
  std::string out = GlyphCharacterOf(kPoints[p].glyphCode)->name;
  out += ", " + std::to_string(at.Degree()) + "\u00B0 " + GlyphCharacterOf(at.GlyphCode())->name + " " +
         std::to_string(at.RoundedMin()) + "\u2032";
  if (retrograde) out += ", retrograde";
  if (outer) out += ", outer wheel";
  return out;
}

bool HasSpeedWord(TWheelPoint p) { return ChartPoint(kPoints[p].point).HasSpeed(); }

std::string SpeedWord(TWheelPoint p, double speed) {
  return speed >= kPoints[p].meanMotion ? "Fast" : "Slow";
}

TViewChartPoints::TViewChartPoints() {
  for (int i = 0; i < ViewPointCount; ++i) {
    const auto p = static_cast<TWheelPoint>(i);
    const TViewPointInfo &info = kPoints[i];
    inner_[i].Name = std::string("CP") + info.stem;
    outer_[i].Name = inner_[i].Name + "2";
    inner_[i].GlyphCode = outer_[i].GlyphCode = info.glyphCode;
    // Pluto's inner label alone is spelt "GLy1", its outer one "Gly2"; a search by name has to use
    // the same spelling.
    innerGly_[i].Name = std::string(info.converter) + (p == wpPluto ? "GLy1" : "Gly1");
    outerGly_[i].Name = std::string(info.converter) + "Gly2";
  }
  for (int s = 1; s <= 12; ++s) {
    TViewChartPoint &sign = signs_[s - 1];
    sign.Name = std::string("CP") + ViewSignNames[s - 1];
    sign.GlyphCode = SignCode(s, false);
    sign.Hint = SignHint(s);
    sign.Spoken = ViewSignNames[s - 1];
  }
}

// Matches the whole name, case included. The pointer leads into this object's own arrays, so the
// caller must not free it or keep it longer than the object.
TViewChartPoint *TViewChartPoints::FindPoint(const std::string &name) {
  for (auto &pt : inner_)
    if (pt.Name == name) return &pt;
  for (auto &pt : outer_)
    if (pt.Name == name) return &pt;
  for (auto &pt : signs_)
    if (pt.Name == name) return &pt;
  return nullptr;
}

TPXLongConverter *TViewChartPoints::FindConverter(const std::string &name) {
  for (int i = 0; i < ViewPointCount; ++i) {
    const std::string stem = kPoints[i].converter;
    // innerConv_ ends at WheelBodyCount while outerConv_ covers the whole ring; the bound keeps
    // the inner Ascendant and Midheaven from indexing past its end, and their inner names fall
    // through to nullptr.
    if (i < WheelBodyCount && name == stem + "1") return &innerConv_[i];
    if (name == stem + "2") return &outerConv_[i];
  }
  for (int n = 1; n <= 12; ++n)
    if (name == "H" + std::to_string(n)) return &cusps_[n - 1];
  return nullptr;
}

// Values go in before texts: the label's sign is read back from the converter set here, and the
// hint and spoken lords from the point's fields. Moving the text part up would describe the
// previous chart.
void TViewChartPoints::PublishPoint(TPXBirthChart &chart, TWheelPoint p, bool outer) {
  TViewChartPoint &pt = outer ? outer_[p] : inner_[p];
  const TChartPoint point = kPoints[p].point;
  const double pos = ChartPosition(chart, p);
  pt.Omitted = ChartOmitted(chart, p);
  if (outer)
    outerConv_[p].SetLongitude(pos);
  else if (TPXLongConverter *c = InnerConverter(p))
    c->SetLongitude(pos);

  if (ChartPoint(point).Kind == pkLot) {
    const TChartLot l = LotOf(point);
    pt.SetSign(chart.LotSign(l));
    pt.SetHouse(chart.LotHouse(l));
    pt.SetDomicileLord(chart.LotDomicile(l));
    pt.SetExaltationLord(chart.LotExalt(l));
    pt.SetTrigonLord(chart.LotTrigon(l));
    pt.SetBoundLord(chart.LotBound(l));
  } else {
    const TChartBody b = BodyOf(point);
    pt.SetSign(chart.Sign(b));
    // The Ascendant is the one body whose house is not written.
    if (b != cbAsc) pt.SetHouse(chart.House(b));
    pt.SetDomicileLord(chart.Domicile(b));
    pt.SetExaltationLord(chart.Exalt(b));
    pt.SetTrigonLord(chart.Trigon(b));
    pt.SetBoundLord(chart.Bound(b));
  }
  pt.SetPosition(pos);
  if (const std::optional<double> speed = chart.Speed(point)) pt.SetSpeed(SpeedWord(p, *speed));

  TGlyphLabel &label = outer ? outerGly_[p] : innerGly_[p];
  // The values above are written even for an omitted point, but its texts are emptied so that none
  // from an earlier chart is shown or read out. The next publish sets Omitted afresh.
  if (pt.Omitted) {
    pt.Hint.clear();
    pt.Spoken.clear();
    label.Spoken.clear();
    return;
  }
  const bool retrograde = HasRetrogradeMark(p) && ChartRetrograde(chart, p);
  pt.Spoken = SpokenPosition(p, pos, retrograde, outer);
  // The inner Ascendant and Midheaven have no converter to take a sign from, so their glyph labels
  // get no spoken text.
  if (outer || InnerConverter(p)) {
    const TPXLongConverter &conv = outer ? outerConv_[p] : *InnerConverter(p);
    label.Spoken = std::string(GlyphCharacterOf(kPoints[p].glyphCode)->name) + " in " +
                   GlyphCharacterOf(conv.GlyphCode())->name + (outer ? ", outer wheel" : "");
  }
  // Written into the point's own text, whose room is kept from the chart before.
  std::string &hint = pt.Hint;
  hint.assign(kPoints[p].label);
  hint += ": ";
  chart.AppendPosition(hint, false, pos);
  // One list serves both the hint and the spoken text, so the lords come in the same order in
  // each.
  const std::pair<const char *, const std::string &> lords[] = {{"Domicile", pt.DomicileLord()},
                                                                {"Exaltation", pt.ExaltationLord()},
                                                                {"Limit", pt.BoundLord()},
                                                                {"Trigon", pt.TrigonLord()}};
  for (const auto &[word, value] : lords) {
    hint += '\r';
    hint += word;
    hint += ": ";
    hint += value;
  }
  if (HasSpeedWord(p)) {
    hint += "\rSpeed: ";
    hint += pt.Speed();
  }
  // A reader hears the lords after the place, in the name itself: a description is not read
  // in a screen reader's review of the window.
  const auto lower = [](std::string word) {
    // std::tolower is defined only for EOF and values an unsigned char can hold, hence the cast;
    // the test for empty guards the access to word[0].
    if (!word.empty()) word[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
    return word;
  };
  std::string said;
  // The first entry opens with "; " and later ones with ", ", while empty and "-" lords drop out.
  // A domicile lord Mars, no other lords and the speed "Slow" give "; domicile Mars, slow".
  for (const auto &[word, value] : lords) {
    if (value.empty() || value == "-") continue;
    said += (said.empty() ? "; " : ", ") + lower(word) + " " + SpokenLord(value);
  }
  if (HasSpeedWord(p)) said += (said.empty() ? "; " : ", ") + lower(pt.Speed());
  pt.Spoken += said;
}

void TViewChartPoints::PublishRing(TPXBirthChart &chart, bool outer) {
  PublishPoint(chart, wpAsc, outer);
  PublishPoint(chart, wpMC, outer);
  // The loops walk ranges of TWheelPoint by number, so a point added to the enumeration is
  // published only if it falls inside one of them.
  for (int p = wpSun; p <= wpNN; ++p) PublishPoint(chart, static_cast<TWheelPoint>(p), outer);
  for (int p = wpFortune; p <= wpTranspluto; ++p) PublishPoint(chart, static_cast<TWheelPoint>(p), outer);
}

void TViewChartPoints::PublishChartPoints(TPXBirthChart &chart, const double cusps[12]) {
  PublishRing(chart, false);
  for (int n = 1; n <= 12; ++n) cusps_[n - 1].SetLongitude(cusps[n - 1]);
}

void TViewChartPoints::PublishOuterChartPoints(TPXBirthChart &chart) { PublishRing(chart, true); }

void TViewChartPoints::Publish(TFormSwissEph &driver, TPXBirthChart &chart, bool outer) {
  // The outer ring returns before the driver's cusps are read, so H1 to H12 keep the inner chart's
  // values.
  if (outer) {
    PublishOuterChartPoints(chart);
    return;
  }
  double cusps[12];
  for (int n = 1; n <= 12; ++n) cusps[n - 1] = driver.HouseCusps(n);
  PublishChartPoints(chart, cusps);
}

void TViewChartPoints::ApplyDesignColors(const ChartDesignSettings &design) {
  for (int i = 0; i < ViewPointCount; ++i) {
    const TViewPointInfo &info = kPoints[i];
    inner_[i].FontColor = outer_[i].FontColor = design.Colors[info.color];
    inner_[i].Visible = design.Visible[info.visible];
  }
  // Relies on the twelve sign colours following one another from dcAries in zodiac order: s = 11
  // takes the colour of Pisces.
  for (int s = 0; s < 12; ++s) signs_[s].FontColor = design.Colors[dcAries + s];
}

void TViewChartPoints::ApplyDesignFontSizes(const ChartDesignSettings &design) {
  for (int i = 0; i < ViewPointCount; ++i) {
    const int size = (i == wpAsc || i == wpMC) ? design.AsMcFontSize : design.GlyphFontSize;
    inner_[i].FontSize = outer_[i].FontSize = size;
  }
  for (auto &sign : signs_) sign.FontSize = design.FontSize;
}

void TViewChartPoints::ApplyEuroCapricorn(bool euro) {
  // Sign 10, Capricorn, sits at index 9. Its caption changes without a new publish.
  signs_[9].GlyphCode = SignCode(10, euro);
  for (auto &c : innerConv_) c.SetEuroCapricorn(euro);
  for (auto &c : outerConv_) c.SetEuroCapricorn(euro);
}
