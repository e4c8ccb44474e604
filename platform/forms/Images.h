#pragma once
// The program's one list of action images. Every action of every window takes its image from
// here by index, so one command looks the same wherever it is offered and two commands never
// look alike. Standard commands follow the desktop's icon theme by their freedesktop names and
// fall back on the Tango images carried in the program; the astrological commands are drawn
// from the glyph font and the chart's shapes (display/forms/ChartImages.h), at whatever size and
// pixel ratio is asked.
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QPainter;
class QToolButton;

namespace ImageIndex {
// Standard commands.
constexpr int New = 0, Clear = 1, Open = 2, Save = 3, Print = 4, PrintPreview = 5, Edit = 6, Exit = 7,
              Export = 8, Help = 9, About = 10, Tips = 11, Retain = 12, ClearRetained = 13, Customize = 14,
              MainOptions = 15, SelectAll = 45, Cut = 46, Copy = 47, Paste = 48, Undo = 49, Delete = 50,
              SaveAs = 51, Bold = 53, Italic = 54, Underline = 55, AlignLeft = 56, AlignRight = 57,
              AlignCenter = 58, Font = 59, Redraw = 61, StepBack = 62, StepForward = 63, Stop = 64, Close = 68,
              Today = 72, SaveImage = 74, SaveHtml = 75, Pdf = 76, ExportImage = 77, GraphOptions = 78,
              WebPage = 79, HtmlOptions = 22, Back = 43, Forward = 44;
// Astrological commands, drawn.
constexpr int ChartDesigner = 16, UniWheel = 17, BiWheel = 18, Chrematisticoi = 19, TimeLordSettings = 20,
              DefaultLocation = 21, Atlas = 23, Rectify = 24, HtmlReport = 25, Reports = 27,
              GraphicEphemeris = 28, TimeLords = 29, Testimony = 30, Swap = 32, Dignities = 33, CurrentTimeLords = 35,
              HeliacalGraph = 36, SubPeriods = 37, GeneralTimes = 38, Eminence = 39, Lots = 40, Transits = 41,
              AgeCalendar = 42, Coordinates = 52, TwelfthParts = 65, Speed = 66, Decans = 67, Monomoiria = 69,
              DoCalendar = 70, Heliacal = 73;
constexpr int Last = 79;
}  // namespace ImageIndex

class TImageList {
public:
  // Holds the standard images. Every image is made when a bar or menu first asks for it:
  // building the list costs nothing.
  TImageList();
  // Puts an image at index (the drawn ones; a test's own).
  void Install(int index, const QIcon &image, const QString &themeName = {});

  // The image at index; a null icon where the list holds none.
  QIcon Image(int index) const;
  bool Holds(int index) const;
  // One past the highest index.
  int Count() const { return static_cast<int>(images_.size()); }
  // The freedesktop name an index follows, empty for the drawn images.
  QString ThemeName(int index) const;

private:
  std::vector<QIcon> images_;
  std::vector<QString> themeNames_;
  std::vector<bool> held_;
};

// The program's image list, made once at the first call and kept for the run; the program adds
// the drawn images before it makes its windows.
TImageList &ProgramImages();

// An image drawn on a 16-unit square, scaled to each size and pixel ratio asked. The sizes it
// says it has are those a window system is handed of a window's image, one drawing each; the
// standard ones when none are given.
using TImageDrawing = std::function<void(QPainter &)>;
QIcon DrawnImage(TImageDrawing draw, QList<QSize> sizes = {});
// The desktop theme's image of that freedesktop name, else the fallback's.
QIcon ThemeImage(const QString &themeName, std::function<QIcon()> fallback);

// Gives an action, or a button, its image from the program's list.
void SetActionImage(QAction *action, int index);
void SetButtonImage(QToolButton *button, int index);
