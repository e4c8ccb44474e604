// The program under a desktop font half again as large as the default, as a desktop's font
// setting gives it at the start: every window grows with it, no menu bar folds its menus away and
// no field, list, label or button shows its text cut.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "core/ChartSession.h"
#include "core/PXBirthCharts.h"
#include "display/forms/ChartDesignF.h"
#include "display/forms/EphemerisF.h"
#include "display/forms/ViewChartF.h"
#include "platform/GlyphFont.h"
#include "platform/forms/HelpF.h"
#include "reports/forms/ReportsF.h"
#include "reports/forms/TestimonyF.h"
#include "shell/HorionApp.h"
#include "shell/forms/ZodiacF.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/TestEnv.h"
#include "timelords/forms/TimeLordsF.h"

namespace {

QString Shown(QString text) { return text.remove(QRegularExpression("&(?!&)")).replace("&&", "&"); }

// The widest line of a text in the widget's font.
int TextWidth(const QWidget *w, const QString &text) {
  int widest = 0;
  for (const QString &line : text.split('\n')) widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
  return widest;
}

// What of the window shows cut: a menu bar's folded menus, a field's or a list's text wider than
// its box, a label or a button narrower than its text.
QStringList CutTexts(QWidget *window) {
  QStringList cut;
  const auto name = [](const QWidget *w) {
    return (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName());
  };
  for (QMenuBar *bar : window->findChildren<QMenuBar *>()) {
    if (!bar->isVisibleTo(window)) continue;
    const QToolButton *more = bar->findChild<QToolButton *>("qt_menubar_ext_button");
    if (more && more->isVisibleTo(window)) cut << name(bar) + ": menus folded away";
  }
  for (QWidget *w : window->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(window) || w->width() <= 0) continue;
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
      if (edit->text().isEmpty() || qobject_cast<QComboBox *>(edit->parentWidget())) continue;
      QStyleOptionFrame option;
      option.initFrom(edit);
      option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
      const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                             .marginsRemoved(edit->textMargins());
      // A line edit keeps 2 pixels on either side of its text.
      if (TextWidth(edit, edit->text()) > room.width() - 4) cut << name(edit) + ": \"" + edit->text() + "\"";
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
      if (combo->currentText().isEmpty()) continue;
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = combo->isEditable();
      const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
      int need = TextWidth(combo, combo->currentText());
      if (!combo->itemIcon(combo->currentIndex()).isNull()) need += combo->iconSize().width() + 4;
      if (need > room.width()) cut << name(combo) + ": \"" + combo->currentText() + "\"";
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
      if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText ||
          Qt::mightBeRichText(label->text()))
        continue;
      const QString text = label->buddy() ? Shown(label->text()) : label->text();
      const int room = label->contentsRect().width() - 2 * std::max(0, label->margin()) - std::max(0, label->indent());
      if (TextWidth(label, text) > room) cut << name(label) + ": \"" + label->text() + "\"";
    } else if (qobject_cast<QPushButton *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
      auto *button = static_cast<QAbstractButton *>(w);
      if (button->text().isEmpty()) continue;
      if (button->width() < button->sizeHint().width()) cut << name(button) + ": \"" + button->text() + "\"";
    }
  }
  return cut;
}

// Every page of every tab of the window is checked as it is shown.
QStringList CutTextsOnEveryPage(QWidget *window) {
  QStringList cut = CutTexts(window);
  for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
    const int was = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      QApplication::processEvents();
      for (const QString &c : CutTexts(window))
        if (!cut.contains(c)) cut << tabs->tabText(i) + ": " + c;
    }
    tabs->setCurrentIndex(was);
  }
  return cut;
}

}  // namespace

class TestLargerFont : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(RegisterGlyphFontFromResource());
    QFont large = QApplication::font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    QApplication::setFont(large);
  }

  void noWindowShowsItsTextsCutOrItsMenusFolded() {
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
    QApplication::processEvents();
    QStringList failures;
    const auto check = [&failures](QWidget *w) {
      QVERIFY(w);
      w->show();
      QApplication::processEvents();
      for (const QString &c : CutTextsOnEveryPage(w)) failures << w->objectName() + " / " + c;
    };
    check(app.FormZodiac);
    app.FormZodiac->ViewSelectedChart();
    check(app.FormViewChart);
    for (const QPointer<QWidget> &w : app.StartWindows()) {
      if (!w || w == app.FormZodiac || w == app.FormViewChart || w->objectName() == "FormSplash") continue;
      check(w);
      w->hide();
    }
    app.ShowReports();
    check(app.FormReports);
    app.ShowTestimony();
    check(app.FormTestimony);
    check(app.OpenEphemeris());
    ShowHelp(3000);
    check(HelpWindow());
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
  }
};

// The screen of a small notebook.
int main(int argc, char **argv) {
  return ExecOnScreens<TestLargerFont>(argc, argv,
                                  R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1366, "height": 768}]})");
}

#include "tst_LargerFont.moc"
