#include "reports/Reports.h"

#include "core/GlyphCodes.h"
#include "core/PXBirthChart.h"
#include "core/PXLongConverter.h"
#include "core/PXTwelfthParts.h"
#include "display/ViewChartPoints.h"
#include "platform/Convert.h"
#include "reports/HeliacalScan.h"

namespace {

using namespace GlyphCode;

const TPXBirthChart &ChartOf(const TReportSource &src, bool outer) { return outer ? *src.Chart2 : *src.Chart1; }

std::string Lord(const TReportSource &src, const std::string &name) {
  return GlyphCell(GlyphCodeOf(name, src.EuroCapricorn));
}

// The seventeen points of the dignities and twelfth-parts reports.
struct TChartRowPoint {
  int glyph;
  bool lot;
  int index;  // TChartBody or TChartLot
};
constexpr TChartRowPoint kChartPoints[] = {
    {Ascendant, false, cbAsc}, {Midheaven, false, cbMC}, {Sun, false, cbSun},     {Moon, false, cbMoon},
    {Mercury, false, cbMercury}, {Venus, false, cbVenus}, {Mars, false, cbMars},  {Jupiter, false, cbJupiter},
    {Saturn, false, cbSaturn}, {Uranus, false, cbUranus}, {Neptune, false, cbNeptune}, {Pluto, false, cbPluto},
    {NorthNode, false, cbNNode}, {Fortune, true, lotFortune}, {Spirit, true, lotSpirit},
    {Exaltation, true, lotExalt}, {Basis, true, lotBasis},
};

double PositionOf(const TPXBirthChart &c, const TChartRowPoint &p) {
  return p.lot ? c.LotPos(static_cast<TChartLot>(p.index)) : c.Pos(static_cast<TChartBody>(p.index));
}

}  // namespace

TTextDocument DignitiesReport(const TReportSource &src) {
  const TReportLayout layout{.Title = "Essential Dignities:",
                             .Columns = "Planet\tDom\tLimit\tExalt\tTrigon",
                             .OuterOpensWithBlank = true,
                             .Closing = TReportLayout::clSmallEmpty};
  return ReportBlocks(src, layout, [&src](TReportWriter &w, bool outer) {
    const TPXBirthChart &c = ChartOf(src, outer);
    for (const TChartRowPoint &p : kChartPoints) {
      std::string dom, bound, exalt, trigon;
      if (p.lot) {
        const auto l = static_cast<TChartLot>(p.index);
        dom = c.LotDomicile(l), bound = c.LotBound(l), exalt = c.LotExalt(l), trigon = c.LotTrigon(l);
      } else {
        const auto b = static_cast<TChartBody>(p.index);
        dom = c.Domicile(b), bound = c.Bound(b), exalt = c.Exalt(b), trigon = c.Trigon(b);
      }
      w.SetGlyphAttributes();
      w.Add(GlyphCell(p.glyph) + "\t" + Lord(src, dom) + "\t" + Lord(src, bound) + "\t" + Lord(src, exalt) +
            "\t" + Lord(src, trigon));
    }
  });
}

namespace {
struct TLotRow {
  int glyph;  // 0: none
  const char *label;
  int blanks, afterPosition;
};
constexpr TLotRow kLotRows[lotCount] = {
    {Fortune, " (Fortune)", 11, 3}, {Spirit, " (Spirit)", 11, 3}, {Exaltation, " (Exalt)", 11, 3},
    {Basis, " (Basis)", 11, 3}, {Mercury, " (Necessity)", 8, 3}, {Venus, " (Eros)", 11, 3},
    {Mars, " (Courage)", 11, 3}, {Jupiter, " (Victory)", 11, 3}, {Saturn, " (Nemesis)", 11, 3},
    {0, "Father", 15, 2}, {0, "Mother", 15, 2}, {0, "Siblings", 15, 2}, {0, "Children", 15, 2},
    {0, "Sons", 15, 2}, {0, "Daughters", 12, 2}, {0, "Marriage (W - Paulus)", 0, 2},
    {0, "Marriage (M - Paulus)", 0, 2}, {0, "Marriage (W - Valens)", 0, 2}, {0, "Marriage (M - Valens)", 0, 2},
    {0, "Marriage (General)", 0, 2}, {0, "Debt", 15, 2}, {0, "Theft", 14, 2}, {0, "Treachery", 10, 2},
    {0, "Accusation", 9, 2},
};
}  // namespace

TTextDocument LotsReport(const TReportSource &src) {
  // The header's double tab after "Position" is an empty cell in the gap before "Dom": the rows
  // have none, so their lords stand under their headers.
  const TReportLayout layout{.Columns = "Lot / Arabic Part \tPosition\t\tDom\tLimit\tExalt\tTrigon",
                             .HeaderColumns = {0, 1, TReportWriter::kGapCell, 2, 3, 4, 5},
                             .Spacer = "",
                             .BlackText = true,
                             .Closing = TReportLayout::clEmpty};
  return ReportBlocks(src, layout, [&src](TReportWriter &w, bool outer) {
    const TPXBirthChart &c = ChartOf(src, outer);
    for (int i = 0; i < lotCount; ++i) {
      const auto l = static_cast<TChartLot>(i);
      const TLotRow &r = kLotRows[i];
      std::string line = r.glyph ? GlyphCell(r.glyph) : std::string();
      line += r.label + std::string(r.blanks, ' ') + "\t";
      line += c.FormatPosition(true, c.LotPos(l)) + std::string(r.afterPosition, ' ') + "\t";
      line += Lord(src, c.LotDomicile(l)) + "\t" + Lord(src, c.LotBound(l)) + "\t" + Lord(src, c.LotExalt(l)) +
              "\t" + Lord(src, c.LotTrigon(l));
      w.SetGlyphAttributes();
      w.Add(line);
    }
  });
}

TTextDocument TwelfthPartsReport(const TReportSource &src) {
  const TReportLayout layout{.Title = "Twelfth Parts: (dwadasamsa, dodekatamoirion)",
                             .Columns = "Parts\t12th Har\t13th Har"};
  TPXTwelfthParts px12;
  TPXLongConverter long12, long13;  // HiAccuracy and the European Capricorn off
  auto cell = [&src](const TPXLongConverter &c) {
    return std::to_string(c.Degree()) + " " + Lord(src, c.Sign()) + " " + std::to_string(c.RoundedMin());
  };
  return ReportBlocks(src, layout, [&](TReportWriter &w, bool outer) {
    const TPXBirthChart &c = ChartOf(src, outer);
    for (const TChartRowPoint &p : kChartPoints) {
      w.SetGlyphAttributes();
      px12.SetPosition(PositionOf(c, p));
      long12.SetLongitude(px12.TwelfthPart());
      long13.SetLongitude(px12.ThirteenthPart());
      w.Add(GlyphCell(p.glyph) + "\t" + cell(long12) + "    \t" + cell(long13));
    }
  });
}

namespace {
struct TSpeedRow {
  int glyph;
  TWheelPoint point;
  TChartBody body;
  const char *mean;
};
constexpr TSpeedRow kSpeedRows[] = {
    {Sun, wpSun, cbSun, " 0.9856465"},         {Moon, wpMoon, cbMoon, "13.1506849"},
    {Mercury, wpMercury, cbMercury, " 0.9856465"}, {Venus, wpVenus, cbVenus, " 0.9856465"},
    {Mars, wpMars, cbMars, " 0.5057845"},      {Jupiter, wpJupiter, cbJupiter, " 0.0828971"},
    {Saturn, wpSaturn, cbSaturn, " 0.0334685"}, {Uranus, wpUranus, cbUranus, " 0.0117339"},
    {Neptune, wpNeptune, cbNeptune, " 0.0059554"}, {Pluto, wpPluto, cbPluto, " 0.0039664"},
};

double SpeedOf(const TPXBirthChart &c, TChartBody b) {
  switch (b) {
    case cbSun: return c.SunSpeed();
    case cbMoon: return c.MoonSpeed();
    case cbMercury: return c.MercurySpeed();
    case cbVenus: return c.VenusSpeed();
    case cbMars: return c.MarsSpeed();
    case cbJupiter: return c.JupiterSpeed();
    case cbSaturn: return c.SaturnSpeed();
    case cbUranus: return c.UranusSpeed();
    case cbNeptune: return c.NeptuneSpeed();
    default: return c.PlutoSpeed();
  }
}
}  // namespace

TTextDocument SpeedReport(const TReportSource &src) {
  const TReportLayout layout{.Title = "Planetary Speed: (motion = degrees/day)",
                             .Columns = "Planet\tSpeed\tAvg Motion\tActual Motion",
                             .DecimalColumns = {2, 3}};
  return ReportBlocks(src, layout, [&src](TReportWriter &w, bool outer) {
    const TPXBirthChart &c = ChartOf(src, outer);
    for (const TSpeedRow &r : kSpeedRows) {
      const TViewChartPoint &pt = outer ? src.Points->Outer(r.point) : src.Points->Inner(r.point);
      w.SetGlyphAttributes();
      w.Add(GlyphCell(r.glyph) + "\t" + pt.Speed() + "\t" + r.mean + "\t" + FloatToStrFixed(SpeedOf(c, r.body), 7, 2));
    }
  });
}

namespace {
// The points of the decans and monomoiria reports: the sixteen always listed, then the minor
// bodies whose label is visible.
constexpr TWheelPoint kListedPoints[] = {wpAsc,     wpMC,    wpSun,     wpMoon,    wpMercury, wpVenus,
                                         wpMars,    wpJupiter, wpSaturn, wpUranus, wpNeptune, wpPluto,
                                         wpFortune, wpSpirit, wpExalt,  wpBasis};

TTextDocument LordReport(const TReportSource &src, const char *title, const char *columns, bool decans) {
  const TReportLayout layout{.Title = title, .Columns = columns};
  return ReportBlocks(src, layout, [&](TReportWriter &w, bool outer) {
    auto row = [&](TWheelPoint p) {
      const TViewChartPoint &pt = outer ? src.Points->Outer(p) : src.Points->Inner(p);
      w.SetGlyphAttributes();
      w.Add(GlyphCell(ViewPointInfo(p).glyphCode) + "\t" + Lord(src, decans ? pt.DecanLord() : pt.MoiraLord()));
    };
    for (TWheelPoint p : kListedPoints) row(p);
    for (int p = wpChiron; p <= wpTranspluto; ++p) {
      const auto wp = static_cast<TWheelPoint>(p);
      if ((outer ? src.Points->Outer(wp) : src.Points->Inner(wp)).Visible) row(wp);
    }
  });
}
}  // namespace

TTextDocument DecansReport(const TReportSource &src) {
  return LordReport(src, "Decanates / Faces", "Planet\tDecan", true);
}

TTextDocument MonomoiriaReport(const TReportSource &src) {
  return LordReport(src, "Monomoiria", "Planet\tMoira", false);
}

TTextDocument HeliacalReport(const TReportSource &src, THeliacalScan &scan) {
  TTextDocument doc;
  TReportWriter w(doc, src.Measure);
  const TReportLayout layout{.Title = "Heliacal Phenomena", .Columns = "Object\tPhase / Direction", .InnerOnly = true};
  WriteReportBlocks(w, src, layout, [&src](TReportWriter &w, bool) {
    TPXHeliacal natal;
    const TPXBirthChart &c = *src.Chart1;
    for (int k = 0; k < hbCount; ++k) {
      const auto b = static_cast<THeliacalBody>(k);
      natal.ClassifyPhase(HeliacalBodyName(b), HeliacalBodyRetro(c, b), c.SunPos(), HeliacalBodyPos(c, b));
      w.SetGlyphAttributes();
      w.Add(GlyphCell(HeliacalBodyGlyph(b)) + "\t" + natal.CycleInf() + " / " + natal.DirInf());
    }
  });
  // The block layout's closing blank is the line before the list of events.
  {
    const std::shared_ptr<void> run = src.BeginChartRun ? src.BeginChartRun() : nullptr;
    scan.Run(src.BirthJulianDate, src.DateStyle, src.ChartAt);
  }
  w.SetBold(true);
  w.BeginKeeping();
  w.Add("Object / Phasis Date");
  w.Add(" ");
  w.EndKeeping(1);
  const THintCollection &events = scan.PXHints().HintSet();
  for (int i = 0; i < events.Count(); ++i) w.Add(events.Items(i).Hint);
  if (events.Count() == 0) w.Add("No heliacal phenomena within 30 days of birth");
  scan.Clear();
  w.Add(" ");
  return doc;
}
