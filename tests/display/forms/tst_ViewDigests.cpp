// The digest of every picture the program draws for two fixed charts: the chart view's
// uni-wheel, square chart and bi-wheel as the window shows them (labels included), the report
// image of each, and the graphic ephemeris. A change of structure or of speed must leave each
// digest as it was. Fonts and the Qt build decide the pixels, so the digests are compared only
// against a list written on the same machine:
//   HORION_VIEW_DIGESTS_OUT=before.txt tst_ViewDigests            (on the tree before the change)
//   HORION_VIEW_DIGESTS_REFERENCE=before.txt tst_ViewDigests      (on the tree after it)
// HORION_VIEW_DIGESTS_PNG=folder keeps every picture as a PNG to look at.
#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <map>

#include "display/forms/ViewChartF.h"
#include "platform/GlyphFont.h"
#include "support/GraphEphRig.h"
#include "support/RenderRig.h"
#include "support/PictureDigest.h"
#include "support/TestEnv.h"
#include "support/ViewRig.h"

namespace {

// The picture the user sees in the chart view: the image with every label standing on it.
QImage Shown(TFormViewChart &view) { return view.Panel1->grab().toImage(); }

void AddPair(TChartViewRig &rig) {
  // 15 June 1985, 14:30 CEST in Paris; 1 January 2000, noon in London.
  rig.Add("Ann", "6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8");
  rig.Add("Bob", "1/1/2000", "12:00:00 PM", 0.0, "51N30 0", "0W7 0");
}

}  // namespace

class TestViewDigests : public QObject {
  Q_OBJECT

  std::map<QByteArray, QByteArray> digests_;

  void Keep(const char *name, const QImage &picture) {
    QVERIFY2(!picture.isNull() && picture.width() > 100 && picture.height() > 100, name);
    // A picture of one colour is no drawing at all.
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    bool varied = false;
    for (int y = 0; y < img.height() && !varied; ++y)
      for (int x = 0; x < img.width() && !varied; ++x) varied = img.pixel(x, y) != img.pixel(0, 0);
    QVERIFY2(varied, name);
    QVERIFY2(!digests_.count(name), name);
    digests_[name] = PictureDigest(picture);
    const QString folder = qEnvironmentVariable("HORION_VIEW_DIGESTS_PNG");
    if (!folder.isEmpty()) {
      QDir().mkpath(folder);
      picture.save(folder + "/" + name + ".png");
    }
  }

private slots:
  void initTestCase() { QVERIFY(RegisterGlyphFontFromResource()); }

  void theChartViewsPictures() {
    for (bool bounds : {true, false}) {
      TTestEnv env;
      TChartViewRig rig;
      rig.EditDesign()->UnWhStyle = bounds;
      rig.EditDesign()->BiWhStyle = bounds;
      AddPair(rig);
      rig.list.setCurrentIndex(rig.lines.index(0, 0));
      rig.driver.CalculateChart(0, false);
      rig.view.PrepareUniWheel();
      rig.view.show();
      rig.view.FlushPendingResize();
      Keep(bounds ? "view-uni-800x600-bounds" : "view-uni-800x600", Shown(rig.view));
      rig.view.resize(1280, 1000);
      rig.view.FlushPendingResize();
      Keep(bounds ? "view-uni-1280x1000-bounds" : "view-uni-1280x1000", Shown(rig.view));
      if (!bounds) continue;

      rig.view.CBView->setCurrentIndex(cvSquareChart);
      rig.view.CBViewChange();
      rig.view.FlushPendingResize();
      Keep("view-square-1280x1000", Shown(rig.view));

      rig.view.CBView->setCurrentIndex(cvBiWheel);
      rig.view.CBViewChange();
      rig.view.CBOuterWheel->setCurrentIndex(1);
      rig.view.Action("actBBDraw")->trigger();
      rig.view.FlushPendingResize();
      QVERIFY(rig.view.BiWheelShown());
      Keep("view-bi-1280x1000-bounds", Shown(rig.view));
    }
  }

  void theReportImages() {
    TTestEnv env;
    TRenderRig rig;
    rig.AddParis();
    rig.AddLondon();
    rig.CalculatePair(0, 1);
    rig.ShowOuterRing();
    for (bool bounds : {true, false}) {
      rig.EditDesign()->UnWhStyle = bounds;
      rig.EditDesign()->BiWhStyle = bounds;
      for (TChartView view : {cvUniWheel, cvBiWheel}) {
        rig.image.Sources().View = view;
        rig.image.DrawChart();
        const QByteArray name = QByteArray("image-") + (view == cvBiWheel ? "bi" : "uni") + (bounds ? "-bounds" : "");
        Keep(name.constData(), rig.image.Image());
      }
    }
    // The square chart of the image reads what the view's last square chart placed.
    rig.view.Sources().View = cvSquareChart;
    rig.DrawView();
    rig.image.Sources().View = cvSquareChart;
    rig.image.DrawChart();
    Keep("image-square", rig.image.Image());
  }

  void theGraphicEphemeris() {
    TTestEnv env;
    for (int dial : {360, 90}) {
      TGraphEphRig rig;
      rig.in.Dial = dial;
      rig.Draw("1/1/2000", 365);
      Keep(dial == 360 ? "ephemeris-360-year" : "ephemeris-90-year", rig.image);
    }
  }

  void cleanupTestCase() {
    QByteArray listed;
    for (const auto &[name, digest] : digests_) listed += name + " " + digest + "\n";
    const QString out = qEnvironmentVariable("HORION_VIEW_DIGESTS_OUT");
    if (!out.isEmpty()) {
      QFile file(out);
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(listed);
    }
    const QString reference = qEnvironmentVariable("HORION_VIEW_DIGESTS_REFERENCE");
    if (reference.isEmpty()) return;
    QFile file(reference);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(reference));
    std::map<QByteArray, QByteArray> before;
    for (const QByteArray &line : file.readAll().split('\n')) {
      const int space = line.indexOf(' ');
      if (space > 0) before[line.left(space)] = line.mid(space + 1);
    }
    QStringList changed;
    for (const auto &[name, digest] : digests_)
      if (!before.count(name) || before[name] != digest) changed << QString::fromLatin1(name);
    QVERIFY2(changed.isEmpty(), qPrintable("pictures changed: " + changed.join(", ")));
    QCOMPARE(before.size(), digests_.size());
  }
};

QTEST_MAIN(TestViewDigests)
#include "tst_ViewDigests.moc"
