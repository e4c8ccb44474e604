/*
 * Binds each option to its stored section and name in one table that both loading and saving go
 * through, so the two cannot disagree on a name. Compile-time checks tie the stored names to the
 * chart points by index, and a newly constructed instance supplies the defaults of a load.
 */
#include "display/GraphEphOptions.h"

#include <iterator>

#include "platform/SettingsStore.h"
#include "platform/SettingsTable.h"

namespace {
// Whether a stored name is "vi", the point's control stem and the suffix.
constexpr bool NamedFor(const char *name, TChartPoint p, const char *suffix) {
  if (name[0] != 'v' || name[1] != 'i') return false;
  const char *stem = ChartPoint(p).Control;
  name += 2;
  while (*stem && *name == *stem) ++name, ++stem;
  // The whole stem must be used up with only the suffix left: for the stem "Sun", "viSun2" leaves
  // "2", so it fits a transit but not a natal point.
  return !*stem && SameStem(name, suffix);
}
constexpr bool NamesFollowThePoints() {
  if (std::size(GraphEphOptions::NatalPoints) != GraphEphOptions::NatalCount) return false;
  for (int k = 0; k < GraphEphOptions::NatalCount; ++k)
    if (!NamedFor(GraphEphOptions::NatalNames[k], GraphEphOptions::NatalPoints[k], "")) return false;
  for (int k = 0; k < GraphEphOptions::TransitCount; ++k)
    if (!NamedFor(GraphEphOptions::TransitNames[k], GraphEphOptions::NatalPoints[k], "2")) return false;
  // Index 11, the first past the transits, must be an angle; another body inserted there fails the
  // build.
  return ChartPoint(GraphEphOptions::NatalPoints[GraphEphOptions::TransitCount]).Kind == pkAngle;
}
static_assert(NamesFollowThePoints(),
              "the graphic ephemeris's stored names follow its points, the transits before the angles");
}  // namespace

GraphEphOptions::GraphEphOptions() {
  for (bool &b : Natal) b = true;
  for (bool &b : Transit) b = true;
  Transit[TransitMoon] = false;
}

const TSettingsTable<GraphEphOptions> &GraphEphOptions::Table() {
  using T = TSettingsTable<GraphEphOptions>;
  static const T table = [] {
    T t;
    // The accessor copies k because it runs after the loop has ended.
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
