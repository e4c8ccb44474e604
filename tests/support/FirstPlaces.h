#pragma once
// The first openings of the tool windows on an empty store, each from the window a user opens it
// from: wholly on the available screen, clear of the opener's menu and tool bars, stepped off the
// windows opened before it, and at a size that shows it whole (a page wide for the reports window
// and the Export Editor). Shared by the window-place tests of each screen.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <vector>

#include "display/forms/ChartDesignF.h"
#include "display/forms/EphemerisF.h"
#include "display/forms/TLTransitsF.h"
#include "display/forms/ViewChartF.h"
#include "platform/forms/FormUtils.h"
#include "reports/forms/ReportsF.h"
#include "reports/forms/TestimonyF.h"
#include "shell/HorionApp.h"
#include "shell/forms/HoEditorF.h"
#include "shell/forms/ZodiacF.h"
#include "support/TestEnv.h"
#include "timelords/forms/Level3F.h"
#include "timelords/forms/TimeLordsF.h"

inline void ActivateWindow(QWidget *w) {
  w->show();
  w->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w));
}

inline void CheckFirstPlaces() {
  TTestEnv env;
  THorionApp app;
  app.ShowMainWindow();
  app.FormZodiac->hide();  // as the chart view replaces it
  TFormViewChart *view = app.FormViewChart;
  ActivateWindow(view);
  const QRect area = view->screen()->availableGeometry();
  std::vector<QRect> opened;
  auto check = [&](QWidget *opener, QWidget *w, bool pageWide) {
    const QByteArray name = w->objectName().toUtf8();
    const QRect frame = w->frameGeometry();
    QVERIFY2(area.contains(frame), name);
    const QRect of = opener->frameGeometry();
    const QRect bands(of.topLeft(), QPoint(of.right(), BandsBottom(opener)));
    QVERIFY2(!frame.intersects(bands), name);
    QVERIFY2(w->width() >= std::min(w->sizeHint().width(), area.width() - (frame.width() - w->width())), name);
    if (pageWide) QVERIFY2(w->width() >= PageWidth(w), name);
    for (const QRect &before : opened) QVERIFY2(before.topLeft() != frame.topLeft(), name);
    opened.push_back(frame);
  };
  const auto fromView = [&](QWidget *w, bool pageWide) {
    ActivateWindow(view);
    w->show();
    check(view, w, pageWide);
  };
  fromView(app.FormChartDesign, false);
  fromView(app.FormExportEdit, true);
  fromView(app.FormTimeLords, false);
  fromView(app.FormLevel3, false);
  ActivateWindow(view);
  app.ShowReports();
  check(view, app.FormReports, true);
  ActivateWindow(view);
  app.ShowTestimony();
  check(view, app.FormTestimony, false);
  ActivateWindow(view);
  TFormEphemeris *eph = app.OpenEphemeris();
  check(view, eph, false);
  // The transit stepper from the graphic ephemeris, under its bands.
  ActivateWindow(eph);
  app.FormTLTransits->show();
  check(eph, app.FormTLTransits, false);
}
