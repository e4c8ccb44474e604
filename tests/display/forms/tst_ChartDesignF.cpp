// The chart designer in the running program: colours picked in its dialog and applied reach the
// chart view and the report image, Cancel puts the stored settings back, the size spins act at
// once, the separation edits check what is left in them, the bound switches choose the ring on
// each target, the Capricorn style reaches the view, and the main window puts the glyphs on the
// samples. Themes are kept in the store and loaded into the controls only.
#include <QAction>
#include <QApplication>
#include <QStatusTipEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <deque>
#include <functional>

#include "support/InkCoverage.h"
#include "core/GlyphCodes.h"
#include "core/PXBirthCharts.h"
#include "core/SwissEph.h"
#include "display/ChartCanvas.h"
#include "display/ChartRenderer.h"
#include "core/HtmlPrintSettings.h"
#include "display/forms/ChartDesignF.h"
#include "display/forms/PXChartPoint.h"
#include "display/forms/ViewChartF.h"
#include "platform/GlyphFont.h"
#include "platform/SettingsStore.h"
#include "shell/HorionApp.h"
#include "platform/forms/FilteredEdit.h"
#include "platform/forms/MessageHook.h"
#include "shell/forms/OptionsF.h"
#include "shell/forms/ZodiacF.h"
#include "support/TestEnv.h"
#include "support/ListRows.h"

namespace {

// Gives up when the window has not become active within Qt's default wait and returns false, so
// callers have to check the result. Qt hands keyboard focus to widgets of the active window only,
// so the tests that watch an edit being left depend on this.
bool Activate(QWidget *w) {
  w->activateWindow();
  return QTest::qWaitForWindowActive(w);
}

// Answers the designer's colour dialog once it is open: the colour, OK or Cancel.
void AnswerColorDialog(TFormChartDesign *d, const QColor &color, bool ok = true) {
  // Has to be called before the click that opens the dialog. That click returns only once the
  // dialog is closed, so the answer is queued as a zero timer, which fires when an event loop next
  // runs, and that is the dialog's own.
  QColorDialog *dialog = d->ColorDialog();
  QTimer::singleShot(0, dialog, [dialog, color, ok] {
    QVERIFY(dialog->isVisible());
    dialog->setCurrentColor(color);
    if (ok) dialog->accept();
    else dialog->reject();
  });
}

// Relies on the order of TDesignColor: from dcSunLim on the samples sit on page 4, those before it
// on page 3. The page is brought to the front first so that the sample is showing when it is
// clicked.
void ClickSample(TFormChartDesign *d, TDesignColor c) {
  d->PgCtrl->setCurrentIndex(c >= dcSunLim ? 4 : 3);
  QTest::mouseClick(d->Sample[c], Qt::LeftButton);
}

// Pixels of one colour in a square around a point.
// The pixels of a colour's ink, at least half covered, in a square about a point.
int CountColor(const QImage &img, int cx, int cy, int half, const QColor &color) {
  int n = 0;
  // Both ends are included, so a half of 16 looks at 33 by 33 places. The valid() test comes first
  // because the square may reach past the image, where pixel() must not be asked.
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x) n += img.valid(x, y) && Covers(img.pixel(x, y), color.rgb());
  return n;
}

// Counts over the whole image by laying a square of half size width() about its centre. For 800 by
// 600 it runs from -400 to 1200 across and from -500 to 1100 down. An image more than about twice
// as high as wide would lose its top and bottom rows.
int CountColor(const QImage &img, const QColor &color) {
  return CountColor(img, img.width() / 2, img.height() / 2, img.width(), color);
}

// Saves a picture for looking at when HORION_SCREENSHOT_DIR names a folder.
void Keep(const QImage &img, const QString &name) {
  // An unset variable and an empty one both mean that nothing is saved. A failing QVERIFY marks
  // the running test as failed but leaves only this helper, so the caller goes on.
  if (const QByteArray dir = qgetenv("HORION_SCREENSHOT_DIR"); !dir.isEmpty())
    QVERIFY(img.save(QString::fromUtf8(dir) + "/" + name));
}

// The raw bytes of the settings file, compared before and after a step to show that the step wrote
// nothing. A file that cannot be opened gives an empty array, so the comparison means something
// only once the store has been written.
QByteArray StoreBytes(const TTestEnv &env) {
  QFile f(env.IniFile());
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The running program with one chart (Paris, 15 June 1985, Neptune in Capricorn) on the
// chart view's uni-wheel, and the designer open.
struct TProgram {
  // Declared before app, so it is made first and destroyed last: the program starts and shuts down
  // inside the test environment.
  TTestEnv env;
  THorionApp app;
  // The three forms are reached through app and are not deleted here.
  TFormZodiac *main = nullptr;
  TFormViewChart *view = nullptr;
  TFormChartDesign *design = nullptr;

  // Shows the main window but adds no chart and opens no designer. A test that needs them calls
  // OpenChart and then OpenDesigner.
  TProgram() {
    app.ShowMainWindow();
    main = app.FormZodiac;
    view = app.FormViewChart;
    design = app.FormChartDesign;
  }
  // The chart goes into the chart set and its name into the list, since the statistics action
  // works from the chosen row. The pending resize is run at once, so that the tests read an image
  // at its final size. False means that the main window did not become active or the view did not
  // show.
  bool OpenChart() {
    main->PXCharts().BirthChartSet()->AddChart("Ann", "Paris, France", "6/15/1985", "2:30:00 PM", -2.0,
                                               "CEST -2:00", "48N51 24", "2E21 8", false, "American");
    main->AddChartLine("Ann");
    SetCurrentRow(main->ChartList(), 0);
    if (!Activate(main)) return false;
    main->Action("actChartStats")->trigger();
    view->FlushPendingResize();
    return view->isVisible();
  }
  void OpenDesigner() { main->Action("actChartDesigner")->trigger(); }
  // The report image of the shown chart, drawn with the designer's settings.
  struct TImage {
    // The renderer's sources point at this member, so it is declared first and outlives the
    // renderer.
    HtmlPrintSettings html;
    TChartRenderer renderer{ImageTarget};
  };
  // Takes over all the view's sources and then swaps in the image's own print settings. The image
  // lives on the heap because Html holds the address of a member, which must not move when the
  // result is returned. Each call draws anew, so it shows the settings in force at that moment.
  std::unique_ptr<TImage> DrawImage() {
    auto img = std::make_unique<TImage>();
    TChartSources &s = img->renderer.Sources();
    s = view->Renderer().Sources();
    s.Html = &img->html;
    img->renderer.DrawChart();
    return img;
  }
  // Positions have to be read from the wheel that UnWhStyle names, so this makes the choice in one
  // place for tests that look for ink at a wheel point.
  TPXUniWheel &ImageWheel(TImage &img) {
    return design->Settings().UnWhStyle ? img.renderer.PXBoundUniWheel() : img.renderer.PXUniWheel1();
  }
};

}  // namespace

// Each test builds its own environment and program or designer, so the store of one does not reach
// the next. What the tests share is the pair of members below, which init empties.
class TestChartDesign : public QObject {
  Q_OBJECT
  QStringList messages_;
  // Answers for the message boxes to come, used from the front, one for each box. With none queued
  // a box is answered with OK.
  std::deque<QMessageBox::StandardButton> answers_;

private slots:
  // Runs before every test function and every data row. The hook takes the place of the message
  // boxes: it records the text and answers at once, so no box waits for a user.
  void init() {
    messages_.clear();
    answers_.clear();
    MessageHook::SetHook([this](const QString &text, QMessageBox::StandardButtons) {
      messages_ << text;
      if (answers_.empty()) return QMessageBox::Ok;
      const auto a = answers_.front();
      answers_.pop_front();
      return a;
    });
  }
  // The hook captures this object, so it is taken out again after each test.
  void cleanup() { MessageHook::SetHook({}); }

  void theMainWindowsShowingPutsTheGlyphsOnEverySample() {
    TProgram p;
    TFormChartDesign *d = p.design;
    // The designer makes its samples when first asked: they take the glyphs then.
    QVERIFY(!d->findChild<TPXChartPoint *>("CPSun"));
    // Asked for by hand because the designer has not been shown yet in this test.
    d->EnsureBuilt();
    QVERIFY(p.main->Action("actChartDesigner")->isEnabled());
    // The codes of the glyph code table, Capricorn in its non-European form.
    struct Case {
      TDesignColor c;
      int code;
    } cases[] = {{dcSun, 208},       {dcPluto, 217},     {dcAries, 192},    {dcCapricorn, 143}, {dcPisces, 203},
                 {dcAsc, 175},       {dcMc, 176},        {dcNn, 187},       {dcFortune, 190},   {dcSpirit, 182},
                 {dcExalt, 184},     {dcBasis, 183},     {dcChiron, 221},   {dcTranspluto, 185}, {dcSunLim, 208},
                 {dcSaturnLim, 214}, {dcMercuryLim, 210}};
    for (const Case &c : cases) QCOMPARE(d->Sample[c.c]->GlyphCode(), c.code);
    // Goes over every sample, while the table above names chosen ones: each needs a code above 0,
    // the glyph font, and the text that belongs to its code.
    for (TPXChartPoint *cp : d->Sample) {
      QVERIFY2(cp->GlyphCode() > 0, qPrintable(cp->objectName()));
      QCOMPARE(cp->font().family(), GlyphFontFamily());
      QCOMPARE(cp->text(), QString::fromStdString(GlyphText(cp->GlyphCode())));
    }
    QCOMPARE(p.view->ChartPoint("CPCapricorn")->GlyphCode(), 143);
    QCOMPARE(p.view->ChartPoint("CPMc2")->GlyphCode(), 176);

    // Not modal: the main window stays usable while the designer is open.
    p.OpenDesigner();
    QVERIFY(d->isVisible() && d->isWindow() && !d->parentWidget() && !d->isModal());
    QCOMPARE(d->windowTitle(), QString("ChartWheel Designer"));
    QVERIFY(d->BtnHelp->isEnabled());
    // Hints of the designer's controls go to its own status bar.
    QStatusTipEvent tip(d->Sample[dcMoon]->statusTip());
    // Sent by hand, as no mouse rests on the sample here.
    QApplication::sendEvent(d->Sample[dcMoon], &tip);
    QCOMPARE(d->SBChartDesign->currentMessage(), QString(" Click on glyph to set its color"));
  }

  void aColourPickedAndAppliedRecoloursTheViewAndTheImage() {
    TProgram p;
    QVERIFY(p.OpenChart());
    p.OpenDesigner();
    TFormChartDesign *d = p.design;
    const QColor picked(0x12, 0x9a, 0x56);
    AnswerColorDialog(d, picked);
    ClickSample(d, dcSun);
    QVERIFY(d->isVisible());  // shown again after the dialog
    QCOMPARE(d->Sample[dcSun]->FontColor(), picked);
    // The view takes the colour at Apply, not before.
    QVERIFY(p.view->ChartPoint("CPSun")->FontColor() != picked);
    d->BtnApply->click();
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join("; ")));
    QCOMPARE(p.view->ChartPoint("CPSun")->FontColor(), picked);
    // One sample in the designer colours the Sun of both point sets, CPSun and CPSun2.
    QCOMPARE(p.view->ChartPoint("CPSun2")->FontColor(), picked);
    // The colour is stored with blue first: red 12, green 9A and blue 56 become 569A12.
    QCOMPARE(TSettingsStore().ReadString("Colors", "clSun", ""), std::string("$00569A12"));
    QVERIFY(d->isVisible());  // Apply keeps the window open

    auto img = p.DrawImage();
    TPXUniWheel &w = p.ImageWheel(*img);
    const QImage &image = img->renderer.Image();
    QVERIFY(CountColor(image, w.InnerLeft(wpSun, wfGlyph), w.InnerTop(wpSun, wfGlyph), 16, picked) > 10);
    // Nowhere else: where two inks' smoothed edges meet, a blend may pass for a third, so only
    // the pixels of the very colour, wholly covered, are compared.
    auto exact = [&](int cx, int cy, int half) {
      int n = 0;
      for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) n += image.valid(x, y) && image.pixelColor(x, y) == picked;
      return n;
    };
    // At least one wholly covered pixel has to be found here, or the comparison with the whole
    // image would hold with 0 on both sides.
    const int near = exact(w.InnerLeft(wpSun, wfGlyph), w.InnerTop(wpSun, wfGlyph), 16);
    QVERIFY(near > 0);
    // This square reaches past the image's edges, so equal counts mean that no pixel of the very
    // colour lies outside the Sun's square.
    QCOMPARE(exact(image.width() / 2, image.height() / 2, image.width()), near);

    // A colour picked that is a standard one is stored by its name; a dialog cancelled changes nothing.
    AnswerColorDialog(d, QColor(0, 0, 255));
    ClickSample(d, dcMoonLim);
    AnswerColorDialog(d, QColor(1, 2, 3), false);
    ClickSample(d, dcMars);
    // Red is the colour Mars had before the click, so the cancelled colour of 1, 2, 3 has left no
    // trace.
    QCOMPARE(d->Sample[dcMars]->FontColor(), QColor(255, 0, 0));
    d->BtnSave->click();
    QVERIFY(!d->isVisible());
    QCOMPARE(TSettingsStore().ReadString("Colors", "clMoonLim", ""), std::string("clBlue"));
    QCOMPARE(TSettingsStore().ReadString("Colors", "clMars", ""), std::string("clRed"));
  }

  void cancelPutsTheStoredColoursBoxesAndSizesBack() {
    TProgram p;
    QVERIFY(p.OpenChart());
    p.OpenDesigner();
    TFormChartDesign *d = p.design;
    AnswerColorDialog(d, QColor(0x40, 0x80, 0xc0));
    ClickSample(d, dcVenus);
    d->CBVisible[vpSun]->setChecked(false);
    d->CBVisible2[vpChiron]->setChecked(true);
    d->CBDrawLines->setChecked(false);
    d->SEAngleWidth->setValue(3);
    // Read before any Apply: a tick changes Settings() at once, and only the store waits for Apply
    // or Save.
    QCOMPARE(d->Settings().Visible[vpSun], false);  // the controls are the settings in force

    // A size spin sets the view's glyphs at once, without Apply.
    const int glyph = d->SEGlyphFontSize->value();
    d->PgCtrl->setCurrentIndex(3);
    d->SEGlyphFontSize->stepUp();
    // Read from the view although neither Apply nor Save was pressed. The spin's step alone has to
    // change the stored point size and, below, the fonts of both point sets and of the samples.
    QCOMPARE(p.view->ViewChartPoints().Inner(wpSun).FontSize, glyph + 1);
    QCOMPARE(p.view->ChartPoint("CPSun")->font(), GlyphCanvasFont(glyph + 1));
    QCOMPARE(p.view->ChartPoint("CPMars2")->font(), GlyphCanvasFont(glyph + 1));
    QCOMPARE(d->Sample[dcSun]->font().pixelSize(), GlyphCanvasFont(glyph + 1).pixelSize());
    d->SEAsMcFontSize->stepDown();
    QCOMPARE(p.view->ViewChartPoints().Inner(wpAsc).FontSize, d->SEAsMcFontSize->value());
    // Typing is off.
    QTest::keyClicks(d->SEFontSize, "3");
    // The key is dropped and the size stays at 20. Sizes change by the spin's steps or by
    // setValue.
    QCOMPARE(d->SEFontSize->value(), 20);

    d->BtnCancel->click();
    QVERIFY(!d->isVisible());
    // Nothing was saved in this test, so the settings Cancel goes back to are the defaults: Venus
    // in aqua, an angle width of 1 and, further down, 18 for the Ascendant.
    QCOMPARE(d->Sample[dcVenus]->FontColor(), ToQColor(StdColor::clAqua));
    QVERIFY(d->CBVisible[vpSun]->isChecked() && d->Settings().Visible[vpSun]);
    QVERIFY(!d->CBVisible2[vpChiron]->isChecked());
    QVERIFY(d->CBDrawLines->isChecked() && d->Settings().DrawLines);
    QCOMPARE(d->SEAngleWidth->value(), 1);
    QCOMPARE(d->Settings().AngleWidth, 1);
    QCOMPARE(d->SEGlyphFontSize->value(), glyph);
    // The spin had already changed the view, so Cancel has to undo the size there too and not only
    // in the designer's controls.
    QCOMPARE(p.view->ViewChartPoints().Inner(wpSun).FontSize, glyph);
    QCOMPARE(p.view->ChartPoint("CPSun")->font(), GlyphCanvasFont(glyph));
    QCOMPARE(p.view->ViewChartPoints().Inner(wpAsc).FontSize, 18);
    QVERIFY(!TSettingsStore().SectionExists("Colors"));  // nothing was stored
  }

  void withTheViewHiddenApplyAndSaveDrawNothingButTheLabelsFollow() {
    TProgram p;
    p.OpenDesigner();
    TFormChartDesign *d = p.design;
    QVERIFY(!p.view->isVisible());
    // QImage gives a new key when its pixels are changed or another image takes its place, so an
    // equal key later shows that nothing was drawn.
    const qint64 before = p.view->Renderer().Image().cacheKey();
    const int resizes = p.view->ResizeRuns();
    d->CBVisible[vpPluto]->setChecked(false);
    d->BtnApply->click();
    // Apply stores the settings even though there is no visible view to redraw.
    QCOMPARE(TSettingsStore().ReadString("Visible", "viPluto", ""), std::string("0"));
    QCOMPARE(p.view->Renderer().Image().cacheKey(), before);
    QCOMPARE(p.view->ResizeRuns(), resizes);
    QVERIFY(!p.view->isVisible());
    // The hidden view's labels follow the sizes and, at a save, the Capricorn style all the same,
    // ready for its next showing.
    d->PgCtrl->setCurrentIndex(3);
    d->SEGlyphFontSize->stepUp();
    QCOMPARE(p.view->ViewChartPoints().Inner(wpSun).FontSize, d->SEGlyphFontSize->value());
    // The style is noted before the click, as the opposite of the box's present state, because the
    // click turns it over.
    const bool euro = !d->CBEuroCapricorn->isChecked();
    d->CBEuroCapricorn->click();
    d->BtnSave->click();
    // Signs count from 1, so 10 is Capricorn: code 201 in the European form and 143 in the other.
    QCOMPARE(p.view->ViewChartPoints().SignPoint(10).GlyphCode, SignCode(10, euro));
    QCOMPARE(p.view->Renderer().Image().cacheKey(), before);
  }

  void leavingASeparationEditChecksItsText_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");     // the edit's text afterwards
    QTest::addColumn<QString>("message");   // the box shown, if any
    QTest::addColumn<bool>("refocused");
    const QString range = TFormChartDesign::SeparationRangeMessage;
    QTest::newRow("6 is taken") << "EdtGlyphSep" << "6" << "6" << "" << false;
    QTest::newRow("0 is taken") << "EdtGlyphSepInner" << "0" << "0" << "" << false;
    // A readable number out of range is replaced by the edit's default, 3.5 or 5.5, and the focus
    // may move on. A text that is no number, or no text at all, brings the focus back to the edit.
    QTest::newRow("6.5 resets") << "EdtGlyphSep" << "6.5" << "3.5" << range << false;
    QTest::newRow("6.5 resets inner") << "EdtGlyphSepInner" << "6.5" << "5.5" << range << false;
    // The key filter lets a comma through, but the number reader takes only a point, so this text
    // is refused on leaving and not while typing.
    QTest::newRow("comma refused") << "EdtGlyphSepOuter" << "3,5" << "3.5"
                                   << "'3,5' is not a valid floating point value" << true;
    QTest::newRow("two points refused") << "EdtGlyphSepInner" << "1.2.3" << "5.5"
                                        << "'1.2.3' is not a valid floating point value" << true;
    // An empty edit is left empty, unlike the other refused texts, which are replaced by a number.
    QTest::newRow("empty") << "EdtGlyphSep" << "" << "" << TFormChartDesign::EmptySeparationMessage << true;
  }
  void leavingASeparationEditChecksItsText() {
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QFETCH(bool, refocused);
    TTestEnv env;
    TFormChartDesign d;
    d.show();
    QVERIFY(Activate(&d));
    auto *e = d.findChild<TFilteredEdit *>(edit);
    QVERIFY(e);
    // EdtGlyphSep is on page 1 and the other two edits on page 2. An edit on a hidden page could
    // not take the focus.
    d.PgCtrl->setCurrentIndex(edit == "EdtGlyphSep" ? 1 : 2);
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    // The text is replaced by key strokes so that it passes the edit's key filter. The comparison
    // below makes sure that every typed key got through, so what follows is the work of the
    // leaving check alone. For the empty row the Backspace does it all.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, typed);
    QCOMPARE(e->text(), typed);
    // Only the focus moves here. Apply is not pressed, so the message and the new text come from
    // leaving the edit.
    d.BtnApply->setFocus();  // leaves the edit
    QCOMPARE(messages_, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(e->text(), shown);
    // The event loop gets a moment to run, so that a focus handed back after the message has
    // arrived before it is looked at.
    QTest::qWait(20);
    QCOMPARE(e->hasFocus(), refocused);
    // Apply stores what the edit holds now, never the refused text.
    messages_.clear();
    d.BtnApply->click();
    const std::string name = edit == "EdtGlyphSep" ? "GlyphSep" : edit == "EdtGlyphSepInner" ? "GlyphSepInner" : "GlyphSepOuter";
    // The question mark is what a missing key would give, so a value that was never written cannot
    // pass for a stored one.
    const std::string stored = TSettingsStore().ReadString("Options", name, "?");
    // With "1.2.3" the edit shows 5.5 and 5.5 is stored. In the empty row the edit shows nothing,
    // so the value last taken, 3.5, is expected instead.
    if (!shown.isEmpty()) QCOMPARE(QString::fromStdString(stored), shown);
    else QVERIFY(stored == "3.5");  // the last value taken

    // A readable value still in the edit when Apply is pressed is stored with the rest.
    e->setText("2.5");
    // click() does not move the focus, so no leaving check runs here and Apply itself has to read
    // the edit.
    d.BtnApply->click();
    QCOMPARE(TSettingsStore().ReadString("Options", name, "?"), std::string("2.5"));
  }

  // A text that is no number leaves the separation in force, not the default: "4" taken, then
  // "2,5" refused, and "4" is what the edit shows and Apply stores.
  void aRefusedSeparationKeepsTheValueInForce() {
    TTestEnv env;
    TFormChartDesign d;
    d.show();
    QVERIFY(Activate(&d));
    d.PgCtrl->setCurrentIndex(1);
    TFilteredEdit *e = d.EdtGlyphSep;
    // The first pass sets a value other than the default of 3.5. Without it the second pass could
    // not tell a value kept from a default put back.
    for (const char *typed : {"4", "2,5"}) {
      e->setFocus();
      QTRY_VERIFY(e->hasFocus());
      e->selectAll();
      QTest::keyClick(e, Qt::Key_Backspace);
      QTest::keyClicks(e, typed);
      d.BtnApply->setFocus();
    }
    // A single message, from the second pass: the 4 was taken silently.
    QCOMPARE(messages_, QStringList{"'2,5' is not a valid floating point value"});
    QCOMPARE(e->text(), QString("4"));
    messages_.clear();
    d.BtnApply->click();
    QCOMPARE(TSettingsStore().ReadString("Options", "GlyphSep", "?"), std::string("4"));
  }

  void theSeparationKeysAreDigitsPointAndComma() {
    TTestEnv env;
    TFormChartDesign d;
    d.show();
    d.PgCtrl->setCurrentIndex(1);
    QSignalSpy beeps(d.EdtGlyphSep, &TFilteredEdit::Rejected);
    d.EdtGlyphSep->clear();
    // The minus and the a are refused, one signal each, which leaves "2,5." and a count of 2. The
    // filter looks at single keys, so a text that is no number can still be typed.
    QTest::keyClicks(d.EdtGlyphSep, "-2a,5.");
    QCOMPARE(d.EdtGlyphSep->text(), QString("2,5."));
    QCOMPARE(beeps.count(), 2);
  }

  void theBoundSwitchesChooseTheRingOnEachTarget() {
    TProgram p;
    QVERIFY(p.OpenChart());
    p.OpenDesigner();
    TFormChartDesign *d = p.design;
    // The view's image holds the bound fills only: its glyphs are controls over it.
    auto boundInk = [&p] {
      const QImage &img = p.view->Renderer().Image();
      int n = 0;
      // Runs over the bound colours by their order in TDesignColor. Each colour comes from the
      // settings in force, so the count follows the designer and not a fixed palette.
      for (int c = dcSunLim; c <= dcSaturnLim; ++c)
        // Black and red are also the lines' and the retrograde marks' colours, and grey that of
        // the smoothed edges of black.
        if (c != dcSaturnLim && c != dcMarsLim && c != dcMoonLim)
          n += CountColor(img, ToQColor(p.design->Settings().Colors[c]));
      return n;
    };
    QVERIFY(boundInk() > 1000);
    // The report image has its glyphs drawn into it, so its fills are taken from the renderer's
    // own count and not from the colours of its pixels.
    QCOMPARE(p.DrawImage()->renderer.BoundFillCount(), 60);

    d->CBShowBoundUni->setChecked(false);
    d->BtnApply->click();
    QCOMPARE(boundInk(), 0);
    QCOMPARE(p.DrawImage()->renderer.BoundFillCount(), 0);

    d->CBShowBoundUni->setChecked(true);
    // With both boxes ticked the view loses its fills while the image keeps its 60. With
    // CBShowBoundUni off, as above, neither has them.
    d->CBPrintBoundOnly->setChecked(true);
    d->BtnApply->click();
    QCOMPARE(boundInk(), 0);
    QCOMPARE(p.DrawImage()->renderer.BoundFillCount(), 60);
    QVERIFY(messages_.isEmpty());
  }

  void theEuropeanCapricornReachesTheSampleAtOnceAndTheViewAtApply() {
    TProgram p;
    QVERIFY(p.OpenChart());
    p.OpenDesigner();
    TFormChartDesign *d = p.design;
    QLabel *neptune = p.view->GlyphLabel("NeptuneGly1");
    QVERIFY(neptune && neptune->isVisible());
    const QString other = QString::fromStdString(GlyphText(143)), euro = QString::fromStdString(GlyphText(201));
    QCOMPARE(neptune->text(), other);  // Neptune stands in Capricorn

    d->PgCtrl->setCurrentIndex(3);
    d->CBEuroCapricorn->click();
    // The sample changes with the click, while the view keeps code 143 until Apply.
    QCOMPARE(d->Sample[dcCapricorn]->GlyphCode(), 201);
    QCOMPARE(d->Sample[dcCapricorn]->text(), euro);
    QCOMPARE(p.view->ChartPoint("CPCapricorn")->GlyphCode(), 143);

    d->BtnApply->click();
    QCOMPARE(p.view->ChartPoint("CPCapricorn")->GlyphCode(), 201);
    QCOMPARE(p.view->ChartPoint("CPCapricorn")->text(), euro);
    // The label that shows Neptune's sign has to change along with the sign's own point on the
    // wheel.
    QCOMPARE(neptune->text(), euro);
    QVERIFY(p.view->ChartPoint("CPNeptune")->Hint().contains("Cp"));

    // Cancel brings the stored style back to the sample; the next showing of the main window
    // puts it on the view as well.
    d->CBEuroCapricorn->click();
    // Apply has stored the European style, so this click turns the box off and Cancel has to turn
    // it on again.
    d->BtnCancel->click();
    QVERIFY(d->CBEuroCapricorn->isChecked());
    QCOMPARE(d->Sample[dcCapricorn]->GlyphCode(), 201);
    p.view->close();
    QVERIFY(p.main->isVisible());
    QCOMPARE(p.view->ChartPoint("CPCapricorn")->GlyphCode(), 201);
    QCOMPARE(d->Sample[dcCapricorn]->GlyphCode(), 201);
  }

  void boundsAndPageAreKept() {
    TTestEnv env;
    {
      // This designer is gone before the next one is made, so the page and the size can reach the
      // second only through the store.
      TFormChartDesign d;
      d.show();
      d.PgCtrl->setCurrentIndex(4);
      d.move(40, 50);
      d.resize(700, 560);
      d.hide();
    }
    TSettingsStore store;
    QCOMPARE(store.ReadString("Designer", "PgIndex", ""), std::string("4"));
    QVERIFY(store.ValueExists("Forms", "fChtDesWidth"));
    // A hand-edited size of a billion pixels keeps the window on a screen's scale.
    store.WriteString("Forms", "fChtDesWidth", "1000000000");
    TFormChartDesign d;
    d.show();
    QCOMPARE(d.PgCtrl->currentIndex(), 4);
    QVERIFY(d.width() <= 16384);
  }

  void themes() {
    // Each scenario runs on a fresh store and designer. Its name is what a failure reports.
    struct Scenario {
      const char *name;
      std::function<void(TFormChartDesign &, TTestEnv &)> run;
    };
    // The text has to come first: Add is disabled while the edit is empty, and triggering a
    // disabled action does nothing.
    auto add = [](QLineEdit *edit, QAction *action, const QString &name) {
      edit->setText(name);
      action->trigger();
    };
    const std::vector<Scenario> scenarios = {
        {"add stores the boxes under the theme and lists it at the end",
         [&](TFormChartDesign &d, TTestEnv &) {
           add(d.EditVisibleTheme, d.actAddVisibleTheme, "First");
           d.CBVisible[vpMoon]->setChecked(false);
           d.CBVisible2[vpVesta]->setChecked(true);
           add(d.EditVisibleTheme, d.actAddVisibleTheme, "Second");
           QCOMPARE(d.LBVisibleThemes->count(), 2);
           QCOMPARE(d.LBVisibleThemes->item(1)->text(), QString("Second"));
           QCOMPARE(d.EditVisibleTheme->text(), QString("Second"));  // the edit keeps its text
           TSettingsStore store;
           // The theme holds the boxes of both sets in one section. Those of CBVisible2 have a 2
           // at the end of their key, as in viVesta2.
           QCOMPARE(store.ReadSection("Themes\\Visibility\\Second").size(), size_t(62));
           QCOMPARE(store.ReadString("Themes\\Visibility\\Second", "viMoon", ""), std::string("0"));
           QCOMPARE(store.ReadString("Themes\\Visibility\\Second", "viVesta2", ""), std::string("1"));
           QCOMPARE(store.ReadString("Themes\\Visibility\\First", "viMoon", ""), std::string("1"));
           QVERIFY(!store.SectionExists("Visible"));
         }},
        {"loading a theme sets the boxes only: no store write",
         [&](TFormChartDesign &d, TTestEnv &env) {
           d.CBVisible[vpMars]->setChecked(false);
           add(d.EditVisibleTheme, d.actAddVisibleTheme, "NoMars");
           d.CBVisible[vpMars]->setChecked(true);
           // Taken after the theme was added and the box ticked again, so any later difference
           // could come only from loading the theme.
           const QByteArray before = StoreBytes(env);
           d.LBVisibleThemes->item(0)->setSelected(true);
           // Selecting an item from code is not a click, so the click handler is called directly.
           d.LBVisibleThemesClick();
           QVERIFY(!d.CBVisible[vpMars]->isChecked());
           QVERIFY(!d.Settings().Visible[vpMars]);
           QVERIFY(d.bbRemoveVis->isEnabled());
           QCOMPARE(StoreBytes(env), before);
         }},
        {"the same name again is refused and the theme stays",
         [&](TFormChartDesign &d, TTestEnv &) {
           add(d.EditVisibleTheme, d.actAddVisibleTheme, "Dark");
           d.CBVisible[vpSun]->setChecked(false);
           // Names are compared without regard to case and to blanks at the ends. The Sun was
           // switched off just before, so a theme overwritten by mistake would hold 0 for viSun
           // instead of 1.
           for (const char *again : {"Dark", "dark", " DARK "}) {
             add(d.EditVisibleTheme, d.actAddVisibleTheme, again);
             // Takes the message out of the list as well, because the loop at the end accepts no
             // message left over.
             QCOMPARE(messages_.takeFirst(), QString(TFormChartDesign::UniqueThemeMessage));
           }
           QCOMPARE(d.LBVisibleThemes->count(), 1);
           QCOMPARE(TSettingsStore().ReadString("Themes\\Visibility\\Dark", "viSun", ""), std::string("1"));
           QCOMPARE(TSettingsStore().ReadSubSections("Themes\\Visibility").size(), size_t(1));
         }},
        {"an empty name disables Add; blanks alone are refused",
         [&](TFormChartDesign &d, TTestEnv &) {
           d.EditColorTheme->clear();
           QVERIFY(!d.actAddColorTheme->isEnabled());
           QVERIFY(!d.bbAddColor->isEnabled());
           d.EditColorTheme->setText("A");
           QVERIFY(d.actAddColorTheme->isEnabled());
           // Blanks count as text, so Add stays enabled, but nothing is left of the name once they
           // are dropped, and it gets the same message as a name already in use.
           add(d.EditColorTheme, d.actAddColorTheme, "   ");
           QCOMPARE(messages_.takeFirst(), QString(TFormChartDesign::UniqueThemeMessage));
           QCOMPARE(d.LBColorThemes->count(), 0);
           QVERIFY(!TSettingsStore().SectionExists("Themes"));
         }},
        {"a colour theme holds the glyph colours and keeps the bound colours",
         [&](TFormChartDesign &d, TTestEnv &env) {
           add(d.EditColorTheme, d.actAddColorTheme, "Plain");
           TSettingsStore store;
           QCOMPARE(store.ReadSection("Themes\\Colors\\Plain").size(), size_t(43));
           QVERIFY(!store.ValueExists("Themes\\Colors\\Plain", "clSunLim"));
           // Blue comes first again: FF, 80 and 00 stand for red 0, green 128 and blue 255.
           QCOMPARE(store.ReadString("Themes\\Colors\\Plain", "clPallas", ""), std::string("$00FF8000"));
           // Change a glyph and a bound colour through the dialog, then load the theme back.
           AnswerColorDialog(&d, QColor(10, 20, 30));
           ClickSample(&d, dcJupiter);
           AnswerColorDialog(&d, QColor(40, 50, 60));
           ClickSample(&d, dcJupiterLim);
           const QByteArray before = StoreBytes(env);
           d.LBColorThemes->item(0)->setSelected(true);
           d.LBColorThemesClick();
           // The theme was stored before the dialog changed Jupiter, so loading it brings purple
           // back. The bound colour below is not part of the theme and keeps its new value.
           QCOMPARE(d.Sample[dcJupiter]->FontColor(), ToQColor(StdColor::clPurple));
           QCOMPARE(d.Settings().Colors[dcJupiter], StdColor::clPurple);
           QCOMPARE(d.Sample[dcJupiterLim]->FontColor(), QColor(40, 50, 60));
           QCOMPARE(StoreBytes(env), before);
           QVERIFY(!store.SectionExists("Colors") && !store.SectionExists("Visible"));
         }},
        {"No and Cancel keep the theme and disable Remove; Yes removes it",
         [&](TFormChartDesign &d, TTestEnv &) {
           add(d.EditColorTheme, d.actAddColorTheme, "Dark");
           add(d.EditColorTheme, d.actAddColorTheme, "Light");
           // Every answer disables Remove, so each pass selects the item again. The first two keep
           // Dark in row 0; after Yes, Light moves up into its place.
           for (auto answer : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Yes}) {
             d.LBColorThemes->item(0)->setSelected(true);
             d.LBColorThemesClick();
             QVERIFY(d.bbRemoveColor->isEnabled());
             // Queued before the click, since the question is asked and answered while the click
             // is running.
             answers_.push_back(answer);
             d.bbRemoveColor->click();
             QCOMPARE(messages_.takeFirst(), QString(TFormChartDesign::DeleteThemeQuestion));
             QVERIFY(!d.bbRemoveColor->isEnabled());
             const bool kept = answer != QMessageBox::Yes;
             QCOMPARE(d.LBColorThemes->item(0)->text(), QString(kept ? "Dark" : "Light"));
             QCOMPARE(TSettingsStore().SectionExists("Themes\\Colors\\Dark"), kept);
           }
           QVERIFY(TSettingsStore().SectionExists("Themes\\Colors\\Light"));
         }},
        {"after a restart the lists show the store's order",
         [&](TFormChartDesign &d, TTestEnv &) {
           for (const char *name : {"Zeta", "Alpha", "Mid Tone"}) add(d.EditVisibleTheme, d.actAddVisibleTheme, name);
           QCOMPARE(d.LBVisibleThemes->item(2)->text(), QString("Mid Tone"));  // added at the end
           // A second designer on the same store stands for the restart.
           TFormChartDesign again;
           again.show();
           QStringList listed, stored;
           for (int i = 0; i < again.LBVisibleThemes->count(); ++i) listed << again.LBVisibleThemes->item(i)->text();
           for (const std::string &s : TSettingsStore().ReadSubSections("Themes\\Visibility"))
             stored << QString::fromStdString(s);
           QCOMPARE(listed, stored);
           // Keeps the comparison above from passing on two empty lists.
           QCOMPARE(listed.size(), 3);
           QVERIFY(!again.bbRemoveVis->isEnabled());
         }},
        {"a store holding one name in two cases lists it once",
         [&](TFormChartDesign &, TTestEnv &env) {
           // Opening a file for writing does not create its folder, so that is made first.
           QDir().mkpath(QFileInfo(env.IniFile()).path());
           QFile ini(env.IniFile());
           QVERIFY(ini.open(QIODevice::WriteOnly));
           ini.write("[Themes\\Colors\\Dark]\nclSun=clRed\n[Themes\\Colors\\dark]\nclSun=clBlue\n");
           ini.close();
           // The designer handed in was shown before the file was written, so a new one is made to
           // read it.
           TFormChartDesign again;
           again.show();
           QCOMPARE(again.LBColorThemes->count(), 1);
           again.LBColorThemes->item(0)->setSelected(true);
           again.LBColorThemesClick();
           // Of the two sections the first in the file counts: red from Dark, not blue from dark.
           QCOMPARE(again.Settings().Colors[dcSun], StdColor::clRed);
         }},
        {"hiding the designer disables both remove buttons",
         [&](TFormChartDesign &d, TTestEnv &) {
           add(d.EditVisibleTheme, d.actAddVisibleTheme, "One");
           d.LBVisibleThemes->item(0)->setSelected(true);
           d.LBVisibleThemesClick();
           QVERIFY(d.bbRemoveVis->isEnabled());
           d.hide();
           QVERIFY(!d.bbRemoveVis->isEnabled());
         }},
    };
    for (const Scenario &s : scenarios) {
      messages_.clear();
      // Made before the designer in every pass, so the designer is destroyed while its environment
      // still stands.
      TTestEnv env;
      TFormChartDesign d;
      d.show();
      d.PgCtrl->setCurrentIndex(5);
      s.run(d, env);
      // A failed check inside a scenario returns from its lambda only, so the loop asks for the
      // failure here, names the scenario and stops.
      if (QTest::currentTestFailed()) QFAIL(s.name);
      QVERIFY2(messages_.isEmpty(), s.name);
    }
  }

  void theThemeNameKeys() {
    TTestEnv env;
    TFormChartDesign d;
    d.show();
    d.PgCtrl->setCurrentIndex(5);
    QSignalSpy beeps(d.EditVisibleTheme, &TFilteredEdit::Rejected);
    QTest::keyClicks(d.EditVisibleTheme, "My Theme_2!");
    // The underscore and the exclamation mark are refused, one signal each; letters, digits and
    // the blank are taken.
    QCOMPARE(d.EditVisibleTheme->text(), QString("My Theme2"));
    QCOMPARE(beeps.count(), 2);
  }

  void picturesOfEveryPageAndOfTheViewAfterAColourTheme() {
    if (qgetenv("HORION_SCREENSHOT_DIR").isEmpty()) QSKIP("HORION_SCREENSHOT_DIR names no folder");
    TProgram p;
    QVERIFY(p.OpenChart());
    p.OpenDesigner();
    TFormChartDesign *d = p.design;
    d->resize(760, 560);
    for (int i = 0; i < d->PgCtrl->count(); ++i) {
      d->PgCtrl->setCurrentIndex(i);
      Keep(d->grab().toImage(), QString("designer-page-%1.png").arg(i));
    }
    // The samples at the largest sizes, Capricorn in the European form.
    d->PgCtrl->setCurrentIndex(3);
    for (QSpinBox *spin : {d->SEFontSize, d->SEGlyphFontSize, d->SEAsMcFontSize}) spin->setValue(40);
    d->CBEuroCapricorn->click();
    // Runs the event loop so that the layouts have settled before the picture is taken.
    QTest::qWait(50);  // the layouts take the samples' new sizes
    Keep(d->grab().toImage(), "designer-glyphs-largest.png");
    // Puts the sizes and the Capricorn form back, so the pictures that follow start from the
    // stored settings.
    d->BtnCancel->click();
    p.OpenDesigner();
    // A colour theme of strong colours, loaded and applied.
    for (auto [c, color] : {std::pair{dcSun, QColor(255, 0, 0)}, {dcMoon, QColor(0, 0, 255)},
                            {dcAries, QColor(0, 160, 0)}, {dcLeo, QColor(200, 0, 200)}}) {
      AnswerColorDialog(d, color);
      ClickSample(d, c);
    }
    d->EditColorTheme->setText("Strong");
    d->actAddColorTheme->trigger();
    // Drops the four colours just picked, which only the theme now holds. What the view shows
    // after Apply therefore comes from loading the theme.
    d->BtnCancel->click();
    p.OpenDesigner();
    d->LBColorThemes->item(0)->setSelected(true);
    d->LBColorThemesClick();
    d->BtnApply->click();
    QCOMPARE(p.view->ChartPoint("CPSun")->FontColor(), QColor(255, 0, 0));
    Keep(p.view->grab().toImage(), "view-after-colour-theme.png");
    QVERIFY(messages_.isEmpty());
  }
};

// The class with its Q_OBJECT macro is declared in this source file, so the moc output has to be
// included after it.
QTEST_MAIN(TestChartDesign)
#include "tst_ChartDesignF.moc"
