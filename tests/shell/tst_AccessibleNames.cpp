// What a screen reader is told of the program's windows, read through Qt's accessibility
// interface as the platform bridge reads it: every shown control named, in words and standard
// characters (no character of the glyph font), combo boxes by their label rather than the item
// they show, each window as a window or a dialog; the chart's points and the report pane read in
// words and standard symbols.
#include <QAccessible>
#include <QApplication>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolBar>
#include <QTextEdit>
#include <QtTest>
#include <functional>
#include <utility>
#include <vector>

#include "core/PXBirthCharts.h"
#include "display/forms/ChartDesignF.h"
#include "display/forms/EphemerisF.h"
#include "display/forms/PXChartPoint.h"
#include "display/forms/ViewChartF.h"
#include "platform/forms/HelpF.h"
#include "platform/forms/MessageHook.h"
#include "reports/forms/ReportsF.h"
#include "reports/forms/TestimonyF.h"
#include "shell/HorionApp.h"
#include "shell/forms/AcsAtlasF.h"
#include "shell/forms/ChartInputF.h"
#include "platform/forms/ToolBarCustomizer.h"
#include "shell/forms/MSDecCoord.h"
#include "shell/forms/OptionsF.h"
#include "shell/forms/TimeZoneF.h"
#include "shell/forms/ZodiacF.h"
#include "support/TestEnv.h"
#include "timelords/forms/TimeLordsF.h"
#include "timelords/forms/Level3F.h"
#include "shell/forms/HoEditorF.h"

namespace {

bool Interactive(QAccessible::Role r) {
  switch (r) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
      return true;
    default:
      return false;
  }
}

bool HasPrivateUse(const QString &s) {
  return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF; });
}

// A name a screen reader can say: "..." or "" is none.
bool Sayable(const QString &name) {
  return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

struct TFindings {
  QStringList privateUse, unnamed, byValue;
  int controls = 0;
  bool Clean() const { return privateUse.isEmpty() && unnamed.isEmpty() && byValue.isEmpty(); }
  QString Text() const {
    return QString("private use: %1; unnamed: %2; combo named by its item: %3")
        .arg(privateUse.join(", "), unnamed.join(", "), byValue.join(", "));
  }
};

QString Id(const QAccessibleInterface *a) {
  const QObject *o = a->object();
  if (!o) return QString("(item of %1)").arg(a->parent() && a->parent()->object() ? a->parent()->object()->objectName() : "?");
  return o->objectName().isEmpty() ? QString(o->metaObject()->className()) : o->objectName();
}

void Audit(QAccessibleInterface *a, TFindings &f, int depth = 0) {
  if (!a || depth > 40 || a->state().invisible) return;
  const QString name = a->text(QAccessible::Name);
  QStringList said = {name, a->text(QAccessible::Description), a->text(QAccessible::Value)};
  if (QAccessibleTextInterface *t = a->textInterface()) said << t->text(0, t->characterCount());
  if (std::any_of(said.begin(), said.end(), HasPrivateUse)) f.privateUse << Id(a);
  // A page of text is named too, in words rather than by the program's own name for it.
  const bool page = a->object() && a->object()->inherits("QTextEdit");
  const bool named = Interactive(a->role()) || page;
  if (named && (!Sayable(name) || (a->object() && name == a->object()->objectName()))) f.unnamed << Id(a);
  if (Interactive(a->role())) {
    ++f.controls;
    if (a->role() == QAccessible::ComboBox && !name.isEmpty() && name == a->text(QAccessible::Value)) f.byValue << Id(a);
  }
  for (int i = 0; i < a->childCount(); ++i) Audit(a->child(i), f, depth + 1);
}

// The window as shown, and each page of its tab controls in turn.
TFindings AuditWindow(QWidget *window) {
  QCoreApplication::processEvents();
  TFindings f;
  Audit(QAccessible::queryAccessibleInterface(window), f);
  for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
    if (!tabs->isVisible()) continue;
    const int shown = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      if (i == shown) continue;
      tabs->setCurrentIndex(i);
      QCoreApplication::processEvents();
      Audit(QAccessible::queryAccessibleInterface(tabs->currentWidget()), f);
    }
    tabs->setCurrentIndex(shown);
  }
  return f;
}

// The program with two charts, the second in the chart view.
struct TProgram {
  TTestEnv env;
  THorionApp app;
  TProgram() {
    MessageHook::SetHook([](const QString &, QMessageBox::StandardButtons) { return QMessageBox::Ok; });
    app.ShowMainWindow();
    TFormZodiac *w = app.FormZodiac;
    w->PXCharts().BirthChartSet()->AddChart("Ann", "Paris", "6/15/1985", "2:30:00 PM", -2.0, "CEST", "48N51 24",
                                            "2E21 8", false, "American");
    w->AddChartLine("Ann");
    w->PXCharts().BirthChartSet()->AddChart("Bob", "London", "1/1/2000", "12:00:00 PM", 0, "GMT", "51N30 0", "0W7 0",
                                            false, "American");
    w->AddChartLine("Bob");
    w->ViewSelectedChart();
    QCoreApplication::processEvents();
  }
  ~TProgram() { MessageHook::SetHook({}); }
  void ShowView(int view) {
    TFormViewChart *v = app.FormViewChart;
    v->show();
    v->CBView->setCurrentIndex(view);
    if (view == cvBiWheel) v->CBOuterWheel->setCurrentIndex(0);
    v->CBViewChange();
    if (view == cvBiWheel) v->Action("actBBDraw")->trigger();
    v->FlushPendingResize();
  }
};

}  // namespace

class TestAccessibleNames : public QObject {
  Q_OBJECT
private slots:
  // Each window as the user opens it; the count of its controls and of what is wrong.
  void everyShownControlIsNamedInWords() {
    TProgram p;
    THorionApp &app = p.app;
    std::vector<std::pair<QString, std::function<QWidget *()>>> windows = {
        {"main window", [&] { return app.FormZodiac; }},
        {"uni-wheel", [&] { p.ShowView(cvUniWheel); return app.FormViewChart; }},
        {"square chart", [&] { p.ShowView(cvSquareChart); return app.FormViewChart; }},
        {"bi-wheel", [&] { p.ShowView(cvBiWheel); return app.FormViewChart; }},
        {"reports", [&] {
           app.ShowReports();
           for (const char *report : {"actDignities", "actLots"}) app.FormReports->Action(report)->trigger();
           return app.FormReports.data();
         }},
        {"time-lord view", [&] { return app.FormTimeLords; }},
        {"age calendar", [&] {
           app.FormTimeLords->show();
           app.FormTimeLords->actCalendarExecute();
           for (QWidget *w : QApplication::topLevelWidgets())
             if (w->objectName() == "FormCalendar") return w;
           return static_cast<QWidget *>(nullptr);
         }},
        {"atlas", [&] { return app.FormAcs; }},
        {"options", [&] { return app.FormOptions; }},
        {"designer", [&] { return app.FormChartDesign; }},
        {"chart entry", [&] { return app.FormChartInput; }},
        {"graphic ephemeris", [&] { return app.OpenEphemeris(); }},
        {"testimony", [&] { app.ShowTestimony(); return app.FormTestimony.data(); }},
        {"help", [&] { ShowHelp(3000); return static_cast<QWidget *>(HelpWindow()); }},
    };
    // The other windows made at the start, each as it shows.
    const QList<QWidget *> listed = {app.FormZodiac, app.FormViewChart,   app.FormTimeLords, app.FormAcs,
                                     app.FormOptions, app.FormChartDesign, app.FormChartInput};
    for (const QPointer<QWidget> &w : app.StartWindows())
      if (w && !listed.contains(w.data()) && w->objectName() != "FormSplash")
        windows.push_back({w->objectName(), [w] { return w.data(); }});
    QStringList faults;
    for (const auto &[caption, open] : windows) {
      QWidget *window = open();
      QVERIFY2(window, qPrintable(caption));
      window->show();
      const TFindings f = AuditWindow(window);
      const QAccessible::Role role = QAccessible::queryAccessibleInterface(window)->role();
      qInfo("%s: %d controls, %lld unnamed, %lld with a private-use character", qPrintable(caption), f.controls,
            static_cast<long long>(f.unnamed.size()), static_cast<long long>(f.privateUse.size()));
      if (!f.Clean()) faults << caption + ": " + f.Text();
      QVERIFY2(role == QAccessible::Window || role == QAccessible::Dialog, qPrintable(caption));
      if (window != app.FormViewChart && window != app.FormZodiac) window->hide();
    }
    // Windows made while the program runs, for a moment's use.
    TFormTimeZone zones;
    TFormMSStreets coordinates;
    app.FormZodiac->actCustomizeExecute();
    QWidget *tools = app.CustomizeTools.data();
    for (QWidget *window : std::initializer_list<QWidget *>{&zones, &coordinates, tools}) {
      window->show();
      const TFindings f = AuditWindow(window);
      if (!f.Clean()) faults << window->objectName() + ": " + f.Text();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }

  // Each tool bar is named in words, as a screen reader says it, not by the program's own name
  // for it ("tbFileActions").
  void everyToolBarIsNamedInWords() {
    TProgram p;
    THorionApp &app = p.app;
    app.ShowReports();
    app.ShowTestimony();
    ShowHelp(3000);
    app.FormTimeLords->show();
    app.FormLevel3->show();
    const QList<QWidget *> windows = {app.FormZodiac,     app.FormViewChart, app.FormTimeLords, app.FormLevel3,   app.FormReports.data(),
                                      app.OpenEphemeris(), HelpWindow(),      app.FormExportEdit, app.FormTestimony.data()};
    QStringList unnamed;
    for (QWidget *window : windows) {
      QVERIFY(window);
      window->show();
      for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        const QString name = QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Name);
        if (!Sayable(name) || name == bar->objectName()) unnamed << window->objectName() + "/" + bar->objectName();
      }
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
  }

  // The chart's labels read as the wheel shows them, the hint as the description; the report
  // pane reads the standard symbols.
  void theChartAndTheReportsReadInWords() {
    TProgram p;
    THorionApp &app = p.app;
    p.ShowView(cvBiWheel);
    TFormViewChart *view = app.FormViewChart;
    // 1 January 2000, 12:00 UT: the Sun at 10 Capricorn 22, Saturn retrograde in Taurus; the
    // outer wheel is Ann's, 15 June 1985 in Paris, the Sun in Gemini. A point's name says its
    // place, lords and speed; the description of a point or sign whose text opens on a click is
    // the keys that open it, of any other point its hint after its place.
    const char *const kKeys = "Enter for sign info, Shift+Enter for house info";
    struct {
      const char *label, *name, *description;
    } const spoken[] = {
        {"CPSun", "Sun, 10\u00B0 Capricorn 22\u2032; domicile Saturn, exaltation Mars, limit Jupiter, trigon Venus, fast", kKeys},
        {"CPSaturn", "Saturn, 10\u00B0 Taurus 24\u2032, retrograde; domicile Venus, exaltation Moon, limit Mercury, trigon Venus, slow",
         kKeys},
        // The Node, which the tables abbreviate as the exaltation lord of Gemini, in words.
        {"CPSun2", "Sun, 24\u00B0 Gemini 20\u2032, outer wheel; domicile Mercury, exaltation North Node, limit Saturn, trigon Saturn, slow",
         kKeys},
        {"SunGly1", "Sun in Capricorn", ""},
        {"CPAries", "Aries", kKeys},
        // The Ascendant opens no text: its description is its hint after the place.
        {"CPAsc", nullptr, nullptr},
    };
    for (const auto &s : spoken) {
      QWidget *label = view->findChild<QWidget *>(s.label);
      QVERIFY2(label, s.label);
      QAccessibleInterface *a = QAccessible::queryAccessibleInterface(label);
      if (s.name) QCOMPARE(a->text(QAccessible::Name), QString::fromUtf8(s.name));
      QCOMPARE(a->text(QAccessible::Description),
               s.description ? QString(s.description) : label->toolTip().split('\n').mid(1).join(", "));
      // A label whose keys open a text is a button to a reader, which says so with those keys;
      // the reader presses it as Enter does.
      if (qobject_cast<TPXChartPoint *>(label))
        QCOMPARE(a->role(), s.description && QString(s.description) == kKeys ? QAccessible::Button : QAccessible::StaticText);
    }
    QSignalSpy opened(view, &TFormViewChart::OpenTextInEditor);
    QAccessibleInterface *sun = QAccessible::queryAccessibleInterface(view->findChild<QWidget *>("CPSun"));
    QVERIFY(sun->actionInterface() && sun->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    sun->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QString("Data/SunS10.txt"));
    QVERIFY(view->findChild<QWidget *>("CPSun")->toolTip().startsWith("Sun: 10 Cp 22\nDomicile: Saturn"));
    const QString inner = QAccessible::queryAccessibleInterface(view->PBInner)->text(QAccessible::Name);
    QVERIFY2(inner.startsWith("Inside Wheel:, Bob, 1/1/2000"), qPrintable(inner));

    app.ShowReports();
    // Its rows of lords: the Sun, Saturn, the North Node.
    app.FormReports->Action("actDignities")->trigger();
    QAccessibleInterface *pane = QAccessible::queryAccessibleInterface(app.FormReports->REReports);
    QCOMPARE(pane->text(QAccessible::Name), QString("Report"));
    const QString text = pane->textInterface()->text(0, pane->textInterface()->characterCount());
    QVERIFY(!HasPrivateUse(text));
    // Every glyph in words, which speech engines say where they skip the symbols: 1 January
    // 2000, 12:00 UT in London; the Sun's row, its lords Saturn, Jupiter (bound), Mars (exalted
    // in Capricorn) and Venus (the earth trigon by day).
    QVERIFY2(text.contains("\nSun\tSaturn\tJupiter\tMars\tVenus\n"), qPrintable(text));
    QVERIFY2(text.contains("\nNorth Node\t"), qPrintable(text));
    for (const char *symbol : {"\u2609", "\u2644", "\u260A", "\u2297"}) QVERIFY2(!text.contains(QString::fromUtf8(symbol)), symbol);
    // The Lots: the lot, its place and its four lords.
    app.FormReports->Action("actLots")->trigger();
    const QString lots = pane->textInterface()->text(0, pane->textInterface()->characterCount());
    const QString lord = "(Sun|Moon|Mercury|Venus|Mars|Jupiter|Saturn|North Node|South Node|-)";
    // Each lot is said once: its glyph by name, not again by the label after it (which speech
    // would read with its brackets spelt out); a planet's glyph keeps the lot's own name.
    const QRegularExpression fortune("\nLot of Fortune\t\\d+ [A-Z][a-z]+ \\d+\t" + lord + "\t" + lord + "\t" + lord +
                                     "\t" + lord + "\n");
    QVERIFY2(fortune.match(lots).hasMatch(), qPrintable(lots.mid(lots.indexOf("Lot /"), 400)));
    for (const char *row : {"\nLot of Spirit\t", "\nLot of Exaltation\t", "\nLot of Basis\t", "\nMercury (Necessity)\t"})
      QVERIFY2(lots.contains(row), row);
    QVERIFY(!lots.contains("(Fortune)") && !lots.contains("(Spirit)"));
    // The caret on the label's first character or after it reads where the place begins.
    QTextEdit *rich = app.FormReports->REReports;
    const int label = rich->document()->toPlainText().indexOf(" (Fortune)");
    QVERIFY(label > 0);
    const int place = static_cast<int>(fortune.match(lots).capturedStart()) + 1 + int(strlen("Lot of Fortune"));
    for (int at : {label, label + 5, label + 10}) {
      QTextCursor c = rich->textCursor();
      c.setPosition(at);
      rich->setTextCursor(c);
      QCOMPARE(pane->textInterface()->cursorPosition(), place);
    }
    QCOMPARE(lots.at(place), QChar('\t'));
  }

  // A screen reader reads a window's texts in the order of its accessible children: in the
  // settings summary and the information panel each caption comes just before its value.
  void eachCaptionIsReadBeforeItsValue() {
    TProgram p;
    TFormZodiac *w = p.app.FormZodiac;
    w->show();
    const std::pair<const char *, const char *> rows[] = {
        {"STZodiac", "Zodiac:"},     {"STTrigonType", "Trigons:"}, {"STAscType", "Ascensional Type:"},
        {"STDate", "Date:"},         {"STTime", "Time:"},          {"STPlaceName", "Location:"},
    };
    for (const auto &[name, caption] : rows) {
      QWidget *value = w->findChild<QWidget *>(name);
      QVERIFY2(value, name);
      QAccessibleInterface *parent = QAccessible::queryAccessibleInterface(value->parentWidget());
      QAccessibleInterface *a = QAccessible::queryAccessibleInterface(value);
      const int at = parent->indexOfChild(a);
      QVERIFY2(at > 0, name);
      QCOMPARE(parent->child(at - 1)->text(QAccessible::Name), QString(caption));
    }
  }

  // A combo box is named by its label, its item is its value, and it opens from the interface.
  void aComboBoxIsNamedByItsLabel() {
    TProgram p;
    TFormOptions *options = p.app.FormOptions;
    options->show();
    auto *zodiac = options->findChild<QComboBox *>("CBZodiac");
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(zodiac);
    QCOMPARE(a->role(), QAccessible::ComboBox);
    QCOMPARE(a->text(QAccessible::Name), QString("Zodiac:"));
    QCOMPARE(a->text(QAccessible::Value), zodiac->currentText());
    // A reader (Orca) takes a closed box's item from its text, as it stands at each reading.
    QAccessibleTextInterface *item = a->textInterface();
    QVERIFY(item);
    QCOMPARE(item->text(0, item->characterCount()), zodiac->currentText());
    zodiac->setCurrentIndex(zodiac->currentIndex() == 0 ? 1 : 0);
    QCOMPARE(item->text(0, -1), zodiac->currentText());
    QCOMPARE(a->childCount(), 1);
    QCOMPARE(a->child(0)->object(), zodiac->view());
    QCOMPARE(a->indexOfChild(a->child(0)), 0);
    a->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(zodiac->view()->isVisible());
    QVERIFY(a->state().expanded);
    zodiac->hidePopup();
  }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_AccessibleNames.moc"
