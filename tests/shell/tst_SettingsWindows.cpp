// The options, time-lord settings and chrematistic-houses windows: what they show on an
// empty store, what they store, and what a bad stored value does.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QFile>
#include <QTabWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "platform/SettingsStore.h"
#include "platform/forms/FilteredEdit.h"
#include "platform/forms/RadioGroup.h"
#include "display/forms/PXChartPoint.h"
#include "display/forms/ViewChartF.h"
#include "reports/forms/HtmlOptionsF.h"
#include "reports/forms/MetaCanvasF.h"
#include "shell/forms/HoEditorF.h"
#include "timelords/forms/TimeLordsF.h"
#include "shell/HorionApp.h"
#include "shell/forms/OptionsF.h"
#include "shell/forms/ZodiacF.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "timelords/forms/ChremaF.h"
#include "timelords/forms/TLSettingsF.h"
#include "display/forms/ChartDesignF.h"
#include "core/PXBirthCharts.h"

namespace {

// Drives the settings windows through their controls, found by object name, and checks the result
// in the control, in the session's model and in the stored values. A test makes its environment
// first, writes any stored values next, and only then makes the application, which reads them at
// its start. A change in a window reaches the model at once, Save writes it to the store, and a
// cancelled one stays in the model until the main window is hidden and shown again, which reads
// the store anew.
template <typename T>
T *Find(QWidget *w, const char *name) {
  T *child = w->findChild<T *>(name);
  // Callers use the result without testing it, so a missing control ends the whole run here, with
  // its name, rather than in a null pointer.
  if (!child) qFatal("no control %s", name);
  return child;
}

int Radio(QWidget *w, const char *name) { return Find<TRadioGroup>(w, name)->ItemIndex(); }

// The buttons of a group are named after it and their item, counted from 0: item 2 of RGBoundType
// is "RGBoundType_2". A click on a disabled button does nothing, so the group must be enabled.
void Pick(QWidget *w, const char *name, int item) {
  auto *group = Find<TRadioGroup>(w, name);
  auto *button = group->findChild<QAbstractButton *>(QString(name) + "_" + QString::number(item));
  if (!button) qFatal("no item %d of %s", item, name);
  button->click();  // as the user's click: the group reports it
}

// Reads the label on the main window, so a test sees what the window shows after a change and not
// merely what the model holds.
QString Summary(THorionApp &app, const char *name) { return Find<QLabel>(app.FormZodiac, name)->text(); }

// Wholly within the area along each side that fits it; along one longer than the area's, from
// its left or top edge (the title bar in reach).
bool OnArea(const QRect &frame, const QRect &area) {
  // Along an area from 0 to 800, a frame 200 long passes at 600, as 600 + 200 is not above 800,
  // and fails at 601. One 900 long cannot fit and passes only at 0.
  const auto side = [](int pos, int length, int low, int extent) {
    return length <= extent ? pos >= low && pos + length <= low + extent : pos == low;
  };
  return side(frame.x(), frame.width(), area.x(), area.width()) &&
         side(frame.y(), frame.height(), area.y(), area.height());
}

}  // namespace

// A slot whose name ends in _data fills the table for the slot it is named after, which Qt Test
// then runs once for each row, with a new environment and application every time.
class TestSettingsWindows : public QObject {
  Q_OBJECT

private slots:
  void optionsOnAnEmptyStore() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormOptions *o = app.FormOptions;
    // The window makes its controls at its first showing; before this call the lookups below would
    // find nothing and end the run.
    o->show();
    QCOMPARE(o->windowTitle(), QString("Main Program Options"));
    QCOMPARE(Radio(o, "RGDateStyle"), 1);
    QCOMPARE(Radio(o, "RGTrigonType"), 0);
    QCOMPARE(Radio(o, "RGBoundType"), 0);
    QCOMPARE(Radio(o, "RGExaltNN"), 0);
    QCOMPARE(Radio(o, "RGNodeType"), 0);
    QCOMPARE(Radio(o, "RGCoord"), 0);
    QCOMPARE(Radio(o, "RGSaturnCombust"), 0);
    QCOMPARE(Find<QComboBox>(o, "CBZodiac")->currentText(), QString("Tropical"));
    QCOMPARE(Find<QComboBox>(o, "CBHouseSys")->currentText(), QString("Placidus"));
    QCOMPARE(Find<QLineEdit>(o, "EditEphPath")->text(), QString::fromStdString(ProgramOptions::DefaultEphPath()));
    QCOMPARE(Find<QLineEdit>(o, "EditEphPath")->maxLength(), 83);
    QVERIFY(Find<QCheckBox>(o, "CBHideSENotify")->isChecked());
    QVERIFY(Find<QCheckBox>(o, "CBUseHalbrecht")->isChecked());
    QVERIFY(!Find<QCheckBox>(o, "CBOcx")->isChecked());
    QVERIFY(!Find<QCheckBox>(o, "CBOcx")->isEnabled());
    QCOMPARE(o->ShortDateFormat(), QString("M/d/yyyy"));
  }

  void savingOptionsStoresAppliesAndRefreshesTheSummary() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormOptions *o = app.FormOptions;
    o->show();
    Pick(o, "RGDateStyle", 0);
    // Bounds item 2, zodiac 2 and house system 1 are all away from their defaults of 0, so the
    // stored values and the summary labels below can come only from this save.
    Pick(o, "RGBoundType", 2);
    Find<QComboBox>(o, "CBZodiac")->setCurrentIndex(2);
    Find<QComboBox>(o, "CBHouseSys")->setCurrentIndex(1);
    app.FormZodiac->move(50, 70);  // saving puts the main window back at its stored bounds
    QTest::mouseClick(Find<QPushButton>(o, "BtnSave"), Qt::LeftButton);
    QVERIFY(!o->isVisible());
    TSettingsStore store;
    QCOMPARE(store.ReadString("Options", "DateStyle", ""), std::string("0"));
    QCOMPARE(store.ReadString("Options", "BoundType", ""), std::string("2"));
    QCOMPARE(store.ReadString("Options", "fZodiac", ""), std::string("2"));
    QCOMPARE(store.ReadString("Options", "fHsys", ""), std::string("1"));
    // A value the user left as it was is not written: another instance may have saved it.
    QVERIFY(!store.ValueExists("Options", "fHideSENotify"));
    QCOMPARE(o->ShortDateFormat(), QString("d/M/yyyy"));
    // A fixed moment makes the panel's text predictable. The day standing before the month shows
    // that the saved date order has reached the main window's clock.
    app.FormZodiac->ShowClockAt(QDateTime(QDate(2004, 10, 6), QTime(8, 0, 0)));
    QCOMPARE(app.FormZodiac->PanelText(0), QString(" Wednesday,  6 Oct, 2004  8:00:00 AM"));
    QCOMPARE(Summary(app, "STZodiac"), QString("Sidereal"));
    QCOMPARE(Summary(app, "STAyanamsa"), QString("Lahiri"));
    QCOMPARE(Summary(app, "STHouseSys"), QString("Koch"));
    QCOMPARE(Summary(app, "STBoundType"), QString("Valens"));
    // The store holds no bounds for the main window, which puts it at (0, 0); the move to (50, 70)
    // above is undone by the save.
    QCOMPARE(app.FormZodiac->pos(), QPoint(0, 0));
  }

  // Another instance saves the trigons while this one's options window is open: saving a date
  // order here keeps the other's trigons, and this instance takes them.
  void savingOptionsKeepsWhatAnotherInstanceSaved() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormOptions *o = app.FormOptions;
    o->show();
    // Written after the options window has read its values, so the window still holds trigon item
    // 0 while the store says 1. A save that wrote all its values would put the 0 back.
    TSettingsStore((env.ConfigDir() + "/Quillfen Technologies/./Horion.ini").toStdString())
        .WriteString("Options", "TrigonType", "1");
    Pick(o, "RGDateStyle", 2);
    QTest::mouseClick(Find<QPushButton>(o, "BtnSave"), Qt::LeftButton);
    TSettingsStore store;
    QCOMPARE(store.ReadString("Options", "TrigonType", ""), std::string("1"));
    QCOMPARE(store.ReadString("Options", "DateStyle", ""), std::string("2"));
    // The file alone would not prove it: the model in memory must have taken the other instance's
    // value as well.
    QCOMPARE(o->Options().TrigonType, 1);
    QCOMPARE(Summary(app, "STTrigonType"), QString("Ptolemy"));
  }

  void cancelKeepsTheChangeUntilTheNextShowing() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormOptions *o = app.FormOptions;
    o->show();
    // The window's change is the session's, told as it is made; the next showing reads the
    // store again and tells that.
    QSignalSpy edited(&app.Session->OptionsModel(), &TSettingsNotices::Edited);
    QSignalSpy restored(&app.Session->OptionsModel(), &TSettingsNotices::Restored);
    // The spies are connected before this change, so the one notice counted next belongs to it and
    // not to the window's loading.
    Find<QComboBox>(o, "CBHouseSys")->setCurrentIndex(5);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(app.Session->Options().HouseSys, 5);
    QTest::mouseClick(Find<QPushButton>(o, "BtnCancel"), Qt::LeftButton);
    QCOMPARE(o->Options().HouseSys, 5);  // in force for the clock and the driver
    // Cancel hides the window without writing, so the model holds 5 while the store has no such
    // key. The next reading therefore falls back to 0.
    QVERIFY(!TSettingsStore().ValueExists("Options", "fHsys"));
    app.FormZodiac->hide();
    app.FormZodiac->show();
    QCOMPARE(o->Options().HouseSys, 0);
    QVERIFY(restored.count() >= 1);
    QCOMPARE(Find<QComboBox>(o, "CBHouseSys")->currentIndex(), 0);
  }

  void aZodiacOutsideTheListShowsNoSelection() {
    TTestEnv env;
    // A number, but beyond the end of the list: the combo box cannot show it and has index -1,
    // while the model keeps the 25. The date order in the next test is treated differently and is
    // reset.
    TSettingsStore().WriteString("Options", "fZodiac", "25");
    QStringList messages;
    RecordMessages(messages);
    THorionApp app;
    app.ShowMainWindow();
    app.FormOptions->EnsureBuilt();  // its controls, as its first showing makes them
    QCOMPARE(Find<QComboBox>(app.FormOptions, "CBZodiac")->currentIndex(), -1);
    QCOMPARE(app.FormOptions->Options().Zodiac, 25);  // kept as stored until the user picks
    // Said once, with the zodiac the charts are cast with.
    app.FormZodiac->hide();
    app.FormZodiac->show();
    MessageHook::SetHook({});
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].endsWith("holds \"25\", which is no item of its list; the charts are cast with 0 (Tropical)."),
             qPrintable(messages[0]));
  }

  // The retained charts are read by the date order: one outside the list is read as the
  // default and reset, told once, and no birth date changes through a start and a Retain.
  void anUnknownDateOrderIsReadAsTheDefault_data() {
    QTest::addColumn<QString>("stored");
    // The list has the items 0 to 2, so "3" is the first number past it and "-1" the first before
    // it. "2147483647" is the largest 32-bit integer, and "x" is no number at all.
    for (const char *v : {"3", "7", "-1", "2147483647", "x"}) QTest::newRow(v) << v;
  }
  void anUnknownDateOrderIsReadAsTheDefault() {
    QFETCH(QString, stored);
    TTestEnv env;
    TSettingsStore().WriteString("Options", "DateStyle", stored.toStdString());
    // The count comes first, then nine lines for each chart: name, date, time, place, latitude,
    // longitude, hours from UT, zone and a flag. Dates are written year first whatever the date
    // order in force, and the lines end in CR LF, which the comparison of bytes at the end depends
    // on.
    const QByteArray retained = "2\r\nA\r\n2004/6/10\r\n1:02:03 PM\r\nParis\r\n48N51 24\r\n2E21 8\r\n-1\r\nCET\r\nTrue\r\n"
                                "B\r\n-321/6/10\r\n6:00:00 AM\r\nBabylon\r\n32N33 0\r\n44E25 0\r\n-3\r\nLMT\r\nFalse\r\n";
    {
      // The block closes the file, so its bytes are written out before the application starts and
      // reads them.
      QFile f("Charts.ret");
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(retained);
    }
    QStringList messages;
    RecordMessages(messages);
    THorionApp app;
    app.ShowMainWindow();
    // The first reading has already put a 1 in the store, so this second one finds a good value
    // and adds no message to the one counted next.
    app.FormZodiac->hide();
    app.FormZodiac->show();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains("\"DateStyle\"") && messages[0].contains(env.IniFile()) &&
                 messages[0].contains("reset to 1 (American)"),
             qPrintable(messages[0]));
    QCOMPARE(TSettingsStore().ReadString("Options", "DateStyle", ""), std::string("1"));
    QCOMPARE(app.FormOptions->Options().DateStyle, 1);
    TPXBirthCharts &charts = app.FormZodiac->PXCharts();
    QCOMPARE(charts.BirthChartSet()->Count(), 2);
    // The file's 2004/6/10 is read as year, month, day and comes out in the American order as
    // 6/10/2004. The second chart checks that a negative year keeps its sign through the same
    // change.
    QCOMPARE(charts.BirthChartSet()->Items(0)->Date(), std::string("6/10/2004"));
    QCOMPARE(charts.BirthChartSet()->Items(1)->Date(), std::string("6/10/-321"));
    // Retained again: the file is as it was.
    MessageHook::SetHook([&](const QString &text, QMessageBox::StandardButtons) {
      messages << text;
      return QMessageBox::Yes;
    });
    // The file to be matched holds both charts, so both lines are selected before Retain.
    app.FormZodiac->findChild<QAbstractItemView *>("LBChartData")->selectAll();
    app.FormZodiac->actRetainExecute();
    QFile f("Charts.ret");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), retained);
    // The hook refers to the local list of messages and must not stay set once this test has
    // returned.
    MessageHook::SetHook({});
  }

  // The start shows only the main window: these windows make their controls at their first
  // showing, and until then their models answer from the store, as the main window reads it.
  void windowsMadeAtTheirFirstShowingAnswerBefore() {
    TTestEnv env;
    {
      // The block ends the store's life before the application is made, so the start finds these
      // values already written.
      TSettingsStore store;
      store.WriteString("Settings", "QtrYrLength", "360");
      store.WriteString("Settings", "PgIndex", "2");
      store.WriteInteger("Html", "fUniWidth", 500);
    }
    THorionApp app;
    app.ShowMainWindow();
    TFormTLSettings *t = app.FormTLSettings;
    TFormHtmlOptions *h = app.FormHtmlOptions;
    // Calls findChild directly, since a missing control is the expected answer here and Find would
    // end the run on it.
    QVERIFY(!t->findChild<QTabWidget *>("PgCtrlTimeLords"));
    QVERIFY(!h->findChild<QTabWidget *>("PgCtrl"));
    QVERIFY(!app.FormOptions->findChild<TRadioGroup *>("RGDateStyle"));
    QVERIFY(!app.FormExportEdit->findChild<QTextEdit *>("RichEdit"));
    QCOMPARE(app.FormExportEdit->windowTitle(), QString("Export Editor - [Untitled]"));
    QVERIFY(!app.FormMetaCanvas->HasPicture());
    // The hidden chart view's labels answer with the chart's points as the start left them.
    TFormViewChart *view = app.FormViewChart;
    QVERIFY(!view->isVisible());
    // Signs are counted from 1, so Aries is 1 and Capricorn 10. The label is compared with the
    // view's own points, not with a fixed glyph code, so the test holds whichever glyphs are in
    // use.
    for (const auto &[label, sign] : {std::pair{"CPAries", 1}, std::pair{"CPCapricorn", 10}})
      QCOMPARE(view->ChartPoint(label)->GlyphCode(), view->ViewChartPoints().SignPoint(sign).GlyphCode);
    QVERIFY(!app.FormTimeLords->findChild<QListView *>("LBAphesis"));
    QVERIFY(!app.FormTimeLords->Action("actClear")->isEnabled());  // the list is empty
    QCOMPARE(t->Settings().QtrYrLength, std::string("360"));
    QCOMPARE(h->Settings().UniWidth, 500);
    QCOMPARE(Summary(app, "STQtrYrLength"), QString("360 days"));
    // Saving before the first showing stores the model as it stands.
    t->BtnSaveClick();
    QCOMPARE(TSettingsStore().ReadString("Settings", "QtrYrLength", ""), std::string("360"));
    t->show();
    QCOMPARE(Find<QLineEdit>(t, "EdtQtrYrLength")->text(), QString("360"));
    // This is the PgIndex of 2 written before the start: the stored page is applied when the tabs
    // are made.
    QCOMPARE(Find<QTabWidget>(t, "PgCtrlTimeLords")->currentIndex(), 2);
    h->show();
    QCOMPARE(h->SEUniWheelWidth->value(), 500);
    QCOMPARE(h->PgCtrl->count(), 2);
    // The editor opens a text before it was ever shown.
    QFile text(env.WorkDir() + "/note.txt");
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("a note\n");
    // Closing writes the text out; the editor opens the file by its name and would otherwise find
    // it empty.
    text.close();
    QVERIFY(app.FormExportEdit->OpenTextInEditor(text.fileName()));
    QVERIFY(app.FormExportEdit->isVisible());
    QVERIFY(app.FormExportEdit->RichEdit->toPlainText().startsWith("a note"));
    QVERIFY(app.FormExportEdit->findChild<QComboBox *>("ComboFont")->count() > 0);
  }

  void timeLordWindowOnAnEmptyStore() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormTLSettings *t = app.FormTLSettings;
    t->show();
    QCOMPARE(t->windowTitle(), QString("Time Lord System Settings"));
    QCOMPARE(Find<QTabWidget>(t, "PgCtrlTimeLords")->count(), 9);
    QCOMPARE(Find<QTabWidget>(t, "PgCtrlTimeLords")->currentIndex(), 0);
    // Pairs a group with the item it should show. Those away from 0, such as RGAphesisType at 2,
    // prove that a group takes its default from the settings and does not merely stand on its
    // first item.
    const std::pair<const char *, int> radios[] = {
        {"RGAscensionType", 0}, {"RGDecStart", 0},      {"RGDateType", 0},      {"RGLevel34Dec", 0},
        {"RGQuarterDisplay", 1}, {"RG129Start", 0},     {"RG129DateType", 0},   {"RGBalbillusCalendar", 1},
        {"RGDailyProfType", 0}, {"RGProfSignNames", 0}, {"RGDailyProfScale", 0}, {"RGAphesisType", 2},
        {"RGLooseBondType", 1}, {"RGLotsConj", 0},      {"RGSignNames", 0},
    };
    // The group's name is the failure message, as the line number would be the same for every row
    // of the table.
    for (const auto &[name, item] : radios) QVERIFY2(Radio(t, name) == item, name);
    QCOMPARE(Find<QComboBox>(t, "CBBoundType")->currentIndex(), 0);
    QVERIFY(!Find<QCheckBox>(t, "CBEclipticLatitude")->isChecked());
    QCOMPARE(Find<QLineEdit>(t, "EdtQtrYrLength")->text(), QString("365.25"));
    QCOMPARE(Find<QLineEdit>(t, "EdtQtrMajPeriodLength")->text(), QString("32.25"));
    QCOMPARE(Find<QLineEdit>(t, "EdtProfYrLength")->text(), QString("365.24172"));
    QCOMPARE(Find<QLineEdit>(t, "EditLMYear")->text(), QString("365.2425"));
    QVERIFY(Find<TRadioGroup>(t, "RGDailyProfScale")->isEnabled());
    for (const char *on : {"CBShowCurrentTL", "CBShowDecennials", "CBShow129YrSys", "CBBalSun", "CBBalMoon",
                           "CBCircaAsc", "CBProfAsc", "CBAphFortune", "CBAphSpirit"})
      QVERIFY2(Find<QCheckBox>(t, on)->isChecked(), on);
    for (const char *off : {"CBBalMercury", "CBCircaMc", "CBCircaPreLuna", "CBProfNec", "CBProfNN"})
      QVERIFY2(!Find<QCheckBox>(t, off)->isChecked(), off);
  }

  void dailyScalingFollowsTheProfectionType() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormTLSettings *t = app.FormTLSettings;
    t->show();
    Find<QTabWidget>(t, "PgCtrlTimeLords")->setCurrentIndex(5);
    // The scale applies to type 0 only. Switching to 1 and back shows that the group is enabled
    // again and not just disabled once.
    Pick(t, "RGDailyProfType", 1);
    QVERIFY(!Find<TRadioGroup>(t, "RGDailyProfScale")->isEnabled());
    Pick(t, "RGDailyProfType", 0);
    QVERIFY(Find<TRadioGroup>(t, "RGDailyProfScale")->isEnabled());
  }

  void lengthBoxesTakeOnlyNumbers() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormTLSettings *t = app.FormTLSettings;
    t->show();
    // Keyboard focus belongs to the active window. Without this the box would not gain and lose
    // focus as it does for a user, and the check made on leaving it would not run.
    QApplication::setActiveWindow(t);
    QVERIFY(QTest::qWaitForWindowActive(t));
    Find<QTabWidget>(t, "PgCtrlTimeLords")->setCurrentIndex(2);
    auto *edit = Find<QLineEdit>(t, "EdtQtrYrLength");
    auto *other = Find<QLineEdit>(t, "EdtQtrMajPeriodLength");
    edit->setFocus();
    edit->clear();
    // The filter drops the "a" and the "x" and lets the digits and the comma through, which leaves
    // "365,2".
    QTest::keyClicks(edit, "36a5,2x");
    QCOMPARE(edit->text(), QString("365,2"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString("365,"));
    // The model follows every keystroke, so it holds even an unfinished text; whether that is a
    // length is judged only when the box is left.
    QCOMPARE(t->Settings().QtrYrLength, std::string("365,"));  // in force as typed
    // Pasting by key is held to the same characters.
    QApplication::clipboard()->setText("12x");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // A paste is taken whole or not at all: "12x" does not leave a "12" behind, while "25" below
    // is added at the cursor and makes "365,25".
    QCOMPARE(edit->text(), QString("365,"));
    QApplication::clipboard()->setText("25");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString("365,25"));
    // Enter is no character of a length: it beeps and is dropped.
    QSignalSpy beeps(qobject_cast<TFilteredEdit *>(edit), &TFilteredEdit::Rejected);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(beeps.count(), 1);
    QCOMPARE(edit->text(), QString("365,25"));
    // A dialog's default button would answer to Enter; the window still being open shows that the
    // key went no further than the box.
    QVERIFY(t->isVisible());
    // Leaving the box: a length above 0 with "." as the decimal separator is taken; a text that
    // is no number ("," passes the key filter, not the conversion) gives the platform's
    // conversion message, one of 0 the reason, and either brings back the last good value.
    QStringList messages;
    RecordMessages(messages);
    const struct {
      const char *typed, *message, *after;
    } cases[] = {
        {"", "'365,25' is not a valid floating point value", "365.25"},  // as typed above
        {"2.5", nullptr, "2.5"},
        {"2,5", "'2,5' is not a valid floating point value", "2.5"},
        {"0,0", "'0,0' is not a valid floating point value", "2.5"},
        {"0.0", "'0.0' is not a valid length: a length must be more than 0", "2.5"},
        {"1.2.3", "'1.2.3' is not a valid floating point value", "2.5"},
        {".25", nullptr, ".25"},
    };
    for (const auto &c : cases) {
      messages.clear();
      edit->setFocus();
      // The first row types nothing and judges the "365,25" already in the box.
      if (*c.typed) {
        edit->clear();
        QTest::keyClicks(edit, c.typed);
      }
      // Moving the focus to the neighbouring box is what sets off the check, so the message and
      // the restored text can be compared right after it.
      other->setFocus();
      QCOMPARE(messages, c.message ? QStringList{c.message} : QStringList{});
      QCOMPARE(edit->text(), QString(c.after));
      QCOMPARE(t->Settings().QtrYrLength, std::string(c.after));
    }
    MessageHook::SetHook(nullptr);
  }

  // Deleting a length key by key passes through shorter good lengths ("3" of "365.24172"): a
  // refused value brings back the whole value the field held, and Save stores that.
  void aRefusedLengthBringsBackTheWholeLastGoodValue_data() {
    // The columns are the index of the tab with the box, the box's object name, its key in the
    // store, which can differ from that name as EditLMYear and LunarMonoYear do, and the default
    // it is loaded with.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("deflt");
    QTest::newRow("quarters year") << 2 << "EdtQtrYrLength" << "QtrYrLength" << "365.25";
    QTest::newRow("major period") << 2 << "EdtQtrMajPeriodLength" << "QtrMajPeriod" << "32.25";
    QTest::newRow("profected year") << 5 << "EdtProfYrLength" << "ProfYrLength" << "365.24172";
    QTest::newRow("monomoiria year") << 7 << "EditLMYear" << "LunarMonoYear" << "365.2425";
  }
  void aRefusedLengthBringsBackTheWholeLastGoodValue() {
    QFETCH(int, tab);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(QString, deflt);
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormTLSettings *t = app.FormTLSettings;
    t->show();
    QApplication::setActiveWindow(t);
    QVERIFY(QTest::qWaitForWindowActive(t));
    Find<QTabWidget>(t, "PgCtrlTimeLords")->setCurrentIndex(tab);
    auto *edit = Find<QLineEdit>(t, field.toUtf8().constData());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    // One Backspace for each character: "365.25" takes six and passes through "365.2", "365", "36"
    // and "3", all good lengths. Clearing the box in one step would not go through them, and so
    // would not show whether one of them is wrongly kept as the last good value.
    for (int i = 0; i < deflt.size(); ++i) QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, "0");
    QStringList messages;
    RecordMessages(messages);
    QTest::mouseClick(Find<QPushButton>(t, "BtnSave"), Qt::LeftButton);
    // The first click takes the focus from the box, and the refusal may leave the window open. A
    // second click then saves the restored value, and must bring no second message.
    if (t->isVisible()) QTest::mouseClick(Find<QPushButton>(t, "BtnSave"), Qt::LeftButton);
    // The hook is removed before the comparisons, because a failed one returns from the test at
    // once.
    MessageHook::SetHook(nullptr);
    QCOMPARE(messages, QStringList{"'0' is not a valid length: a length must be more than 0"});
    QCOMPARE(edit->text(), deflt);
    QCOMPARE(QString::fromStdString(TSettingsStore().ReadString("Settings", stored.toStdString(), "")), deflt);
  }

  void savingTimeLordsStoresAndRefreshesTheSummary() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormTLSettings *t = app.FormTLSettings;
    t->show();
    Find<QTabWidget>(t, "PgCtrlTimeLords")->setCurrentIndex(1);
    Pick(t, "RGLevel34Dec", 1);
    Pick(t, "RGDecStart", 1);
    Pick(t, "RGDateType", 1);
    // The page in front when Save is clicked is itself stored, so PgIndex is expected to be 6 and
    // not the 1 chosen earlier.
    Find<QTabWidget>(t, "PgCtrlTimeLords")->setCurrentIndex(6);
    Pick(t, "RGAphesisType", 1);
    // This box need not be on the page in front: its state is set directly, and the save takes in
    // every page.
    Find<QCheckBox>(t, "CBProfNec")->setChecked(true);
    QTest::mouseClick(Find<QPushButton>(t, "BtnSave"), Qt::LeftButton);
    QVERIFY(!t->isVisible());
    TSettingsStore store;
    QCOMPARE(store.ReadString("Settings", "PgIndex", ""), std::string("6"));
    QCOMPARE(store.ReadString("Settings", "Level34Dec", ""), std::string("1"));
    QCOMPARE(store.ReadString("Settings", "AphesisType", ""), std::string("1"));
    QCOMPARE(store.ReadString("Settings", "ProfNec", ""), std::string("1"));
    // The fallback is empty, so "0" can only have come from the store. This save also writes
    // values the user left alone, unlike the one in the options window.
    QCOMPARE(store.ReadString("Settings", "129Start", ""), std::string("0"));
    QCOMPARE(store.ReadString("Settings", "QtrYrLength", ""), std::string("365.25"));
    QCOMPARE(Summary(app, "STDecProc"), QString("Hephastio w/o chrematistikos"));
    QCOMPARE(Summary(app, "STCalendar"), QString("365.25 day year"));
    QCOMPARE(Summary(app, "STAphesisType"), QString("Egyptian"));
  }

  void cancelledTimeLordChangeHoldsUntilTheMainWindowShowsAgain() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormTLSettings *t = app.FormTLSettings;
    t->show();
    Find<QTabWidget>(t, "PgCtrlTimeLords")->setCurrentIndex(3);
    Pick(t, "RG129Start", 1);
    QTest::mouseClick(Find<QPushButton>(t, "BtnCancel"), Qt::LeftButton);
    // Cancel closes the window but leaves its change in force, as the options window does.
    QCOMPARE(t->Settings().Start129, 1);
    app.FormZodiac->hide();
    app.FormZodiac->show();
    QCOMPARE(t->Settings().Start129, 0);
    // The control must go back together with the model, or the next Save would store the cancelled
    // item.
    QCOMPARE(Radio(t, "RG129Start"), 0);
  }

  void badStoredNumbersFallBackToDefaults() {
    TTestEnv env;
    TSettingsStore store;
    store.WriteString("Settings", "AphesisType", "two");
    // A readable number outside the group's items, where "two" and "x" cannot be read at all; both
    // kinds must end in the default. The defaults here are 1 and 2, so a bad value simply turned
    // into 0 would be noticed.
    store.WriteString("Settings", "LooseBondType", "7");
    store.WriteString("Settings", "PgIndex", "x");
    store.WriteString("Settings", "DecStart", "1");
    THorionApp app;
    app.ShowMainWindow();  // must not end the program
    const TimeLordSettings &s = app.FormTLSettings->Settings();
    QCOMPARE(s.AphesisType, 2);
    QCOMPARE(s.LooseBondType, 1);
    QCOMPARE(s.PgIndex, 0);
    QCOMPARE(s.DecStart, 1);  // the good values still load
  }

  void chremaHousesDefaultsAndRestore() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormChrema *c = app.FormChrema;
    c->show();
    // Lists the ticked houses by number, counted from 1 as in the names of the boxes, whereas the
    // model's array counts from 0: Houses[11] further down is house 12.
    auto checked = [c]() {
      QList<int> houses;
      for (int h = 1; h <= 12; ++h)
        if (Find<QCheckBox>(c, qPrintable(QString("CBHouse%1").arg(h)))->isChecked()) houses << h;
      return houses;
    };
    QCOMPARE(checked(), QList<int>({1, 2, 4, 5, 7, 9, 10, 11}));
    // House h is bit h, and bit 0 stays unused. Hex 0EB6 is 1110 1011 0110 in binary, with bits 1,
    // 2, 4, 5, 7, 9, 10 and 11 set, the same houses as in the list above.
    QCOMPARE(c->Houses().HouseSet(), std::uint16_t(0x0EB6));
    QTest::mouseClick(Find<QPushButton>(c, "BtnRestoreDefaults"), Qt::LeftButton);
    // The button's set differs from the one an empty store gives by a single house: 2 is no longer
    // ticked.
    QCOMPARE(checked(), QList<int>({1, 4, 5, 7, 9, 10, 11}));
    // The button changes the boxes and the model only; nothing is stored before Save.
    QVERIFY(!TSettingsStore().SectionExists("Chrema"));
    // Each box is the session's at once, told as it changes; the save is told too.
    QSignalSpy edited(&app.Session->ChremaModel(), &TSettingsNotices::Edited);
    QSignalSpy saved(&app.Session->ChremaModel(), &TSettingsNotices::Saved);
    Find<QCheckBox>(c, "CBHouse12")->setChecked(true);
    QCOMPARE(edited.count(), 1);
    QVERIFY(app.Session->Chrema().Houses[11]);
    QTest::mouseClick(Find<QPushButton>(c, "BtnSave"), Qt::LeftButton);
    QCOMPARE(saved.count(), 1);
    QVERIFY(!c->isVisible());
    TSettingsStore store;
    QCOMPARE(store.ReadString("Chrema", "House2", ""), std::string("0"));
    QCOMPARE(store.ReadString("Chrema", "House12", ""), std::string("1"));
    // A cancelled change is dropped at the main window's next showing.
    c->show();
    Find<QCheckBox>(c, "CBHouse1")->setChecked(false);
    QTest::mouseClick(Find<QPushButton>(c, "BtnCancel"), Qt::LeftButton);
    QVERIFY(!c->Houses().Houses[0]);
    app.FormZodiac->hide();
    app.FormZodiac->show();
    // The reading brings back what was saved, not the defaults: house 1 is ticked again, 12 stays
    // ticked and 2 stays off.
    QCOMPARE(checked(), QList<int>({1, 4, 5, 7, 9, 10, 11, 12}));
  }

  void mainWindowOpensTheSettingsWindows() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    // The call returns while the window is still up, so its visibility can be checked on the next
    // line.
    app.FormZodiac->actEditOptionsExecute();
    QVERIFY(app.FormOptions->isVisible());
    app.FormZodiac->actTimeLordsExecute();
    QVERIFY(app.FormTLSettings->isVisible());
    app.FormZodiac->actBusyPlaceExecute();
    QVERIFY(app.FormChrema->isVisible());
  }

  // Dialogs centred on a main window smaller than they are, or at a screen's edge, and a window
  // at a stored place that runs past the screen's edge, all come up wholly on the screen.
  void theTimeLordSettingsKeepTheirSizeOnEveryTab() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    app.FormZodiac->actTimeLordsExecute();
    TFormTLSettings *dialog = app.FormTLSettings;
    QVERIFY(dialog->isVisible());
    auto *tabs = dialog->findChild<QTabWidget *>("PgCtrlTimeLords");
    QVERIFY(tabs);
    // Measured once the window is showing, when its layout has settled; every page is held to this
    // size.
    const QSize size = dialog->size();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      // A change of page posts its layout requests as events. Unless they are handled first, the
      // comparison would see the old size even if the window were about to grow.
      QCoreApplication::processEvents();
      QCOMPARE(dialog->size(), size);
    }
    // The way back catches a size that depends on the page left behind, such as a window that
    // shrinks on going from a large page to a small one.
    for (int i = tabs->count() - 1; i >= 0; --i) {
      tabs->setCurrentIndex(i);
      QCoreApplication::processEvents();
      QCOMPARE(dialog->size(), size);
    }
  }

  void everyWindowOpensWhollyOnTheScreen() {
    TTestEnv env;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    {
      TSettingsStore store;
      // With only 40 pixels left to the right and below, the window cannot fit at its stored place
      // and has to be moved when it is shown at the end of the test.
      store.WriteInteger("Forms", "fChtDesLeft", area.right() - 40);
      store.WriteInteger("Forms", "fChtDesTop", area.bottom() - 40);
    }
    THorionApp app;
    app.ShowMainWindow();
    TFormZodiac *main = app.FormZodiac;
    // The top left corner, and a place from which a main window of 200 by 100 ends at the bottom
    // right one. A dialog larger than that and centred on it would cross the screen's edge at
    // either place.
    const QList<QPoint> mainPlaces = {area.topLeft(), area.bottomRight() - QPoint(200, 100)};
    for (const QPoint &place : mainPlaces) {
      main->resize(200, 100);
      main->move(place);
      const std::pair<QWidget *, std::function<void()>> windows[] = {
          {app.FormOptions, [main] { main->actEditOptionsExecute(); }},
          {app.FormTLSettings, [main] { main->actTimeLordsExecute(); }},
          {app.FormChrema, [main] { main->actBusyPlaceExecute(); }},
          {app.FormHtmlOptions, [main] { main->actHtmlOptionsExecute(); }},
      };
      for (const auto &[window, open] : windows) {
        open();
        QVERIFY(window->isVisible());
        // The frame is measured, not the client area, so the title bar and borders must be on the
        // screen too.
        QVERIFY2(OnArea(window->frameGeometry(), area), qPrintable(window->objectName()));
        // Hidden again so that the next round is a new showing, placed from the main window's new
        // position.
        window->hide();
      }
    }
    app.FormChartDesign->show();
    QVERIFY(OnArea(app.FormChartDesign->frameGeometry(), area));
  }

  void screenshots() {
    const QByteArray dir = qgetenv("HORION_SCREENSHOT_DIR");
    // This makes pictures for a person to look at and is skipped unless a folder is named, before
    // any window is made.
    if (dir.isEmpty()) QSKIP("HORION_SCREENSHOT_DIR not set");
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    app.FormOptions->show();
    app.FormTLSettings->show();
    app.FormChrema->show();
    // Gives the windows time to be laid out and painted before they are grabbed; each change of
    // tab below needs the same.
    QTest::qWait(50);
    QVERIFY(app.FormOptions->grab().save(QString(dir) + "/options.png"));
    QVERIFY(app.FormChrema->grab().save(QString(dir) + "/chrema.png"));
    auto *tabs = Find<QTabWidget>(app.FormTLSettings, "PgCtrlTimeLords");
    for (int i : {0, 1, 5, 6, 8}) {
      tabs->setCurrentIndex(i);
      QTest::qWait(20);
      QVERIFY(app.FormTLSettings->grab().save(QString(dir) + QString("/tlsettings-%1.png").arg(i)));
    }
  }
};

QTEST_MAIN(TestSettingsWindows)
#include "tst_SettingsWindows.moc"
