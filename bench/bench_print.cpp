// The chart printed and written as a PDF, as the user waits for them, from the command to the file
// written, at 600 and 1200 dpi, against the same wheel drawn by QPainter alone at the same side and
// put on the same page by Qt's PDF writer (or printer); and the printed picture at the largest side
// the options allow against half that side, whose time should grow as its pixels do.
#include <benchmark/benchmark.h>

#include "BareFloors.h"
#include "BenchGui.h"
#include "BenchRatio.h"
#include "RigChart.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <utility>

#include <sys/mman.h>

#include "platform/GlyphFont.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/OpenUrl.h"
#include "reports/forms/MetaCanvasF.h"
#include "support/DialogAnswers.h"
#include "support/RenderRig.h"
#include "support/TestEnv.h"

namespace {

constexpr double kInches = 7.5;  // the printed width, inside Letter's half-inch margins
constexpr int kLargestSide = 4800;

struct TPrintSetup : TGuiFirst {
  TTestEnv env;
  TRenderRig rig;
  TFormMetaCanvas form{&rig.session};
  TAnsweredDialogs dialogs;
  QString pdfPath, printPath, barePath;
  TBareChart chart;

  explicit TPrintSetup(int dpi) {
    QDir(env.WorkDir()).mkpath("Reports");
    pdfPath = env.WorkDir() + "/Reports/Ann.pdf";
    printPath = env.WorkDir() + "/printed.pdf";
    barePath = env.WorkDir() + "/bare.pdf";
    MessageHook::SetHook([](const QString &, QMessageBox::StandardButtons) { return QMessageBox::Yes; });
    SetUrlOpener([](const QUrl &) { return true; });  // no viewer is started
    rig.EditHtml()->Dpi = dpi;
    rig.EditHtml()->PdfDir = (env.WorkDir() + "/Reports").toStdString();
    rig.EditDesign()->UnWhStyle = true;
    rig.points.ApplyDesignColors(rig.design);
    rig.points.ApplyDesignFontSizes(rig.design);
    rig.Calculate(rig.AddParis());
    dialogs.printer = [this](QPrinter &printer) {
      printer.setOutputFileName(printPath);
      return true;
    };
    form.actDrawAllExecute();  // the viewer shows the chart when the user asks for a print
    chart = BareChartOf(rig);
  }
  ~TPrintSetup() {
    MessageHook::SetHook(nullptr);
    SetUrlOpener(nullptr);
  }
};

// A square RGB32 picture in memory mapped in large pages, as the program takes a print's: a
// block of this size from the allocator would be mapped afresh and faulted in 4 KiB at a time,
// and the floor would time the faults.
QImage LargePagesImage(int side) {
  const size_t bytes = size_t(side) * side * 4;
  void *address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (address == MAP_FAILED) return QImage(side, side, QImage::Format_RGB32);
  madvise(address, bytes, MADV_HUGEPAGE);
  auto *mapping = new std::pair<void *, size_t>(address, bytes);
  return QImage(
      static_cast<uchar *>(address), side, side, qsizetype(side) * 4, QImage::Format_RGB32,
      [](void *info) {
        auto *m = static_cast<std::pair<void *, size_t> *>(info);
        munmap(m->first, m->second);
        delete m;
      },
      mapping);
}

// The floor's picture: the bare wheel at a side, its fonts in proportion to the report's.
QImage BareWheelAt(const TBareChart &chart, int side) {
  QFont glyphs, texts;
  BareWheelFonts(GlyphFontFamily(), side / 639.0, glyphs, texts);
  QImage wheel = LargePagesImage(side);
  BareWheel(wheel, chart, glyphs, texts);
  return wheel;
}

// The bare picture on one Letter page with half-inch margins at the device's resolution, one of
// its pixels to one of the device's.
template <class TDevice>
void BarePrintedPage(TDevice &device, const TBareChart &chart, int dpi) {
  const int side = std::min(kLargestSide, int(std::lround(dpi * kInches)));
  device.setPageSize(QPageSize(QPageSize::Letter));
  device.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
  device.setResolution(int(std::lround(side / kInches)));
  const QImage image = BareWheelAt(chart, side);
  QPainter painter(&device);
  painter.setRenderHint(QPainter::LosslessImageRendering);
  painter.drawImage(QPoint(std::max(0, (device.width() - image.width()) / 2), 0), image);
}

void BarePdf(const TPrintSetup &s, int dpi) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    BarePrintedPage(pdf, s.chart, dpi);
  }
  BareWrite(s.barePath, bytes);
}

void BarePrint(const TPrintSetup &s, int dpi) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFileName(s.barePath);
  BarePrintedPage(printer, s.chart, dpi);
}

// range(0): the resolution; range(1): 0 Create PDF, 1 Print (to a PDF file, as no printer is
// known to a benchmark).
void BM_PrintOverBareRatio(benchmark::State &state) {
  const int dpi = int(state.range(0));
  const bool print = state.range(1) != 0;
  TPrintSetup s(dpi);
  const auto command = [&s, print] {
    return TimeOf([&s, print] { print ? s.form.actPrintExecute() : s.form.actCreatePdfExecute(); });
  };
  const auto floor = [&s, dpi, print] { return TimeOf([&s, dpi, print] { print ? BarePrint(s, dpi) : BarePdf(s, dpi); }); };
  command();
  floor();
  if (!QFile::exists(print ? s.printPath : s.pdfPath) || !QFile::exists(s.barePath)) {
    state.SkipWithError("a PDF file was not written");
    return;
  }
  TPairedRatio pairs;
  for (auto _ : state) pairs.Time(command, floor);
  pairs.Report(state, "command_ms", "bare_ms");
  state.SetLabel(QString("%1 at %2 dpi to the file written / bare QPainter wheel at the same side on the same page "
                         "(goal <= 1.5)")
                     .arg(print ? "Print" : "Create Pdf")
                     .arg(dpi)
                     .toStdString());
}
BENCHMARK(BM_PrintOverBareRatio)
    ->Args({600, 0})
    ->Args({1200, 0})
    ->Args({600, 1})
    ->Args({1200, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

// The printed picture at the largest side against half that side: four times the pixels should
// cost no more than four times the time.
void BM_PrintedPictureLargestOverHalfRatio(benchmark::State &state) {
  TPrintSetup s(1200);
  const auto large = [&s] { return TimeOf([&s] { benchmark::DoNotOptimize(s.form.PrintedPicture(kLargestSide).constBits()); }); };
  const auto half = [&s] { return TimeOf([&s] { benchmark::DoNotOptimize(s.form.PrintedPicture(kLargestSide / 2).constBits()); }); };
  large();
  half();
  TPairedRatio pairs;
  for (auto _ : state) pairs.Time(large, half);
  pairs.Report(state, "ms_4800", "ms_2400");
  state.SetLabel("printed picture at 4800 px / at 2400 px (goal <= 4)");
}
BENCHMARK(BM_PrintedPictureLargestOverHalfRatio)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
