/*
 * Converts between plot positions and pixels, and holds the stateless rules for drawing a body's
 * track. CalcScales turns canvas and margins into the two scales that the four conversions then
 * read, along with the current dates and degrees. The free functions fold longitudes, choose step
 * lengths, and decide whether a track segment wraps, where it is cut and what is drawn of it.
 */
#include "display/PXGraphicEph.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>

#include "display/GraphEphOptions.h"
#include "platform/Rounding.h"

namespace GraphEph {
namespace {
// The tracks are the options' transiting points, in their order.
constexpr bool TracksFollowTheOptions() {
  constexpr TChartPoint tracks[] = {cpSun,     cpMoon,   cpMercury, cpVenus,   cpMars,  cpJupiter,
                                    cpSaturn,  cpUranus, cpNeptune, cpPluto,   cpNNode};
  // Equal sizes keep the loop below inside both lists, so a body added to only one stops the
  // build.
  static_assert(std::size(tracks) == tbNode + 1 && tbNode + 1 == GraphEphOptions::TransitCount);
  for (int k = 0; k <= tbNode; ++k)
    if (GraphEphOptions::NatalPoints[k] != tracks[k]) return false;
  return true;
}
static_assert(TracksFollowTheOptions(), "TTrackBody lists the graphic ephemeris's transiting points in their order");
}  // namespace
}  // namespace GraphEph

namespace GraphEph {

namespace {

// The margin plus a scaled offset, or the margin when the offset is no usable pixel.
int Pixel(double offset, int margin) {
  // Tested before rounding, so that no NaN or huge value reaches the integer conversion.
  if (!std::isfinite(offset) || std::fabs(offset) > 1e9) return margin;
  const long long v = RoundL(offset) + margin;
  if (v > INT_MAX || v < INT_MIN) return margin;
  return static_cast<int>(v);
}

}  // namespace

// The setters leave both scales alone, so run this after changing the canvas or a margin and
// before converting. A width of 800 with side margins 50 and 30 gives 720.
void TPXGraphicEph::CalcScales() {
  timeScale_ = canvasWidth_ - leftMargin_ - rightMargin_;
  degreeScale_ = canvasHeight_ - topMargin_ - bottomMargin_;
}

int TPXGraphicEph::DateToX(double julianDay) const {
  const double span = endDate_ - beginDate_;
  if (span == 0.0) return leftMargin_;
  return Pixel(timeScale_ * ((julianDay - beginDate_) / span), leftMargin_);
}

double TPXGraphicEph::XToDate(int x) const {
  if (timeScale_ == 0) return beginDate_;
  return beginDate_ + static_cast<double>(x - leftMargin_) / timeScale_ * (endDate_ - beginDate_);
}

// With degrees 0 to 30, a scale of 600 and a top margin of 20, 10 degrees lands on 220.
int TPXGraphicEph::DegreeToY(double degrees) const {
  const double range = static_cast<double>(highDegree_) - lowDegree_;
  if (range == 0.0) return topMargin_;
  return Pixel(degreeScale_ * ((degrees - lowDegree_) / range), topMargin_);
}

double TPXGraphicEph::YToDegree(int y) const {
  if (degreeScale_ == 0) return lowDegree_;
  return lowDegree_ + static_cast<double>(y - topMargin_) / degreeScale_ * (static_cast<double>(highDegree_) - lowDegree_);
}

double FoldToDial(double longitude, int dial) {
  // Negative longitudes also come back unchanged, since only values above the dial are folded.
  if (!std::isfinite(longitude) || (dial != 180 && dial != 90)) return longitude;
  // fmod in place of repeated subtraction: the same for every longitude of a chart, and it
  // cannot loop on an absurd value.
  if (longitude > dial) {
    double folded = std::fmod(longitude, static_cast<double>(dial));
    if (folded == 0.0) folded = dial;  // 360 on the 180 dial stays at its end, as 180 does
    return folded;
  }
  return longitude;
}

double IntervalDays(int intervalIndex) {
  switch (intervalIndex) {
    case 0: return 0.25;
    case 1: return 1.0;
    case 2: return 7.0;
    case 3: return 30.0;
    default: return 1.0;
  }
}

double InterpolateOnAxis(double x, double xPrev, double yPrev, double y, double yB) {
  const double denominator = y + yB - yPrev;
  if (denominator == 0.0) return x;
  return (yB - yPrev) * (x - xPrev) / denominator + xPrev;
}

bool TrackWraps(TTrackBody body, int yPrev, int y, int degreeScale) {
  const int jump = (body == tbSun || body == tbMoon) ? yPrev - y : std::abs(yPrev - y);
  // A jump of exactly half the scale counts as a wrap. On a scale of 600, the Sun going from 580
  // to 20 wraps, but from 20 to 580 gives -560 and does not.
  return !(0.5 * degreeScale > jump);
}

bool TrackHidden(TTrackBody body, bool heliacalShown, const char *cycle) {
  if (!heliacalShown || !cycle) return false;
  const bool underBeams = std::strcmp(cycle, "Under Beams") == 0;
  switch (body) {
    case tbMoon:
    case tbMercury:
    case tbVenus: return underBeams;
    case tbMars:
    case tbJupiter:
    case tbSaturn: return underBeams || std::strcmp(cycle, "Curtailed Passage") == 0;
    default: return false;
  }
}

TWrapDrawing WrapDrawing(TTrackBody body, bool hidden, bool retrograde) {
  switch (body) {
    case tbSun: return wdFull;
    case tbMoon: return hidden ? wdMoveOnly : wdFull;
    case tbMercury:
    case tbVenus:
    case tbMars:
    case tbJupiter:
    case tbSaturn:
      // Hidden is tested before retrograde, so a hidden retrograde body still moves the pen.
      if (hidden) return wdMoveOnly;
      return retrograde ? wdNothing : wdFull;
    default: return retrograde ? wdNothing : wdFull;
  }
}

}  // namespace GraphEph
