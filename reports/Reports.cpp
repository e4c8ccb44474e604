/*
 * Turns one or two computed charts into tab-separated report text. Each report describes its title
 * and columns in a layout and passes ReportBlocks a callback that writes the rows of one chart,
 * the callback's flag telling inner from outer. The rows come from the chart-point catalogue,
 * either through lists filtered at compile time or by a walk over the catalogue itself, and lords
 * are converted from names to glyphs on the way out. The heliacal report keeps its own writer,
 * because it appends the results of a scan after its block.
 */
#include "reports/Reports.h"

#include <array>
#include <cstddef>
#include <optional>

#include "core/ChartPoints.h"
#include "core/GlyphCodes.h"
#include "core/PXBirthChart.h"
#include "core/PXLongConverter.h"
#include "core/PXTwelfthParts.h"
#include "display/ViewChartPoints.h"
#include "platform/Convert.h"
#include "reports/HeliacalScan.h"

namespace {

using namespace GlyphCode;

// src.Chart2 is read only when outer is true, so it has to be set whenever an outer block is
// written; Chart1 is needed for the inner one.
const TPXBirthChart &ChartOf(const TReportSource &src, bool outer) { return outer ? *src.Chart2 : *src.Chart1; }

// Takes sign names as well as planet names: TwelfthPartsReport sends its signs through here. The
// Capricorn setting of the source is applied at this point, so callers pass the plain name.
std::string Lord(const TReportSource &src, const std::string &name) {
  return GlyphCell(GlyphCodeOf(name, src.EuroCapricorn));
}

// The points a report lists, in the catalogue's reading order: the rows it takes.
template <bool (*Takes)(const TChartPointRow &)>
constexpr auto ReportPoints() {
  // The length of a std::array must be a constant, so the rows are counted in a first pass and
  // copied in a second. Both passes use the same order and the same test, so the array is filled
  // exactly, with no default entries left at its end.
  constexpr std::size_t count = [] {
    std::size_t n = 0;
    for (TChartPoint p : ReadingOrder) n += Takes(ChartPoint(p)) ? 1 : 0;
    return n;
  }();
  std::array<TChartPoint, count> points{};
  std::size_t n = 0;
  for (TChartPoint p : ReadingOrder)
    if (Takes(ChartPoint(p))) points[n++] = p;
  return points;
}

// The points of the dignities and twelfth-parts reports: the angles, the planets, the node and
// the principal lots.
constexpr bool DignityRow(const TChartPointRow &r) {
  return r.Family == pfAngle || r.Family == pfPlanet || r.Family == pfNode || r.Family == pfPrincipalLot;
}
constexpr auto kChartPoints = ReportPoints<DignityRow>();

// The four lords of any point: a body's as stored with its position, a lot's from its position.
struct TLords {
  std::string dom, bound, exalt, trigon;
};
// The result has one shape for bodies and lots, so a report can print its row without knowing
// which kind of point it holds. The fields are filled by position: domicile, bound, exaltation,
// trigon.
TLords LordsOf(const TPXBirthChart &c, TChartPoint p) {
  // The kind has to be tested first, because LotOf is applied to lots and BodyOf to everything
  // else.
  if (ChartPoint(p).Kind == pkLot) {
    const TChartLot l = LotOf(p);
    return {c.LotDomicile(l), c.LotBound(l), c.LotExalt(l), c.LotTrigon(l)};
  }
  const TChartBody b = BodyOf(p);
  return {c.Domicile(b), c.Bound(b), c.Exalt(b), c.Trigon(b)};
}

}  // namespace

TTextDocument DignitiesReport(const TReportSource &src) {
  const TReportLayout layout{.Title = "Essential Dignities:",
                             .Columns = "Planet\tDom\tLimit\tExalt\tTrigon",
                             .OuterOpensWithBlank = true,
                             .Closing = TReportLayout::clSmallEmpty};
  return ReportBlocks(src, layout, [&src](TReportWriter &w, bool outer) {
    const TPXBirthChart &c = ChartOf(src, outer);
    for (TChartPoint p : kChartPoints) {
      // The lords are looked up in the chart of the current block, so the same point can have
      // different lords in the inner and the outer listing.
      const TLords lords = LordsOf(c, p);
      w.SetGlyphAttributes();
      w.Add(GlyphCell(ChartPoint(p).Glyph) + "\t" + Lord(src, lords.dom) + "\t" + Lord(src, lords.bound) + "\t" +
            Lord(src, lords.exalt) + "\t" + Lord(src, lords.trigon));
    }
  });
}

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
    // Goes through the catalogue in its own order, not in ReadingOrder, and takes every lot, not
    // just the principal ones that kChartPoints holds.
    for (const TChartPointRow &r : ChartPoints) {
      if (r.Kind != pkLot) continue;
      const TChartLot l = LotOf(r.Id);
      // A lot without a glyph starts directly with its label; GlyphCell is called only for a
      // nonzero code.
      std::string line = r.Glyph ? GlyphCell(r.Glyph) : std::string();
      // The catalogue gives each lot its own number of padding blanks before the tab: a count of 3
      // puts three spaces after the label, a count of 0 none. AfterPosition does the same for the
      // position cell.
      line += r.LotsReport.Label + std::string(r.LotsReport.Blanks, ' ') + "\t";
      line += c.FormatPosition(true, c.LotPos(l)) + std::string(r.LotsReport.AfterPosition, ' ') + "\t";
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
  // The three converters are shared by all rows and both charts. Each row overwrites them
  // completely before reading them, so nothing carries over from the point before.
  TPXTwelfthParts px12;
  TPXLongConverter long12, long13;  // HiAccuracy and the European Capricorn off
  // Joins degree, sign glyph and minutes with single spaces, as in 15, the glyph, 30. Minutes
  // below ten get no leading zero.
  auto cell = [&src](const TPXLongConverter &c) {
    return std::to_string(c.Degree()) + " " + Lord(src, c.Sign()) + " " + std::to_string(c.RoundedMin());
  };
  return ReportBlocks(src, layout, [&](TReportWriter &w, bool outer) {
    const TPXBirthChart &c = ChartOf(src, outer);
    for (TChartPoint p : kChartPoints) {
      w.SetGlyphAttributes();
      // The position has to be set before either part is read, since both parts are derived from
      // it.
      px12.SetPosition(c.PointPos(p));
      long12.SetLongitude(px12.TwelfthPart());
      long13.SetLongitude(px12.ThirteenthPart());
      w.Add(GlyphCell(ChartPoint(p).Glyph) + "\t" + cell(long12) + "    \t" + cell(long13));
    }
  });
}

namespace {
// The rows of the speed report: the points with a speed, each on the wheel, whose published
// label carries its speed word.
constexpr bool SpeedRow(const TChartPointRow &r) { return r.HasSpeed(); }
constexpr auto kSpeedPoints = ReportPoints<SpeedRow>();
// SpeedReport uses the wheel point as an index without testing it for wpCount. Checking the whole
// list at compile time means that a catalogue row with a speed but no place on the wheel stops the
// build instead of reaching that lookup.
constexpr bool SpeedPointsOnTheWheel() {
  for (TChartPoint p : kSpeedPoints)
    if (WheelPointOf(p) == wpCount) return false;
  return true;
}
static_assert(SpeedPointsOnTheWheel(), "every point with a speed stands on the wheel, whose label has its speed word");
}  // namespace

TTextDocument SpeedReport(const TReportSource &src) {
  const TReportLayout layout{.Title = "Planetary Speed: (motion = degrees/day)",
                             .Columns = "Planet\tSpeed\tAvg Motion\tActual Motion",
                             .DecimalColumns = {2, 3}};
  return ReportBlocks(src, layout, [&src](TReportWriter &w, bool outer) {
    const TPXBirthChart &c = ChartOf(src, outer);
    for (TChartPoint p : kSpeedPoints) {
      const TChartPointRow &r = ChartPoint(p);
      // A row draws on two sources: the speed word comes from the label on the displayed wheel,
      // the actual motion from the chart. Both are chosen by the same flag, so they describe the
      // same wheel.
      const TViewChartPoint &pt = outer ? src.Points->Outer(WheelPointOf(p)) : src.Points->Inner(WheelPointOf(p));
      w.SetGlyphAttributes();
      // The mean motion is ready-made text from the catalogue. A point whose speed the chart
      // leaves empty is printed with a motion of zero, so the row keeps its four columns.
      w.Add(GlyphCell(r.Glyph) + "\t" + pt.Speed() + "\t" + r.MeanMotionText + "\t" +
            FloatToStrFixed(c.Speed(p).value_or(0), 7, 2));
    }
  });
}

namespace {
// The points of the decans and monomoiria reports: the angles, the planets and the principal
// lots always, then the minor bodies whose label is visible.
constexpr bool LordRow(const TChartPointRow &r) {
  return r.OnWheel() && r.Family != pfNode;
}
constexpr auto kListedPoints = ReportPoints<LordRow>();

// Shared body of the decans and monomoiria reports. The flag decides which lord is read from the
// label; title and columns have to be passed to match it.
TTextDocument LordReport(const TReportSource &src, const char *title, const char *columns, bool decans) {
  const TReportLayout layout{.Title = title, .Columns = columns};
  return ReportBlocks(src, layout, [&](TReportWriter &w, bool outer) {
    auto row = [&](TWheelPoint p) {
      const TViewChartPoint &pt = outer ? src.Points->Outer(p) : src.Points->Inner(p);
      w.SetGlyphAttributes();
      w.Add(GlyphCell(ViewPointInfo(p).glyphCode) + "\t" + Lord(src, decans ? pt.DecanLord() : pt.MoiraLord()));
    };
    for (TChartPoint p : kListedPoints) {
      const TWheelPoint wp = WheelPointOf(p);
      // Visibility is read from the wheel being listed, so a minor body hidden on the inner wheel
      // can still appear in the outer block. Points that are not minor are listed even when their
      // label is hidden.
      if (!ChartPoint(p).Minor() || (outer ? src.Points->Outer(wp) : src.Points->Inner(wp)).Visible) row(wp);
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
  // This writer serves both the block and the event list below, so everything lands in the same
  // document in order of writing.
  TReportWriter w(doc, src.Measure);
  const TReportLayout layout{.Title = "Heliacal Phenomena", .Columns = "Object\tPhase / Direction", .InnerOnly = true};
  WriteReportBlocks(w, src, layout, [&src](TReportWriter &w, bool) {
    // One object is reclassified for each body; its cycle and direction texts belong to the latest
    // ClassifyPhase call and are read before the next one.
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
    // The returned handle is held only for the length of the scan. The braces release it before
    // the events are written, and also if the scan throws. A source without BeginChartRun simply
    // scans with an empty handle.
    const std::shared_ptr<void> run = src.BeginChartRun ? src.BeginChartRun() : nullptr;
    scan.Run(src.BirthJulianDate, src.DateStyle, src.ChartAt);
  }
  w.SetBold(true);
  w.BeginKeeping();
  w.Add("Object / Phasis Date");
  w.Add(" ");
  w.EndKeeping(1);
  // This is a reference into the scan's own collection, not a copy, so the events have to be
  // written and counted before scan.Clear().
  const THintCollection &events = scan.PXHints().HintSet();
  for (int i = 0; i < events.Count(); ++i) w.Add(events.Items(i).Hint);
  if (events.Count() == 0) w.Add("No heliacal phenomena within 30 days of birth");
  scan.Clear();
  w.Add(" ");
  return doc;
}
