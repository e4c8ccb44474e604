#pragma once
// The one set of drawing operations that turns the current chart into a picture, on either of
// two targets with the same steps and geometry:
//  - ViewTarget, the chart view: circles, ticks, lines and texts go onto its chart image, and
//    the chart-point controls and glyph labels of ViewChartPoints are moved onto the wheel so
//    that each glyph stays a live control;
//  - ImageTarget, the report image: everything, glyphs included, is painted as text of the
//    glyph font onto the image that the HTML report saves.
// Where the two differ (surface size, separators, the bound ring rule, glyph and text
// placement, backgrounds, the tick offset, Capricorn's style, colours and sizes, the caption)
// the drawing asks Target(); everything else is one code path.
#include <QHash>
#include <QImage>
#include <QString>
#include <array>
#include <map>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/ChartDesignSettings.h"
#include "display/ChartCanvas.h"
#include "core/HtmlPrintSettings.h"
#include "display/PXGlyphSeparation.h"
#include "display/PXUniWheel.h"
#include "display/ViewChartPoints.h"

class TPXBirthChart;
class TBirthChartItem;
class TFormSwissEph;
struct ProgramOptions;

enum TChartTarget { ViewTarget, ImageTarget };

// The chart view's choice of drawing, items of its view list.
enum TChartView { cvNone = -1, cvUniWheel = 0, cvSquareChart = 1, cvBiWheel = 2 };

// Offsets, half sizes, font sizes and pen widths of the image target, all integers.
struct TChartImageMetrics {
  int RetroOffset = 3;
  int TextOffset = 7;
  int PlanetHalfWidth = 0, PlanetHalfHeight = 0;
  int SignHalfWidth = 0, SignHalfHeight = 0;
  int AngleHalfWidth = 0, AngleHalfHeight = 0;
  int TickOffset = 0;
  int CellWidth = 24, CellHeight = 24;
  int BaseFontSize = 12;
  int PlanetGlyphFontSize = 18, SignGlyphFontSize = 20, AngleGlyphFontSize = 18;
  int AngleWidth = 1;
  int PenWidth = 1;
};

// What a drawing reads, at the moment it draws; owned elsewhere, never copied.
struct TChartSources {
  const ChartDesignSettings *Design = nullptr;
  const HtmlPrintSettings *Html = nullptr;  // the image target's sizes and separation
  const ProgramOptions *Options = nullptr;  // the bound table
  TPXBirthChart *Chart1 = nullptr;          // the inner chart
  TPXBirthChart *Chart2 = nullptr;          // the outer chart of a bi-wheel
  const TFormSwissEph *Driver = nullptr;    // the charts' texts for the image's bi-wheel caption
  const double *HouseCusps = nullptr;       // quadrant cusps 1 .. 12 at [0] .. [11]
  TViewChartPoints *Points = nullptr;       // the chart view's points and converters
  const TBirthChartItem *BaseChart = nullptr;  // the chart chosen in the view's chart list
  int View = cvUniWheel;                    // the view list's item index
};

class TChartRenderer {
public:
  explicit TChartRenderer(TChartTarget target);
  TChartRenderer(const TChartRenderer &) = delete;
  TChartRenderer &operator=(const TChartRenderer &) = delete;

  TChartTarget Target() const { return target_; }
  TChartSources &Sources() { return src_; }
  void SetSources(const TChartSources &s) { src_ = s; }

  // The surface: the chart view's chart image, or the report image.
  QImage &Image() { return MadeImage(); }
  const QImage &Image() const { return MadeImage(); }
  // The two caption blocks of the view's bi-wheel.
  QImage &PBInner() { return pbInner_; }
  QImage &PBOuter() { return pbOuter_; }

  TPXUniWheel &PXUniWheel1() { return uni_; }
  TPXUniWheel &PXBoundUniWheel() { return boundUni_; }
  TPXUniWheel &PXBiWheel1() { return bi_; }
  TPXUniWheel &PXBoundBiWheel() { return boundBi_; }
  TPXGlyphSeparation &PXGlyphSeparation1() { return sep1_; }
  TPXGlyphSeparation &PXInnerGlyphSep() { return sepInner_; }
  // Empty until the first ChooseWheels.
  TPXUniWheel *ActiveUniWheel() const { return activeUni_; }
  TPXUniWheel *ActiveBiWheel() const { return activeBi_; }
  bool BiWheelShown() const { return biWheelShown_; }
  void SetBiWheelShown(bool v) { biWheelShown_ = v; }
  const TChartImageMetrics &Metrics() const { return metrics_; }

  // ViewTarget: draws the chosen view with the active wheel, which the caller has prepared.
  // ImageTarget: a new white image, sized, with the wheel chosen and prepared here.
  // False when the view had no wheel to draw with: only a drawing clears the images first.
  bool DrawChart();
  // ViewTarget: the bound ring shows only when the format asks for it and the designer does
  // not keep it for the report image alone.
  void ChooseWheels();
  // ViewTarget: a square of odd side from the window's outer width, client height and tool
  // bar height; the active wheels take the new canvas width.
  void SizeChartImage(int outerWidth, int clientHeight, int toolBarHeight);
  // ImageTarget: the side from the options for the chosen view, or the side set for a print.
  void SizeChartImage();
  // ImageTarget: the next drawings make the options' picture at this side, every size in it (texts,
  // glyphs, offsets, pens, cells) in proportion, as a printer at its own resolution wants it; 0
  // draws at the options' side again.
  void SetPrintSide(int side) { printSide_ = side; }
  void SetWheelCanvasWidths();
  // The image's sizes, in proportion to its side when that is below the side they are made for.
  void SetGlyphMetrics();
  void SetFontMetrics();
  int ImageScaled(int value) const;
  // A size of the options' picture at the side drawn: itself unless a print side is set.
  int PrintScaled(int value) const;
  void SetWheelCusps(TPXUniWheel &wheel);
  TColor LimitColorOf(const std::string &ruler) const;
  void ClearChartImages();
  // The chart view's Capricorn glyph and its converters' style.
  void ApplyEuroCapricorn(bool euro);

  // Spreads crowded glyphs and loads the positions into the wheel. A separation text that is
  // not a number raises EConvertError and loads nothing.
  void PrepareUniWheel();  // ViewTarget: chooses the wheels, then prepares ActiveUniWheel
  void PrepareUniWheel(TPXUniWheel &wheel);
  void DrawUniWheel();     // ViewTarget: ActiveUniWheel
  void DrawUniWheel(TPXUniWheel &wheel);
  void DrawChartCaption();

  // The bi-wheel: both rings spread, each with its own separation, into the wheel; the inner
  // angles stay where they are. A separation text that is not a number raises EConvertError.
  void PrepareBiWheel();  // ViewTarget: chooses the wheels, then prepares ActiveBiWheel
  void PrepareBiWheel(TPXUniWheel &wheel);
  void DrawBiWheel();     // ViewTarget: ActiveBiWheel
  void DrawBiWheel(TPXUniWheel &wheel);
  // ImageTarget: the two charts named in the image's top and bottom left corners.
  void DrawBiWheelCaption();
  // ViewTarget: writes the caption blocks into PBInner and PBOuter at the end of a bi-wheel.
  std::function<void()> OnBiWheelCaption;
  // One caption block of the view's bi-wheel: five lines, the first bold, on a clear brush;
  // what runs past the box's edge is cut there.
  void WriteCaptionBlock(QImage &box, const QString (&lines)[5]);
  static constexpr int CaptionBoxWidth = 177, CaptionBoxHeight = 76;
  // The square chart: a frame of twelve house cells with each house's sign glyph and its
  // points stacked by degree. The view draws with the active uni-wheel's disc in the middle
  // (choosing the wheels when no drawing has), and reads the moiras it computes; the image
  // reads the view's moiras, houses and visibility and does not use the wheel.
  void DrawSquareChart();  // ViewTarget: ActiveUniWheel
  void DrawSquareChart(TPXUniWheel &wheel);
  // ViewTarget: the degree within its sign of each point of the square chart.
  void ComputeMoiras();

  // Where each cusp's degree and minutes texts are written. The view writes them by their
  // anchors; the image's larger texts are moved in from the rings and away from their cusp until
  // they are clear of the rings, the angles' glyphs and the cusp texts placed before them.
  struct TCuspTexts {
    QString text[12][2];
    QPoint at[12][2];
  };
  // The answer is the renderer's own, good until the next placing.
  const TCuspTexts &PlaceCuspTexts(const TPXUniWheel &w) const;
  // The last placing and what it was made for: a chart drawn again is placed once.
  using TCuspKey = std::array<double, 13 + 3 * 12>;
  mutable TCuspKey cuspKey_{};
  mutable bool cuspKnown_ = false;
  mutable TCuspTexts cuspTexts_;
  // The image's sign glyphs: the largest size up to the options' at which every sign's ink fits
  // its sector of the zodiac ring, clear of the ticks and the circles, each centred in the room
  // the ticks leave.
  struct TSignGlyphs {
    QFont font;
    QPoint at[12];
  };
  TSignGlyphs FitSignGlyphs(const TPXUniWheel &w) const;
  // The last fit, for the wheel turned and sized as it was: a chart drawn again is fitted once.
  struct TSignFitKey {
    const TPXUniWheel *wheel = nullptr;
    int width = 0, points = 0, tickOffset = 0;
    double asc = 0;
    bool euro = false;
    bool operator==(const TSignFitKey &) const = default;
  };
  mutable TSignFitKey signFitKey_;
  mutable TSignGlyphs signFit_;
  // The sign that the last size given up did not fit, looked at first at the next.
  mutable int signFitFirst_ = 0;
  // The sign glyphs' ink at each size the fit has tried, while the fonts available stay the same:
  // a new chart is fitted again at the same sizes.
  struct TSignInks {
    int generation = -1;
    bool euro = false;
    struct TAtSize {
      QFont font;
      std::array<QRect, 12> ink;
    };
    std::map<int, TAtSize> bySize;
  };
  mutable TSignInks signInks_;
  // Where the image writes the inner Ascendant's or Midheaven's glyph: at its anchor, or moved
  // in along its ray as far as its ink needs to keep off the rings.
  QPoint AngleGlyphAt(const TPXUniWheel &w, TWheelPoint p) const;
  QPoint FindAngleGlyphAt(const TPXUniWheel &w, TWheelPoint p) const;
  // The last place of each angle's glyph, the Ascendant's and the Midheaven's, with what it read.
  using TAngleGlyphKey = std::array<double, 17>;
  struct TAngleGlyphAt {
    TAngleGlyphKey key{};
    bool known = false;
    QPoint at;
  };
  mutable TAngleGlyphAt angleGlyphAt_[2];
  // Whether ink at these pixels of the image would touch a circle of the zodiac ring, a tick or
  // a sign line, or the bound ring when the wheel has one.
  bool TouchesRings(const TPXUniWheel &w, const QRect &ink) const;
  // The rays of the whole degrees, each worked out at its first asking, for the wheel turned as
  // it was: the placings follow the same ticks thousands of times a drawing. The quick ray tells
  // nearly every pixel; the library's is worked out only for a pixel it leaves in doubt.
  struct TDegreeRays {
    const TPXUniWheel *wheel = nullptr;
    double asc = 0;
    TPXUniWheel::TRay quick[360], exact[360];
    // 0: nothing known; 1: the quick ray; 2: the library's too.
    unsigned char known[360] = {};
    const TPXUniWheel::TRay &Quick(const TPXUniWheel &w, int deg) {
      if (!known[deg]) {
        known[deg] = 1;
        if (!w.QuickRayAt(deg, quick[deg])) {
          exact[deg] = quick[deg];
          known[deg] = 2;
        }
      }
      return quick[deg];
    }
    const TPXUniWheel::TRay &Exact(const TPXUniWheel &w, int deg) {
      Quick(w, deg);
      if (known[deg] != 2) {
        exact[deg] = w.RayAt(deg);
        known[deg] = 2;
      }
      return exact[deg];
    }
  };
  // The rays for the wheel as it is turned now.
  TDegreeRays &DegreeRays(const TPXUniWheel &w) const;
  mutable TDegreeRays degreeRays_;

  // The chart image with the visible controls painted where they stand, as the chart view
  // shows them over it.
  QImage ComposeView() const;

  // Every text written by the next drawings, when a log is given; and the fills of the last
  // bound ring.
  void SetTextLog(std::vector<TTextRecord> *log) { log_ = log; }
  int BoundFillCount() const { return boundFills_; }

private:
  // One drawn part of a point's block: at the given radius, the box from the anchor's offset.
  struct TBlockBox {
    double radius;
    int dx, dy, width, height;
    bool operator==(const TBlockBox &) const = default;
  };
  // A box's edges, inclusive and in order, as QRect::intersects compares them.
  struct TBoxEdges {
    int left, right, top, bottom;
    bool operator==(const TBoxEdges &) const = default;
  };
  // What a ring's spreading reads: the separator's points and the wheel it measures on, the
  // blocks and the fixed boxes; and the separator as the spreading left it.
  struct TSpread {
    const TPXGlyphSeparation *separator = nullptr;
    const TPXUniWheel *wheel = nullptr;
    int width = 0, centerX = 0, centerY = 0;
    double asc = 0, separation = 0;
    std::vector<double> positions;
    std::vector<bool> visible;
    std::vector<std::vector<TBlockBox>> blocks;
    std::vector<TBoxEdges> fixed;
    bool amongFixed = false;
    bool operator==(const TSpread &o) const {
      return separator == o.separator && wheel == o.wheel && width == o.width && centerX == o.centerX &&
             centerY == o.centerY && asc == o.asc && separation == o.separation && amongFixed == o.amongFixed &&
             positions == o.positions && visible == o.visible && blocks == o.blocks && fixed == o.fixed;
    }
  };
  struct TKeptSpread {
    TSpread inputs;
    TPXGlyphSeparation result;
  };
  static TBoxEdges EdgesOf(const QRect &r);
  static bool Meet(const TBoxEdges &a, const TBoxEdges &b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
  }
  // Text sizes in one font, kept from one preparation to the next: the same chart is prepared
  // again and again, and each measure would build its text and look its font up. A text is named
  // by a small key (see TextKey), so that nothing is built for a size that is kept.
  struct TTextSizes {
    QFont font;
    int generation = -1;  // of the fonts available, when these were measured
    int points = -1;      // the glyph size the font was taken for in this preparation
    // The image's texts are written on a clear brush, and a glyph's ink may reach past its cell:
    // there the extent also takes in the ink.
    bool ink = false;
    QHash<quint64, QRect> sizes;
    // Measures in f from now on, forgetting what another font, or older fonts, measured.
    void Use(const QFont &f);
    // The size of the text that key names; text() makes it when the size is not kept. Key 0
    // names no text, and its size is never kept.
    template <class F>
    QRect Of(quint64 key, F &&text);
  };
  // The texts, the view's sign labels, the image's planet glyphs, the view's point glyphs, the
  // angles' glyphs.
  enum { tsText, tsLabel, tsPlanet, tsGlyph, tsAngle, tsCount };
  void BlockBoxes(const TPXUniWheel &w, TWheelPoint p, bool outer, std::vector<TBlockBox> &boxes);
  // A point's or a cusp's degree and minutes texts, with the target's marks.
  QString DegreeText(int degree) const;
  QString MinutesText(int minutes) const;
  // How far a block's boxes reach around its ray: each box lies in a disc about the exact point
  // its anchor is rounded from, at a distance from the wheel's centre and with an angular
  // half-width (degrees) seen from there. Unknown when some disc proves nothing.
  struct TBlockReach {
    static constexpr int kBoxes = 8;
    struct TBox {
      double nearest, farthest, angle;
    };
    bool known = false;
    int count = 0;
    double angle = 0;  // the largest box's
    TBox boxes[kBoxes];
  };
  static TBlockReach ReachOf(const TPXUniWheel &w, const std::vector<TBlockBox> &block);
  // Whether two blocks whose rays are turn degrees apart (a's at lon) are sure not to meet:
  // every pair of their boxes lies at distances from the centre that do not overlap, or in
  // angles that do not.
  static bool Apart(const TBlockReach &a, const TBlockReach &b, double turn, double lon);
  // A longitude's ray for the placing searches: the quick one, and the library's only once a
  // pixel stands too near a half for the quick one to tell, or a bound needs it.
  struct TSureRay {
    double lon = 0;
    TPXUniWheel::TRay quick{}, exact{};
    bool hasExact = false;
    static TSureRay At(const TPXUniWheel &w, double lon);
    const TPXUniWheel::TRay &Exact(const TPXUniWheel &w);
    // Round(cosine * r) and Round(sine * r) of the library's ray.
    void Offsets(const TPXUniWheel &w, double r, int &dx, int &dy);
    // RayXY's pixel on the library's ray.
    void XY(const TPXUniWheel &w, double r, int &x, int &y);
  };
  // A block placed at a longitude: once stood, its ray there and the edges of its boxes that are
  // not null.
  struct TStandingBlock {
    double lon = 0;
    const std::vector<TBlockBox> *boxes = nullptr;
    const TBlockReach *reach = nullptr;
    bool stood = false;
    TSureRay ray;
    std::vector<TBoxEdges> edges;
  };
  static void Stand(const TPXUniWheel &w, TStandingBlock &s);
  // The least spacing after a that keeps b's block clear of a's. When b is clear of a at the last
  // step no farther than within, that step is given instead: no more than within, it is all a
  // caller who only compares the spacing with within needs.
  double BlockSpacing(const TPXUniWheel &w, TStandingBlock &a, const std::vector<TBlockBox> &b,
                      const TBlockReach &bReach, double within = -1.0) const;
  // Whether none of the block's boxes on this ray meets a fixed box.
  static bool BlockClearOn(const TPXUniWheel &w, const std::vector<TBlockBox> &block,
                           std::span<const TBoxEdges> fixed, TSureRay &ray);
  // The cusp texts and the angles' glyphs, which stand where the cusps put them.
  std::vector<QRect> FixedBoxes(TPXUniWheel &w);
  // How far (less than most) a block at lon must move on to keep clear of the fixed boxes; none
  // when no such move is clear. The ray at lon may be given when the caller has it.
  double BlockClearance(const TPXUniWheel &w, const std::vector<TBlockBox> &block, std::span<const TBoxEdges> fixed,
                        double lon, double most, double none, TSureRay *atLon = nullptr) const;
  void PlaceControl(TViewChartPoint &pt, int x, int y) const;
  // The control's extent at its size, as a self-sizing label has.
  void SizeControl(TViewChartPoint &pt) const;
  void PlaceGlyphLabel(TGlyphLabel &label, int x, int y) const;
  void DrawBoundRing(TPXUniWheel &w, TChartCanvas &c);
  void DrawTicks(TPXUniWheel &w, TChartCanvas &c);
  void DrawPointBlock(TPXUniWheel &w, TChartCanvas &c, TWheelPoint p, bool outer = false);
  // The parts of a round chart that the uni-wheel and the bi-wheel share: what a drawing sets
  // first, then the zodiac ring, the bound ring when asked for, the inner angles and the cusp
  // texts, up to the circle inside them.
  void BeginWheel(TPXUniWheel &w);
  // formatBox: the designer's bound box of the chart's format.
  void DrawWheelFrame(TPXUniWheel &w, TChartCanvas &c, bool formatBox);
  void SetWheelSect(TPXUniWheel &w);
  void DrawZodiacRing(TPXUniWheel &w, TChartCanvas &c);
  void DrawInnerAngles(TPXUniWheel &w, TChartCanvas &c);
  void DrawCuspTexts(TPXUniWheel &w, TChartCanvas &c);
  void DrawChartLines(TPXUniWheel &w, TChartCanvas &c);
  // The wheel's width and rotation for measuring the blocks before they are spread.
  void MeasureOn(TPXUniWheel &w, const TPXBirthChart &inner);
  // One ring's points into its separator, spread (clear of the cusp texts and the angles'
  // glyphs when they stand among them); then the results into the wheel.
  void PrepareRing(TPXGlyphSeparation &s, TPXUniWheel &w, const TPXBirthChart &chart, bool outer,
                   bool amongFixedTexts);
  void LoadInnerRing(TPXUniWheel &w, const TPXGlyphSeparation &s, const TPXBirthChart &chart);
  void LoadOuterRing(TPXUniWheel &w, const TPXGlyphSeparation &s);
  QFont TextFont() const;
  const ChartDesignSettings &Design() const { return *src_.Design; }

  // The first surface is a white square of the designed side, made when it is first asked for:
  // a window made at start and never shown does not fill a picture at start.
  QImage &MadeImage() const;
  void SetImage(QImage image);
  // The picture white, unless it has stayed white since it was last painted so.
  void PaintImageWhite() const;

  TChartTarget target_;
  TChartSources src_;
  mutable QImage image_;
  mutable bool imageMade_ = false;
  mutable qint64 whiteKey_ = 0;  // the picture's key when it was last painted white
  QImage pbInner_, pbOuter_;
  int imageWidth_ = 639, imageHeight_ = 639;
  int printSide_ = 0;
  int optionsSide_ = 639;     // the side the options give the picture
  double printScale_ = 1.0;   // the side drawn to the options' side
  TPXUniWheel uni_, boundUni_, bi_, boundBi_;
  TPXGlyphSeparation sep1_, sepInner_, sepOuter_;
  TPXUniWheel *activeUni_ = nullptr;
  TPXUniWheel *activeBi_ = nullptr;
  bool biWheelShown_ = false;
  TChartImageMetrics metrics_;
  std::vector<TTextRecord> *log_ = nullptr;
  int boundFills_ = 0;
  // The last spreading of each ring, inner and outer: a chart drawn again is spread once.
  TKeptSpread keptSpreads_[2];
  // A spreading's work storage, used again by the next.
  std::array<TBlockReach, ViewPointCount> blockReaches_;
  std::vector<TStandingBlock> standing_;
  TSpread spreadWork_[2];
  TTextSizes textSizes_[tsCount];
};

// The point blocks of a ring's 29 bodies in their drawing order: the minor bodies before the
// node and the lots.
extern const TWheelPoint RingPointOrder[WheelBodyCount];

// The font of the chart view's canvas texts (degrees, minutes, cusps, "R", the caption):
// nothing in the view sets it, so it is that of a new canvas.
QFont ViewCanvasFont(bool bold = false);
