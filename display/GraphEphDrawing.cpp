/*
 * Draws a graphic ephemeris, longitude running down the picture and time running across, in steps
 * so that a long span can be drawn bit by bit. Begin works out the geometry, draws everything that
 * does not move with time and sets the shared NowDate to the start; Step is then called until
 * Done, and Finish closes the drawing. Each Step takes one sample, records the heliacal phases,
 * joins the new points to those kept from the step before, and moves NowDate on. The step counter
 * ties the recorded phases to the tracks, and one glyph separator serves first the natal column,
 * then the transiting one.
 */
#include "display/GraphEphDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>

#include "core/ChartPoints.h"
#include "core/GlyphCodes.h"
#include "core/PXHeliacal.h"
#include "platform/Rounding.h"
#include "display/ChartCanvas.h"
#include "display/PXHints.h"
#include "platform/Convert.h"

namespace GraphEph {

// Index h belongs to transiting body h + 1; Step and HeliacalOf both count on this order.
const char *const HeliacalNames[HeliacalCount] = {"Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn"};

namespace {

// The glyph codes and the separator's points of the natal points, in the options' order.
constexpr std::array<int, GraphEphOptions::NatalCount> kGlyphCodes = [] {
  std::array<int, GraphEphOptions::NatalCount> codes{};
  for (int k = 0; k < GraphEphOptions::NatalCount; ++k) codes[k] = ChartPoint(GraphEphOptions::NatalPoints[k]).Glyph;
  return codes;
}();
// Runs parallel to kGlyphCodes, so an index found in one is good for the other. The transiting
// bodies use the first TransitCount entries of both, so their order must match the natal points'
// from index 0.
constexpr std::array<TGlyphPoint, GraphEphOptions::NatalCount> kGlyphPoints = [] {
  std::array<TGlyphPoint, GraphEphOptions::NatalCount> points{};
  for (int k = 0; k < GraphEphOptions::NatalCount; ++k) points[k] = GlyphPointOf(GraphEphOptions::NatalPoints[k]);
  return points;
}();

// The heliacal body (0 Moon .. 5 Saturn) of a transiting body, or -1.
int HeliacalOf(int body) { return body >= 1 && body <= HeliacalCount ? body - 1 : -1; }

QFont OrdinaryFont(bool bold = false) { return CanvasFont(QStringLiteral("Sans Serif"), 8, bold); }

}  // namespace

TGraphEphDrawing::TGraphEphDrawing(const TDrawingParts &parts, TDrawingInputs inputs)
    : parts_(parts), in_(std::move(inputs)), canvas_(std::make_unique<TChartCanvas>(parts.Image)) {}

// Defined here, where TChartCanvas is a complete type, as deleting it through the unique pointer
// requires.
TGraphEphDrawing::~TGraphEphDrawing() = default;

// A scaled length never drops below one pixel, so thin lines and gaps survive a small picture: at
// scale 0.25, S(1) rounds to 0 and becomes 1, while S(10) at scale 2 is 20.
int TGraphEphDrawing::S(int pixels) const {
  return in_.Scale == 1 ? pixels : std::max(1, Round(pixels * in_.Scale));
}

// Only a font sized in pixels is scaled. One sized in points reports a pixel size of -1 and passes
// unchanged.
QFont TGraphEphDrawing::Scaled(QFont font) const {
  if (in_.Scale != 1 && font.pixelSize() > 0) font.setPixelSize(std::max(1, Round(font.pixelSize() * in_.Scale)));
  return font;
}

// Text that is no number, or not a finite one, counts as 0. The separation shrinks with the dial:
// "6" gives 3 on the 180 dial, 1.5 on the 90 dial and 6 on others.
double TGraphEphDrawing::ScaledGlyphSeparation(const std::string &text, int dial) {
  double value = 0.0;
  if (!TryStrToFloat(Trim(text), value) || !std::isfinite(value)) value = 0.0;
  return value * (dial == 180 ? 0.5 : dial == 90 ? 0.25 : 1.0);
}

void TGraphEphDrawing::Begin() {
  const TPXGraphicEph &g = *parts_.Graph;
  startJD_ = g.BeginDate();
  endJD_ = g.EndDate();
  // The frame starts left of the margin by 40 percent of it, which leaves a strip for the
  // transiting glyphs: a margin of 50 puts x0_ at 30.
  x0_ = g.LeftMargin() - Round(0.4 * g.LeftMargin());
  const QSize drawn = DrawnSize(*parts_.Image);
  xR_ = drawn.width() - g.RightMargin();
  yB_ = drawn.height() - g.BottomMargin();
  yE_ = Round(0.31 * g.TopMargin());
  yF_ = Round(0.55 * g.TopMargin());
  // Phases may already be there from before; this run's begin after them. The base is taken from
  // the first collection and used for all, so they must hold equally many at this point.
  recordBase_ = parts_.Heliacal[0] ? parts_.Heliacal[0]->HeliacalPhaseSet()->Count() : 0;
  // Each step adds a phase per planet. Room for the run is made at once, within a bound: a span
  // of a million years grows its lists as it goes rather than claiming them all here.
  const double steps = (endJD_ - startJD_) / IntervalDays(in_.IntervalIndex) + 2;
  constexpr double kReservedSteps = 100000;
  // The test also keeps a negative count from the cast to size_t, where the conversion would be
  // undefined.
  if (steps > 0)
    for (TPXHeliacal *helio : parts_.Heliacal)
      if (helio) helio->HeliacalPhaseSet()->Reserve(static_cast<std::size_t>(std::min(steps, kReservedSteps)));
  // Must come before DrawNatalLines, which already runs the separator.
  parts_.GlyphSep->SetGlyphSeparation(ScaledGlyphSeparation(in_.Options.GlyphSeparation, in_.Dial));

  canvas_->SetPenColor(StdColor::clBlack);
  canvas_->SetFontColor(StdColor::clBlack);
  canvas_->SetBrushClear();
  canvas_->SetPenWidth(S(1));
  canvas_->SetTextLog(parts_.TextLog);
  DrawFrame();
  DrawDegreeScale();
  DrawDateHeader();
  DrawNatalLines();
  parts_.NowDate->SetJulianDate(startJD_);
  step_ = 0;
}

// Written as a negated comparison so that a NaN date ends the run; a plain "greater than" would be
// false for it and the loop would never stop.
bool TGraphEphDrawing::Done() const { return !(parts_.NowDate->JulianDate() <= endJD_); }

void TGraphEphDrawing::DrawFrame() {
  const TPXGraphicEph &g = *parts_.Graph;
  const int top = g.TopMargin(), left = g.LeftMargin();
  canvas_->Line(x0_, top, xR_, top);
  canvas_->Line(xR_, top, xR_, yB_);
  canvas_->Line(xR_, yB_, x0_, yB_);
  canvas_->Line(x0_, yB_, x0_, top);
  canvas_->Line(left, S(5), xR_, S(5));
  canvas_->Line(xR_, S(5), xR_, top);
  canvas_->Line(xR_, yE_, left, yE_);
  canvas_->Line(left, S(5), left, yB_);
  canvas_->Line(left, yF_, xR_, yF_);
}

// Marks every 5 degrees on both sides, with a longer, labelled mark every 30. A high degree of 90
// gives k from 0 to 18 and labels at 0, 30, 60 and 90.
void TGraphEphDrawing::DrawDegreeScale() {
  const TPXGraphicEph &g = *parts_.Graph;
  const int high = g.HighDegree() > 0 ? g.HighDegree() : 360;
  const int n = high / 5;
  canvas_->SetFont(Scaled(OrdinaryFont()));
  for (int k = 0; k <= n; ++k) {
    const int y = Round(5.0 * k * g.DegreeScale() / high) + g.TopMargin();
    const bool major = k % 6 == 0;
    const int length = S(major ? 10 : 6);
    canvas_->Line(x0_, y, x0_ - length, y);
    canvas_->Line(xR_, y, xR_ + length, y);
    if (major) {
      // The label moves left with its number of digits: one at k = 0, two up to 90 degrees (k =
      // 18), three from 120 on.
      const int x = x0_ - S(k == 0 ? 24 : k < 19 ? 30 : 36);
      canvas_->TextOut(x, y - S(6), QString::number(5 * k) + QChar(0x00B0));
    }
  }
}

void TGraphEphDrawing::DrawDateHeader() {
  const TPXGraphicEph &g = *parts_.Graph;
  const int left = g.LeftMargin();
  const double span = endJD_ - startJD_;
  TPXDateTime day;
  day.SetDateStyle(parts_.StartDate->DateStyle());
  day.SetTimeZone(parts_.StartDate->TimeZone());
  // Divides by the span, so it may only be called past the test for a positive span below.
  auto xOf = [&](double jd) { return Round(g.TimeScale() * (jd - startJD_) / span) + left; };
  // The start year always stands where it belongs; a January close after it moves its year to
  // the right instead, so that the two never touch or read as one number.
  const QFont bold = Scaled(OrdinaryFont(true));
  std::optional<QRect> startInk;
  // The start year is left out where a year gets 100 scaled pixels or fewer: ten years on 800
  // pixels have 80 each. startInk then stays empty, and no later year is shifted for it.
  if (!(in_.SpanInYears && in_.SpanCount > 0 && g.TimeScale() / in_.SpanCount <= S(100))) {
    const QString year = QString::number(in_.StartYear);
    canvas_->SetFont(bold);
    canvas_->TextOut(left + S(3), S(7), year);
    startInk = canvas_->Texts().InkRect(bold, year).translated(left + S(3), S(7));
  }
  if (!(span > 0.0)) return;
  // Goes in whole days from the start, so a month's line stands at the start's time of day on the
  // first, not at midnight.
  for (double now = startJD_; now <= endJD_; now += 1.0) {
    day.SetJulianDate(now);
    if (day.LocalDay() != 1) continue;
    const int month = day.LocalMonth();
    const int x = xOf(now);
    const double daysLeft = endJD_ - now;
    // Longer spans mark only the quarters. Month numbers near the right end are dropped, here and
    // below, as too little of the span is left for them.
    if (span >= 367.0) {
      if (month == 1 || month == 4 || month == 7 || month == 10) {
        canvas_->Line(x, yE_, x, yF_);
        if ((!in_.SpanInYears || in_.SpanCount <= 3) && daysLeft > 80.0) {
          canvas_->SetFont(Scaled(OrdinaryFont()));
          canvas_->TextOut(x + S(3), yE_ + S(2), QString::number(month));
        }
      }
    } else {
      canvas_->Line(x, yE_, x, yF_);
      if (daysLeft > 27.0) {
        canvas_->SetFont(Scaled(OrdinaryFont()));
        canvas_->TextOut(x + S(3), yE_ + S(2), QString::number(month));
      }
    }
    if (month == 1) {
      // Through the start year the line stops a pixel short of its ink, so that the year reads.
      if (startInk && x >= startInk->left() - S(1) && x <= startInk->right() + S(1)) {
        if (startInk->top() - S(2) > S(5)) canvas_->Line(x, S(5), x, startInk->top() - S(2));
        if (startInk->bottom() + S(2) < yE_) canvas_->Line(x, startInk->bottom() + S(2), x, yE_);
      } else {
        canvas_->Line(x, S(5), x, yE_);
      }
      // A span that starts on the first of January has its year written there already.
      const bool written = startInk && x == left && day.LocalYear() == in_.StartYear;
      if (xR_ - x > S(40) && !written) {
        const QString year = QString::number(day.LocalYear());
        int at = x + S(3);
        if (startInk) {
          const QRect ink = canvas_->Texts().InkRect(bold, year).translated(at, 0);
          // The shift that leaves TextGap blank columns between the two inks. With the start ink
          // ending at 40, a gap of 3 and this ink starting at 35, need is 9 and the ink starts at
          // 44.
          const int need = startInk->right() + 1 + TextGap(bold) - ink.left();
          if (need > 0) at += need;
        }
        canvas_->SetFont(bold);
        canvas_->TextOut(at, S(7), year);
      }
    }
  }
}

// Writes with the canvas's current font, so the glyph font must be set beforehand. For DrawTrack
// it is the one DrawStartGlyphs leaves at the first step.
void TGraphEphDrawing::Glyph(int x, int y, int code) {
  canvas_->TextOut(x, y, QString::fromStdString(GlyphText(code)));
}

// The caller sets the visibility and position of its points first and reads the results from
// GlyPos afterwards.
void TGraphEphDrawing::SeparateGlyphs() {
  const TPXGraphicEph &g = *parts_.Graph;
  TPXGlyphSeparation &sep = *parts_.GlyphSep;
  // The glyphs stand in a column, each 6 pixels above its degree: the one below must start
  // below the ink of the one above, with a pixel free and a pixel for rounding each degree to
  // its row, however small the separation or the picture.
  const QFont font = Scaled(GlyphCanvasFont(12));
  const double degreesPerPixel = std::abs(g.YToDegree(g.TopMargin() + 1) - g.YToDegree(g.TopMargin()));
  auto ink = [this, &font](TGlyphPoint p) {
    const int k = static_cast<int>(std::find(kGlyphPoints.begin(), kGlyphPoints.end(), p) - kGlyphPoints.begin());
    return k < GraphEphOptions::NatalCount
               ? canvas_->Texts().InkRect(font, QString::fromStdString(GlyphText(kGlyphCodes[k])))
               : QRect();
  };
  // The spacing is wanted in degrees, so the pixels are converted. QRect's bottom is inclusive,
  // hence the 1: ink ending at 12 above ink starting at 3 needs 12 - 3 + 1 + 2 = 12 pixels at
  // scale 1, or 6 degrees at half a degree per pixel.
  sep.SetSpacing([&](TGlyphPoint before, TGlyphPoint after, double) {
    const QRect above = ink(before), below = ink(after);
    if (above.isEmpty() || below.isEmpty()) return 0.0;
    return (above.bottom() - below.top() + 1 + S(2)) * degreesPerPixel;
  });
  sep.Separate();
  // The callback refers to locals of this method and must not outlive the call.
  sep.SetSpacing(nullptr);
}

// Each line stays at its true degree; only the glyph beside it is moved by the separation.
void TGraphEphDrawing::DrawNatalLines() {
  const TPXGraphicEph &g = *parts_.Graph;
  TPXGlyphSeparation &sep = *parts_.GlyphSep;
  for (int k = 0; k < GraphEphOptions::NatalCount; ++k) {
    sep.SetVisible(kGlyphPoints[k], in_.Options.Natal[k]);
    sep.SetPosition(kGlyphPoints[k], Fold(in_.NatalLongitude[k]));
  }
  SeparateGlyphs();
  canvas_->SetFont(Scaled(GlyphCanvasFont(12)));
  canvas_->SetPenDashDot(true);
  canvas_->SetBrushClear();
  for (int k = 0; k < GraphEphOptions::NatalCount; ++k) {
    if (!in_.Options.Natal[k]) continue;
    canvas_->SetPenColor(in_.Colors[k]);
    canvas_->SetFontColor(in_.Colors[k]);
    const int y = g.DegreeToY(Fold(in_.NatalLongitude[k]));
    canvas_->Line(g.LeftMargin(), y, xR_, y);
    Glyph(xR_ + S(20), g.DegreeToY(sep.GlyPos(kGlyphPoints[k])) - S(6), kGlyphCodes[k]);
  }
  canvas_->SetPenDashDot(false);
  canvas_->SetPenColor(StdColor::clBlack);
}

// Overwrites positions in the separator that the natal glyphs used, so those must be drawn
// already.
void TGraphEphDrawing::DrawStartGlyphs(const TGraphicEphSample &s) {
  const TPXGraphicEph &g = *parts_.Graph;
  TPXGlyphSeparation &sep = *parts_.GlyphSep;
  canvas_->SetFont(Scaled(GlyphCanvasFont(12)));
  for (int k = 0; k < GraphEphOptions::TransitCount; ++k) {
    sep.SetVisible(kGlyphPoints[k], in_.Options.Transit[k]);
    sep.SetPosition(kGlyphPoints[k], Fold(s.Longitude[k]));
  }
  SeparateGlyphs();
  for (int k = 0; k < GraphEphOptions::TransitCount; ++k) {
    if (!in_.Options.Transit[k]) continue;
    canvas_->SetFontColor(in_.Colors[k]);
    Glyph(x0_ + S(12), g.DegreeToY(sep.GlyPos(kGlyphPoints[k])) - S(6), kGlyphCodes[k]);
  }
}

// The order matters: the phases are added before DrawTrack looks them up, and NowDate moves on
// last because the hints read their date from it.
void TGraphEphDrawing::Step() {
  if (Done()) return;
  const double now = parts_.NowDate->JulianDate();
  in_.Sample(now, sample_);
  const double sun = sample_.Longitude[0];
  for (int h = 0; h < HeliacalCount; ++h) {
    TPXHeliacal *helio = parts_.Heliacal[h];
    if (!helio) continue;
    const int body = h + 1;
    // Done for every collection present, even if the body's track is switched off, since the
    // lookup in DrawTrack expects one phase per step. The Moon is passed as never retrograde.
    helio->ClassifyPhase(HeliacalNames[h], h != 0 && sample_.Retrograde(body), sun, sample_.Longitude[body]);
    helio->HeliacalPhaseSet()->AddPhase(helio->PhaseInf(), helio->CycleInf(), helio->DirInf(), helio->SpeedInf(),
                                        HeliacalNames[h], now);
  }
  if (step_ == 0) DrawStartGlyphs(sample_);
  const TPXGraphicEph &g = *parts_.Graph;
  const int x = g.DateToX(now);
  for (int k = 0; k < GraphEphOptions::TransitCount; ++k) {
    if (!in_.Options.Transit[k]) continue;
    const int y = g.DegreeToY(Fold(sample_.Longitude[k]));
    // The first step has no earlier point to join to; it only stores one.
    if (step_ > 0) DrawTrack(k, sample_, x, y);
    prevX_[k] = x;
    prevY_[k] = y;
  }
  ++step_;
  parts_.NowDate->SetJulianDate(now + IntervalDays(in_.IntervalIndex));
}

void TGraphEphDrawing::DrawTrack(int k, const TGraphicEphSample &s, int x, int y) {
  const TPXGraphicEph &g = *parts_.Graph;
  const auto body = static_cast<TTrackBody>(k);
  const int xP = prevX_[k], yP = prevY_[k];
  const bool heliacal = in_.Options.ShowHeliacal;
  const int h = HeliacalOf(k);
  const THeliacalPhaseItem *current = nullptr, *previous = nullptr;
  if (h >= 0 && parts_.Heliacal[h]) {
    const THeliacalCollection &set = *parts_.Heliacal[h]->HeliacalPhaseSet();
    // step_ is not yet raised, so n is the phase added in this very step and n - 1 the one before.
    // With 10 phases present at Begin, step 3 compares items 13 and 12.
    const int n = recordBase_ + step_;
    if (n < set.Count()) current = &set.Items(n);
    if (n >= 1 && n - 1 < set.Count()) previous = &set.Items(n - 1);
  }
  const bool hidden = current && TrackHidden(body, heliacal, current->Cycle().c_str());
  canvas_->SetPenColor(in_.Colors[k]);
  canvas_->SetFontColor(in_.Colors[k]);
  if (!TrackWraps(body, yP, y, g.DegreeScale())) {
    if (!hidden) canvas_->Line(xP, yP, x, y);
    // A change of phase is marked at the previous point even where the line itself is hidden. The
    // mark is a line of no length with a wide pen, whose width must be put back for the next
    // track.
    if (heliacal && current && previous && previous->Phase() != current->Phase()) {
      canvas_->SetPenWidth(S(5));
      canvas_->Line(xP, yP, xP, yP);
      canvas_->SetPenWidth(S(1));
      if (parts_.Hints)
        parts_.Hints->AddHint(current->Planet() + "\r" + current->Phase() + ": " + parts_.NowDate->LocalDate() + "\r" +
                                  current->Direction(),
                              xP - S(8), yP - S(8), xP + S(8), yP + S(8));
    }
    return;
  }
  // Where the wrap is not drawn in full the track has a gap for this step. Step stores the new
  // point all the same, so the track goes on from there.
  if (WrapDrawing(body, hidden, s.Retrograde(k)) != wdFull) return;
  // The column where the track meets the bottom edge. It leaves there and comes back in at the top
  // in the same column, with its glyph below the frame and in the header.
  const int u = Round(InterpolateOnAxis(x, xP, yP, y, yB_));
  canvas_->Line(xP, yP, u, yB_);
  canvas_->Line(u, g.TopMargin(), x, y);
  Glyph(u - S(6), yB_ + S(8), kGlyphCodes[k]);
  Glyph(u - S(6), yF_ + S(12), kGlyphCodes[k]);
}

void TGraphEphDrawing::Finish() {
  canvas_->SetPenColor(StdColor::clBlack);
  canvas_->SetFontColor(StdColor::clBlack);
  canvas_->SetPenWidth(1);
  canvas_->Flush();
}

void TGraphEphDrawing::Flush() { canvas_->Flush(); }

}  // namespace GraphEph
