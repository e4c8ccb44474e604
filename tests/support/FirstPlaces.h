#pragma once
// The first openings of the tool windows on an empty store, each from the window a user opens it
// from: wholly on the available screen, clear of the opener's menu and tool bars, stepped off the
// windows opened before it, and at a size that shows it whole (a page wide for the reports window
// and the Export Editor); the dialogs the chart view's keys open centred over it under its bands.
// Shared by the window-place tests of each screen.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <vector>

#include "display/forms/ChartDesignF.h"
#include "display/forms/EphemerisF.h"
#include "display/forms/TLTransitsF.h"
#include "display/forms/ViewChartF.h"
#include "platform/forms/FormUtils.h"
#include "reports/forms/HtmlOptionsF.h"
#include "reports/forms/ReportsF.h"
#include "reports/forms/TestimonyF.h"
#include "shell/HorionApp.h"
#include "shell/forms/HoEditorF.h"
#include "shell/forms/OptionsF.h"
#include "shell/forms/ZodiacF.h"
#include "support/TestEnv.h"
#include "timelords/forms/Level3F.h"
#include "timelords/forms/TLSettingsF.h"
#include "timelords/forms/TimeLordsF.h"

inline void ActivateWindow(QWidget *w) {
  w->show();
  w->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w));
}

// places, when given, receives each window's outer bounds in the order they opened.
inline void CheckFirstPlaces(QList<QRect> *places = nullptr) {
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
    if (places) places->append(frame);
  };
  // A dialog stands over the window the user works in, the main window it belongs to being hidden.
  const auto dialogFromView = [&](QWidget *dialog) {
    ActivateWindow(view);
    dialog->show();
    const QByteArray name = dialog->objectName().toUtf8();
    const QRect frame = dialog->frameGeometry();
    QVERIFY2(area.contains(frame), name);
    QVERIFY2(frame.top() > BandsBottom(view), name);
    QVERIFY2(std::abs(frame.center().x() - view->frameGeometry().center().x()) <= 1, name);
    if (places) places->append(frame);
    dialog->close();
  };
  dialogFromView(app.FormOptions);
  dialogFromView(app.FormTLSettings);
  dialogFromView(app.FormHtmlOptions);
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

// Three fresh runs place every window alike.
inline void CheckFirstPlacesOverRuns() {
  QList<QRect> first;
  CheckFirstPlaces(&first);
  for (int run = 1; run < 3 && !QTest::currentTestFailed(); ++run) {
    QList<QRect> again;
    CheckFirstPlaces(&again);
    if (!QTest::currentTestFailed()) QCOMPARE(again, first);
  }
}
