#include "display/ViewChartPoints.h"

#include <cctype>

#include "core/GlyphCodes.h"
#include "core/PXBirthChart.h"
#include "core/SwissEph.h"

namespace {

const TViewPointInfo kPoints[ViewPointCount] = {
    {"Sun", "Sun", "Sun: ", GlyphCode::Sun, vpSun, dcSun, 0.9856465},
    {"Moon", "Moon", "Moon: ", GlyphCode::Moon, vpMoon, dcMoon, 13.1506849},
    {"Mercury", "Mercury", "Mercury: ", GlyphCode::Mercury, vpMercury, dcMercury, 0.9856465},
    {"Venus", "Venus", "Venus: ", GlyphCode::Venus, vpVenus, dcVenus, 0.9856465},
    {"Mars", "Mars", "Mars: ", GlyphCode::Mars, vpMars, dcMars, 0.5057845},
    {"Jupiter", "Jupiter", "Jupiter: ", GlyphCode::Jupiter, vpJupiter, dcJupiter, 0.0828971},
    {"Saturn", "Saturn", "Saturn: ", GlyphCode::Saturn, vpSaturn, dcSaturn, 0.0334685},
    {"Uranus", "Uranus", "Uranus: ", GlyphCode::Uranus, vpUranus, dcUranus, 0.0117339},
    {"Neptune", "Neptune", "Neptune: ", GlyphCode::Neptune, vpNeptune, dcNeptune, 0.0059554},
    {"Pluto", "Pluto", "Pluto: ", GlyphCode::Pluto, vpPluto, dcPluto, 0.0039664},
    {"Nn", "NN", "North Node: ", GlyphCode::NorthNode, vpNn, dcNn, 0},
    {"Fortune", "Fortune", "Fortune: ", GlyphCode::Fortune, vpFortune, dcFortune, 0},
    {"Spirit", "Spirit", "Spirit: ", GlyphCode::Spirit, vpSpirit, dcSpirit, 0},
    {"Exalt", "Exalt", "Exalt: ", GlyphCode::Exaltation, vpExalt, dcExalt, 0},
    {"Basis", "Basis", "Basis: ", GlyphCode::Basis, vpBasis, dcBasis, 0},
    {"Chiron", "Chiron", "Chiron: ", GlyphCode::Chiron, vpChiron, dcChiron, 0},
    {"Ceres", "Ceres", "Ceres: ", GlyphCode::Ceres, vpCeres, dcCeres, 0},
    {"Pallas", "Pallas", "Pallas: ", GlyphCode::Pallas, vpPallas, dcPallas, 0},
    {"Juno", "Juno", "Juno: ", GlyphCode::Juno, vpJuno, dcJuno, 0},
    {"Vesta", "Vesta", "Vesta: ", GlyphCode::Vesta, vpVesta, dcVesta, 0},
    {"Cupido", "Cupido", "Cupido: ", GlyphCode::Cupido, vpCupido, dcCupido, 0},
    {"Hades", "Hades", "Hades: ", GlyphCode::Hades, vpHades, dcHades, 0},
    {"Zeus", "Zeus", "Zeus: ", GlyphCode::Zeus, vpZeus, dcZeus, 0},
    {"Kronos", "Kronos", "Kronos: ", GlyphCode::Kronos, vpKronos, dcKronos, 0},
    {"Apollon", "Apollon", "Apollon: ", GlyphCode::Apollon, vpApollon, dcApollon, 0},
    {"Admetos", "Admetos", "Admetos: ", GlyphCode::Admetos, vpAdmetos, dcAdmetos, 0},
    {"Vulcanus", "Vulcanus", "Vulcanus: ", GlyphCode::Vulcanus, vpVulcanus, dcVulcanus, 0},
    {"Poseidon", "Poseidon", "Poseidon: ", GlyphCode::Poseidon, vpPoseidon, dcPoseidon, 0},
    {"Transpluto", "Transpluto", "Transpluto: ", GlyphCode::Transpluto, vpTranspluto, dcTranspluto, 0},
    {"Asc", "Asc", "Ascendant: ", GlyphCode::Ascendant, vpAsc, dcAsc, 0},
    {"Mc", "Mc", "Midheaven: ", GlyphCode::Midheaven, vpMc, dcMc, 0},
};

// Where a ring point's values come from in the chart: a body, or one of the four lots.
struct TChartSource {
  bool lot;
  int index;
};

TChartSource SourceOf(TWheelPoint p) {
  switch (p) {
    case wpFortune: return {true, lotFortune};
    case wpSpirit: return {true, lotSpirit};
    case wpExalt: return {true, lotExalt};
    case wpBasis: return {true, lotBasis};
    case wpNN: return {false, cbNNode};
    case wpAsc: return {false, cbAsc};
    case wpMC: return {false, cbMC};
    default: break;
  }
  if (p <= wpPluto) return {false, cbSun + (p - wpSun)};
  return {false, cbChiron + (p - wpChiron)};
}

double SpeedOf(const TPXBirthChart &chart, TWheelPoint p) {
  using TGetter = double (TPXBirthChart::*)() const;
  static const TGetter getters[] = {
#define HORION_X(n) &TPXBirthChart::n##Speed,
      HORION_CHART_SPEEDS(HORION_X)
#undef HORION_X
  };
  return (chart.*getters[p - wpSun])();
}

bool RetroOf(const TPXBirthChart &chart, TWheelPoint p) {
  using TGetter = bool (TPXBirthChart::*)() const;
  static const TGetter getters[] = {
#define HORION_X(n) &TPXBirthChart::n##Retro,
      HORION_CHART_RETROS(HORION_X)
#undef HORION_X
  };
  // The chart's list runs Mercury .. Pluto, the node, Chiron .. Transpluto.
  if (p >= wpMercury && p <= wpPluto) return (chart.*getters[p - wpMercury])();
  if (p == wpNN) return (chart.*getters[wpPluto - wpMercury + 1])();
  if (p >= wpChiron && p <= wpTranspluto) return (chart.*getters[wpPluto - wpMercury + 2 + (p - wpChiron)])();
  return false;
}

std::string SignHint(int sign) {
  return std::string(ViewSignNames[sign - 1]) + "| Single click for sign info, double click for house info";
}

}  // namespace

const char *const ViewSignNames[12] = {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                                       "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

const TViewPointInfo &ViewPointInfo(TWheelPoint p) { return kPoints[p]; }

double ChartPosition(const TPXBirthChart &chart, TWheelPoint p) {
  const TChartSource src = SourceOf(p);
  return src.lot ? chart.LotPos(static_cast<TChartLot>(src.index)) : chart.Pos(static_cast<TChartBody>(src.index));
}

bool ChartOmitted(const TPXBirthChart &chart, TWheelPoint p) {
  const TChartSource src = SourceOf(p);
  return !src.lot && chart.IsOmitted(static_cast<TChartBody>(src.index));
}

bool HasRetrogradeMark(TWheelPoint p) {
  return (p >= wpMercury && p <= wpNN) || (p >= wpChiron && p <= wpTranspluto);
}

bool ChartRetrograde(const TPXBirthChart &chart, TWheelPoint p) { return RetroOf(chart, p); }

// A lord as a reader says it: the glyph's name for a point the lord tables abbreviate ("NN" is
// the North Node), the name itself otherwise.
static std::string SpokenLord(const std::string &lord) {
  const int code = GlyphCodeOf(lord);
  const TGlyphCharacter *glyph = code != GlyphCode::Aries ? GlyphCharacterOf(code) : nullptr;
  return glyph ? glyph->name : lord;
}

std::string SpokenPosition(TWheelPoint p, double longitude, bool retrograde, bool outer) {
  TPXLongConverter at;
  at.SetLongitude(longitude);
  std::string out = GlyphCharacterOf(kPoints[p].glyphCode)->name;
  out += ", " + std::to_string(at.Degree()) + "\u00B0 " + GlyphCharacterOf(at.GlyphCode())->name + " " +
         std::to_string(at.RoundedMin()) + "\u2032";
  if (retrograde) out += ", retrograde";
  if (outer) out += ", outer wheel";
  return out;
}

bool HasSpeedWord(TWheelPoint p) { return p >= wpSun && p <= wpPluto; }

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
    if (i < WheelBodyCount && name == stem + "1") return &innerConv_[i];
    if (name == stem + "2") return &outerConv_[i];
  }
  for (int n = 1; n <= 12; ++n)
    if (name == "H" + std::to_string(n)) return &cusps_[n - 1];
  return nullptr;
}

void TViewChartPoints::PublishPoint(TPXBirthChart &chart, TWheelPoint p, bool outer) {
  TViewChartPoint &pt = outer ? outer_[p] : inner_[p];
  const TChartSource src = SourceOf(p);
  const double pos = ChartPosition(chart, p);
  pt.Omitted = ChartOmitted(chart, p);
  if (outer)
    outerConv_[p].SetLongitude(pos);
  else if (TPXLongConverter *c = InnerConverter(p))
    c->SetLongitude(pos);

  if (src.lot) {
    const auto l = static_cast<TChartLot>(src.index);
    pt.SetSign(chart.LotSign(l));
    pt.SetHouse(chart.LotHouse(l));
    pt.SetDomicileLord(chart.LotDomicile(l));
    pt.SetExaltationLord(chart.LotExalt(l));
    pt.SetTrigonLord(chart.LotTrigon(l));
    pt.SetBoundLord(chart.LotBound(l));
  } else {
    const auto b = static_cast<TChartBody>(src.index);
    pt.SetSign(chart.Sign(b));
    if (b != cbAsc) pt.SetHouse(chart.House(b));
    pt.SetDomicileLord(chart.Domicile(b));
    pt.SetExaltationLord(chart.Exalt(b));
    pt.SetTrigonLord(chart.Trigon(b));
    pt.SetBoundLord(chart.Bound(b));
  }
  pt.SetPosition(pos);
  if (HasSpeedWord(p)) pt.SetSpeed(SpeedWord(p, SpeedOf(chart, p)));

  TGlyphLabel &label = outer ? outerGly_[p] : innerGly_[p];
  if (pt.Omitted) {
    pt.Hint.clear();
    pt.Spoken.clear();
    label.Spoken.clear();
    return;
  }
  const bool retrograde = HasRetrogradeMark(p) && ChartRetrograde(chart, p);
  pt.Spoken = SpokenPosition(p, pos, retrograde, outer);
  if (outer || InnerConverter(p)) {
    const TPXLongConverter &conv = outer ? outerConv_[p] : *InnerConverter(p);
    label.Spoken = std::string(GlyphCharacterOf(kPoints[p].glyphCode)->name) + " in " +
                   GlyphCharacterOf(conv.GlyphCode())->name + (outer ? ", outer wheel" : "");
  }
  // Written into the point's own text, whose room is kept from the chart before.
  std::string &hint = pt.Hint;
  hint.assign(kPoints[p].label);
  chart.AppendPosition(hint, false, pos);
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
    if (!word.empty()) word[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
    return word;
  };
  std::string said;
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
  for (int p = wpSun; p <= wpNN; ++p) PublishPoint(chart, static_cast<TWheelPoint>(p), outer);
  for (int p = wpFortune; p <= wpTranspluto; ++p) PublishPoint(chart, static_cast<TWheelPoint>(p), outer);
}

void TViewChartPoints::PublishChartPoints(TPXBirthChart &chart, const double cusps[12]) {
  PublishRing(chart, false);
  for (int n = 1; n <= 12; ++n) cusps_[n - 1].SetLongitude(cusps[n - 1]);
}

void TViewChartPoints::PublishOuterChartPoints(TPXBirthChart &chart) { PublishRing(chart, true); }

void TViewChartPoints::Publish(TFormSwissEph &driver, TPXBirthChart &chart, bool outer) {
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
  signs_[9].GlyphCode = SignCode(10, euro);
  for (auto &c : innerConv_) c.SetEuroCapricorn(euro);
  for (auto &c : outerConv_) c.SetEuroCapricorn(euro);
}
