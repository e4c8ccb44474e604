// The binder of the settings windows: Put shows every field and writes none back, a change on a
// control writes its own field only (a stored index outside its list stays until an item is
// chosen), Take reads every control, and Edited is told for a change and never for Put.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>
#include <array>
#include <string>

#include "platform/forms/FieldBinder.h"
#include "platform/forms/RadioGroup.h"

namespace {

struct TSample {
  int Radio = 1;
  int Combo = 7;  // outside the list's three items
  int Spin = 12;
  bool Box = true;
  std::string Text = "365.25";
  bool Flags[2] = {false, true};
  std::array<std::string, 2> Lines = {"one", "two"};
};

struct TRig {
  QWidget window;
  TRadioGroup *radio = new TRadioGroup("RG", "Radio", {"a", "b", "c"}, &window);
  QComboBox *combo = new QComboBox(&window);
  QSpinBox *spin = new QSpinBox(&window);
  QCheckBox *box = new QCheckBox(&window);
  QLineEdit *text = new QLineEdit(&window);
  QCheckBox *flags[2] = {new QCheckBox(&window), new QCheckBox(&window)};
  QLineEdit *lines[2] = {new QLineEdit(&window), new QLineEdit(&window)};
  TSample value;
  TFieldBinder<TSample> binder{value};

  TRig() {
    combo->addItems({"x", "y", "z"});
    spin->setRange(0, 100);
    binder.Bind(radio, &TSample::Radio);
    binder.Bind(combo, &TSample::Combo);
    binder.Bind(spin, &TSample::Spin);
    binder.Bind(box, &TSample::Box);
    binder.Bind(text, &TSample::Text);
    for (int i = 0; i < 2; ++i) {
      binder.Bind(flags[i], &TSample::Flags, i);
      binder.Bind(lines[i], &TSample::Lines, i);
    }
  }
};

}  // namespace

class TestFieldBinder : public QObject {
  Q_OBJECT
private slots:
  void putShowsEveryFieldAndWritesNoneBack() {
    TRig rig;
    QSignalSpy edited(&rig.binder, &TFieldBinderBase::Edited);
    rig.binder.Put();
    QCOMPARE(rig.radio->ItemIndex(), 1);
    QCOMPARE(rig.combo->currentIndex(), -1);
    QCOMPARE(rig.value.Combo, 7);  // shown as no item, kept
    QCOMPARE(rig.spin->value(), 12);
    QVERIFY(rig.box->isChecked());
    QCOMPARE(rig.text->text(), QString("365.25"));
    QVERIFY(!rig.flags[0]->isChecked());
    QVERIFY(rig.flags[1]->isChecked());
    QCOMPARE(rig.lines[1]->text(), QString("two"));
    QCOMPARE(edited.count(), 0);
    QVERIFY(!rig.binder.Putting());
  }

  void aChangeWritesItsOwnFieldAndTellsEdited() {
    TRig rig;
    rig.binder.Put();
    QSignalSpy edited(&rig.binder, &TFieldBinderBase::Edited);
    rig.radio->findChild<QAbstractButton *>("RG_2")->click();
    QCOMPARE(rig.value.Radio, 2);
    rig.flags[0]->setChecked(true);
    QVERIFY(rig.value.Flags[0]);
    rig.lines[0]->setText("uno");
    QCOMPARE(rig.value.Lines[0], std::string("uno"));
    rig.spin->setValue(40);
    QCOMPARE(rig.value.Spin, 40);
    QCOMPARE(edited.count(), 4);
    QCOMPARE(rig.value.Combo, 7);  // untouched by the others' changes
    rig.combo->setCurrentIndex(1);
    QCOMPARE(rig.value.Combo, 1);
    rig.combo->setCurrentIndex(-1);
    QCOMPARE(rig.value.Combo, 1);  // no item chosen writes nothing
  }

  void takeReadsEveryControl() {
    TRig rig;
    rig.binder.Put();
    rig.value = TSample();
    rig.value.Text = "changed elsewhere";
    rig.binder.Take();
    QCOMPARE(rig.value.Text, std::string("365.25"));
    QCOMPARE(rig.value.Combo, -1);  // the control as it stands: no item
  }
};

QTEST_MAIN(TestFieldBinder)
#include "tst_FieldBinder.moc"
