#include "core/ProgramOptions.h"

#include "platform/Convert.h"
#include "platform/SettingsStore.h"

#ifndef HORION_EPHE_DIR
#define HORION_EPHE_DIR "/usr/share/libswe/ephe"
#endif

const char *const ProgramOptions::DateStyleItems[] = {"European", "American", "Scientific"};
const char *const ProgramOptions::TrigonTypeItems[] = {"Dorotheus", "Ptolemy"};
const char *const ProgramOptions::BoundTypeItems[] = {"Egyptians", "Ptolemy", "Valens"};
const char *const ProgramOptions::ExaltNNItems[] = {"In Gemini", "None"};
const char *const ProgramOptions::ZodiacItems[] = {
    "Tropical",        "Fagan Bradley",   "Lahiri",          "Deluce",        "Raman",
    "Ushashashi",      "Krishnamurti",    "Djwhal Khul",     "Yukteshwar",    "Jn Bhasin",
    "Babylon Kugler1", "Babylon Kugler2", "Babylon Kugler3", "Babylon Huber", "Babylon Etpsc",
    "Aldebaran 15Tau", "Hipparchos",      "Sassanian",       "Galcent 0sag",  "J2000",
    "J1900",           "B1950"};
const char *const ProgramOptions::HouseSysItems[] = {
    "Placidus", "Koch",           "Porphry", "Regiomontanus",             "Campanus",  "Equal",
    "Vehlow (equal)", "Axial Rotation", "Azimuth", "Polich/Page (topocentric)", "Alcabitus", "Morinus"};
const char *const ProgramOptions::NodeTypeItems[] = {"True Node", "Mean Node"};
const char *const ProgramOptions::CoordItems[] = {"Geocentric", "Topocentric"};
const char *const ProgramOptions::SatCombItems[] = {"Greek formula for the lot of the father",
                                                    "Arabic formula for the lot of the father"};

std::string ProgramOptions::DefaultEphPath() { return HORION_EPHE_DIR; }

bool ProgramOptions::DateStyleOfItem(int item, TDateStyle &style) {
  static const TDateStyle styles[DateStyleCount] = {dsEuropean, dsAmerican, dsScientific};
  if (item < 0 || item >= DateStyleCount) return false;
  style = styles[item];
  return true;
}

bool ProgramOptions::DateStyleOfName(const std::string &name, TDateStyle &style) {
  for (int item = 0; item < DateStyleCount; ++item)
    if (SameText(Trim(name), DateStyleItems[item])) return DateStyleOfItem(item, style);
  return false;
}

namespace {

int ReadIndex(const TSettingsStore &store, const char *name, int deflt) {
  const std::string text = store.ReadString(ProgramOptions::Section, name, "");
  int value = 0;
  return TryStrToInt(Trim(text), value) ? value : deflt;
}

bool ReadSwitch(const TSettingsStore &store, const char *name, bool deflt) {
  const std::string text = store.ReadString(ProgramOptions::Section, name, "");
  int value = 0;
  return TryStrToInt(Trim(text), value) ? value != 0 : deflt;
}

}  // namespace

void ProgramOptions::Load(const TSettingsStore &store) {
  const ProgramOptions d;
  DateStyle = ReadIndex(store, DateStyleName, d.DateStyle);
  TrigonType = ReadIndex(store, TrigonTypeName, d.TrigonType);
  BoundType = ReadIndex(store, BoundTypeName, d.BoundType);
  Zodiac = ReadIndex(store, ZodiacName, d.Zodiac);
  HouseSys = ReadIndex(store, HouseSysName, d.HouseSys);
  NodeType = ReadIndex(store, NodeTypeName, d.NodeType);
  ExaltNN = ReadIndex(store, ExaltNNName, d.ExaltNN);
  Coord = ReadIndex(store, CoordName, d.Coord);
  EphPath = store.ReadString(Section, EphPathName, d.EphPath);
  HideSENotify = ReadSwitch(store, HideSENotifyName, d.HideSENotify);
  UseOcx = ReadSwitch(store, UseOcxName, d.UseOcx);
  UseHalbrecht = ReadSwitch(store, UseHalbrechtName, d.UseHalbrecht);
  SatComb = ReadIndex(store, SatCombName, d.SatComb);
}

void ProgramOptions::Save(TSettingsStore &store) const {
  TSettingsBatch batch(store);
  store.WriteInteger(Section, DateStyleName, DateStyle);
  store.WriteInteger(Section, TrigonTypeName, TrigonType);
  store.WriteInteger(Section, BoundTypeName, BoundType);
  store.WriteInteger(Section, ZodiacName, Zodiac);
  store.WriteInteger(Section, HouseSysName, HouseSys);
  store.WriteInteger(Section, NodeTypeName, NodeType);
  store.WriteInteger(Section, ExaltNNName, ExaltNN);
  store.WriteInteger(Section, CoordName, Coord);
  store.WriteString(Section, EphPathName, EphPath);
  store.WriteBool(Section, HideSENotifyName, HideSENotify);
  store.WriteBool(Section, UseHalbrechtName, UseHalbrecht);
  store.WriteInteger(Section, SatCombName, SatComb);
  store.WriteBool(Section, UseOcxName, UseOcx);
  batch.Commit();
}
