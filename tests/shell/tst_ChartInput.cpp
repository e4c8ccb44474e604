// The chart entry dialog: key filters, field checks with their messages and replacements, the
// default settings, the zone picker hand-over, OK into the chart list and the preview.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "core/ChartDesignSettings.h"
#include "core/GlyphCodes.h"
#include "core/PXLongConverter.h"
#include "core/PXBirthCharts.h"
#include "core/ProgramOptions.h"
#include "core/SwissEph.h"
#include "platform/GlyphFont.h"
#include "platform/SettingsStore.h"
#include "shell/forms/ChartInputF.h"
#include "core/forms/EntryChecks.h"
#include "platform/forms/FilteredEdit.h"
#include "platform/forms/MessageHook.h"
#include "support/TestEnv.h"
#include "support/MessageRecorder.h"

namespace {
// GlyphText gives a std::string, which fromStdString decodes as UTF-8, so expected texts compare
// as QStrings with what the label shows.
QString Glyph(int code) { return QString::fromStdString(GlyphText(code)); }
}  // namespace

// QtTest builds one object of this class for the whole run and calls init() and cleanup() around
// every test function and every data row. The session therefore lives through the run while the
// dialog is new each time. messages_ gathers the texts the dialog reports and lines_ the chart
// names it announces through ChartAdded, so a test acts on the dialog and then compares these two
// lists, the fields, the model and the chart list.
class TestChartInput : public QObject {
  Q_OBJECT
  QStringList messages_;
  std::unique_ptr<TTestEnv> env_;
  ChartSession session_;
  const ProgramOptions &options_ = session_.Options();
  // The returned TSettingsEdit is a temporary, so in EditOptions()->DateStyle = 2 it lives until
  // the end of that statement and no edit stays open afterwards.
  TSettingsEdit<ProgramOptions> EditOptions() { return session_.OptionsModel().Editing(); }
  // A reference taken while the object is being constructed: session_ must stay declared above it,
  // because members are initialised in the order of declaration.
  TPXBirthCharts &charts_ = session_.Charts();
  QStringList lines_;
  std::unique_ptr<TFormChartInput> entry_;

  // Looks the field up by its object name and gives null when the dialog has no such child.
  // Callers use the result unchecked, so renaming a field in the dialog means changing the names
  // here. The filtered fields are found too, being QLineEdits themselves.
  QLineEdit *Edit(const char *name) { return entry_->findChild<QLineEdit *>(name); }
  // Sets the texts from code, which bypasses the key filter, so a test can put in characters that
  // typing would refuse. Place and zone are not covered; tests set them separately where they
  // matter.
  void Fill(const QString &name, const QString &date, const QString &time, const QString &lat, const QString &lon) {
    Edit("EditName")->setText(name);
    Edit("EditDate")->setText(date);
    Edit("EditTime")->setText(time);
    Edit("EditLatitude")->setText(lat);
    Edit("EditLongitude")->setText(lon);
  }

private slots:
  // The session outlives the test, so its chart list and options are put back to a known state
  // here, or one test's chart or date style would reach the next. The message recorder goes in
  // before the dialog is built, so anything reported during construction is caught as well. The
  // connection dies with the dialog and has to be made anew each time.
  void init() {
    env_ = std::make_unique<TTestEnv>();
    messages_.clear();
    lines_.clear();
    charts_.BirthChartSet()->Clear();
    session_.OptionsModel().Commit(ProgramOptions());
    RecordMessages(messages_);
    entry_ = std::make_unique<TFormChartInput>(nullptr, &session_);
    connect(entry_.get(), &TFormChartInput::ChartAdded, this, [this](const QString &name) { lines_ << name; });
  }
  // Tears down in the reverse order of init(): the dialog goes first, while the hook and the
  // environment it was built in still exist. QtTest calls this after a failed test too, so no hook
  // stays behind that writes into messages_.
  void cleanup() {
    entry_.reset();
    MessageHook::SetHook({});
    env_.reset();
  }

  // Each row types a text into an emptied field and gives what should remain and how many keys are
  // refused. In "12Ta34" the T and the a are dropped one by one, leaving "1234" after 2 beeps.
  void keyFilters_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::newRow("name accent and bang") << "EditName" << QString::fromUtf8("Aé!b") << "Ab" << 2;
    QTest::newRow("name blank dash digits") << "EditName" << "Mars Return-2" << "Mars Return-2" << 0;
    // The length limit works apart from the filter: the 51st x is dropped without a beep, so the
    // count stays 0.
    QTest::newRow("name 51st character") << "EditName" << QString(51, 'x') << QString(50, 'x') << 0;
    QTest::newRow("date colon") << "EditDate" << "6:10/2004" << "610/2004" << 1;
    QTest::newRow("date minus and point") << "EditDate" << "10.6.-321" << "10.6.-321" << 0;
    QTest::newRow("latitude T and a") << "EditLatitude" << "12Ta34" << "1234" << 2;
    QTest::newRow("latitude n s") << "EditLatitude" << "12n3s 4" << "12n3s 4" << 0;
    // The direction letters belong to their field: latitude refuses E but takes n and s, and
    // longitude refuses N but takes w and e. Small letters pass and stay small.
    QTest::newRow("latitude E") << "EditLatitude" << "1E" << "1" << 1;
    QTest::newRow("longitude N") << "EditLongitude" << "1N2w3 e" << "12w3 e" << 1;
    QTest::newRow("time has no filter") << "EditTime" << "1:16:11 am!" << "1:16:11 am!" << 0;
  }
  void keyFilters() {
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    QLineEdit *e = Edit(edit.toLatin1().constData());
    e->clear();
    // The cast gives null for EditTime, which is no TFilteredEdit. No spy is made then, and the
    // comparisons below count 0 beeps for it.
    auto *filtered = qobject_cast<TFilteredEdit *>(e);
    std::unique_ptr<QSignalSpy> spy;
    if (filtered) spy = std::make_unique<QSignalSpy>(filtered, &TFilteredEdit::Rejected);
    for (QChar c : typed) {
      // The char overload of keyClick maps ASCII characters only, so any other character is sent
      // as an unknown key that carries the character as its text.
      if (c.unicode() < 128) QTest::keyClick(e, c.toLatin1());
      else QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QCOMPARE(e->text(), text);
    QCOMPARE(spy ? int(spy->count()) : 0, beeps);
    // Select all works in every field, filtered or not, without a beep.
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(e->selectedText(), text);
    QCOMPARE(spy ? int(spy->count()) : 0, beeps);
  }

  void pasteGoesThroughTheFilter() {
    auto *lat = qobject_cast<TFilteredEdit *>(Edit("EditLatitude"));
    QSignalSpy spy(lat, &TFilteredEdit::Rejected);
    lat->clear();
    QApplication::clipboard()->setText("12X34 5");
    QTest::keySequence(lat, QKeySequence::Paste);
    // A paste is taken or refused as a whole: the one X keeps out the good characters around it
    // too, and the refusal counts once, not once per character.
    QCOMPARE(lat->text(), QString());
    QCOMPARE(spy.count(), 1);
    QApplication::clipboard()->setText("12N34 56");
    QTest::keySequence(lat, QKeySequence::Paste);
    QCOMPARE(lat->text(), QString("12N34 56"));
    // Backspace and the copy key pass.
    QTest::keyClick(lat, Qt::Key_Backspace);
    QTest::keySequence(lat, QKeySequence::Copy);
    QCOMPARE(lat->text(), QString("12N34 5"));
    QCOMPARE(spy.count(), 1);
    // The context menu's paste is filtered as well.
    lat->clear();
    QApplication::clipboard()->setText("1E");
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), lat->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(lat, &menuEvent);
    QMenu *menu = nullptr;
    // The event handler opens the menu and returns, so the menu has to be looked for among the
    // visible top-level widgets before its paste action can be triggered.
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible()) menu = m;
    QVERIFY(menu);
    QAction *paste = TFilteredEdit::PasteActionOf(menu);
    QVERIFY(paste);
    paste->trigger();
    menu->close();
    QCOMPARE(lat->text(), QString());
    // One refusal from the keyboard paste of "12X34 5" and one from the menu's paste of "1E",
    // since the latitude takes no E.
    QCOMPARE(spy.count(), 2);
  }

  // A line break pasted into the place was taken, and the chart refused only at Retain: every
  // field takes on paste the control characters it takes on typing. The filtered fields refuse
  // such a paste whole, as they refuse the key; the place and the time, which typing gives no
  // control character, lose them, a line break becoming a blank.
  void aPasteTakesNoControlCharacterTypingWouldNot_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::newRow("place, a line end") << "EditPlace" << "Bergen\r" << "Bergen";
    // The pair \r\n becomes a single blank, not two, and the line end after the last word leaves
    // no blank behind.
    QTest::newRow("place, two lines") << "EditPlace" << "Bergen\r\nNorway\n" << "Bergen Norway";
    // The bell vanishes without a trace while the tab becomes a blank. The escape \x07 ends before
    // the g only because g is no hex digit; a letter from a to f there would be read as part of
    // it.
    QTest::newRow("place, a tab and a bell") << "EditPlace" << "Ber\x07gen,\tNorway" << "Bergen, Norway";
    QTest::newRow("place, a line separator") << "EditPlace" << QString("Bergen") + QChar(0x2028) + "Norway"
                                             << "Bergen Norway";
    QTest::newRow("time, a line end") << "EditTime" << "1:16:11 am\n" << "1:16:11 am";
    QTest::newRow("name, a line end") << "EditName" << "Bergen\r" << "";
    QTest::newRow("latitude, a line end") << "EditLatitude" << "60N23 35\r\n" << "";
  }
  void aPasteTakesNoControlCharacterTypingWouldNot() {
    QFETCH(QString, edit);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QLineEdit *e = Edit(edit.toLatin1().constData());
    e->clear();
    QApplication::clipboard()->setText(pasted);
    QTest::keySequence(e, QKeySequence::Paste);
    QCOMPARE(e->text(), text);
    // The cursor must stand behind the text that was kept, not at the length of the pasted one:
    // "Bergen\r\nNorway\n" has 15 characters, but the cursor belongs at 13.
    QCOMPARE(e->cursorPosition(), int(text.size()));
  }

  // Text composed by an input method (dead keys, compose) meets the same filter as typed keys.
  void composedTextGoesThroughTheFilter() {
    auto *name = qobject_cast<TFilteredEdit *>(Edit("EditName"));
    QSignalSpy spy(name, &TFilteredEdit::Rejected);
    name->setText("Ab");
    QInputMethodEvent accent;
    // A commit string with no preedit text is what a finished composition delivers. It arrives as
    // an input method event and not as a key press, so the key handling alone would not catch it.
    accent.setCommitString(QString::fromUtf8("\u00e9"));
    QApplication::sendEvent(name, &accent);
    QCOMPARE(name->text(), QString("Ab"));
    QCOMPARE(spy.count(), 1);
    QInputMethodEvent letter;
    letter.setCommitString("c");
    QApplication::sendEvent(name, &letter);
    QCOMPARE(name->text(), QString("Abc"));
    QCOMPARE(spy.count(), 1);
  }

  // The rows sit on both sides of the limits. The longest latitude read has 8 characters, "12N34
  // 56", and the longest longitude 9, "123E45 56", as its degrees may have three digits. Exactly
  // 90 degrees is read and 95 is not; 60 minutes are refused.
  void coordinateChecks_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("read");
    QTest::newRow("latitude of 10 characters") << "EditLatitude" << "123N45 678" << false;
    QTest::newRow("latitude of 9 characters") << "EditLatitude" << "12N34 567" << false;
    QTest::newRow("latitude of 8 characters") << "EditLatitude" << "12N34 56" << true;
    QTest::newRow("latitude without letter") << "EditLatitude" << "12X34" << false;
    QTest::newRow("latitude past the pole") << "EditLatitude" << "95N0 0" << false;
    QTest::newRow("latitude minutes past 59") << "EditLatitude" << "12N60 0" << false;
    QTest::newRow("latitude at the pole") << "EditLatitude" << "90S0 0" << true;
    QTest::newRow("longitude of 10 characters") << "EditLongitude" << "123E45 678" << false;
    QTest::newRow("longitude of 8 characters") << "EditLongitude" << "123E45 6" << true;
    QTest::newRow("longitude of 9 characters") << "EditLongitude" << "123E45 56" << true;
    QTest::newRow("longitude past the date line") << "EditLongitude" << "181W0 0" << false;
    QTest::newRow("longitude empty") << "EditLongitude" << "" << false;
  }
  void coordinateChecks() {
    QFETCH(QString, edit);
    QFETCH(QString, input);
    QFETCH(bool, read);
    const bool latitude = edit == "EditLatitude";
    QLineEdit *e = Edit(edit.toLatin1().constData());
    e->setText(input);
    const bool ok = latitude ? entry_->actDecodeLatitude() : entry_->actDecodeLongitude();
    QCOMPARE(ok, read);
    // The flag has to be clear after a refusal as well, because by then the replacement stands in
    // place of the refused text.
    QVERIFY(!entry_->Model().LLException());
    if (read) {
      QVERIFY(messages_.isEmpty());
      // A text that can be read stays as it was typed; the check does not rewrite it into another
      // form.
      QCOMPARE(e->text(), input);
    } else {
      QCOMPARE(messages_, QStringList{latitude ? EntryChecks::LatitudeMessage : EntryChecks::LongitudeMessage});
      QCOMPARE(e->text(), QString(latitude ? "0N0 0" : "0W0 0"));
    }
  }

  // The other tests compare messages with these same constants and would not notice a changed
  // wording, so parts of the texts are pinned here.
  void messagesAreTheFixedTexts() {
    QVERIFY(QString(EntryChecks::LatitudeMessage).startsWith("Latitude must be in the form of DD^MM_SS, where DD"));
    QVERIFY(QString(EntryChecks::LongitudeMessage).endsWith("and SS is one or two digit seconds"));
    QVERIFY(QString(EntryChecks::TimeMessage).endsWith("The minutes and seconds are optional. "));
    QVERIFY(QString(EntryChecks::DateMessage).contains("10/6/-321 European format.  The -321 (not -322)"));
  }

  void dateAndTimeChecks() {
    // Refused date: message, today's date in the options' order.
    EditOptions()->DateStyle = 2;
    Edit("EditDate")->setText("6-10");
    entry_->actDecodeDate();
    QCOMPARE(messages_, QStringList{EntryChecks::DateMessage});
    const QDate today = QDate::currentDate();
    // Style 2 puts the year first, and month and day come without leading zeros, as in 2004/6/10.
    QCOMPARE(Edit("EditDate")->text(), QString("%1/%2/%3").arg(today.year()).arg(today.month()).arg(today.day()));
    QVERIFY(!entry_->Model().DateException());
    // A read date is kept and handed on.
    messages_.clear();
    Edit("EditDate")->setText("-321/6/10");
    entry_->actDecodeDate();
    QVERIFY(messages_.isEmpty());
    // The minus sign belongs to the year and survives the split at the slashes, so "-321/6/10"
    // gives -321, 6 and 10.
    QCOMPARE(entry_->LastYear(), -321);
    QCOMPARE(entry_->LastMonth(), 6);
    QCOMPARE(entry_->LastDay(), 10);
    // The model reads ":" times only: dotted times are refused and replaced by now.
    Edit("EditTime")->setText("13.16.11");
    entry_->actDecodeTime();
    QCOMPARE(messages_, QStringList{EntryChecks::TimeMessage});
    // The moment of the replacement cannot be known in advance, so only its form is checked:
    // 12-hour time with two-digit minutes and seconds and AM or PM.
    QVERIFY(QRegularExpression("^\\d{1,2}:\\d\\d:\\d\\d [AP]M$").match(Edit("EditTime")->text()).hasMatch());
    messages_.clear();
    Edit("EditTime")->setText("1:16:11 PM");
    entry_->actDecodeTime();
    QVERIFY(messages_.isEmpty());
    // The model counts in 24 hours, so 1 PM is read as 13.
    QCOMPARE(entry_->LastHour(), 13);
    QCOMPARE(entry_->LastMinute(), 16);
  }

  void leavingAFieldChecksIt() {
    entry_->show();
    // Keyboard focus works only in an active window; without this wait the Tab below might not
    // make the field lose focus.
    QVERIFY(QTest::qWaitForWindowActive(entry_.get()));
    Edit("EditLatitude")->setFocus();
    Edit("EditLatitude")->setText("12X34");
    QTest::keyClick(Edit("EditLatitude"), Qt::Key_Tab);
    QCOMPARE(messages_, QStringList{EntryChecks::LatitudeMessage});
    QCOMPARE(Edit("EditLatitude")->text(), QString("0N0 0"));
    // The refused field takes the focus back, so the user stays at the replacement instead of
    // moving on with Tab.
    QVERIFY(Edit("EditLatitude")->hasFocus());
  }

  void showingANewChartTakesNowAndTheDefaults() {
    {
      // The defaults must be in the store before show(), since it is the showing of a new chart
      // that reads them into the fields and the model.
      TSettingsStore store;
      store.WriteString("Location", "FTimeZone", "-1");
      store.WriteString("Location", "FZoneInfo", "CET -1:00");
      store.WriteString("Location", "FLatitude", "48N51 0");
      store.WriteString("Location", "FLongitude", "2E20 0");
      store.WriteString("Location", "FPlaceName", "Paris");
    }
    entry_->show();
    QCOMPARE(entry_->windowTitle(), QString("Input New Birth Data:"));
    QCOMPARE(Edit("EditName")->text(), QString("Current Transits"));
    QCOMPARE(Edit("EditPlace")->text(), QString("Paris"));
    QCOMPARE(Edit("EditZone")->text(), QString("CET -1:00"));
    QCOMPARE(entry_->Model().TimeZone(), -1.0);
    QCOMPARE(Edit("EditDate")->text(), EntryChecks::TodayText(1));
    // Edit mode keeps the fields it was given.
    entry_->hide();
    // The window title decides the mode. It has to be set after hide() and before show(), because
    // hiding puts the new-chart title back, and showing under that title would replace "Kept" with
    // the defaults.
    entry_->setWindowTitle("Edit Birth Chart Info:");
    Edit("EditName")->setText("Kept");
    entry_->show();
    QCOMPARE(Edit("EditName")->text(), QString("Kept"));
    entry_->hide();
    QCOMPARE(entry_->windowTitle(), QString("Input New Birth Data:"));
  }

  void defaultSettingsSaveAndRestore() {
    Edit("EditLatitude")->setText("12N34 56");
    Edit("EditLongitude")->setText("1W2 3");
    Edit("EditPlace")->setText("Somewhere");
    entry_->ApplyPickedZone(5.5, "IT -5:30");
    entry_->findChild<QCheckBox *>("CBAutoLookup")->setChecked(true);
    // The restore button stays disabled until a default location has been saved.
    QVERIFY(!entry_->findChild<QPushButton *>("BtnRestoreDefault")->isEnabled());
    entry_->actSaveDefaultLocation();
    QVERIFY(entry_->findChild<QPushButton *>("BtnRestoreDefault")->isEnabled());
    const TSettingsStore store;
    // The settings are kept as text: the zone number as "5.5" and the ticked box as "1". The
    // zone's label is kept apart from its number, and both come back as they were given.
    QCOMPARE(store.ReadString("Location", "FTimeZone", ""), std::string("5.5"));
    QCOMPARE(store.ReadString("Location", "FAutoLookup", ""), std::string("1"));
    QCOMPARE(store.ReadString("Location", "FLatitude", ""), std::string("12N34 56"));

    Edit("EditLatitude")->setText("1N1 1");
    entry_->ApplyPickedZone(0, "UT 0:00");
    entry_->actRestoreDefaultLocation();
    QCOMPARE(Edit("EditLatitude")->text(), QString("12N34 56"));
    QCOMPARE(Edit("EditZone")->text(), QString("IT -5:30"));
    QCOMPARE(entry_->Model().TimeZone(), 5.5);

    // A zone that is not a number stops the restore with the conversion message; nothing moves.
    TSettingsStore().WriteString("Location", "FTimeZone", "five");
    Edit("EditLatitude")->setText("1N1 1");
    // Called directly, the restore lets the conversion error out as an exception. The showing and
    // the button, tested next, turn the same error into a message. In each case the zone is read
    // before any field is changed, which the untouched latitude proves.
    QVERIFY_THROWS_EXCEPTION(std::exception, entry_->actRestoreDefaultLocation());
    QCOMPARE(Edit("EditLatitude")->text(), QString("1N1 1"));
    messages_.clear();
    entry_->show();  // the showing reports it
    QCOMPARE(messages_, QStringList{"The setting \"FTimeZone\" of [Location] in \"" + QString::fromStdString(TSettingsStore().FileName()) +
                                    "\": 'five' is not a valid floating point value"});
    // So does the button, without the error leaving the click.
    messages_.clear();
    // Set again so that the check after the click does not depend on what the showing left in the
    // field.
    Edit("EditLatitude")->setText("1N1 1");
    QTest::mouseClick(entry_->findChild<QPushButton *>("BtnRestoreDefault"), Qt::LeftButton);
    QCOMPARE(messages_, QStringList{"The setting \"FTimeZone\" of [Location] in \"" + QString::fromStdString(TSettingsStore().FileName()) +
                                    "\": 'five' is not a valid floating point value"});
    QCOMPARE(Edit("EditLatitude")->text(), QString("1N1 1"));

    // A zone beyond any on Earth, which a chart file would refuse, likewise, with its text.
    for (const char *zone : {"25", "-24.0000001", "1e308"}) {
      TSettingsStore().WriteString("Location", "FTimeZone", zone);
      messages_.clear();
      QTest::mouseClick(entry_->findChild<QPushButton *>("BtnRestoreDefault"), Qt::LeftButton);
      QCOMPARE(messages_, QStringList{"The setting \"FTimeZone\" of [Location] in \"" +
                                      QString::fromStdString(TSettingsStore().FileName()) + "\": \"" + zone +
                                      "\" is out of range (hours from -24 to 24, west of Greenwich positive); the "
                                      "default location was not restored."});
      QCOMPARE(Edit("EditLatitude")->text(), QString("1N1 1"));
      // The model still holds the 5.5 from the restore that succeeded above.
      QCOMPARE(entry_->Model().TimeZone(), 5.5);
    }
  }

  void okAddsTheChart() {
    EditOptions()->DateStyle = 0;
    entry_->show();
    // The fields are filled after show(), because showing a new chart writes the defaults into
    // them and would overwrite these texts.
    Fill("Test", "10.6.2004", "1:16:11 AM", "12N34 56", "123E4 5");
    Edit("EditPlace")->setText("Here, There");
    entry_->ApplyPickedZone(-8, "AWST -8:00");
    entry_->findChild<QPushButton *>("BtnLoadCht")->click();
    QVERIFY(messages_.isEmpty());
    QVERIFY(!entry_->isVisible());
    QCOMPARE(lines_, QStringList{"Test"});
    QCOMPARE(charts_.BirthChartSet()->Count(), 1);
    const TBirthChartItem *item = charts_.BirthChartSet()->Items(0);
    QCOMPARE(item->ChartName(), std::string("Test"));
    QCOMPARE(item->PlaceName(), std::string("Here, There"));
    // The chart keeps the date as typed together with the name of its style, "European" for style
    // 0. Without that name 10.6.2004 could be read as 10 June or 6 October.
    QCOMPARE(item->Date(), std::string("10.6.2004"));
    QCOMPARE(item->Time(), std::string("1:16:11 AM"));
    QCOMPARE(item->TimeZone(), -8.0);
    QCOMPARE(item->ZoneInfo(), std::string("AWST -8:00"));
    QCOMPARE(item->Latitude(), std::string("12N34 56"));
    QCOMPARE(item->Longitude(), std::string("123E4 5"));
    QCOMPARE(item->DateStyle(), std::string("European"));
    // OK adds the chart to the list in memory; it still counts as unsaved.
    QVERIFY(!item->Saved());
  }

  // Enter is no character of a filtered field: it beeps there, is dropped and adds no chart; in the
  // time and place, which have no filter, it presses OK.
  void enterIsDroppedInTheFilteredFields() {
    EditOptions()->DateStyle = 1;
    entry_->show();
    QVERIFY(QTest::qWaitForWindowExposed(entry_.get()));
    Fill("Test", "6/10/2004", "1:16:11 AM", "12N34 56", "123E4 5");
    for (const char *name : {"EditName", "EditDate", "EditLatitude", "EditLongitude"}) {
      auto *e = qobject_cast<TFilteredEdit *>(Edit(name));
      QVERIFY(e);
      // A new spy for each field starts at zero, so the expected 2 are the Return and the Enter
      // sent to this field alone.
      QSignalSpy beeps(e, &TFilteredEdit::Rejected);
      const QString before = e->text();
      e->setFocus();
      for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(e, key);
      QCOMPARE(beeps.count(), 2);
      QCOMPARE(e->text(), before);
      QVERIFY(entry_->isVisible());
      QVERIFY(lines_.isEmpty());
    }
    QCOMPARE(charts_.BirthChartSet()->Count(), 0);
    Edit("EditPlace")->setFocus();
    QTest::keyClick(Edit("EditPlace"), Qt::Key_Return);
    QCOMPARE(lines_, QStringList{"Test"});
    QVERIFY(!entry_->isVisible());
  }

  // Other windows reach the dialog's actions by their names.
  void namedActionsRunTheButtons() {
    auto *load = entry_->findChild<QAction *>("actLoadChart");
    QVERIFY(load);
    QVERIFY(entry_->findChild<QAction *>("actSaveDefaultLocation"));
    QVERIFY(entry_->findChild<QAction *>("actRestoreDefaultLocation"));
    Fill("Named", "10/6/2004", "12:00:00", "12N34 56", "1W2 3");
    // The action works without the dialog having been shown. The comparison of messages_ at the
    // end, which expects one text only, also proves that this loading reported nothing.
    load->trigger();
    QCOMPARE(lines_, QStringList{"Named"});
    QCOMPARE(charts_.BirthChartSet()->Count(), 1);
    TSettingsStore().WriteString("Location", "FTimeZone", "five");
    // Through the action the conversion error becomes a message, as with the button, and does not
    // throw as the direct call does.
    entry_->findChild<QAction *>("actRestoreDefaultLocation")->trigger();
    QCOMPARE(messages_, QStringList{"The setting \"FTimeZone\" of [Location] in \"" + QString::fromStdString(TSettingsStore().FileName()) +
                                    "\": 'five' is not a valid floating point value"});
  }

  void okChecksEveryFieldFirst() {
    // Texts that never passed a field check (a file, the retained charts) are checked by OK and
    // the chart is not cast at the previous chart's place.
    Fill("Bad", "x.y", "noon", "12X34", "200W0 0");
    entry_->actLoadChart();
    // One OK reports all four fields, in the order date, time, latitude, longitude, rather than
    // stopping at the first.
    QCOMPARE(messages_, (QStringList{EntryChecks::DateMessage, EntryChecks::TimeMessage,
                                     EntryChecks::LatitudeMessage, EntryChecks::LongitudeMessage}));
    // The chart is still added, with the replacements in place of the refused texts: today's date
    // and 0N0 0, 0W0 0.
    const TBirthChartItem *item = charts_.BirthChartSet()->Items(0);
    QCOMPARE(item->Latitude(), std::string("0N0 0"));
    QCOMPARE(item->Longitude(), std::string("0W0 0"));
    QCOMPARE(QString::fromStdString(item->Date()), EntryChecks::TodayText(1));
    QCOMPARE(entry_->Model().LatDeg(), 0);
  }

  void previewShowsTheAnglesInGlyphs() {
    // 6 October 2004 12:00 UT at 51N30 0, 0W7 0: Ascendant 255.08 (15 Sagittarius) and Midheaven
    // 196.68 (16 Libra) by swetest -house with Placidus.
    Fill("London", "10/6/2004", "12:00:00 PM", "51N30 0", "0W7 0");
    entry_->ApplyPickedZone(0, "UT 0:00");
    // Setting text from code is not the same as leaving a field, so the date and time are read
    // into the model here before the angles are asked for.
    entry_->actDecodeDate();
    entry_->actDecodeTime();
    entry_->CheckAngles();
    // The degrees are cut off, not rounded. Sagittarius begins at 240, so 255.08 shows as 15;
    // Libra begins at 180, so 196.68 is 16.68 within the sign and shows as 16, not 17.
    const QString expected = Glyph(GlyphCode::Ascendant) + "  15 " + Glyph(GlyphCode::Sagittarius) + "   " +
                             Glyph(GlyphCode::Midheaven) + "  16 " + Glyph(GlyphCode::Libra);
    QCOMPARE(entry_->findChild<QLabel *>("STAscMc")->text(), expected);
    QCOMPARE(entry_->findChild<QLabel *>("STAscMc")->font().family(), QString("quillglyphs"));
  }


  // The preview takes the sidereal time the chart's houses take, and follows a zone picked after
  // the date and time were typed: it shows the angles the chart gets. swetest -house (Placidus)
  // gives the angles of the UT moments.
  void previewAgreesWithTheChart_data() {
    // The zone is added to the local time to get UT, west being positive: 12:00 with zone -2 is
    // 10:00 UT. The asc and mc columns are ecliptic longitudes in degrees.
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<double>("zone");
    QTest::addColumn<double>("asc");
    QTest::addColumn<double>("mc");
    // Paris, 14 July 1990 12:00 CEST (10:00 UT)
    QTest::newRow("modern") << "7/14/1990" << "48N52 0" << "2E20 0" << -2.0 << 175.8828249 << 84.8107118;
    // Alexandria, 20 March 150 12:00 at zone -2 (10:00 UT)
    QTest::newRow("ancient") << "3/20/150" << "31N12 0" << "29E55 0" << -2.0 << 100.5843393 << 356.1255774;
  }
  void previewAgreesWithTheChart() {
    QFETCH(QString, date);
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(double, zone);
    QFETCH(double, asc);
    QFETCH(double, mc);
    TFormSwissEph &driver = session_.Driver();
    Fill("Preview", date, "12:00:00", lat, lon);
    // With this zone 12:00 would mean 17:00 UT, seven hours from the moment wanted, so angles left
    // over from it could not pass the checks below.
    entry_->ApplyPickedZone(5, "EST +5:00");  // the restored default, before the atlas answers
    entry_->actDecodeDate();
    entry_->actDecodeTime();
    entry_->CheckAngles();
    entry_->ApplyPickedZone(zone, "CEST -2:00");  // no further call: the preview follows by itself
    // The driver's last angles are the preview's.
    const double shownAsc = driver.AnglesAscPos(), shownMc = driver.AnglesMCPos();
    // Degrees times 60 are arc minutes, so the preview may differ from the reference by less than
    // half an arc minute.
    QVERIFY(std::fabs(shownAsc - asc) * 60 < 0.5);
    QVERIFY(std::fabs(shownMc - mc) * 60 < 0.5);
    TPXLongConverter a, m;
    a.SetLongitude(asc);
    m.SetLongitude(mc);
    // The expected label is built from the reference values and not from the driver's, so a wrong
    // angle cannot confirm itself. For the modern row, 175.88 is 25 degrees into its sign and
    // 84.81 is 24.
    const QString expected = Glyph(GlyphCode::Ascendant) + "  " + QString::number(a.Degree()) + " " +
                             QString::fromStdString(a.Glyph()) + "   " + Glyph(GlyphCode::Midheaven) + "  " +
                             QString::number(m.Degree()) + " " + QString::fromStdString(m.Glyph());
    QCOMPARE(entry_->findChild<QLabel *>("STAscMc")->text(), expected);

    entry_->actLoadChart();
    QCOMPARE(charts_.BirthChartSet()->Count(), 1);
    driver.CalculateChart(0, true);
    const TPXBirthChart &chart = driver.PXBirthChart1();
    // The limit is much tighter here, 0.01 arc minutes or 0.6 arc seconds, since both values come
    // from the program itself and should rest on the same calculation.
    QVERIFY2(std::fabs(chart.AscPos() - shownAsc) * 60 < 0.01, qPrintable(QString::number(chart.AscPos())));
    QVERIFY2(std::fabs(chart.MCPos() - shownMc) * 60 < 0.01, qPrintable(QString::number(chart.MCPos())));
  }

  void screenshot() {
    // The glyph font has to be registered before the picture is taken, so that the angles' glyphs
    // can be drawn with it.
    QVERIFY(RegisterGlyphFontFromResource());
    entry_->show();
    Fill("Mars Return", "10/6/2004", "12:00:00 PM", "51N30 0", "0W7 0");
    Edit("EditPlace")->setText("London, England");
    entry_->ApplyPickedZone(0, "UT 0:00");
    entry_->actDecodeDate();
    entry_->actDecodeTime();
    entry_->CheckAngles();
    const QString out = qEnvironmentVariable("HORION_SCREENSHOT_DIR");
    // Without the environment variable the test only runs through the steps and writes nothing.
    // With it, a picture that cannot be saved, for instance because the folder does not exist,
    // fails the test.
    if (!out.isEmpty()) QVERIFY(entry_->grab().save(out + "/chart-entry.png"));
  }
};

// Supplies main() with a QApplication, which the widgets and the clipboard need. The moc include
// after it is required because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestChartInput)
#include "tst_ChartInput.moc"
