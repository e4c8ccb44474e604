// The tip-of-the-day dialog, the splash screen, the about box and the link controls.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/SettingsStore.h"
#include "platform/Version.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/OpenUrl.h"
#include "shell/HorionApp.h"
#include "shell/TipTable.h"
#include "shell/forms/AboutF.h"
#include "shell/forms/PXURLlabel.h"
#include "platform/forms/PXUrlBitBtn.h"
#include "shell/forms/SplashF.h"
#include "shell/forms/TipsF.h"
#include "shell/forms/ZodiacF.h"
#include "support/TestEnv.h"

namespace {
QString TipText(TFormTips *t) { return t->findChild<QLabel *>("lblTip")->text(); }
// Expected texts are read from the table itself, so rewording a tip breaks no test here.
QString Tip(int i) { return QString::fromStdString(TipTable()[i]); }
// Buttons are found by object name, so renaming one in a form breaks the tests that press it.
void Press(QWidget *w, const char *name) { QTest::mouseClick(w->findChild<QPushButton *>(name), Qt::LeftButton); }
}  // namespace

class TestTipsSplashAbout : public QObject {
  Q_OBJECT

private slots:
  void eachShowingContinuesAfterTheLastClose() {
    // The environment is made before the app and before the settings are touched, and as the first
    // local it is destroyed last.
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormTips *t = app.FormTips;
    t->show();
    QCOMPARE(t->CurrentTip(), 0);
    QCOMPARE(TipText(t), Tip(0));
    Press(t, "BtnNext");
    QCOMPARE(TipText(t), Tip(1));
    Press(t, "BtnClose");
    QVERIFY(!t->isVisible());
    // Close stores the index of the tip on show, not of the next one. The next showing adds one: 1
    // is stored, so tip 2 comes up.
    QCOMPARE(TSettingsStore().ReadString("Tips", "LastTip", ""), std::string("1"));
    t->show();
    QCOMPARE(TipText(t), Tip(2));
  }

  void nextAndPreviousGoRound() {
    TTestEnv env;
    // The table's last index is 74, so a stored 73 opens on the last tip. From there the presses
    // go 74, 0, 1, then back 0, 74, 73, crossing the end in both directions.
    TSettingsStore().WriteInteger("Tips", "LastTip", 73);
    THorionApp app;
    app.ShowMainWindow();
    TFormTips *t = app.FormTips;
    t->show();
    QCOMPARE(t->CurrentTip(), 74);
    Press(t, "BtnNext");
    QCOMPARE(t->CurrentTip(), 0);
    Press(t, "BtnNext");
    QCOMPARE(t->CurrentTip(), 1);
    Press(t, "BtnPrevious");
    Press(t, "BtnPrevious");
    QCOMPARE(t->CurrentTip(), 74);
    QCOMPARE(TipText(t), Tip(74));
    Press(t, "BtnPrevious");
    QCOMPARE(t->CurrentTip(), 73);
  }

  void aStoredTipOutsideTheTableStartsAgain_data() {
    QTest::addColumn<QString>("stored");
    // A stored index out of range is not wrapped as Next wraps: 75 plus one would then come round
    // to tip 1, and 1000 to tip 26. Such values start at tip 0 instead.
    QTest::newRow("past the end") << "75";
    QTest::newRow("far past the end") << "1000";
    QTest::newRow("below the start") << "-7";
    QTest::newRow("not a number") << "seven";
  }
  void aStoredTipOutsideTheTableStartsAgain() {
    QFETCH(QString, stored);
    TTestEnv env;
    // Written as a string, because the row "seven" could not be stored through WriteInteger.
    TSettingsStore().WriteString("Tips", "LastTip", stored.toStdString());
    THorionApp app;
    app.ShowMainWindow();
    app.FormTips->show();
    QCOMPARE(app.FormTips->CurrentTip(), 0);
    QCOMPARE(TipText(app.FormTips), Tip(0));
  }

  void untickingTheBoxIsStoredByClose() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    TFormTips *t = app.FormTips;
    t->show();
    QCOMPARE(TSettingsStore().ReadString("Tips", "cbShowTips", ""), std::string("1"));  // written at showing
    t->findChild<QCheckBox *>("CBShowTips")->setChecked(false);
    t->close();  // by the frame: nothing written
    QCOMPARE(TSettingsStore().ReadString("Tips", "cbShowTips", ""), std::string("1"));
    t->show();
    // The box is unticked again, so the check does not depend on the state in which the new
    // showing left it. This time BtnClose ends the showing, and that is the way out that stores
    // the box.
    t->findChild<QCheckBox *>("CBShowTips")->setChecked(false);
    Press(t, "BtnClose");
    QCOMPARE(TSettingsStore().ReadString("Tips", "cbShowTips", ""), std::string("0"));
  }

  void splashAndAboutShowTheVersionLines() {
    TTestEnv env;
    THorionApp app;
    app.ShowMainWindow();
    // The app holds separate splash objects: the timer runs on StartSplash, while FormSplash keeps
    // its own stopped.
    TFormSplash *splash = app.StartSplash.data();
    QVERIFY(splash);
    QCOMPARE(splash->size(), QSize(506, 339));
    QCOMPARE(splash->VersionText(), QString(HORION_FILE_VERSION "      " HORION_LEGAL_COPYRIGHT));
    QVERIFY(splash->SplashTimer()->isActive());
    QVERIFY(!app.FormSplash->SplashTimer()->isActive());  // one timer per run

    app.FormZodiac->actAboutExecute();
    TFormAbout *about = app.FormAbout;
    QVERIFY(about && about->isVisible());
    QCOMPARE(about->windowTitle(), QString("About Horion"));
    QCOMPARE(about->findChild<QLabel *>("lblVersion")->text(), QString(HORION_INTERNAL_NAME " " HORION_FILE_VERSION));
    QCOMPARE(about->findChild<QLabel *>("lblCopyright")->text(), QString(HORION_LEGAL_COPYRIGHT));
    Press(about, "bbSplash");
    // This splash stays until the user closes it, so it has no running timer and shows a close
    // button instead. It is deleted after closing, hence the QPointer and the wait for null.
    QPointer<TFormSplash> kept = app.AboutSplash;
    QVERIFY(kept && kept->isVisible());
    QVERIFY(!kept->SplashTimer()->isActive());
    QVERIFY(kept->findChild<QPushButton *>("BtnClose")->isVisible());
    Press(kept, "BtnClose");
    QTRY_VERIFY(kept.isNull());
    // Opening the about box and its splash must not leave the main window's clock stopped.
    QVERIFY(app.FormZodiac->ClockRunning());
  }

  // The splash is painted when ShowSplash returns, and once: a second paint would only wait
  // for the window system to take the first.
  void theSplashIsPaintedOnceAsItShows() {
    TTestEnv env;
    struct TPaints : QObject {
      int Count = 0;
      bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) ++Count;
        // Returning false passes the event on, so the splash still paints itself while being
        // counted.
        return false;
      }
    } paints;
    for (int showing = 1; showing <= 2; ++showing) {
      TFormSplash splash(false);
      splash.installEventFilter(&paints);
      // Reset after construction, so that just the paints caused by ShowSplash count, for the
      // second splash as for the first.
      paints.Count = 0;
      splash.ShowSplash();
      // No events are processed between the call and this check, so the paint must have happened
      // inside ShowSplash itself.
      QCOMPARE(paints.Count, 1);
    }
  }

  void linkControlsOpenTheirAddress() {
    QList<QUrl> opened;
    // The opener records the address and answers true, so no browser starts during the test.
    SetUrlOpener([&opened](const QUrl &url) {
      opened << url;
      return true;
    });
    TPXURLLabel label;
    label.SetURL("https://example.org/tz-location.htm");
    QCOMPARE(label.text(), QString("https://example.org/tz-location.htm"));
    label.SetURL("https://example.org/other.htm");  // a caption that showed the old address follows
    QCOMPARE(label.text(), QString("https://example.org/other.htm"));
    // A caption of its own no longer follows the address; clearing it, further down, brings the
    // address back as the text.
    label.SetCaption("Find a place");
    label.SetURL("https://example.org/third.htm");
    QCOMPARE(label.text(), QString("Find a place"));
    label.SetCaption("");
    QCOMPARE(label.text(), QString("https://example.org/third.htm"));
    QVERIFY(label.font().underline());
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    // The label stands in no layout, so it is given a size for the click, which lands at its
    // centre.
    label.resize(200, 20);
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>({QUrl("https://example.org/third.htm")}));

    TPXUrlBitBtn button;
    button.SetURL("http://example.org/a");
    button.click();
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.last(), QUrl("http://example.org/a"));
    // Only web and mail addresses and local files are handed on.
    QVERIFY(!OpenUrl("javascript:alert(1)"));
    // The opener set above accepts whatever it gets, so a false here can only come from OpenUrl's
    // own refusal.
    QVERIFY(!OpenUrl("ftp://example.org/x"));
    QVERIFY(!OpenUrl(""));
    QVERIFY(OpenUrl("mailto:someone@example.org"));
    // A plain path is turned into a file URL before it reaches the opener.
    QVERIFY(OpenUrl("/tmp/page.html"));
    QCOMPARE(opened.last(), QUrl::fromLocalFile("/tmp/page.html"));

    // Where no browser starts, a click gives the address to open by hand; a refused one says
    // nothing.
    QStringList told;
    MessageHook::SetHook([&told](const QString &text, QMessageBox::StandardButtons) {
      told << text;
      return QMessageBox::Ok;
    });
    // From here the opener reports failure, as when no browser starts. Three clicks follow but two
    // messages are expected, button first and then label, since the refused address adds none.
    SetUrlOpener([](const QUrl &) { return false; });
    button.click();
    QTest::mouseClick(&label, Qt::LeftButton);
    button.SetURL("javascript:alert(1)");
    button.click();
    // The hook refers to the local list and would outlast this test, so it is cleared, and the
    // opener with it, before the function ends.
    MessageHook::SetHook({});
    SetUrlOpener({});
    QCOMPARE(told, QStringList({QString(NoBrowserForPageMessage) + "http://example.org/a",
                                QString(NoBrowserForPageMessage) + "https://example.org/third.htm"}));
  }
};

QTEST_MAIN(TestTipsSplashAbout)
#include "tst_TipsSplashAbout.moc"
