#include "core/SwissEph.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "core/ChartPoints.h"
#include "core/PXBirthCharts.h"
#include "platform/CLocaleScope.h"

constexpr int UranianBodyNumbers[9] = {SE_CUPIDO,  SE_HADES,   SE_ZEUS,     SE_KRONOS, SE_APOLLON,
                                       SE_ADMETOS, SE_VULKANUS, SE_POSEIDON, SE_ISIS};

// The header keeps the library's numbers without its header; they are the library's own.
static_assert(SweFlag::Speed == SEFLG_SPEED && SweFlag::Equatorial == SEFLG_EQUATORIAL &&
                  SweFlag::Topocentric == SEFLG_TOPOCTR && SweFlag::Sidereal == SEFLG_SIDEREAL,
              "SweFlag differs from swephexp.h");
static_assert(SweBody::EclNut == SE_ECL_NUT && SweBody::Sun == SE_SUN && SweBody::Moon == SE_MOON &&
                  SweBody::Mercury == SE_MERCURY && SweBody::Venus == SE_VENUS && SweBody::Mars == SE_MARS &&
                  SweBody::Jupiter == SE_JUPITER && SweBody::Saturn == SE_SATURN && SweBody::Uranus == SE_URANUS &&
                  SweBody::Neptune == SE_NEPTUNE && SweBody::Pluto == SE_PLUTO && SweBody::MeanNode == SE_MEAN_NODE &&
                  SweBody::TrueNode == SE_TRUE_NODE && SweBody::Chiron == SE_CHIRON && SweBody::Ceres == SE_CERES &&
                  SweBody::Pallas == SE_PALLAS && SweBody::Juno == SE_JUNO && SweBody::Vesta == SE_VESTA,
              "SweBody differs from swephexp.h");
// A body's results stand at its number + 1.
static_assert(SE_ECL_NUT + 1 == 0 && SE_ISIS + 1 < TBodyResultTable::Size, "a body's results fall outside the table");

namespace {

using TSetReal = void (TPXBirthChart::*)(double);
using TSetBool = void (TPXBirthChart::*)(bool);

// Where the results of one body go in a chart; a null member is a value the chart does not keep.
struct TBodyStore {
  int body;
  TChartBody point;
  TSetReal lat, ra, decl, speed;
  TSetBool retro;
};

#define FULL(n, b) {b, cb##n, &TPXBirthChart::Set##n##Lat, &TPXBirthChart::Set##n##RA, \
                    &TPXBirthChart::Set##n##Decl, &TPXBirthChart::Set##n##Speed, &TPXBirthChart::Set##n##Retro}
#define MINOR(n, b) {b, cb##n, &TPXBirthChart::Set##n##Lat, &TPXBirthChart::Set##n##RA, \
                     &TPXBirthChart::Set##n##Decl, nullptr, &TPXBirthChart::Set##n##Retro}
#define URANIAN(n, b) {b, cb##n, nullptr, &TPXBirthChart::Set##n##RA, &TPXBirthChart::Set##n##Decl, nullptr, \
                       &TPXBirthChart::Set##n##Retro}

constexpr TBodyStore kBodyStores[] = {
    {0, cbSun, &TPXBirthChart::SetSunLat, &TPXBirthChart::SetSunRA, &TPXBirthChart::SetSunDecl,
     &TPXBirthChart::SetSunSpeed, nullptr},
    {1, cbMoon, &TPXBirthChart::SetMoonLat, &TPXBirthChart::SetMoonRA, &TPXBirthChart::SetMoonDecl,
     &TPXBirthChart::SetMoonSpeed, nullptr},
    FULL(Mercury, 2), FULL(Venus, 3), FULL(Mars, 4), FULL(Jupiter, 5), FULL(Saturn, 6),
    FULL(Uranus, 7), FULL(Neptune, 8), FULL(Pluto, 9),
    // the node: its body number follows the node option
    {-100, cbNNode, nullptr, nullptr, nullptr, nullptr, &TPXBirthChart::SetNNodeRetro},
    MINOR(Chiron, 15), MINOR(Ceres, 17), MINOR(Pallas, 18), MINOR(Juno, 19), MINOR(Vesta, 20),
    URANIAN(Cupido, 40), URANIAN(Hades, 41), URANIAN(Zeus, 42), URANIAN(Kronos, 43), URANIAN(Apollon, 44),
    URANIAN(Admetos, 45), URANIAN(Vulcanus, 46), URANIAN(Poseidon, 47), URANIAN(Transpluto, 48)};

#undef FULL
#undef MINOR
#undef URANIAN

// Each body the library computes (and the node) has its store, under its catalogue number, with
// a speed and a retrograde flag where the chart keeps them.
constexpr bool StoresFollowTheCatalogue() {
  int stores = 0;
  for (const TChartPointRow &r : ChartPoints) {
    if (r.LibraryBody < 0 && r.Kind != pkNode) continue;
    int found = 0;
    for (const TBodyStore &s : kBodyStores) {
      if (PointOfBody(s.point) != r.Id) continue;
      ++found;
      if (r.Kind != pkNode && s.body != r.LibraryBody) return false;
      if ((s.speed != nullptr) != r.HasSpeed() || (s.retro != nullptr) != r.Retrograde) return false;
    }
    if (found != 1) return false;
    ++stores;
  }
  return stores == static_cast<int>(std::size(kBodyStores));
}
static_assert(StoresFollowTheCatalogue(), "kBodyStores holds one store per catalogue body the library computes");

// The catalogue's body numbers are the library's.
constexpr bool LibraryNumbersAreTheLibrarys() {
  constexpr std::pair<TChartPoint, int> numbers[] = {
      {cpSun, SE_SUN},         {cpMoon, SE_MOON},       {cpMercury, SE_MERCURY}, {cpVenus, SE_VENUS},
      {cpMars, SE_MARS},       {cpJupiter, SE_JUPITER}, {cpSaturn, SE_SATURN},   {cpUranus, SE_URANUS},
      {cpNeptune, SE_NEPTUNE}, {cpPluto, SE_PLUTO},     {cpChiron, SE_CHIRON},   {cpCeres, SE_CERES},
      {cpPallas, SE_PALLAS},   {cpJuno, SE_JUNO},       {cpVesta, SE_VESTA},     {cpCupido, SE_CUPIDO},
      {cpHades, SE_HADES},     {cpZeus, SE_ZEUS},       {cpKronos, SE_KRONOS},   {cpApollon, SE_APOLLON},
      {cpAdmetos, SE_ADMETOS}, {cpVulcanus, SE_VULKANUS}, {cpPoseidon, SE_POSEIDON}, {cpTranspluto, SE_ISIS}};
  int numbered = 0;
  for (const TChartPointRow &r : ChartPoints) numbered += r.LibraryBody >= 0 ? 1 : 0;
  for (const auto &[point, number] : numbers)
    if (ChartPoint(point).LibraryBody != number) return false;
  return numbered == static_cast<int>(std::size(numbers));
}
static_assert(LibraryNumbersAreTheLibrarys(), "a catalogue body number differs from swephexp.h");

const char *BodyName(int body) {
  switch (body) {
    case SE_MEAN_NODE: return "Mean Node";
    case SE_TRUE_NODE: return "True Node";
    case SE_ECL_NUT: return "Obliquity";
    default: break;
  }
  for (const TChartPointRow &r : ChartPoints)
    if (r.LibraryBody == body) return r.Name;
  return "Body";
}

// The ephemeris a flag word selects; no ephemeris bit means the Swiss Ephemeris files.
int EphemerisOf(std::int32_t flags) {
  const int e = flags & (SEFLG_JPLEPH | SEFLG_SWIEPH | SEFLG_MOSEPH);
  return e == 0 ? SEFLG_SWIEPH : e;
}

// a - b in (-180, 180].
double AngleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d <= -180.0) d += 360.0;
  if (d > 180.0) d -= 360.0;
  return d;
}

}  // namespace

TFormSwissEph::TFormSwissEph(const TPXBirthCharts *charts, const ProgramOptions *options,
                             const ChartDesignSettings *design)
    : charts_(charts), options_(options), design_(design) {}

// The files a scan or a graphic run still holds open go with the driver.
TFormSwissEph::~TFormSwissEph() {
  if (pathApplied_ && !libraryClosed_) swe_close();
}

const ProgramOptions &TFormSwissEph::Options() const {
  static const ProgramOptions defaults;
  return options_ ? *options_ : defaults;
}

bool TFormSwissEph::Sidereal() const { return Options().IsSidereal(); }

bool TFormSwissEph::BodyOmitted(TEphChart chart, int body) const {
  return body >= -1 && body < TBodyResultTable::Size - 1 && ((omitted_[chart] >> (body + 1)) & 1u);
}

// --- notes -------------------------------------------------------------------------------------

void TFormSwissEph::AddNote(const std::string &text, bool always) {
  const bool hide = Options().HideSENotify;
  if (hide && !always) return;
  std::string line = text;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
  if (line.empty()) return;
  // One calculation says each thing once (a missing file shows in every body).
  if (std::find(runNotes_.begin(), runNotes_.end(), line) != runNotes_.end()) return;
  runNotes_.push_back(line);
  notes_.push_back(line);
  if (notes_.size() > MaxNotes) notes_.erase(notes_.begin(), notes_.begin() + (notes_.size() - MaxNotes));
  emit Note(line, !hide);
}

// --- library state -----------------------------------------------------------------------------

void TFormSwissEph::ApplyEphemerisPath(const std::string &path) {
  const std::size_t n = std::min<std::size_t>(path.size(), EphemerisPathCapacity - 1);
  std::array<char, EphemerisPathCapacity> buffer{};
  std::memcpy(buffer.data(), path.data(), n);
  ephePath_ = buffer;
  swe_set_ephe_path(ephePath_.data());
  pathApplied_ = true;
  libraryClosed_ = false;
}

void TFormSwissEph::SetEphemerisFolder() { ApplyEphemerisPath(Options().EphPath); }

void TFormSwissEph::CloseLibrary() {
  swe_close();
  libraryClosed_ = true;
}

// swe_close forgets the folder, the topocentric place and the sidereal mode; a call that does
// not set them itself tells the library again what the last calculation told it.
void TFormSwissEph::RestoreLibraryState() {
  if (!libraryClosed_) return;
  if (pathApplied_) swe_set_ephe_path(ephePath_.data());
  if (topoSet_) swe_set_topo(topoLongitude_, topoLatitude_, 0.0);
  libraryClosed_ = false;
}

void TFormSwissEph::BeginCalculation(TEphChart which) {
  ++librarySerial_;
  runNotes_.clear();
  failed_ = 0;
  eclNutKept_ = false;
  omitted_[which] = 0;
  runOmissions_.clear();
  omissionText_[which].clear();
}

void TFormSwissEph::SetTopocentric(int option, double latitude, double longitude) {
  if (option == 0) {
    calcFlags_ = SweFlag::Speed;
  } else if (option == 1) {
    calcFlags_ = SweFlag::Speed + SweFlag::Topocentric;
    swe_set_topo(longitude, latitude, 0.0);
    topoSet_ = true;
    topoLongitude_ = longitude;
    topoLatitude_ = latitude;
  }
}

double TFormSwissEph::SignedLongitude(bool inner, const std::string &direction) {
  TPXDateTime &model = inner ? dateTime1_ : dateTime2_;
  const double lon = model.DecimalLongitude();
  return direction == "W" ? -lon : lon;
}

// A zodiac row is handed to the library as it stands.
static_assert(ProgramOptions::ZodiacModesAre(0, SE_NSIDM_PREDEF), "a zodiac row names no sidereal mode of the library");

void TFormSwissEph::ApplySiderealMode() {
  const int mode = ProgramOptions::SiderealModeOf(Options().Zodiac);
  if (mode != TZodiac::Tropical) swe_set_sid_mode(mode, 0, 0);
}

// --- loading -----------------------------------------------------------------------------------

bool TFormSwissEph::ValidItem(int i) const {
  return charts_ && i >= 0 && i < charts_->BirthChartSet()->Count();
}

// The date order the options choose for the texts the models show.
TDateStyle TFormSwissEph::ChosenDateStyle(const TPXDateTime &model) const {
  TDateStyle style = model.DateStyle();
  ProgramOptions::DateStyleOfItem(Options().DateStyle, style);
  return style;
}

void TFormSwissEph::LoadItem(int i, TPXDateTime &model, TChartTexts &texts) {
  const TBirthChartItem *item = charts_->BirthChartSet()->Items(i);
  model.SetDateStyle(ChosenDateStyle(model));  // the date text in the order the options show
  model.SetLatitude(item->Latitude());
  model.SetLongitude(item->Longitude());
  model.SetTimeZone(item->TimeZone());
  model.SetJulianDate(item->JulianDay());
  model.SetAllEntered(true);
  texts.name = item->ChartName();
  texts.date = item->Date();
  texts.time = item->Time();
  texts.latitude = item->Latitude();
  texts.longitude = item->Longitude();
  texts.place = item->PlaceName();
  texts.zoneInfo = item->ZoneInfo();
}


void TFormSwissEph::PrepareChart(TPXBirthChart &chart, TPXDateTime &model) {
  const ProgramOptions &o = Options();
  chart.SetJulianDate(model.JulianDate());
  chart.SetSunrise(model.SunRiseTime());
  chart.SetSunset(model.SunSetTime());
  chart.SetChartLocalTime(model.TimeLMT());
  // Clock times alone misjudge a day whose sunset falls after local midnight: the sect compares
  // the chart's moment with the moments of sunrise and sunset.
  chart.SetSunMoments(model.SunriseMoment(), model.SunsetMoment());
  chart.SetExaltNNGemini(o.ExaltNN == 0);
  if (o.TrigonType == 0 || o.TrigonType == 1) chart.SetTrigonSystem(o.TrigonType);
  chart.SetBoundSystem(o.ValidBoundType());
}

void TFormSwissEph::SetJulianDays(double jdUT) {
  julianDayUT_ = jdUT;
  julianDayET_ = jdUT + swe_deltat(jdUT);
}

// --- bodies ------------------------------------------------------------------------------------

void TFormSwissEph::CalculateBody(int body) {
  const TCLocaleScope elements;  // the hypothetical bodies' elements are read with atof
  const bool sidereal = Sidereal();
  if (sidereal) {
    calcFlags_ = SweFlag::Sidereal + SweFlag::Speed;
    ApplySiderealMode();
  }
  serr_[0] = '\0';
  const std::int32_t ret = swe_calc(julianDayET_, body, calcFlags_, xx_, serr_);
  const int idx = body + 1;
  if (ret < 0) {
    // The library cannot compute this body at this moment (Chiron and the asteroids outside
    // their range): it would answer 0 degrees Aries, which must not enter the chart.
    failed_ |= std::uint64_t{1} << idx;
    const std::string note = std::string(BodyName(body)) + " is left out of the chart: " + serr_;
    runOmissions_ += (runOmissions_.empty() ? "" : " ") + note;
    AddNote(note, true);
    return;
  }
  // Only a change of ephemeris is news: the sidereal flag and others come back with extra bits.
  if (EphemerisOf(ret) != EphemerisOf(calcFlags_)) AddNote(serr_, false);
  results_.Longitude[idx] = xx_[0];
  results_.Latitude[idx] = xx_[1];
  results_.Speed[idx] = xx_[3];
  if (body == SweBody::EclNut) {
    // The library gives the obliquity and nutation no equatorial form: it answers zeros.
    if (withEquatorial_) results_.RightAscension[idx] = results_.Declination[idx] = 0.0;
    // In the tropical zodiac the obliquity does not depend on the flags, so the houses of this
    // moment can take it from here; a sidereal mode changes it.
    if (!sidereal && EphemerisOf(ret) == SEFLG_SWIEPH) {
      std::memcpy(eclNut_, xx_, sizeof eclNut_);
      eclNutJulianDay_ = julianDayET_;
      eclNutKept_ = true;
    }
    return;
  }
  if (!withEquatorial_) return;
  const std::int32_t eqFlags = sidereal ? SweFlag::Equatorial + SweFlag::Sidereal + SweFlag::Speed
                                        : SweFlag::Equatorial;
  swe_calc(julianDayET_, body, eqFlags, xx_, serr_);
  results_.RightAscension[idx] = xx_[0];
  results_.Declination[idx] = xx_[1];
}

void TFormSwissEph::CalculateBodies(bool withEclNut, bool outer, bool withMinor) {
  if (withEclNut) CalculateBody(SweBody::EclNut);
  for (int body = SweBody::Sun; body <= SweBody::TrueNode; ++body) CalculateBody(body);
  if (!withMinor) return;
  const ChartDesignSettings defaults;
  const ChartDesignSettings &design = design_ ? *design_ : defaults;
  for (const TChartPointRow &r : ChartPoints)
    if (r.Minor() && design.IsVisible(r.Box, outer)) CalculateBody(r.LibraryBody);
}

// --- houses ------------------------------------------------------------------------------------

void TFormSwissEph::CalculateAngles(TPXBirthChart &chart, TPXDateTime &model, bool keep, int houseSystem,
                                    double longitude) {
  const int letter = PrepareHouseCall(julianDayET_, houseSystem);
  const bool sidereal = Sidereal();
  if (!sidereal)
    swe_houses_armc(ArmcOf(julianDayUT_, longitude), model.DecimalLatitude(), xx_[0], letter, cusps_, ascmc_);
  else
    swe_houses_ex(model.JulianDate(), SweFlag::Sidereal, model.DecimalLatitude(), longitude, letter, cusps_, ascmc_);
  chart.SetAscPos(ascmc_[0]);
  chart.SetPos(cbMC, ascmc_[1]);
  if (keep) KeepHouseCusps();
}

// The sidereal angle of the houses: the library's apparent sidereal time of the UT moment, with
// the true obliquity and the nutation of the call just made, plus the east longitude. The date
// model's own sidereal time is a mean one by an epoch-1900 series: about a second of time off
// today and some twenty in the second century, which moves the angles by minutes of arc.
double TFormSwissEph::ArmcOf(double jdUT, double longitude) const {
  return swe_degnorm(swe_sidtime0(jdUT, xx_[0], xx_[2]) * 15.0 + longitude);
}

int TFormSwissEph::PrepareHouseCall(double jd, int houseSystem) {
  if (Sidereal()) {
    calcFlags_ = SweFlag::Sidereal;
    ApplySiderealMode();
  }
  std::int32_t ret = 0;
  if (eclNutKept_ && jd == eclNutJulianDay_ && !Sidereal()) {
    std::memcpy(xx_, eclNut_, sizeof eclNut_);
    serr_[0] = '\0';
  } else {
    serr_[0] = '\0';
    ret = swe_calc(jd, SE_ECL_NUT, 0, xx_, serr_);
  }
  if (ret < 0 || EphemerisOf(ret) != SEFLG_SWIEPH) AddNote(serr_, true);
  return ProgramOptions::HouseSystemLetterOf(houseSystem);
}

void TFormSwissEph::KeepHouseCusps() {
  for (int i = 1; i <= 12; ++i) houseCusps_[i] = cusps_[i];
}

// --- charts ------------------------------------------------------------------------------------

void TFormSwissEph::StoreResultsInChart(TPXBirthChart &chart, TEphChart which) {
  const int node = Options().NodeType == 1 ? SweBody::MeanNode : SweBody::TrueNode;
  omitted_[which] = failed_;
  omissionText_[which] = runOmissions_;
  for (const TBodyStore &s : kBodyStores) {
    const int body = s.point == cbNNode ? node : s.body;
    if ((failed_ >> (body + 1)) & 1u) {
      // Nothing of an earlier chart may stand in for the body.
      chart.OmitBody(s.point);
      if (s.lat) (chart.*s.lat)(0.0);
      if (s.ra) (chart.*s.ra)(0.0);
      if (s.decl) (chart.*s.decl)(0.0);
      if (s.speed) (chart.*s.speed)(0.0);
      if (s.retro) (chart.*s.retro)(false);
      continue;
    }
    const int idx = body + 1;
    chart.SetPos(s.point, results_.Longitude[idx]);
    if (s.lat) (chart.*s.lat)(results_.Latitude[idx]);
    if (s.ra) (chart.*s.ra)(results_.RightAscension[idx]);
    if (s.decl) (chart.*s.decl)(results_.Declination[idx]);
    if (s.speed) (chart.*s.speed)(results_.Speed[idx]);
    if (s.retro) (chart.*s.retro)(results_.Speed[idx] < 0.0);
  }
  if (&chart == &chart1_) chart.SetPreLunaPos(PrenatalLunation(dateTime1_.JulianDate()));
  // Every reader of a chart (the wheel's points, the time-lord lists, the reports, the HTML
  // page) takes its lots from here. The graphic chart has no Ascendant to cast them from.
  if (which != ecGraphic) chart.CalcLots();
}

// The inner chart (its cusps kept) or the outer one, at the moment the chart list keeps for item i.
void TFormSwissEph::CalculateListedChart(int i, TEphChart which) {
  const bool inner = which == ecInner;
  TPXBirthChart &chart = inner ? chart1_ : chart2_;
  TPXDateTime &model = inner ? dateTime1_ : dateTime2_;
  const ProgramOptions &o = Options();
  BeginCalculation(which);
  // The outer chart of a pair is worked in the library session its inner chart opened.
  if (inner) SetEphemerisFolder();
  LoadItem(i, model, inner ? inner_ : outer_);
  PrepareChart(chart, model);
  const double lon = SignedLongitude(inner, model.LongDir());
  SetTopocentric(o.ValidCoord(), model.DecimalLatitude(), lon);
  SetJulianDays(model.JulianDate());
  CalculateBodies(inner, !inner, true);
  CalculateAngles(chart, model, inner, o.ValidHouseSys(), lon);
  StoreResultsInChart(chart, which);
}

void TFormSwissEph::CalculateChart(int i, bool noPublish) {
  if (!ValidItem(i)) return;
  CalculateListedChart(i, ecInner);
  CloseLibrary();
  innerPublished_ = !noPublish;
  if (!noPublish) publishedIndex_ = i;
  if (!noPublish) emit Published(&chart1_, false);
}

bool TFormSwissEph::CalculateChartCopy(int i, TPXBirthChart &chart, TPXDateTime &moment) {
  if (!ValidItem(i)) return false;
  const TPXBirthChart keptChart = chart1_;
  const TPXDateTime keptMoment = dateTime1_;
  const TChartTexts keptTexts = inner_;
  const std::array<double, 13> keptCusps = houseCusps_;
  const std::uint64_t keptOmitted = omitted_[ecInner];
  const auto restore = [&] {
    chart1_ = keptChart;
    dateTime1_ = keptMoment;
    inner_ = keptTexts;
    houseCusps_ = keptCusps;
    omitted_[ecInner] = keptOmitted;
  };
  try {
    CalculateChart(i, true);
  } catch (...) {
    restore();
    throw;
  }
  chart = chart1_;
  moment = dateTime1_;
  restore();
  return true;
}

void TFormSwissEph::CalculateChartPair(int i, int j) {
  if (!ValidItem(i) || !ValidItem(j)) return;
  CalculateListedChart(i, ecInner);
  innerPublished_ = true;
  publishedIndex_ = i;
  emit Published(&chart1_, false);
  CalculateListedChart(j, ecOuter);
  emit Published(&chart2_, true);
  CloseLibrary();
}

void TFormSwissEph::LoadTransitChart(int i, double jd) {
  if (!ValidItem(i)) return;
  const TBirthChartItem *item = charts_->BirthChartSet()->Items(i);
  dateTime2_.SetDateStyle(ChosenDateStyle(dateTime2_));
  dateTime2_.ParseLatitude(item->Latitude());
  dateTime2_.ParseLongitude(item->Longitude());
  dateTime2_.SetTimeZone(item->TimeZone());
  dateTime2_.SetJulianDate(jd);
  dateTime2_.SetAllEntered(true);
  // The texts name the moment as the transit stepper does, on its nearest second; the chart is
  // cast for the moment itself. The clock time is the item's own zone's, and so is its label.
  TPXDateTime shown = dateTime2_;
  shown.SetJulianDate(TPXDateTime::ToTheSecond(jd));
  outer_.name = "Transit Chart";
  outer_.date = shown.LocalDate();
  outer_.time = shown.TimeLMT();
  outer_.latitude = item->Latitude();
  outer_.longitude = item->Longitude();
  outer_.place = item->PlaceName();
  outer_.zoneInfo = item->ZoneInfo();
}

void TFormSwissEph::CalculateTransitChart(double jd) {
  const ProgramOptions &o = Options();
  BeginCalculation(ecOuter);
  SetEphemerisFolder();
  transitJulianDate_ = jd;
  PrepareChart(chart2_, dateTime2_);
  const double lon = SignedLongitude(false, dateTime2_.LongDir());
  SetTopocentric(o.ValidCoord(), dateTime2_.DecimalLatitude(), lon);
  SetJulianDays(jd);
  CalculateBodies(false, true, true);
  CalculateAngles(chart2_, dateTime2_, false, o.ValidHouseSys(), lon);
  StoreResultsInChart(chart2_, ecOuter);
  emit Published(&chart2_, true);
  CloseLibrary();
}

void TFormSwissEph::CalculateGraphicEphChart(double jd, double latitude, double longitude) {
  BeginCalculation(ecGraphic);
  // Within a scan the folder is set once: setting it lets go of the files, and reopening them
  // for every chart would cost more than the charts.
  const bool inScan = graphicScans_ > 0;
  if (!inScan || libraryClosed_ || !scanFolderSet_) {
    SetEphemerisFolder();
    scanFolderSet_ = inScan;
  }
  PrepareChart(graphicChart_, dateTime2_);
  SetTopocentric(Options().ValidCoord(), latitude, longitude);
  SetJulianDays(jd);
  // Its readers take longitudes and motion only: the equatorial places would double the calls.
  withEquatorial_ = false;
  CalculateBodies(false, true, false);
  withEquatorial_ = true;
  StoreResultsInChart(graphicChart_, ecGraphic);
  if (!inScan) CloseLibrary();
}

void TFormSwissEph::BeginGraphicEphScan() { ++graphicScans_; }

void TFormSwissEph::EndGraphicEphScan() {
  if (graphicScans_ == 0 || --graphicScans_ > 0) return;
  scanFolderSet_ = false;
  CloseLibrary();
}

void TFormSwissEph::CalculateGraphicEphChart(double jd) {
  CalculateGraphicEphChart(jd, dateTime2_.DecimalLatitude(), SignedLongitude(false, dateTime2_.LongDir()));
}

// --- lunation and angles -----------------------------------------------------------------------

void TFormSwissEph::BeginGraphicEphRun() {
  const ProgramOptions &o = Options();
  BeginCalculation(ecGraphic);
  SetEphemerisFolder();
  SetTopocentric(o.ValidCoord(), dateTime2_.DecimalLatitude(), SignedLongitude(false, dateTime2_.LongDir()));
  if (Sidereal()) {
    calcFlags_ = SweFlag::Sidereal + SweFlag::Speed;
    ApplySiderealMode();
  }
  graphicRunSerial_ = librarySerial_;
  graphicRun_ = true;
}

void TFormSwissEph::GraphicEphSample(double jd, TGraphicEphSample &sample) {
  if (!graphicRun_ || graphicRunSerial_ != librarySerial_) BeginGraphicEphRun();
  const double et = jd + swe_deltat(jd);
  const int node = Options().NodeType == 1 ? SweBody::MeanNode : SweBody::TrueNode;
  for (int k = 0; k < TGraphicEphSample::Count; ++k) {
    const int body = k < 10 ? k : node;
    serr_[0] = '\0';
    const std::int32_t ret = swe_calc(et, body, calcFlags_, xx_, serr_);
    if (ret < 0) {
      // As in a chart: the body keeps the values of the last moment the library could compute.
      AddNote(std::string(BodyName(body)) + " is left out of the chart: " + serr_, true);
      continue;
    }
    if (EphemerisOf(ret) != EphemerisOf(calcFlags_)) AddNote(serr_, false);
    sample.Longitude[k] = xx_[0];
    sample.Speed[k] = xx_[3];
  }
}

void TFormSwissEph::EndGraphicEphRun() {
  if (!graphicRun_) return;
  graphicRun_ = false;
  CloseLibrary();
}

double TFormSwissEph::BodyLongitudeAt(int body, double jd) {
  const TCLocaleScope elements;
  ++librarySerial_;
  RestoreLibraryState();
  if (Sidereal()) {
    calcFlags_ = SweFlag::Sidereal + SweFlag::Speed;
    ApplySiderealMode();
  }
  swe_calc(jd, body, calcFlags_, xx_, serr_);
  return xx_[0];
}

double TFormSwissEph::PrenatalLunation(double jd) {
  double e = chart1_.MoonPos() - chart1_.SunPos();
  if (e < 0.0) e += 360.0;
  return e < 180.0 ? SearchNewMoon(jd, e) : SearchFullMoon(jd, e);
}

// The elongation of each step is taken in (-180, 180]: where the Sun and the Moon lie on
// either side of 0 Aries their plain difference is near 360 and would move the time a month.
double TFormSwissEph::SearchNewMoon(double jd, double e) {
  double t = jd - e / 12.0;
  for (int k = 0; k < 3; ++k) {
    const double s = BodyLongitudeAt(SweBody::Sun, t);
    const double m = BodyLongitudeAt(SweBody::Moon, t);
    e = AngleDifference(m, s);
    t -= e / 12.0;
  }
  return BodyLongitudeAt(SweBody::Moon, t);
}

double TFormSwissEph::SearchFullMoon(double jd, double e) {
  double t = jd - (e - 180.0) / 12.0;
  for (int k = 0; k < 5; ++k) {
    double a = BodyLongitudeAt(SweBody::Sun, t) + 180.0;
    if (a > 360.0) a -= 360.0;
    const double m = BodyLongitudeAt(SweBody::Moon, t);
    e = AngleDifference(m, a);
    t -= e / 12.0;
  }
  return BodyLongitudeAt(SweBody::Moon, t);
}

double TFormSwissEph::LocalSiderealTime(double jdUT, double eastLongitude) {
  RestoreLibraryState();
  double x[6] = {};
  char err[256] = {};
  // The nutation and true obliquity of the moment in ephemeris time, as the chart's houses use.
  swe_calc(jdUT + swe_deltat(jdUT), SE_ECL_NUT, 0, x, err);
  return swe_degnorm(swe_sidtime0(jdUT, x[0], x[2]) * 15.0 + eastLongitude) / 15.0;
}

void TFormSwissEph::AnglesForMoment(int houseSystem, double jdUT, double latitude, double eastLongitude) {
  AnglesForSiderealTime(houseSystem, LocalSiderealTime(jdUT, eastLongitude), jdUT, latitude, eastLongitude);
}

void TFormSwissEph::AnglesForSiderealTime(int houseSystem, double lst, double jd, double latitude,
                                          double longitude) {
  ++librarySerial_;
  RestoreLibraryState();
  runNotes_.clear();
  eclNutKept_ = false;
  const int letter = PrepareHouseCall(jd, houseSystem);
  const bool sidereal = Sidereal();
  double cusps[13], ascmc[10];
  if (!sidereal)
    swe_houses_armc(lst * 15.0, latitude, xx_[0], letter, cusps, ascmc);
  else
    swe_houses_ex(jd, SweFlag::Sidereal, latitude, longitude, letter, cusps, ascmc);
  anglesAscPos_ = ascmc[0];
  anglesMCPos_ = ascmc[1];
}
