// The testimony wizard through its window on the hand-placed night chart (Mars in Aquarius, the
// Sun in Cancer), and its life as a window of the running program.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QtTest>

#include "core/ChartPoints.h"
#include "core/PXBirthCharts.h"
#include "core/SwissEph.h"
#include "display/forms/ViewChartF.h"
#include "platform/SettingsStore.h"
#include "reports/forms/TestimonyF.h"
#include "core/ChartSession.h"
#include "shell/HorionApp.h"
#include "shell/forms/ZodiacF.h"
#include "support/TestEnv.h"
#include "support/TestimonyChart.h"
#include "support/ListRows.h"

namespace {

QString Shown(QLabel *l) { return l->text(); }
bool Showing(QLabel *l) { return !l->isHidden(); }
QPushButton *Button(QWidget *w, const QString &name) { return w->findChild<QPushButton *>(name); }

void SaveShot(QWidget *w, const char *name) {
  if (const QByteArray dir = qgetenv("HORION_SCREENSHOT_DIR"); !dir.isEmpty())
    QVERIFY(w->grab().save(QString(dir) + "/" + name));
}

}  // namespace

class TestTestimonyF : public QObject {
  Q_OBJECT

private slots:
  void theSignificatorList() {
    TTestEnv env;
    TFormTestimony w;
    QCOMPARE(w.windowTitle(), QString("Testimony Wizard"));
    // One item for each point of the catalogue that offers one, in the chart point index's order.
    QCOMPARE(w.CBSignificator->count(), int(ChartPointIndexCount));
    for (unsigned i = 0; i < ChartPointIndexCount; ++i)
      QCOMPARE(w.CBSignificator->itemText(int(i)), QString(ChartPoints[i].Testimony));
    QCOMPARE(w.CBSignificator->currentIndex(), -1);
    QCOMPARE(w.CBSignificator->itemText(0), QString("Sun           (for hegemony, advancement, the father, kingship)"));
    QCOMPARE(w.CBSignificator->itemText(4),
             QString("Mars         (for captivities, violence, combat, lawsuits, etc...)"));
    QCOMPARE(w.CBSignificator->itemText(6),
             QString("Saturn       (for father, punishment, incarceration, diligence...)"));
    QCOMPARE(w.CBSignificator->itemText(27), QString("Marriage (women - Paulus)"));
    QCOMPARE(w.CBSignificator->itemText(35), QString("Accusation"));
    for (const char *name : {"lblSaturnVote", "lblMoonVote", "lblSaturnTestify", "lblMoonTestify", "BtnNext6",
                             "BtnBack2", "BtnBack6", "lblBoundNature", "lblTrigonNoWitness"})
      QVERIFY2(w.findChild<QWidget *>(name), name);
    QCOMPARE(Button(&w, "BtnNext6")->text(), QString("&Start Over"));
    QCOMPARE(w.lblDomicile->text(), QString("make selection above..."));
    QCOMPARE(w.lblDomicile->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(!Button(&w, "BtnNext1")->isEnabled());
  }

  void marsWalksThroughTheSixPages() {
    TTestEnv env;
    // The chart in the driver of a session whose view shows none: the wizard reads it as it is.
    ChartSession session;
    PlaceChart(session.Driver().PXBirthChart1());
    auto *w = new TFormTestimony(&session);
    w->show();
    QCOMPARE(w->Pages->currentIndex(), 0);

    w->CBSignificator->setCurrentIndex(4);
    QCOMPARE(Shown(w->lblDomicile), QString("Saturn"));
    QVERIFY(Showing(w->lblAversion) && !Showing(w->lblWitness));
    QVERIFY(w->BtnNext[0]->isEnabled());
    SaveShot(w, "testimony-page1.png");

    w->BtnNext[0]->click();
    QCOMPARE(w->Pages->currentIndex(), 1);
    QCOMPARE(Shown(w->lblExaltLord), QString("-"));
    QVERIFY(Showing(w->lblNoExalt) && !Showing(w->lblExaltWitness) && !Showing(w->lblExaltNoWitness));

    w->BtnNext[1]->click();
    QCOMPARE(Shown(w->lblBoundLord), QString("Mercury"));
    QCOMPARE(Shown(w->lblBoundNature), QString("Halbrecht says that it depends upon what planets witness (aspect) Mercury."));
    QCOMPARE(w->lblBoundNature->width(), 400);

    w->BtnNext[2]->click();
    QCOMPARE(Shown(w->lblTrigonLord), QString("Mercury"));
    QVERIFY(Showing(w->lblTrigonWitness) && !Showing(w->lblTrigonNoWitness));

    w->BtnNext[3]->click();
    QCOMPARE(w->Pages->currentIndex(), 4);
    QStringList votes;
    for (QLabel *l : w->lblVotes) votes << l->text();
    // Saturn, Jupiter, Mars, Sun, Venus, Mercury, Moon.
    QCOMPARE(votes, QStringList({"Yes", "Yes", "Yes", "Abstain", "Abstain", "Abstain", "Yes"}));
    QCOMPARE(w->findChild<QLabel *>("lblJupiterVote")->text(), QString("Yes"));

    w->BtnNext[4]->click();
    QCOMPARE(w->Pages->currentIndex(), 5);
    QCOMPARE(Shown(w->lblDomOfDom), QString("Mercury"));
    QStringList aspects;
    for (QLabel *l : w->lblTestify) aspects << l->text();
    QCOMPARE(aspects, QStringList({"Sextile", "Square", "Aversion", "Conjunction", "Conjunction",
                                   "(executes the sentence)", "Square"}));
    SaveShot(w, "testimony-page6.png");

    // Back shows the page before; Start Over the first, with the choice and its texts kept.
    Button(w, "BtnBack6")->click();
    QCOMPARE(w->Pages->currentIndex(), 4);
    Button(w, "BtnBack5")->click();
    QCOMPARE(w->Pages->currentIndex(), 3);
    w->BtnNext[3]->click();
    w->BtnNext[4]->click();
    w->BtnNext[5]->click();
    QCOMPARE(w->Pages->currentIndex(), 0);
    QCOMPARE(w->CBSignificator->currentIndex(), 4);
    QCOMPARE(Shown(w->lblDomicile), QString("Saturn"));
    QVERIFY(w->BtnNext[0]->isEnabled());

    // The Sun: the Moon in Libra sees it, so does Jupiter, its exaltation lord; 10 Cancer is
    // Venus's bound, and Mars, the trigon lord, cannot see Venus.
    w->CBSignificator->setCurrentIndex(0);
    QCOMPARE(Shown(w->lblDomicile), QString("Moon"));
    QVERIFY(Showing(w->lblWitness) && !Showing(w->lblAversion));
    w->BtnNext[0]->click();
    QCOMPARE(Shown(w->lblExaltLord), QString("Jupiter"));
    QVERIFY(Showing(w->lblExaltWitness) && !Showing(w->lblNoExalt) && !Showing(w->lblExaltNoWitness));
    w->BtnNext[1]->click();
    QCOMPARE(Shown(w->lblBoundLord), QString("Venus"));
    QCOMPARE(Shown(w->lblBoundNature), QString("Halbrecht says the standard will be lenient."));
    w->BtnNext[2]->click();
    QCOMPARE(Shown(w->lblTrigonLord), QString("Mars"));
    QVERIFY(Showing(w->lblTrigonNoWitness) && !Showing(w->lblTrigonWitness));

    // A chart computed anew while the wizard is open is read from the next step on.
    w->BtnNext[3]->click();
    QCOMPARE(w->lblVotes[0]->text(), QString("Yes"));  // Saturn in Virgo, sextile the Sun
    w->BtnBack[4]->click();
    TChartPlacement moved;
    moved.saturn = 190;  // Saturn goes on into Libra, square the Sun
    PlaceChart(session.Driver().PXBirthChart1(), moved);
    w->BtnNext[3]->click();
    QCOMPARE(w->lblVotes[0]->text(), QString("No"));
    w->BtnBack[4]->click();
    w->BtnBack[3]->click();
    w->BtnBack[2]->click();
    w->BtnBack[1]->click();
    QCOMPARE(w->Pages->currentIndex(), 0);
    delete w;
  }

  void placementIsKeptAndEveryOpeningIsAFreshWindow() {
    TTestEnv env;
    {
      TSettingsStore store;
      store.WriteInteger("Forms", "twfTop", 40);
      store.WriteInteger("Forms", "twfLeft", 30);
      store.WriteInteger("Forms", "twfWidth", 500);
      store.WriteInteger("Forms", "twfHeight", 400);
    }
    THorionApp app;
    TPXBirthCharts &charts = app.FormZodiac->PXCharts();
    charts.BirthChartSet()->AddChart("Ann", "Paris, France", "6/15/1985", "14:30:00", -2.0, "CEST -2:00",
                                     "48N51 24", "2E21 8", true, "American");
    charts.BirthChartSet()->AddChart("Ben", "Berlin, Germany", "1/3/1990", "8:00:00 AM", -1.0, "CET -1:00",
                                     "52N31 0", "13E24 0", true, "American");
    app.FormZodiac->AddChartLine("Ann");
    app.FormZodiac->AddChartLine("Ben");
    SetCurrentRow(app.FormZodiac->ChartList(), 0, QItemSelectionModel::SelectCurrent);
    app.FormSwissEph->CalculateChart(0, false);
    TFormViewChart *view = app.FormViewChart;
    view->show();
    QAction *open = view->Action("actTestimony");
    QVERIFY(open->isEnabled());
    open->trigger();
    QPointer<TFormTestimony> first = app.FormTestimony;
    QVERIFY(first && first->isVisible());
    QVERIFY(first->isWindow() && !first->parentWidget());
    QCOMPARE(first->frameGeometry().topLeft(), QPoint(30, 40));
    QCOMPARE(first->frameGeometry().size(), QSize(500, 400));
    open->trigger();
    QCOMPARE(app.FormTestimony.data(), first.data());

    // The Sun of the shown chart (Gemini), though another window left the driver's inner chart
    // holding Ben's (Sun in Capricorn) without publishing it.
    QCOMPARE(app.Session->ViewState().InnerChart(), 0);
    app.FormSwissEph->CalculateChart(1, true);
    first->CBSignificator->setCurrentIndex(0);
    QCOMPARE(first->lblDomicile->text(), QString("Mercury"));
    QCOMPARE(QString::fromStdString(app.FormSwissEph->InnerChartName()), QString("Ann"));
    app.FormSwissEph->CalculateChart(1, true);
    first->BtnNext[0]->click();
    QCOMPARE(first->lblExaltLord->text(), QString("NN"));  // Gemini's, with the node exalted there
    // Named, then passed over with its reason, never called absent.
    QVERIFY(first->lblNoExalt->text().startsWith("The North Node is exalted here, but a node is no planet"));
    QVERIFY(!first->lblExaltWitness->isVisibleTo(first) && !first->lblExaltNoWitness->isVisibleTo(first));
    QVERIFY(first->lblNoExalt->isVisibleTo(first));
    QCOMPARE(QString::fromStdString(app.FormSwissEph->InnerChartName()), QString("Ann"));

    first->move(60, 70);
    first->close();
    QTRY_VERIFY(!first);
    QVERIFY(!app.FormTestimony);
    QCOMPARE(TSettingsStore().ReadInteger("Forms", "twfLeft", -1), 60);

    open->trigger();
    QPointer<TFormTestimony> second = app.FormTestimony;
    QVERIFY(second && second->isVisible());
    QCOMPARE(second->CBSignificator->currentIndex(), -1);
    QCOMPARE(second->frameGeometry().topLeft(), QPoint(60, 70));

    // Closing the chart view closes the wizard too.
    view->close();
    QTRY_VERIFY(!second);

    // A hand-edited placement that no screen can show gives the designed size on the screen.
    {
      TSettingsStore store;
      store.WriteString("Forms", "twfWidth", "1000000000");
      store.WriteString("Forms", "twfLeft", "-5000000");
      store.WriteString("Forms", "twfTop", "x");
    }
    view->show();
    open->trigger();
    QVERIFY(app.FormTestimony);
    QCOMPARE(app.FormTestimony->frameGeometry().size(), QSize(468, 400));
    QVERIFY(app.FormTestimony->screen()->availableGeometry().contains(app.FormTestimony->frameGeometry().topLeft()));
  }
};

QTEST_MAIN(TestTestimonyF)
#include "tst_TestimonyF.moc"
