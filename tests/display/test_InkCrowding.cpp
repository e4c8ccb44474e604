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
#include "platform/GlyphFont.h"
#include "platform/Rounding.h"
#include "support/TestEnv.h"

namespace {

struct InkCrowding : TCrowdTest {
  // The kinds of item checked; all when empty.
  std::vector<std::string> kept;
  // The report image at a side: the options' side up to their largest, a print's beyond.
  void DrawImage(TChartView view, int side) {
    rig.image.Sources().View = view;
    const int options = std::min(side, 1200);
    (view == cvBiWheel ? rig.EditHtml()->BiWidth : rig.EditHtml()->UniWidth) = options;
    rig.image.SetPrintSide(side > options ? side : 0);
    rig.image.DrawChart();
  }
  // The chart view with a chart image of the side, as a window of that size gives it.
  void DrawView(TChartView view, int side) {
    rig.view.Sources().View = view;
    if (view == cvBiWheel) rig.DrawBiView(side + 12, side + 74, 54);
    else rig.DrawView(side + 12, side + 74, 54);
  }
  // The charts readers measured: Einstein at Ulm, 1879; Merian of Frankfurt, 1647, with a long
  // name; a crowded chart at Greenwich, 2000. The index of the first.
  int AddMeasuredCharts() {
    TBirthChartCollection *set = rig.charts.BirthChartSet();
    const int first = set->Count();
    set->AddChart("Albert Einstein", "Ulm, Germany", "3/14/1879", "11:30:00 AM", -1.0, "CET -1:00", "48N24 0",
                  "9E59 0", true, "American");
    set->AddChart("Maria Sibylla Merian of Frankfurt am Main", "Frankfurt am Main, Hesse, Germany", "4/12/1647",
                  "12:00:00 PM", -0.5778, "LMT -0:34", "50N7 0", "8E41 0", true, "American");
    set->AddChart("Crowded Greenwich", "Greenwich, England, United Kingdom", "5/5/2000", "8:00:00 AM", 0.0,
                  "GMT +0:00", "51N29 0", "0W0 0", true, "American");
    return first;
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
      // The caption in the middle of a uni-wheel stands where the chart's texts put it, over the
      // wheel's lines; the bi-wheel's stand off the wheel.
      const bool caption = !glyphFace && (t.text.size() > 5 || t.family != r.Style().textFont.family());
      item.kind = !caption ? "block" : r.Sources().View == cvBiWheel ? "caption" : "centre";
      item.owner = BlockOwner(r, t);
      for (int n = 0; n < 12; ++n)
        for (int k = 0; k < 2; ++k)
          if (places.cusps.at[n][k] == at && places.cusps.text[n][k] == t.text)
            item.kind = places.cusps.onFrame[n][k] ? "cusp on the frame" : "cusp";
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
          rig.EditDesign()->UnWhStyle = bound;
          rig.EditDesign()->BiWhStyle = bound;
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

// Nothing smaller than reads on the charts readers measured (Einstein at Ulm, 1879; Merian of
// Frankfurt, 1647, with a long name; a crowded chart at Greenwich, 2000), each also as the inner
// chart of a bi-wheel, with and without the bound ring: on the report image at 400, 500 and 639
// pixels and in the chart view of a 1024 x 768 and a 1600 x 1000 screen, every text's digits and
// every glyph's ink stand at least as high as the wheel's side asks (LegibleInk): 6 pixels at
// 400, 8 at 639. One block alone is too long for its ring at that size: Merian's North Node on
// the 400 pixel bi-wheel with the bound ring, "16°♋41′℞" across the narrow inner ring at nine
// o'clock, whose minutes mark would touch its retrograde mark; it is set a pixel smaller, since a
// small text still beats one on another.
TEST_F(InkCrowding, TheChartsReadersMeasuredKeepEveryTextLegible) {
  const int first = AddMeasuredCharts();
  const char32_t sun = GlyphChar(GlyphCode::Sun);
  const QString glyph = QString::fromUcs4(&sun, 1);
  int failures = 0;
  for (int k = 0; k < 3; ++k) {
    rig.CalculatePair(first + k, first + (k + 1) % 3);
    rig.ShowOuterRing();
    for (TChartTarget target : {ImageTarget, ViewTarget})
      for (TChartView view : {cvUniWheel, cvBiWheel})
        for (bool bound : {false, true}) {
          rig.EditDesign()->UnWhStyle = bound;
          rig.EditDesign()->BiWhStyle = bound;
          for (int side : target == ImageTarget ? std::vector<int>{400, 500, 639} : std::vector<int>{693, 925}) {
            TChartRenderer &r = target == ViewTarget ? rig.view : rig.image;
            log.clear();
            r.SetTextLog(&log);
            target == ViewTarget ? DrawView(view, side) : DrawImage(view, side);
            r.SetTextLog(nullptr);
            TTextMeasures &texts = r.Canvas().Texts();
            const int ink = LegibleInk(DrawnSize(r.Image()).width());
            const std::string name = std::string(target == ViewTarget ? "view" : "image") +
                                     (view == cvBiWheel ? "-bi" : "-uni") + (bound ? "-bound-" : "-") +
                                     std::to_string(k) + "-" + std::to_string(side);
            auto check = [&](const QFont &font, const QString &text, bool isGlyph, int least) {
              const int high = texts.InkRect(font, isGlyph ? glyph : QStringLiteral("8")).height();
              if (high < least && ++failures <= 6)
                ADD_FAILURE() << name << ": \"" << text.toStdString() << "\" stands " << high << " px high, under "
                              << ink;
            };
            const bool tooLong = name == "image-bi-bound-1-400";
            for (const TTextRecord &t : log) {
              if (t.text.trimmed().isEmpty()) continue;
              const bool isGlyph = t.family == GlyphFontFamily() && !HasFigure(t.text);
              check(t.font, t.text, isGlyph, tooLong && !isGlyph && BlockOwner(r, t) == wpNN ? ink - 1 : ink);
            }
            if (target != ViewTarget) continue;
            const TViewChartPoints &pts = rig.points;
            for (int s = 1; s <= 12; ++s)
              if (pts.SignPoint(s).Visible) check(GlyphCanvasFont(pts.SignPoint(s).ShownSize()), "sign", true, ink);
            for (int ring = 0; ring < (view == cvBiWheel ? 2 : 1); ++ring)
              for (int i = 0; i < ViewPointCount; ++i) {
                const auto p = static_cast<TWheelPoint>(i);
                const TViewChartPoint &pt = ring ? pts.Outer(p) : pts.Inner(p);
                if (pt.Shown() && pt.Width > 0)
                  check(GlyphCanvasFont(pt.ShownSize()), QString::fromStdString(pt.Name), true, ink);
                if (i >= WheelBodyCount) continue;
                const TGlyphLabel &label = ring ? pts.OuterGlyphLabel(p) : pts.InnerGlyphLabel(p);
                if (label.Visible)
                  check(GlyphLabelFont(label.PixelSize), QString::fromStdString(label.Name), true, ink);
              }
          }
        }
  }
  EXPECT_EQ(failures, 0);
}

// The crowded Greenwich chart on the 400 pixel report image's uni-wheel with the bound ring, where
// the minutes mark of cusp 9's "51′", in 8 pixels too faint for a pixel half covered, merged with
// the third circle: every pixel of the text, the mark's covered a quarter and more, keeps a pixel
// off the lines, as the digits do.
TEST_F(InkCrowding, AMinutesMarkTooFaintForAPixelHalfCoveredKeepsOffTheCircles) {
  const int first = AddMeasuredCharts();
  rig.CalculatePair(first + 2, first);
  rig.EditDesign()->UnWhStyle = true;
  TChartRenderer &r = rig.image;
  r.SetTextLog(&log);
  r.Canvas().SetTextsHidden(true);
  DrawImage(cvUniWheel, 400);
  r.Canvas().SetTextsHidden(false);
  r.SetTextLog(nullptr);
  const QImage lines = r.Image().copy();
  const TCuspTexts &cusps = r.Places().cusps;
  const QString &text = cusps.text[8][1];
  const QFont &font = cusps.font[8][1];
  const QPoint at = cusps.at[8][1];
  ASSERT_EQ(text, QStringLiteral("51") + Glyph(GlyphCode::Minute));
  ASSERT_EQ(font.pixelSize(), 8);
  EXPECT_FALSE(cusps.onFrame[8][1]);
  const QRect digits = r.Canvas().Texts().InkRect(font, text).translated(at);
  int mark = 0;
  std::string touching;
  for (const QPoint &p : TextPixels(font, at.x(), at.y(), text)) {
    mark += p.x() > digits.right();
    bool near = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) near = near || HalfCovered(lines.pixel(p.x() + dx, p.y() + dy));
    if (near) touching += std::to_string(p.x()) + "," + std::to_string(p.y()) + " ";
  }
  EXPECT_GT(mark, 0) << "the mark's pixels are the text's";
  EXPECT_EQ(touching, "") << "pixels of cusp 9's minutes at " << at.x() << "," << at.y() << " that touch a line";
}

// The cusp texts, the inner angles' glyphs and the sign glyphs alone, on each target, view and
// bound ring at every size, over seeded random charts and the far northern chart whose cusps crowd
// its Midheaven; 693 is the view's side on a 1024 x 768 screen at full size.
TEST_F(InkCrowding, CuspTextsAngleGlyphsAndSignGlyphsKeepClear) {
  rig.charts.BirthChartSet()->AddChart("North", "Tromso, Norway", "12/21/1990", "12:00:00 PM", -1.0, "CET -1:00",
                                       "69N39 0", "18E57 0", true, "American");
  const int north = rig.charts.BirthChartSet()->Count() - 1;
  const int london = rig.AddLondon();
  kept = {"cusp", "cusp on the frame", "angle", "sign"};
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
// name, place and zone.
struct CaptionInk : InkCrowding {
  QStringList captionLines;  // every line the captions of the pair can show, whole

  void SetUp() override {
    auto &set = *rig.charts.BirthChartSet();
    set.AddChart("Theodora Konstantinidou-Papadopoulou", "Thessaloniki, Central Macedonia, Greece", "11/23/1987",
                 "11:45:30 PM", -2.0, "EET -2:00", "40N38 24", "22E56 48", false, "American");
    rig.AddLondon();
    rig.CalculatePair(0, 1);
    // The view writes its blocks through its caption handler, the boxes standing where the view
    // puts them over the chart image: one at its top left corner, one at its bottom left.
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
  // A caption line as written: whole, or its start cut with an ellipsis.
  static bool WholeOrCut(const QString &written, const QString &line) {
    return written == line || (written.endsWith(QChar(0x2026)) && line.startsWith(written.chopped(1)));
  }
  bool IsCaption(const TTextRecord &t) const {
    return std::any_of(captionLines.begin(), captionLines.end(), [&](const QString &l) { return WholeOrCut(t.text, l); });
  }
};

// The centre caption's four lines whole at their places on both targets; the image's corner
// captions in Arial 8 in their rows, cut where they would reach the wheel and standing on none of
// it; the view's boxes five lines at a pitch of 14 pixels, cut at the box's edge, where only a long
// name or place is cut.
TEST_F(CaptionInk, TheCaptionsStandInTheirRowsAndOnlyALineTooLongIsCut) {
  for (TChartTarget target : {ImageTarget, ViewTarget})
    for (TChartView view : {cvUniWheel, cvBiWheel})
      for (bool bound : {false, true}) {
        rig.EditDesign()->UnWhStyle = bound;
        rig.EditDesign()->BiWhStyle = bound;
        for (int side : {400, 500, 639, 800, 1001, 1200}) {
          const bool image = target == ImageTarget;
          const std::string name = std::string("caption-") + (image ? "image" : "view") +
                                   (view == cvBiWheel ? "-bi" : "-uni") + (bound ? "-bound-" : "-") +
                                   std::to_string(side);
          const std::string found = Clashes(target, view, side, name, [this](const TTextRecord &t) { return IsCaption(t); });
          TChartRenderer &r = image ? rig.image : rig.view;
          const int W = DrawnSize(r.Image()).width(), H = DrawnSize(r.Image()).height();
          std::vector<TTextRecord> written;
          for (const TTextRecord &t : log)
            if (!t.text.isEmpty()) written.push_back(t);
          if (view == cvUniWheel) {
            ASSERT_EQ(written.size(), 4u) << name;
            for (int i = 0; i < 4; ++i) {
              const TTextRecord &t = written[i];
              EXPECT_EQ(t.text, captionLines[i + 1]) << name;
              const int x = image ? Round(W / 2.0 - 60) : Round(W / 2.0) - 60;
              const int y = image ? Round(W / 2.0 - 28 + 14 * i) : Round(H / 2.0) - 30 + 15 * i;
              EXPECT_EQ(QPoint(t.x, t.y), QPoint(x, y)) << name << " line " << i;
              EXPECT_EQ(t.bold, i == 0) << name;
              if (image) {
                EXPECT_EQ(t.pixelSize, PointsToPixels(8)) << name;
              }
            }
            continue;
          }
          ASSERT_EQ(written.size(), 10u) << name;
          for (int i = 0; i < 10; ++i) {
            const TTextRecord &t = written[i];
            const QString &line = captionLines[i];
            EXPECT_TRUE(WholeOrCut(t.text, line)) << name << ": " << t.text.toStdString();
            if (image) {
              // Arial 8 at x = 0, y = 0, 14 .. 56 and H - 70 .. H - 14; the names in bold.
              EXPECT_EQ(QPoint(t.x, t.y), QPoint(0, i < 5 ? 14 * i : H - 14 * (10 - i))) << name << " line " << i;
              EXPECT_EQ(t.pixelSize, PointsToPixels(8)) << name;
              EXPECT_EQ(t.bold, i % 5 <= 1) << name;
            } else {
              EXPECT_EQ(QPoint(t.x, t.y), QPoint(2, 2 + 14 * (i % 5))) << name << " line " << i;
              EXPECT_LE(QFontMetrics(t.font).horizontalAdvance(t.text), TChartRenderer::CaptionBoxWidth - 2) << name;
              // The heading, the date, time and zone and the coordinates fit the box whole.
              if (i % 5 != 1 && i % 5 != 3) {
                EXPECT_EQ(t.text, line) << name;
              }
            }
          }
          // The long name and place are cut in the view's box at every size.
          if (!image) {
            EXPECT_NE(written[1].text, captionLines[1]) << name;
            EXPECT_NE(written[3].text, captionLines[3]) << name;
          }
          // On the image no corner caption stands on the wheel.
          if (image) {
            EXPECT_EQ(found, "") << name;
          }
          if (side == 400 || side == 639) {
            image ? DrawImage(view, side) : DrawView(view, side);
            Keep(image ? rig.image.Image() : rig.view.ComposeView(), QString::fromStdString(name + ".png"));
          }
        }
      }
}

}  // namespace
