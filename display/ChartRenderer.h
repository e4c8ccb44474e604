#pragma once
// The one set of drawing operations that turns the current chart into a picture, on either of
// two targets with the same steps and geometry:
//  - ViewTarget, the chart view: circles, ticks, lines and texts go onto its chart image, and
//    the chart-point controls and glyph labels of ViewChartPoints are moved onto the wheel so
//    that each glyph stays a live control;
//  - ImageTarget, the report image: everything, glyphs included, is painted as text of the
//    glyph font onto the image that the HTML report saves.
// Where everything goes is the layout's (WheelLayout); the renderer paints what it gives. The two
// targets differ in how they write texts and glyphs (a TWheelStyle), in their surfaces, their
// separators and sizes and their captions; everything else is one code path.
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/ChartDesignSettings.h"
#include "core/ChartViewState.h"
#include "display/ChartCanvas.h"
#include "core/HtmlPrintSettings.h"
#include "display/PXGlyphSeparation.h"
#include "display/PXUniWheel.h"
#include "display/ViewChartPoints.h"
#include "display/WheelLayout.h"

class TPXBirthChart;
class TBirthChartItem;
class TFormSwissEph;
struct ProgramOptions;

enum TChartTarget { ViewTarget, ImageTarget };

// A caption block of the view's bi-wheel as written: where its box stands over the chart image,
// and which of its five lines were cut at the box's edge.
struct TCaptionBlock {
  QPoint corner;
  bool cut[5] = {};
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
  // ViewTarget: the device pixel ratio of the screen the view is on. The picture and the caption
  // blocks hold that many of the screen's pixels for each of the layout's, which stays as it is; the
  // next sizing takes it.
  void SetDevicePixelRatio(qreal ratio);
  qreal DevicePixelRatio() const { return ratio_; }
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
  // The caption in the middle of the wheel's picture: four lines from a little left of the
  // centre, each whole, a long one running on over the wheel.
  void DrawChartCaption(const TPXUniWheel &w);

  // The bi-wheel: both rings spread, each with its own separation, into the wheel; the inner
  // angles stay where they are. A separation text that is not a number raises EConvertError.
  void PrepareBiWheel();  // ViewTarget: chooses the wheels, then prepares ActiveBiWheel
  void PrepareBiWheel(TPXUniWheel &wheel);
  void DrawBiWheel();     // ViewTarget: ActiveBiWheel
  void DrawBiWheel(TPXUniWheel &wheel);
  // ImageTarget: the two charts named in the image's top and bottom left corners, each line
  // ending before the wheel's outer circle.
  void DrawBiWheelCaption(const TPXUniWheel &w);
  // ViewTarget: writes the caption blocks into PBInner and PBOuter at the end of a bi-wheel.
  std::function<void()> OnBiWheelCaption;
  // One caption block of the view's bi-wheel: five lines at a pitch of 14 pixels, the first bold,
  // on a clear brush, each cut at the box's right edge where it is longer. The box stands over the
  // chart image with its top left corner at `at`, or with its bottom left corner there when up.
  TCaptionBlock WriteCaptionBlock(QImage &box, QPoint at, const QString (&lines)[5], bool up = false);
  static constexpr int CaptionBoxWidth = 177, CaptionBoxHeight = 76;
  // Where the caption blocks stand over the chart image, as they were last written.
  QPoint CaptionBoxAt(bool outer) const { return outer ? pbOuterAt_ : pbInnerAt_; }
  // The square chart: a frame of twelve house cells with each house's sign glyph and its
  // points stacked by degree. The view draws with the active uni-wheel's disc in the middle
  // (choosing the wheels when no drawing has), and reads the moiras it computes; the image
  // reads the view's moiras, houses and visibility and does not use the wheel.
  void DrawSquareChart();  // ViewTarget: ActiveUniWheel
  void DrawSquareChart(TPXUniWheel &wheel);
  // ViewTarget: the degree within its sign of each point of the square chart.
  void ComputeMoiras();

  // How this target writes a wheel's texts and glyphs, at the sizes it has set.
  TWheelStyle Style() const;
  // What the layout of the wheel reads, as the sources and the wheel stand now.
  TWheelLayoutInput LayoutInput(const TPXUniWheel &w, bool biWheel, double innerSeparation,
                                double outerSeparation) const;
  // The last layout drawn or prepared with.
  const TWheelPlaces &Places() const { return layouter_.Last(); }
  const TWheelLayouter &Layouter() const { return layouter_; }
  // The canvas every drawing of this renderer paints with, and its one cache of text measures.
  TChartCanvas &Canvas() { return canvas_; }
  // ViewTarget: each font the view's wheel may be laid out in, at every size its crowded rings
  // can go down to, with the texts measured in it: the degrees, minutes and marks, the points'
  // and the signs' glyphs, as the designer sets them now.
  struct TFontTexts {
    QFont font;
    QStringList texts;
  };
  std::vector<TFontTexts> ViewFontTexts() const;
  // Their measures taken into the canvas's cache, as a layout takes them: the first layout of a
  // session would otherwise load each size of both faces and hint each glyph as it goes.
  void MeasureBeforehand(const TFontTexts &font);

  // The chart image with the visible controls painted where they stand, as the chart view
  // shows them over it.
  QImage ComposeView() const;

  // Every text written by the next drawings, when a log is given; and the fills of the last
  // bound ring.
  void SetTextLog(std::vector<TTextRecord> *log) { log_ = log; }
  int BoundFillCount() const { return boundFills_; }

private:
  // The layout of the wheel as it stands; the separations are the rings' least spacings.
  const TWheelPlaces &Lay(const TPXUniWheel &w, bool biWheel, double innerSeparation, double outerSeparation);
  // The canvas on img, with the text log.
  TChartCanvas &CanvasOn(QImage &img);
  // A point's or a cusp's degree and minutes texts, with the target's marks.
  QString DegreeText(int degree) const;
  QString MinutesText(int minutes) const;
  void PlaceControl(TViewChartPoint &pt, int x, int y);
  // A ring's glyph control at its block's anchor, at the ring's glyph scale.
  void PlaceRingControl(TViewChartPoint &pt, TWheelPoint p, int ring);
  // The control's extent at its size, as a self-sizing label has.
  void SizeControl(TViewChartPoint &pt);
  // The square chart's steps: the target made ready, the size of a glyph cell, the frame (with
  // the view's disc), the signs' cells, then the points'.
  struct TSquareCell {
    int Width, Height;
  };
  void PrepareSquareTarget(bool view);
  TSquareCell SquareCellSize(bool view);
  void DrawSquareFrame(TChartCanvas &c, TPXUniWheel &wheel, QSize drawn, bool view);
  void WriteSquareSigns(TChartCanvas &c, QSize drawn, TSquareCell cell, bool view);
  void WriteSquarePoints(TChartCanvas &c, QSize drawn, TSquareCell cell, bool view);
  void PlaceGlyphLabel(TGlyphLabel &label, int x, int y);
  void DrawBoundRing(TPXUniWheel &w, TChartCanvas &c);
  void DrawTicks(TPXUniWheel &w, TChartCanvas &c);
  void DrawPointBlock(TPXUniWheel &w, TChartCanvas &c, TWheelPoint p, bool outer = false);
  // The parts of a round chart that the uni-wheel and the bi-wheel share: what a drawing sets
  // first, then the zodiac ring, the bound ring when asked for, the inner angles and the cusp
  // texts, up to the circle inside them.
  void BeginWheel(TPXUniWheel &w, bool biWheel);
  // formatBox: the designer's bound box of the chart's format.
  void DrawWheelFrame(TPXUniWheel &w, TChartCanvas &c, bool formatBox);
  void SetWheelSect(TPXUniWheel &w);
  void DrawZodiacRing(TPXUniWheel &w, TChartCanvas &c);
  void DrawInnerAngles(TPXUniWheel &w, TChartCanvas &c);
  void DrawCuspTexts(TChartCanvas &c);
  void DrawChartLines(TPXUniWheel &w, TChartCanvas &c);
  // The wheel's width, rotation and cusps, and the image's sizes, for laying it out before the
  // glyphs are spread.
  void MeasureOn(TPXUniWheel &w, const TPXBirthChart &inner);
  void LoadInnerRing(TPXUniWheel &w, const TPXGlyphSeparation &s, const TPXBirthChart &chart);
  void LoadOuterRing(TPXUniWheel &w, const TPXGlyphSeparation &s);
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
  QPoint pbInnerAt_{2, 3}, pbOuterAt_{2, 3 + CaptionBoxHeight};
  int imageWidth_ = 639, imageHeight_ = 639;
  int printSide_ = 0;
  int optionsSide_ = 639;     // the side the options give the picture
  double printScale_ = 1.0;   // the side drawn to the options' side
  qreal ratio_ = 1.0;         // the view's device pixels to the layout's
  TPXUniWheel uni_, boundUni_, bi_, boundBi_;
  TPXGlyphSeparation sep1_, sepInner_, sepOuter_;
  TPXUniWheel *activeUni_ = nullptr;
  TPXUniWheel *activeBi_ = nullptr;
  bool biWheelShown_ = false;
  TChartImageMetrics metrics_;
  std::vector<TTextRecord> *log_ = nullptr;
  int boundFills_ = 0;
  TChartCanvas canvas_;
  TWheelLayouter layouter_;
  // The style of the drawing under way, as BeginWheel sets it.
  TWheelStyle style_;
};

// The point blocks of a ring's 29 bodies in their drawing order: the minor bodies before the
// node and the lots.
extern const TWheelPoint RingPointOrder[WheelBodyCount];

// The font of the chart view's canvas texts (degrees, minutes, cusps, "R", the caption):
// nothing in the view sets it, so it is that of a new canvas.
QFont ViewCanvasFont(bool bold = false);
// The font of the view's bi-wheel caption boxes: the canvas's face, at a size that holds a date,
// time and zone line in the box's width; its widths grow with its size alone, whatever the
// screen's density.
QFont CaptionBoxFont(bool bold = false);
