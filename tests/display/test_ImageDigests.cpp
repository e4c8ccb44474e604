// The report image of 60 seeded random charts at four sides (an odd and an even one about the
// options' default, the least and the largest the images are drawn at, one pixel out), as a
// uni-wheel and a bi-wheel, with and without the bound ring: 960 pictures, each compared with its
// digest in tests/data/display/image-digests.txt. A change of structure or of speed must leave
// every picture as it was; a change of the pictures on purpose writes the list anew:
//   HORION_IMAGE_DIGESTS_OUT=tests/data/display/image-digests.txt tests_display --gtest_filter='ImageDigests*'
// Fonts and the Qt build decide the pixels, so the list holds only for the machine it was
// written on. HORION_IMAGE_DIGESTS_PNG=folder keeps every picture as a PNG to look at.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/CrowdingChecks.h"
#include "support/PictureDigest.h"
#include "support/TestEnv.h"

namespace {

// A chart of random positions, a few of them crowded within ten degrees (none for some charts).
void LoadRandomChart(TRenderRig &rig, TPXBirthChart &chart, TCrowdRandom &next, bool publish) {
  const double asc = next(0, 360), centre = next(0, 360);
  const int crowd = static_cast<int>(next(0, 8));
  double pos[10];
  for (int b = 0; b < 10; ++b) pos[b] = b < crowd ? std::fmod(centre + next(0, 10), 360.0) : next(0, 360);
  const double node = next(0, 360);
  LoadCrowdChart(rig, chart, asc, pos, node, {next(0, 1) < 0.5, next(0, 1) < 0.5, next(0, 1) < 0.5}, publish);
}

std::map<std::string, QByteArray> ReadList(const QString &path) {
  std::map<std::string, QByteArray> listed;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return listed;
  for (const QByteArray &line : file.readAll().split('\n')) {
    const int space = line.indexOf(' ');
    if (space > 0) listed[line.left(space).toStdString()] = line.mid(space + 1);
  }
  return listed;
}

}  // namespace

TEST(ImageDigests, SixtyRandomChartsAtFourSidesOnBothWheelsWithAndWithoutTheBoundRing) {
  TTestEnv env;
  TRenderRig rig;
  rig.charts.BirthChartSet()->AddChart("Random", "Somewhere", "1/1/2000", "12:00:00", 0, "UT", "10N0 0", "20E0 0",
                                       false, "American");
  rig.view.Sources().BaseChart = rig.image.Sources().BaseChart = rig.charts.BirthChartSet()->Items(0);
  const QString png = qEnvironmentVariable("HORION_IMAGE_DIGESTS_PNG");
  if (!png.isEmpty()) QDir().mkpath(png);
  // Hashing a picture costs several times drawing it: each digest is taken on a thread of its own
  // while the next picture is drawn, from a copy of its own pixels, a few threads at a time.
  std::vector<std::pair<std::string, std::future<QByteArray>>> digests;
  const size_t threads = std::max(2u, std::thread::hardware_concurrency());
  TCrowdRandom next{4343};
  for (int k = 0; k < 60; ++k) {
    LoadRandomChart(rig, rig.driver.PXBirthChart2(), next, false);
    rig.points.PublishOuterChartPoints(rig.driver.PXBirthChart2());
    LoadRandomChart(rig, rig.driver.PXBirthChart1(), next, true);
    rig.ShowOuterRing();
    for (bool bound : {false, true}) {
      rig.EditDesign()->UnWhStyle = bound;
      rig.EditDesign()->BiWhStyle = bound;
      for (TChartView view : {cvUniWheel, cvBiWheel}) {
        rig.image.Sources().View = view;
        for (int side : {399, 639, 640, 1201}) {
          (view == cvBiWheel ? rig.EditHtml()->BiWidth : rig.EditHtml()->UniWidth) = side;
          rig.image.DrawChart();
          const std::string name = "chart" + std::to_string(k) + (view == cvBiWheel ? "-bi" : "-uni") +
                                   (bound ? "-bounds-" : "-") + std::to_string(side);
          if (digests.size() >= threads) digests[digests.size() - threads].second.wait();
          digests.emplace_back(name, std::async(std::launch::async,
                                                [picture = rig.image.Image().copy()] { return PictureDigest(picture); }));
          if (!png.isEmpty()) rig.image.Image().save(png + "/" + QString::fromStdString(name) + ".png");
        }
      }
    }
  }
  std::map<std::string, QByteArray> drawn;
  for (auto &[name, digest] : digests) drawn[name] = digest.get();
  ASSERT_EQ(drawn.size(), 960u);
  const QString out = qEnvironmentVariable("HORION_IMAGE_DIGESTS_OUT");
  if (!out.isEmpty()) {
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const auto &[name, digest] : drawn) file.write(QByteArray::fromStdString(name) + " " + digest + "\n");
    return;
  }
  const std::map<std::string, QByteArray> before = ReadList(HORION_TEST_DATA_DIR "/display/image-digests.txt");
  ASSERT_EQ(before.size(), drawn.size()) << "the list of digests is missing or incomplete";
  std::string changed;
  int count = 0;
  for (const auto &[name, digest] : drawn) {
    const auto it = before.find(name);
    if (it == before.end() || it->second != digest) {
      if (++count <= 20) changed += name + " ";
    }
  }
  EXPECT_EQ(count, 0) << "pictures changed: " << changed;
}
