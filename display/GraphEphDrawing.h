#pragma once
// The graphic ephemeris's drawing: a frame with a date header and a degree scale on both sides,
// a dash-dotted line at each chosen natal position, and, step by step through the span, the
// track of each chosen transiting body, broken where it wraps from the bottom of the scale to
// the top, with the heliacal phases of the Moon and the five planets marked where they change.
//
// It draws in steps so that its window can hand each slice of them to the message loop: Begin
// draws everything but the tracks, Step draws one sampled moment, Finish ends the drawing.
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ChartDesignSettings.h"
#include "core/PXDateTime.h"
#include "core/SwissEph.h"
#include "display/ChartCanvas.h"
#include "display/GraphEphOptions.h"
#include "display/PXGraphicEph.h"
#include "display/PXGlyphSeparation.h"

class THintCollection;
class TPXHeliacal;

namespace GraphEph {

// The bodies with heliacal phases, in the order the drawing classifies them.
constexpr int HeliacalCount = 6;  // Moon, Mercury, Venus, Mars, Jupiter, Saturn
extern const char *const HeliacalNames[HeliacalCount];

// What one drawing reads; the window gathers it from its controls, the options dialog, the
// natal chart and the chart view's colours when the drawing starts.
struct TDrawingInputs {
  GraphEphOptions Options;
  int Dial = 360;           // 360, 180 or 90
  int IntervalIndex = 1;    // the interval list's item
  int SpanCount = 1;        // years or months
  bool SpanInYears = true;
  int StartYear = 0;        // of the start date, for the header
  // Sun .. Pluto, North Node, Ascendant, Midheaven, as the options' natal points.
  double NatalLongitude[GraphEphOptions::NatalCount] = {};
  TColor Colors[GraphEphOptions::NatalCount] = {};
  // The transits of a moment (Julian day, UT).
  std::function<void(double jd, TGraphicEphSample &sample)> Sample;
  // The picture's pixels to one of the window's: a print draws the window's graph this many
  // times finer, its texts, glyphs, offsets and pens as much larger (the graph's margins and
  // canvas are the caller's to scale).
  double Scale = 1;
};

// The window's components the drawing works with; all of them outlive it.
struct TDrawingParts {
  QImage *Image = nullptr;
  TPXGraphicEph *Graph = nullptr;          // dates, canvas size and scales already set
  TPXDateTime *StartDate = nullptr;
  TPXDateTime *NowDate = nullptr;          // the moment being drawn
  TPXGlyphSeparation *GlyphSep = nullptr;
  TPXHeliacal *Heliacal[HeliacalCount] = {};
  THintCollection *Hints = nullptr;
  std::vector<TTextRecord> *TextLog = nullptr;  // every text written, where a test asks
};
// The parts every drawing needs; the heliacal phases, hints and text log are the caller's to add.
inline TDrawingParts PartsOn(QImage &image, TPXGraphicEph &graph, TPXDateTime &start, TPXDateTime &now,
                             TPXGlyphSeparation &separation) {
  TDrawingParts parts;
  parts.Image = &image;
  parts.Graph = &graph;
  parts.StartDate = &start;
  parts.NowDate = &now;
  parts.GlyphSep = &separation;
  return parts;
}

class TGraphEphDrawing {
public:
  TGraphEphDrawing(const TDrawingParts &parts, TDrawingInputs inputs);
  ~TGraphEphDrawing();
  TGraphEphDrawing(const TGraphEphDrawing &) = delete;
  TGraphEphDrawing &operator=(const TGraphEphDrawing &) = delete;

  // The separation as the dial scales it: the options' text as a real number, times 1, 0.5
  // or 0.25. The caller has checked that the text is a whole number.
  static double ScaledGlyphSeparation(const std::string &text, int dial);

  // Frame, degree scale, date header and natal lines.
  void Begin();
  bool Done() const;
  // One sampled moment: the phase records of the six bodies and every chosen track's segment.
  void Step();
  // Pen and font back to black; the canvas lets go of the image.
  void Finish();
  // Ends the painting for now, so that the image can be shown between slices.
  void Flush();
  int StepCount() const { return step_; }

  // The derived positions of the frame.
  int X0() const { return x0_; }
  int XR() const { return xR_; }
  int YB() const { return yB_; }
  int YE() const { return yE_; }
  int YF() const { return yF_; }

private:
  void DrawFrame();
  void DrawDegreeScale();
  void DrawDateHeader();
  void DrawNatalLines();
  // Spreads the separator's glyphs as far as their ink needs on this scale.
  void SeparateGlyphs();
  void DrawStartGlyphs(const TGraphicEphSample &s);
  void DrawTrack(int body, const TGraphicEphSample &s, int x, int y);
  void Glyph(int x, int y, int code);
  // A length of the window's picture in this picture's pixels.
  int S(int pixels) const;
  QFont Scaled(QFont font) const;
  double Fold(double longitude) const { return FoldToDial(longitude, in_.Dial); }

  TDrawingParts parts_;
  TDrawingInputs in_;
  std::unique_ptr<TChartCanvas> canvas_;
  double startJD_ = 0, endJD_ = 0;
  int x0_ = 0, xR_ = 0, yB_ = 0, yE_ = 0, yF_ = 0;
  int step_ = 0;
  int recordBase_ = 0;  // phase records that were there before this drawing
  int prevX_[TGraphicEphSample::Count] = {}, prevY_[TGraphicEphSample::Count] = {};
  TGraphicEphSample sample_;
};

}  // namespace GraphEph
