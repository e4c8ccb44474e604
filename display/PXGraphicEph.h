#pragma once
// The graphic ephemeris's plot scaler: it maps between the picture's pixels and the plot's two
// axes, time (Julian days) from left to right and zodiacal degrees from top to bottom. With it
// go the drawing's small rules, kept here so that they are plain arithmetic a test can reach.
namespace GraphEph {

class TPXGraphicEph {
public:
  int CanvasWidth() const { return canvasWidth_; }
  void SetCanvasWidth(int v) { canvasWidth_ = v; }
  void SetCanvasHeight(int v) { canvasHeight_ = v; }
  int TopMargin() const { return topMargin_; }
  void SetTopMargin(int v) { topMargin_ = v; }
  int BottomMargin() const { return bottomMargin_; }
  void SetBottomMargin(int v) { bottomMargin_ = v; }
  int LeftMargin() const { return leftMargin_; }
  void SetLeftMargin(int v) { leftMargin_ = v; }
  int RightMargin() const { return rightMargin_; }
  void SetRightMargin(int v) { rightMargin_ = v; }
  double BeginDate() const { return beginDate_; }
  void SetBeginDate(double v) { beginDate_ = v; }
  double EndDate() const { return endDate_; }
  void SetEndDate(double v) { endDate_ = v; }
  int LowDegree() const { return lowDegree_; }
  void SetLowDegree(int v) { lowDegree_ = v; }
  int HighDegree() const { return highDegree_; }
  void SetHighDegree(int v) { highDegree_ = v; }
  int TimeScale() const { return timeScale_; }
  int DegreeScale() const { return degreeScale_; }

  // The plot area's width and height from the canvas and the margins.
  void CalcScales();

  // A zero span or scale, or a value that maps outside any picture, answers the margin: the
  // callers get a pixel they can draw at, never a non-finite number turned into an integer.
  int DateToX(double julianDay) const;
  double XToDate(int x) const;
  int DegreeToY(double degrees) const;
  double YToDegree(int y) const;

private:
  int canvasWidth_ = 0, canvasHeight_ = 0;
  int topMargin_ = 0, bottomMargin_ = 0, leftMargin_ = 0, rightMargin_ = 0;
  double beginDate_ = 0, endDate_ = 0;
  int lowDegree_ = 0, highDegree_ = 0;
  int timeScale_ = 0, degreeScale_ = 0;
};

// A longitude folded onto the dial (360, 180 or 90 degrees): 200 on the 180 dial is 20;
// the dial's own end (180, 90) stays where it is.
double FoldToDial(double longitude, int dial);
// The days of a step by the interval list's item: 1/4 day, daily, weekly, monthly.
double IntervalDays(int intervalIndex);
// The column at which a track that wraps from the bottom of the scale (yB) to the top is cut.
// The denominator adds y itself, as the drawing has always done.
double InterpolateOnAxis(double x, double xPrev, double yPrev, double y, double yB);

// The bodies whose tracks the graph draws, with their rules.
enum TTrackBody { tbSun, tbMoon, tbMercury, tbVenus, tbMars, tbJupiter, tbSaturn, tbUranus, tbNeptune, tbPluto, tbNode };

// Whether the step from yPrev to y jumps far enough (half the scale) to be a wrap. The Sun and
// the Moon only ever move forwards, so only their downward-upward jump counts.
bool TrackWraps(TTrackBody body, int yPrev, int y, int degreeScale);
// Whether the body's track is left out at a step: with the heliacal phases shown, the Moon,
// Mercury and Venus while under the beams, the superior planets also in curtailed passage.
bool TrackHidden(TTrackBody body, bool heliacalShown, const char *cycle);

// What one segment of a wrapping track draws: both halves and the two glyphs, or only the
// pen's move to the top (hidden track), or nothing (a retrograde body's wrap).
enum TWrapDrawing { wdFull, wdMoveOnly, wdNothing };
TWrapDrawing WrapDrawing(TTrackBody body, bool hidden, bool retrograde);

}  // namespace GraphEph
