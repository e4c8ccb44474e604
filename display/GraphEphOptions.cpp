#include "display/GraphEphOptions.h"

#include "platform/SettingsStore.h"
#include "platform/SettingsTable.h"

const char *const GraphEphOptions::NatalNames[NatalCount] = {
    "viSun",    "viMoon",   "viMercury", "viVenus",   "viMars", "viJupiter", "viSaturn",
    "viUranus", "viNeptune", "viPluto",  "viNn",      "viAsc",  "viMc"};
const char *const GraphEphOptions::TransitNames[TransitCount] = {
    "viSun2",    "viMoon2",    "viMercury2", "viVenus2", "viMars2", "viJupiter2",
    "viSaturn2", "viUranus2", "viNeptune2", "viPluto2", "viNn2"};

GraphEphOptions::GraphEphOptions() {
  for (bool &b : Natal) b = true;
  for (bool &b : Transit) b = true;
  Transit[TransitMoon] = false;
}

const TSettingsTable<GraphEphOptions> &GraphEphOptions::Table() {
  using T = TSettingsTable<GraphEphOptions>;
  static const T table = [] {
    T t;
    for (int k = 0; k < NatalCount; ++k) t.Bool(VisibleSection, NatalNames[k], [k](auto &m) -> auto & { return m.Natal[k]; });
    for (int k = 0; k < TransitCount; ++k)
      t.Bool(VisibleSection, TransitNames[k], [k](auto &m) -> auto & { return m.Transit[k]; });
    t.Text(MainSection, GlySepName, &GraphEphOptions::GlyphSeparation);
    t.Bool(MainSection, ShowHeliacalName, &GraphEphOptions::ShowHeliacal);
    return t;
  }();
  return table;
}

void GraphEphOptions::Load(const TSettingsStore &store) { Table().Load(store, *this, GraphEphOptions()); }

void GraphEphOptions::Save(TSettingsStore &store) const { Table().Save(store, *this); }
