// The program under a dark desktop theme: the chart looks as it does under a light one, and the
// windows that show text on a ground of their own keep it readable.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPalette>
#include <QStyle>
#include <QTest>
#include <QTextEdit>

#include "display/forms/ChartDesignF.h"
#include "display/forms/ViewChartF.h"
#include "platform/GlyphFont.h"
#include "shell/HorionApp.h"
#include "shell/forms/HoEditorF.h"
#include "shell/forms/TipsF.h"
#include "timelords/forms/TimeLordsF.h"
#include "support/DarkPalettes.h"
#include "support/TestEnv.h"
#include "support/ViewRig.h"

namespace {

// The colour a widget writes its text in, and the ground it stands on.
struct TTextOnGround {
  QColor text, ground;
};

TTextOnGround LabelOn(const QLabel *label, const QWidget *ground) {
  return {label->palette().color(QPalette::WindowText), ground->palette().color(QPalette::Window)};
}

TTextOnGround EditorText(const QTextEdit *edit) {
  return {edit->palette().color(QPalette::Text), edit->viewport()->palette().color(QPalette::Base)};
}

QImage Shown(TFormViewChart &view) { return view.Panel1->grab().toImage(); }

class TPaletteScope {
public:
  explicit TPaletteScope(const QPalette &p) : saved_(QApplication::palette()) { QApplication::setPalette(p); }
  ~TPaletteScope() { QApplication::setPalette(saved_); }

private:
  QPalette saved_;
};

}  // namespace

class TestDarkTheme : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QVERIFY(RegisterGlyphFontFromResource()); }

  // Every label on the wheel (points, signs, the sign glyphs beside the degrees) keeps its
  // colour when the theme turns dark, in each view.
  void theChartLooksTheSameUnderADarkTheme_data() {
    QTest::addColumn<int>("view");
    QTest::newRow("uni-wheel") << int(cvUniWheel);
    QTest::newRow("square chart") << int(cvSquareChart);
    QTest::newRow("bi-wheel") << int(cvBiWheel);
  }
  void theChartLooksTheSameUnderADarkTheme() {
    QFETCH(int, view);
    TTestEnv env;
    TChartViewRig rig;
    rig.Add("Ann", "6/15/1985", "2:30:00 PM", -2.0, "48N51 24", "2E21 8");
    rig.Add("Bob", "1/1/2000", "12:00:00 PM", 0.0, "51N30 0", "0W7 0");
    rig.list.setCurrentIndex(rig.lines.index(0, 0));
    rig.driver.CalculateChart(0, false);
    rig.view.PrepareUniWheel();
    rig.view.show();
    rig.view.FlushPendingResize();
    if (view != cvUniWheel) {
      rig.view.CBView->setCurrentIndex(view);
      rig.view.CBViewChange();
      if (view == cvBiWheel) {
        rig.view.CBOuterWheel->setCurrentIndex(1);
        rig.view.Action("actBBDraw")->trigger();
      }
      rig.view.FlushPendingResize();
    }
    const QImage light = Shown(rig.view);
    TPaletteScope dark(DarkPalette());
    QCoreApplication::processEvents();
    QCOMPARE(Shown(rig.view), light);
    // Drawn again under the dark theme, too.
    rig.view.Action("actBBDraw")->trigger();
    rig.view.FlushPendingResize();
    QCOMPARE(Shown(rig.view), light);
  }

  // The tip, the designer's captions on its white panels, the Export Editor's page and the
  // time-lord list: at least 4.5:1 under either theme, the editor's default text on a light page.
  void textsOnTheirOwnGroundStayReadable() {
    for (bool darkTheme : {false, true}) {
      TTestEnv env;
      TPaletteScope theme(darkTheme ? DarkPalette() : QApplication::style()->standardPalette());
      THorionApp app;
      app.FormChartDesign->EnsureBuilt();
      app.FormExportEdit->EnsureBuilt();
      QWidget *tipPanel = app.FormTips->findChild<QWidget *>("PanelTip");
      QVERIFY(tipPanel);
      const QLabel *tip = app.FormTips->findChild<QLabel *>("lblTip");
      QLabel *signsCaption = nullptr;
      for (QLabel *l : app.FormChartDesign->findChildren<QLabel *>())
        if (l->text() == "Signs:") signsCaption = l;
      QVERIFY(signsCaption);
      app.FormExportEdit->RichEdit->setPlainText("Aries: the first sign.");
      app.FormTimeLords->show();  // the list takes the stored font and colour
      const QListView *periods = app.FormTimeLords->LBAphesis;
      const std::pair<const char *, TTextOnGround> cases[] = {
          {"tip", LabelOn(tip, tipPanel)},
          {"designer caption", LabelOn(signsCaption, signsCaption->parentWidget())},
          {"Export Editor", EditorText(app.FormExportEdit->RichEdit)},
          {"time-lord list", {periods->palette().color(QPalette::Text), periods->viewport()->palette().color(QPalette::Base)}},
      };
      for (const auto &[name, seen] : cases) {
        const double ratio = Contrast(seen.text, seen.ground);
        qInfo("%s theme, %s: %.2f:1", darkTheme ? "dark" : "light", name, ratio);
        QVERIFY2(ratio >= 4.5, name);
      }
      // A page, as word processors show one: light whatever the theme.
      QCOMPARE(EditorText(app.FormExportEdit->RichEdit).ground, QColor(Qt::white));
    }
  }
};

QTEST_MAIN(TestDarkTheme)
#include "tst_DarkTheme.moc"
