// The crowding rule on what a reader sees of the round charts, on the chart view and on the
// report image alike, uni-wheel and bi-wheel, with and without the bound ring, at every size
// from 400 to 2400 pixels: no text's ink on another's or on a line, no caption across a circle.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/CrowdingChecks.h"
#include "support/DrawingChecks.h"
#include "support/InkChecks.h"
#include "support/TestEnv.h"

namespace {

struct InkCrowding : TCrowdTest {
  // The kinds of item checked; all when empty.
  std::vector<std::string> kept;
  // The report image at a side: the options' side up to their largest, a print's beyond.
  void DrawImage(TChartView view, int side) {
    rig.image.Sources().View = view;
    const int options = std::min(side, 1200);
    (view == cvBiWheel ? rig.html.BiWidth : rig.html.UniWidth) = options;
    rig.image.SetPrintSide(side > options ? side : 0);
    rig.image.DrawChart();
  }
  // The chart view with a chart image of the side, as a window of that size gives it.
  void DrawView(TChartView view, int side) {
    rig.view.Sources().View = view;
    if (view == cvBiWheel) rig.DrawBiView(side + 12, side + 74, 54);
    else rig.DrawView(side + 12, side + 74, 54);
  }
  static bool IsSignControl(const std::string &name) {
    for (const char *sign : {"CPAries", "CPTaurus", "CPGemini", "CPCancer", "CPLeo", "CPVirgo", "CPLibra", "CPScorpio",
                             "CPSagittarius", "CPCapricorn", "CPAquarius", "CPPisces"})
      if (name == sign) return true;
    return false;
  }
  // Tells the items apart by what the layout put where they stand: the points' blocks, the cusp
  // texts, the sign and angle glyphs, the captions.
  static void Classify(TChartRenderer &r, std::vector<TInkItem> &items, const std::vector<TTextRecord> &log) {
    const TWheelPlaces &places = r.Places();
    size_t i = 0;
    for (const TTextRecord &t : log) {
      if (t.surface != &r.Image() || t.text.isEmpty()) continue;
      TInkItem &item = items[i++];
      const QPoint at(t.x, t.y);
      const bool glyphFace = r.Style().paintsGlyphs && t.family == places.signs.font.family();
      item.kind = !glyphFace && (t.text.size() > 5 || t.family != r.Style().textFont.family()) ? "caption" : "block";
      item.owner = BlockOwner(r, t);
      for (int n = 0; n < 12; ++n)
        for (int k = 0; k < 2; ++k)
          if (places.cusps.at[n][k] == at && places.cusps.text[n][k] == t.text) item.kind = "cusp";
      if (!r.Style().paintsGlyphs) continue;
      for (int s = 0; s < 12; ++s)
        if (places.signs.at[s] == at && t.font == places.signs.font) item.kind = "sign";
      for (const QPoint &a : places.angleGlyphs)
        if (a == at && t.text.size() <= 2) item.kind = "angle";
    }
    for (; i < items.size(); ++i) {
      const std::string &n = items[i].name;
      if (n.rfind("CPAsc ", 0) == 0 || n.rfind("CPMc ", 0) == 0) items[i].kind = "angle";
      else if (IsSignControl(n.substr(0, n.find(' ')))) items[i].kind = "sign";
      else if (n.find(' ') != std::string::npos && n[0] == '"') items[i].kind = "caption";
      else items[i].kind = "block";
    }
  }
  // What breaks the rule on a target at a side; the picture kept as drawn when something does.
  // With `only`, the texts it keeps are checked, against the lines and each other.
  std::string Clashes(TChartTarget target, TChartView view, int side, const std::string &name,
                      const std::function<bool(const TTextRecord &)> &only = {}) {
    TChartRenderer &r = target == ViewTarget ? rig.view : rig.image;
    auto draw = [&] { target == ViewTarget ? DrawView(view, side) : DrawImage(view, side); };
    log.clear();
    r.SetTextLog(&log);
    r.Canvas().SetTextsHidden(true);
    draw();
    r.Canvas().SetTextsHidden(false);
    r.SetTextLog(nullptr);
    const QImage lines = r.Image().copy();
    if (only) std::erase_if(log, [&](const TTextRecord &t) { return !only(t); });
    std::vector<TInkItem> items;
    AddLoggedTexts(items, log, &r.Image());
    if (target == ViewTarget) {
      if (!only) AddViewControls(items, rig.points, view == cvBiWheel);
      // The caption blocks stand over the picture's corners, as the view shows them.
      AddLoggedTexts(items, log, &r.PBInner(), r.CaptionBoxAt(false));
      AddLoggedTexts(items, log, &r.PBOuter(), r.CaptionBoxAt(true));
    }
    Classify(r, items, log);
    if (!kept.empty())
      std::erase_if(items, [&](const TInkItem &i) { return std::find(kept.begin(), kept.end(), i.kind) == kept.end(); });
    const std::string found = InkClashes(lines, items, 6, qEnvironmentVariable("HORION_INK_KIND").toStdString());
    if (!found.empty()) {
      Keep(lines, QString::fromStdString(name + "-lines.png"));
      draw();
      Keep(target == ViewTarget ? r.ComposeView() : r.Image(), QString::fromStdString(name + ".png"));
    }
    return found;
  }

  // The rule on both targets, uni- and bi-wheel, with and without the bound ring, at each side;
  // the first few breaches are told.
  void ExpectEverywhere(const std::string &chart, const std::vector<int> &sides, int &failures) {
    const int tell = std::max(6, qEnvironmentVariableIntValue("HORION_INK_TELL"));
    for (TChartTarget target : {ImageTarget, ViewTarget})
      for (TChartView view : {cvUniWheel, cvBiWheel})
        for (bool bound : {false, true}) {
          rig.design.UnWhStyle = rig.design.BiWhStyle = bound;
          for (int side : sides) {
            const std::string name = std::string(target == ViewTarget ? "view" : "image") +
                                     (view == cvBiWheel ? "-bi" : "-uni") + (bound ? "-bound-" : "-") + chart + "-" +
                                     std::to_string(side);
            const std::string found = Clashes(target, view, side, name);
            if (!found.empty() && ++failures <= tell) ADD_FAILURE() << name << ":\n" << found;
          }
        }
  }
};

const std::vector<int> kSides = {400, 425, 475, 525, 639, 640, 1001, 1600, 2400};

TEST_F(InkCrowding, SeededRandomChartsOnBothTargetsAtEverySize) {
  TCrowdRandom next{2026};
  int failures = 0;
  for (int k = 0; k < 12; ++k) {
    LoadRandomCrowd(rig, rig.driver.PXBirthChart2(), next, false);
    rig.points.PublishOuterChartPoints(rig.driver.PXBirthChart2());
    LoadRandomCrowd(rig, rig.driver.PXBirthChart1(), next);
    rig.ShowOuterRing();
    ExpectEverywhere(std::to_string(k), kSides, failures);
  }
  EXPECT_EQ(failures, 0);
}

// The charts in which readers saw texts meet: Paris (14 July 1990, noon summer time), Tromsø
// (21 December 1990, noon), whose Midheaven glyph stood between its cusp's texts, and Sydney
// (15 March 1985, 10:00), whose Venus stood within a degree of a cusp; each also as the inner
// chart of a bi-wheel around which another stands.
TEST_F(InkCrowding, TheChartsReadersSawCrowded) {
  TBirthChartCollection *set = rig.charts.BirthChartSet();
  set->AddChart("Paris", "Paris, France", "7/14/1990", "12:00:00 PM", -2, "CEST -2:00", "48N52 0", "2E20 0", false,
                "American");
  set->AddChart("Tromso", "Tromso, Norway", "12/21/1990", "12:00:00 PM", -1, "CET -1:00", "69N39 0", "18E57 0", false,
                "American");
  set->AddChart("Sydney", "Sydney, Australia", "3/15/1985", "10:00:00 AM", -10, "AEST -10:00", "33S52 0", "151E13 0",
                false, "American");
  int failures = 0;
  for (int i = 1; i <= 3; ++i) {
    rig.CalculatePair(i, i % 3 + 1);
    rig.ShowOuterRing();
    ExpectEverywhere(set->Items(i)->ChartName(), kSides, failures);
  }
  EXPECT_EQ(failures, 0);
}

// The cusp texts, the inner angles' glyphs and the sign glyphs alone, on each target, view and
// bound ring at every size, over seeded random charts and the far northern chart whose cusps crowd
// its Midheaven; 693 is the view's side on a 1024 x 768 screen at full size.
TEST_F(InkCrowding, CuspTextsAngleGlyphsAndSignGlyphsKeepClear) {
  rig.charts.BirthChartSet()->AddChart("North", "Tromso, Norway", "12/21/1990", "12:00:00 PM", -1.0, "CET -1:00",
                                       "69N39 0", "18E57 0", true, "American");
  const int north = rig.charts.BirthChartSet()->Count() - 1;
  const int london = rig.AddLondon();
  kept = {"cusp", "angle", "sign"};
  TCrowdRandom next{2026};
  int failures = 0;
  for (int k = 0; k <= 12; ++k) {
    if (k == 0) {
      rig.CalculatePair(north, london);
    } else {
      LoadRandomCrowd(rig, rig.driver.PXBirthChart2(), next, false);
      rig.points.PublishOuterChartPoints(rig.driver.PXBirthChart2());
      LoadRandomCrowd(rig, rig.driver.PXBirthChart1(), next);
    }
    rig.ShowOuterRing();
    ExpectEverywhere("cusp-" + std::to_string(k), {400, 451, 639, 640, 693, 800, 1001, 1200, 1600, 2400}, failures);
  }
  EXPECT_EQ(failures, 0);
}

// The captions with texts as long as a user may enter them: a pair whose inner chart has a long
// name, place and zone, so that the lines near the wheel have to wrap at the smaller sides.
struct CaptionInk : InkCrowding {
  QStringList captionLines;  // every line the captions of the pair can show, whole

  void SetUp() override {
    auto &set = *rig.charts.BirthChartSet();
    set.AddChart("Theodora Konstantinidou-Papadopoulou", "Thessaloniki, Central Macedonia, Greece", "11/23/1987",
                 "11:45:30 PM", -2.0, "EET Eastern European -2:00", "40N38 24", "22E56 48", false, "American");
    rig.AddLondon();
    rig.CalculatePair(0, 1);
    // The view writes its blocks through its caption handler, the boxes standing where the view
    // puts them over the chart image: from its top left corner down, from its bottom left up.
    rig.view.OnBiWheelCaption = [this] {
      WriteBlock(rig.view.PBInner(), QPoint(2, 3), "Inside Wheel:", 0, false);
      WriteBlock(rig.view.PBOuter(), QPoint(2, rig.view.Image().height() - 3), "Outside Wheel:", 1, true);
    };
    captionLines << Block("Inside Wheel:", 0) << Block("Outside Wheel:", 1);
  }
  QStringList Block(const QString &heading, int index) const {
    const TBirthChartItem &c = *rig.charts.BirthChartSet()->Items(index);
    auto q = [](const std::string &s) { return QString::fromStdString(s); };
    return {heading, q(c.ChartName()), q(c.Date() + "  " + c.Time() + "  " + c.ZoneInfo()), q(c.PlaceName()),
            q(c.Latitude() + ",  " + c.Longitude())};
  }
  void WriteBlock(QImage &box, QPoint at, const QString &heading, int index, bool up) {
    const QStringList b = Block(heading, index);
    const QString lines[5] = {b[0], b[1], b[2], b[3], b[4]};
    rig.view.WriteCaptionBlock(box, at, lines, up);
  }
  static QString Unspaced(QString s) { return s.remove(QLatin1Char(' ')); }
  // A caption row as written: a piece of a line, or its end cut with an ellipsis.
  bool IsCaption(const TTextRecord &t) const {
    for (const QString &line : captionLines)
      if (Unspaced(line).contains(Unspaced(t.text)) ||
          (t.text.endsWith(QChar(0x2026)) && t.text.size() > 1 && Unspaced(line).contains(Unspaced(t.text.chopped(1)))))
        return true;
    return false;
  }
};

TEST_F(CaptionInk, NoCaptionRowCrossesACircleOrALineAndEveryLineIsWrittenWhole) {
  int wrapped = 0;
  for (TChartTarget target : {ImageTarget, ViewTarget})
    for (TChartView view : {cvUniWheel, cvBiWheel})
      for (bool bound : {false, true}) {
        rig.design.UnWhStyle = rig.design.BiWhStyle = bound;
        for (int side : {400, 525, 639, 800, 1001, 1200, 1600, 2400}) {
          if (target == ImageTarget && view == cvBiWheel && side < 500) continue;  // the options' least
          const std::string name = std::string("caption-") + (target == ViewTarget ? "view" : "image") +
                                   (view == cvBiWheel ? "-bi" : "-uni") + (bound ? "-bound-" : "-") +
                                   std::to_string(side);
          const std::string found = Clashes(target, view, side, name, [this](const TTextRecord &t) { return IsCaption(t); });
          EXPECT_EQ(found, "") << name;
          // Each line's rows, read in order, give the line whole: nothing is cut.
          const int lines = view == cvBiWheel ? 10 : 4;
          QString written;
          for (const TTextRecord &t : log) written += t.text;
          QString whole;
          for (int i = 0; i < lines; ++i) whole += view == cvBiWheel ? captionLines[i] : captionLines[(i == 0 ? 1 : i + 1)];
          if (view != cvBiWheel) {
            // The centre caption: name, date and zone, place, coordinates of the inner chart.
            whole = captionLines[1] + captionLines[2] + captionLines[3] + captionLines[4];
          }
          // A window's smallest pictures have no room for texts this long, even wrapped and set
          // smaller: there the rows end cut.
          if (side >= 500) { EXPECT_EQ(Unspaced(written).toStdString(), Unspaced(whole).toStdString()) << name; }
          wrapped += int(log.size()) - lines;
          if (side == 400 || side == 639) {
            target == ViewTarget ? DrawView(view, side) : DrawImage(view, side);
            Keep(target == ViewTarget ? rig.view.ComposeView() : rig.image.Image(), QString::fromStdString(name + ".png"));
          }
        }
      }
  // The long texts had to wrap somewhere.
  EXPECT_GT(wrapped, 0);
}

}  // namespace
