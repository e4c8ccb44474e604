#include "display/GraphEphOptions.h"

#include "platform/SettingsStore.h"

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

void GraphEphOptions::Load(const TSettingsStore &store) {
  const GraphEphOptions design;
  for (int k = 0; k < NatalCount; ++k) Natal[k] = store.ReadBool(VisibleSection, NatalNames[k], design.Natal[k]);
  for (int k = 0; k < TransitCount; ++k)
    Transit[k] = store.ReadBool(VisibleSection, TransitNames[k], design.Transit[k]);
  GlyphSeparation = store.ReadString(MainSection, GlySepName, design.GlyphSeparation);
  ShowHeliacal = store.ReadBool(MainSection, ShowHeliacalName, design.ShowHeliacal);
}

void GraphEphOptions::Save(TSettingsStore &store) const {
  for (int k = 0; k < NatalCount; ++k) store.WriteBool(VisibleSection, NatalNames[k], Natal[k]);
  for (int k = 0; k < TransitCount; ++k) store.WriteBool(VisibleSection, TransitNames[k], Transit[k]);
  store.WriteString(MainSection, GlySepName, GlyphSeparation);
  store.WriteBool(MainSection, ShowHeliacalName, ShowHeliacal);
}
