// The images of the program's commands: every tool bar of every window shows one on each of
// its buttons, at every size and pixel ratio asked; no two commands look alike unless they
// share an index; the desktop's theme is followed and the carried images stand in for it; and
// each tool bar fits its window's first size.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <map>

#include "display/forms/ChartImages.h"
#include "display/forms/EphemerisF.h"
#include "display/forms/TLTransitsF.h"
#include "display/forms/ViewChartF.h"
#include "platform/forms/HelpF.h"
#include "platform/forms/Images.h"
#include "reports/forms/MetaCanvasF.h"
#include "reports/forms/ReportsF.h"
#include "shell/HorionApp.h"
#include "shell/forms/ChartInputF.h"
#include "platform/forms/ToolBarCustomizer.h"
#include "shell/forms/HoEditorF.h"
#include "shell/forms/ZodiacF.h"
#include "support/DarkPalettes.h"
#include "support/TestEnv.h"
#include "timelords/forms/CalendarF.h"
#include "timelords/forms/Level3F.h"
#include "timelords/forms/TimeLordsF.h"

namespace {

// The share of pixels that are not transparent: an image that draws nothing has none.
double Ink(const QPixmap &pm) {
  const QImage image = pm.toImage().convertToFormat(QImage::Format_ARGB32);
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 40;
  return image.isNull() ? 0 : double(inked) / (image.width() * image.height());
}

// A pixel of the image as it shows on the bar.
QColor OnBar(QRgb pixel, const QColor &bar) {
  const double a = qAlpha(pixel) / 255.0;
  const QColor c = QColor::fromRgba(qUnpremultiply(pixel));
  return QColor(int(c.red() * a + bar.red() * (1 - a)), int(c.green() * a + bar.green() * (1 - a)),
                int(c.blue() * a + bar.blue() * (1 - a)));
}

// The share of the image's rim (its drawn pixels beside an undrawn one) that has within a pixel a
// colour standing 3:1 from the bar: how much of its outline shows there.
double RimHeld(QImage image, const QColor &bar) {
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int w = image.width(), h = image.height();
  const auto drawn = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && qAlpha(image.pixel(x, y)) >= 128; };
  int rim = 0, held = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!drawn(x, y) || (drawn(x - 1, y) && drawn(x + 1, y) && drawn(x, y - 1) && drawn(x, y + 1))) continue;
      ++rim;
      bool seen = false;
      for (int dy = -1; dy <= 1 && !seen; ++dy)
        for (int dx = -1; dx <= 1 && !seen; ++dx)
          if (x + dx >= 0 && y + dy >= 0 && x + dx < w && y + dy < h)
            seen = Contrast(OnBar(image.pixel(x + dx, y + dy), bar), bar) >= 3;
      held += seen;
    }
  return rim ? double(held) / rim : 0;
}

QString Where(const QWidget *w) {
  QString path = w->objectName();
  for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) path = p->objectName() + "/" + path;
  return path;
}

// The buttons of a bar that stand for its actions, with the actions that the overflow holds.
struct TBarButtons {
  QList<QToolButton *> Shown;
  QList<QAction *> Overflowed;
  bool OverflowButton = false;
};

TBarButtons ButtonsOf(QToolBar *bar) {
  TBarButtons b;
  for (QAction *a : bar->actions()) {
    if (a->isSeparator() || qobject_cast<QWidgetAction *>(a)) continue;
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
    if (!button) continue;
    if (button->isVisible() && button->geometry().right() < bar->width()) b.Shown.append(button);
    else b.Overflowed.append(a);
  }
  for (QToolButton *t : bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
    if (t->objectName() == "qt_toolbar_ext_button" && t->isVisible()) b.OverflowButton = true;
  return b;
}

// With HORION_SCREENSHOT_DIR set, a picture of the widget at pixel ratios 1 and 2, to look at.
void Shoot(QWidget *w, const QString &name) {
  const QByteArray dir = qgetenv("HORION_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  for (int ratio : {1, 2}) {
    QPixmap pm(w->size() * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::white);
    w->render(&pm);
    pm.save(QString("%1/%2@%3x.png").arg(QString::fromLocal8Bit(dir), name).arg(ratio));
  }
}

void ShowAt(QWidget *w, const QSize &size) {
  w->show();
  w->resize(size);
  QVERIFY(QTest::qWaitForWindowExposed(w));
  QApplication::processEvents();
}

}  // namespace

class TestToolbarImages : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QApplication::setStyle("Fusion"); }

  // Every command button of every tool bar of every window, and the image buttons of the
  // chart entry, draw an image at 16 and 32 pixels; no bar shows captions alone.
  void everyToolBarButtonShowsAnImage() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    app.FormViewChart->show();
    app.ShowReports();
    app.OpenEphemeris();
    app.FormTimeLords->show();
    app.FormLevel3->show();
    app.FormMetaCanvas->show();
    app.FormExportEdit->show();
    app.FormTLTransits->show();
    app.FormChartInput->show();
    auto *calendar = new TFormCalendar;
    calendar->setAttribute(Qt::WA_DeleteOnClose, false);
    TFormHelp help;
    QApplication::processEvents();

    int buttons = 0, bars = 0;
    QList<QWidget *> windows = QApplication::topLevelWidgets();
    windows.append(calendar);
    windows.append(&help);
    for (QWidget *window : windows) {
      // The program's wheel in the title bar and the task bar.
      QVERIFY2(Ink(window->windowIcon().pixmap(32)) > 0.2, qPrintable(Where(window)));
      for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        ++bars;
        Shoot(bar, window->objectName() + "-" + bar->objectName());
        QVERIFY2(bar->toolButtonStyle() != Qt::ToolButtonTextOnly, qPrintable(Where(bar)));
        for (QAction *a : bar->actions()) {
          if (a->isSeparator() || qobject_cast<QWidgetAction *>(a)) continue;
          auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
          if (!button) continue;
          ++buttons;
          QVERIFY2(button->toolButtonStyle() != Qt::ToolButtonTextOnly, qPrintable(Where(bar) + " " + a->objectName()));
          for (int side : {16, 32}) {
            const QPixmap pm = button->icon().pixmap(side);
            QVERIFY2(!pm.isNull() && Ink(pm) > 0.08, qPrintable(Where(bar) + " " + a->objectName()));
          }
        }
        // Widgets on a band (the chart view's Draw, Swap, Now) are image buttons too.
        for (QToolButton *t : bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
          if (t->objectName().startsWith("qt_") || (t->defaultAction() && bar->actions().contains(t->defaultAction())))
            continue;
          if (t->objectName().isEmpty()) continue;
          QVERIFY2(Ink(t->icon().pixmap(16)) > 0.08, qPrintable(Where(t)));
        }
      }
    }
    for (const char *name : {"SBAcsAtlas", "SBStreets", "UrlBtnLocation"}) {
      auto *b = app.FormChartInput->findChild<QAbstractButton *>(name);
      QVERIFY2(b && Ink(b->icon().pixmap(16)) > 0.08, name);
    }
    for (const char *name : {"bbPrev", "bbStop", "bbNext"})
      QVERIFY2(Ink(app.FormTLTransits->findChild<QToolButton *>(name)->icon().pixmap(16)) > 0.08, name);
    QVERIFY(bars >= 20);
    QVERIFY(buttons >= 90);
    delete calendar;
  }

  // Every held image draws something at each size and at a pixel ratio of 2, and two
  // indexes never give the same picture.
  void imagesAreDistinctAndSharp() {
    TImageList images;
    AddChartImages(images);
    std::map<QByteArray, int> seen;
    int held = 0;
    for (int i = 0; i < images.Count(); ++i) {
      if (!images.Holds(i)) {
        QVERIFY(images.Image(i).isNull());
        continue;
      }
      ++held;
      const QIcon icon = images.Image(i);
      for (int side : {16, 24, 32}) QVERIFY2(Ink(icon.pixmap(side)) > 0.08, qPrintable(QString::number(i)));
      const QPixmap twice = icon.pixmap(QSize(16, 16), 2.0);
      QCOMPARE(twice.deviceIndependentSize().toSize(), QSize(16, 16));
      QCOMPARE(twice.size(), QSize(32, 32));
      // At ratio 2 the image is drawn for 32 device pixels, not the 16-pixel one enlarged.
      const QImage big = twice.toImage().convertToFormat(QImage::Format_ARGB32);
      const QImage blown = icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32).scaled(32, 32);
      QVERIFY2(big != blown, qPrintable(QString::number(i)));
      const QImage small = icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
      const QByteArray key(reinterpret_cast<const char *>(small.constBits()), small.sizeInBytes());
      const auto [at, fresh] = seen.emplace(key, i);
      QVERIFY2(fresh, qPrintable(QString("images %1 and %2 look alike").arg(at->second).arg(i)));
    }
    // The indexes that the reports window and the age calendar name.
    for (int i : {1, 2, 3, 4, 7, 8, 9, 33, 39, 40, 45, 46, 47, 48, 49, 50, 51, 53, 54, 55, 56, 57, 58, 65, 66, 67, 68, 69,
                  70, 73})
      QVERIFY2(images.Holds(i), qPrintable(QString::number(i)));
    QVERIFY(held >= 70);
    // A sheet of every image at 16, 24 and 32 pixels and at 16 on a ratio of 2, one row an index.
    if (const QByteArray dir = qgetenv("HORION_SCREENSHOT_DIR"); !dir.isEmpty()) {
      QImage sheet(140, 36 * images.Count(), QImage::Format_ARGB32);
      sheet.fill(Qt::white);
      QPainter p(&sheet);
      for (int i = 0; i < images.Count(); ++i) {
        p.drawText(0, 36 * i + 20, QString::number(i));
        int x = 24;
        for (int side : {16, 24, 32}) {
          p.drawPixmap(x, 36 * i + 2, images.Image(i).pixmap(side));
          x += side + 4;
        }
        QImage twice = images.Image(i).pixmap(QSize(16, 16), 2.0).toImage();
        twice.setDevicePixelRatio(1);
        p.drawImage(x, 36 * i + 2, twice);
      }
      p.end();
      sheet.save(QString::fromLocal8Bit(dir) + "/images.png");
    }
    QVERIFY(!images.Holds(-1) && !images.Holds(images.Count()));
  }

  // Each drawn image keeps its outline on a light tool bar and on a dark one: of the pixels on
  // the rim of what it draws, most have within a pixel a colour that stands 3:1 from the bar.
  void theDrawnImagesHoldOnLightAndDarkBars() {
    TImageList images;
    AddChartImages(images);
    const QPalette was = QApplication::palette();
    const std::pair<const char *, QColor> grounds[] = {{"light", QColor(239, 239, 239)},
                                                       {"warm light", QColor(246, 245, 244)},
                                                       {"dark", DarkPalette().color(QPalette::Window)},
                                                       {"blue-grey dark", QColor(49, 54, 59)}};
    QStringList faint;
    for (const auto &[ground, bar] : grounds) {
      QPalette palette = was;
      palette.setColor(QPalette::Window, bar);
      palette.setColor(QPalette::Button, bar);
      QApplication::setPalette(palette);
      for (int i = 0; i < images.Count(); ++i) {
        if (!images.Holds(i) || !images.ThemeName(i).isEmpty()) continue;  // the theme's own
        for (int side : {22, 24, 32, 48}) {  // the sizes of tool bars
          const double held = RimHeld(images.Image(i).pixmap(side).toImage(), bar);
          if (held < 0.6) faint << QString("%1 at %2 on the %3 bar: %4").arg(i).arg(side).arg(ground).arg(held, 0, 'f', 2);
        }
      }
    }
    QApplication::setPalette(was);
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join('\n')));
  }

  // A desktop theme that has an image by its freedesktop name is followed; without one the
  // carried image shows.
  void followsTheDesktopThemeAndFallsBack() {
    QVERIFY(QFile::exists(":/images/tango/16/document-open.png"));
    QVERIFY(QFile::exists(":/images/tango/scalable/document-open.svg"));
    const QStringList oldPaths = QIcon::themeSearchPaths();
    const QString oldTheme = QIcon::themeName();

    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Plain/16x16/actions");
    QFile index(dir.path() + "/Plain/index.theme");
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Plain\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    QPixmap red(16, 16);
    red.fill(Qt::red);
    QVERIFY(red.save(dir.path() + "/Plain/16x16/actions/document-open.png"));
    QIcon::setThemeSearchPaths({dir.path()});
    QIcon::setThemeName("Plain");

    const TImageList themed;
    const QImage open = themed.Image(ImageIndex::Open).pixmap(16).toImage();
    QCOMPARE(QColor(open.pixel(8, 8)), QColor(Qt::red));
    // Save is not in the theme: the carried image.
    const QImage save = themed.Image(ImageIndex::Save).pixmap(16).toImage();
    QCOMPARE(save, QImage(":/images/tango/16/document-save.png").convertToFormat(save.format()));
    QCOMPARE(themed.ThemeName(ImageIndex::Open), QString("document-open"));
    QVERIFY(themed.ThemeName(ImageIndex::UniWheel).isEmpty());

    // A desktop that names no theme leaves Qt on hicolor, where programs keep their own icons:
    // the carried image shows even where a program put one of the commands' names there.
    QDir(dir.path()).mkpath("hicolor/16x16/actions");
    QVERIFY(QFile::copy(dir.path() + "/Plain/index.theme", dir.path() + "/hicolor/index.theme"));
    QVERIFY(red.save(dir.path() + "/hicolor/16x16/actions/document-open.png"));
    QIcon::setThemeName("hicolor");
    const TImageList plain;
    const QImage carried = plain.Image(ImageIndex::Open).pixmap(16).toImage();
    QCOMPARE(carried, QImage(":/images/tango/16/document-open.png").convertToFormat(carried.format()));

    QIcon::setThemeName(oldTheme);
    QIcon::setThemeSearchPaths(oldPaths);
  }

  // At the first size of each window every button of every bar can be reached: shown whole,
  // or on the bar's overflow button; no bar covers another or passes the window's edge.
  void toolBarsFitTheFirstSizes() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    app.ShowReports();
    TFormReports *reports = app.FormReports;
    ShowAt(reports, QSize(490, 360));
    QCOMPARE(reports->width(), 490);
    Shoot(reports, "reports-490");
    const QList<QToolBar *> bars = reports->findChildren<QToolBar *>();
    QCOMPARE(bars.size(), 5);
    for (QToolBar *bar : bars) {
      const TBarButtons b = ButtonsOf(bar);
      QVERIFY2(bar->geometry().right() < reports->width(), qPrintable(bar->objectName()));
      QVERIFY2(b.Overflowed.isEmpty() || b.OverflowButton, qPrintable(bar->objectName()));
      for (QToolBar *other : bars)
        QVERIFY2(other == bar || !other->geometry().intersects(bar->geometry()),
                 qPrintable(bar->objectName() + " covers " + other->objectName()));
    }
    // The bars that have the room show every button.
    for (const char *name : {"ActToolBarFile", "ActToolBarReports", "ActToolBarEdit", "ActToolBarHelp"}) {
      QToolBar *bar = reports->findChild<QToolBar *>(name);
      QVERIFY2(ButtonsOf(bar).Overflowed.isEmpty(), name);
    }
    // The Format bar, placed at 377, offers the rest of its buttons on its overflow button.
    QVERIFY(ButtonsOf(reports->findChild<QToolBar *>("ActToolBarFormat")).Shown.size() >= 2);

    // The image viewer at its design width shows Help and Exit.
    ShowAt(app.FormMetaCanvas, QSize(656, 480));
    Shoot(app.FormMetaCanvas, "viewer-656");
    const TBarButtons viewer = ButtonsOf(app.FormMetaCanvas->findChild<QToolBar *>("FileToolbar"));
    QVERIFY(viewer.Overflowed.isEmpty());

    struct TFirst {
      QWidget *Window;
      QSize Size;
    };
    auto *calendar = new TFormCalendar;
    const TFirst firsts[] = {{app.FormZodiac, {800, 600}},   {app.FormTimeLords, {490, 438}},
                             {app.FormLevel3, {246, 458}},   {calendar, {463, 452}},
                             {app.OpenEphemeris(), {792, 600}}, {app.FormExportEdit, {app.FormExportEdit->width(), 400}}};
    for (const TFirst &f : firsts) {
      ShowAt(f.Window, f.Size);
      Shoot(f.Window, f.Window->objectName() + "-first");
      for (QToolBar *bar : f.Window->findChildren<QToolBar *>()) {
        const TBarButtons b = ButtonsOf(bar);
        QVERIFY2(b.Overflowed.isEmpty(), qPrintable(Where(bar)));
      }
    }
    delete calendar;
  }

  // The customising dialog lists the main window's commands with their images.
  void customizeListsImages() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    app.FormZodiac->Action("actCustomize")->trigger();
    TFormCustomizeTools *dialog = app.CustomizeTools.data();
    QVERIFY(dialog);
    auto *list = dialog->findChild<QListWidget *>("LBButtons");
    QVERIFY(list && list->count() > 0);
    for (int i = 0; i < list->count(); ++i) QVERIFY(Ink(list->item(i)->icon().pixmap(16)) > 0.08);
    QCOMPARE(&app.FormZodiac->Images(), &ProgramImages());
  }
};

QTEST_MAIN(TestToolbarImages)
#include "tst_ToolbarImages.moc"
