#pragma once
// The graphic ephemeris options: which natal lines and transit tracks are drawn, the glyph
// separation text and whether heliacal phenomena are shown. The options dialog's controls are
// the live settings; this is their plain form, as the store keeps them and a drawing reads them.
#include <string>

#include "core/ChartPoints.h"

class TSettingsStore;
template <class Model>
class TSettingsTable;

struct GraphEphOptions {
  static constexpr const char *VisibleSection = "GraphEph\\Visible";
  static constexpr const char *MainSection = "GraphEph\\Main";
  static constexpr const char *GlySepName = "GlySep";
  static constexpr const char *ShowHeliacalName = "ShowHeliacal";

  // Natal points: Sun .. Pluto (0 .. 9), North Node, Ascendant, Midheaven.
  static constexpr TChartPoint NatalPoints[] = {cpSun,    cpMoon,   cpMercury, cpVenus, cpMars,
                                                cpJupiter, cpSaturn, cpUranus, cpNeptune, cpPluto,
                                                cpNNode,  cpAsc,    cpMC};
  static constexpr int NatalCount = 13;
  enum { NatalNode = 10, NatalAsc = 11, NatalMc = 12 };
  // Transiting points: the natal points before the angles; there is no transiting angle.
  static constexpr int TransitCount = 11;
  enum { TransitMoon = 1, TransitNode = 10 };
  // The stored names: "vi" and the point's control stem, "2" after a transit's.
  static constexpr const char *NatalNames[NatalCount] = {
      "viSun",    "viMoon",   "viMercury", "viVenus",   "viMars", "viJupiter", "viSaturn",
      "viUranus", "viNeptune", "viPluto",  "viNn",      "viAsc",  "viMc"};
  static constexpr const char *TransitNames[TransitCount] = {
      "viSun2",    "viMoon2",    "viMercury2", "viVenus2", "viMars2", "viJupiter2",
      "viSaturn2", "viUranus2", "viNeptune2", "viPluto2", "viNn2"};

  // The dialog's design states: every natal point, every transit but the Moon, separation 8,
  // heliacal phenomena shown.
  bool Natal[NatalCount];
  bool Transit[TransitCount];
  std::string GlyphSeparation = "8";
  bool ShowHeliacal = true;

  GraphEphOptions();
  static const TSettingsTable<GraphEphOptions> &Table();
  // A missing value gives its design state, never whatever was shown before.
  void Load(const TSettingsStore &store);
  void Save(TSettingsStore &store) const;
};
