// The program on the smallest screen it is made for, 1024 x 768, under a desktop font half again
// as large as the default: every window can be made small enough to stand on the screen with its
// title bar and a desktop's panel, and what it cannot show at that size it scrolls.
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "core/ChartSession.h"
#include "core/PXBirthCharts.h"
#include "display/forms/EphemerisF.h"
#include "display/forms/ViewChartF.h"
#include "platform/GlyphFont.h"
#include "platform/forms/ToolBarCustomizer.h"
#include "platform/forms/HelpF.h"
#include "reports/forms/ReportsF.h"
#include "reports/forms/TestimonyF.h"
#include "shell/HorionApp.h"
#include "shell/forms/MSDecCoord.h"
#include "shell/forms/TimeZoneF.h"
#include "shell/forms/ZodiacF.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/TestEnv.h"
#include "timelords/forms/TimeLordsF.h"

namespace {

// A title bar with its borders and a desktop's panel take this much of the screen's height.
constexpr int kFrameAndPanel = 64;

// The least size the window can be given: what its layout needs, or what it was told.
QSize LeastSize(const QWidget *w) {
  QSize least = w->minimumSize();
  if (w->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored) least.setWidth(std::max(least.width(), w->minimumSizeHint().width()));
  if (w->sizePolicy().verticalPolicy() != QSizePolicy::Ignored)
    least.setHeight(std::max(least.height(), w->minimumSizeHint().height()));
  return least;
}

}  // namespace

class TestSmallScreen : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(RegisterGlyphFontFromResource());
    QFont large = QApplication::font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    QApplication::setFont(large);
  }

  void everyWindowFitsTheScreen() {
    TTestEnv env;
    QStringList messages;  // the viewer's page wants a template the test folder lacks
    RecordMessages(messages);
    THorionApp app;
    app.ShowMainWindow();
    app.Session->Charts().BirthChartSet()->AddChart("Marguerite-Thérèse de Villeneuve-Lacoste", "Saint-Rémy-de-Provence",
                                                     "7/14/1990", "12:00:00", -2.0, "CEST", "43N47 20", "4E49 55",
                                                     false, "American");
    app.FormZodiac->AddChartLine("Marguerite-Thérèse de Villeneuve-Lacoste");
    app.FormZodiac->StatusBarTimer();  // the clock's panels filled
    app.FormZodiac->ViewSelectedChart();
    QApplication::processEvents();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize room(screen.width(), screen.height() - kFrameAndPanel);
    QStringList failures;
    const auto check = [&](QWidget *w) {
      QVERIFY(w);
      w->show();
      QApplication::processEvents();
      const QSize least = LeastSize(w);
      qInfo("%s: %d x %d at the least", qPrintable(w->objectName()), least.width(), least.height());
      if (least.width() > room.width() || least.height() > room.height())
        failures << QString("%1 needs %2 x %3").arg(w->objectName()).arg(least.width()).arg(least.height());
      // Shown, it stands on the screen.
      else if (!screen.contains(w->geometry()))
        failures << QString("%1 shows at %2, %3, %4 x %5")
                        .arg(w->objectName())
                        .arg(w->x())
                        .arg(w->y())
                        .arg(w->width())
                        .arg(w->height());
    };
    for (const QPointer<QWidget> &w : app.StartWindows()) {
      if (!w || w->objectName() == "FormSplash") continue;
      check(w);
      if (w != app.FormZodiac && w != app.FormViewChart) w->hide();
    }
    app.ShowReports();
    check(app.FormReports);
    app.ShowTestimony();
    check(app.FormTestimony);
    check(app.OpenEphemeris());
    ShowHelp(3000);
    check(HelpWindow());
    TFormTimeZone zones;
    check(&zones);
    TFormMSStreets coordinates;
    check(&coordinates);
    app.FormZodiac->actCustomizeExecute();
    check(app.CustomizeTools.data());
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
  }
};

int main(int argc, char **argv) {
  return ExecOnScreens<TestSmallScreen>(argc, argv,
                                        R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768}]})");
}

#include "tst_SmallScreen.moc"
