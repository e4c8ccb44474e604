#include "platform/forms/FieldBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSpinBox>

#include "platform/forms/RadioGroup.h"

struct TFieldBinderBase::TBinding {
  virtual ~TBinding() = default;
  virtual void Put() = 0;
  virtual void Take() = 0;
};

// A control of one kind and its field; Show and Read are the kind's, the rest is shared.
template <class Control, class V>
struct TFieldBinderBase::TBound : TBinding {
  TBound(Control *control, std::unique_ptr<TField<V>> field, void (*show)(Control *, const V &),
         V (*read)(const Control *))
      : control_(control), field_(std::move(field)), show_(show), read_(read) {}
  void Put() override { show_(control_, field_->Get()); }
  void Take() override { field_->Set(read_(control_)); }
  Control *control_;
  std::unique_ptr<TField<V>> field_;
  void (*show_)(Control *, const V &);
  V (*read_)(const Control *);
};

TFieldBinderBase::TFieldBinderBase(QObject *parent) : QObject(parent) {}
TFieldBinderBase::~TFieldBinderBase() = default;

void TFieldBinderBase::Put() {
  const QScopedValueRollback<bool> putting(putting_, true);
  for (const auto &b : bindings_) b->Put();
}

void TFieldBinderBase::Take() {
  for (const auto &b : bindings_) b->Take();
}

void TFieldBinderBase::Add(std::unique_ptr<TBinding> binding) { bindings_.push_back(std::move(binding)); }

void TFieldBinderBase::Changed() {
  if (!putting_) emit Edited();
}

void TFieldBinderBase::BindCheck(QCheckBox *box, std::unique_ptr<TField<bool>> field) {
  TField<bool> *f = field.get();
  Add(std::make_unique<TBound<QCheckBox, bool>>(
      box, std::move(field), [](QCheckBox *c, const bool &v) { c->setChecked(v); },
      [](const QCheckBox *c) { return c->isChecked(); }));
  connect(box, &QCheckBox::toggled, this, [this, f](bool on) {
    if (putting_) return;
    f->Set(on);
    Changed();
  });
}

void TFieldBinderBase::BindRadio(TRadioGroup *group, std::unique_ptr<TField<int>> field) {
  TField<int> *f = field.get();
  Add(std::make_unique<TBound<TRadioGroup, int>>(
      group, std::move(field), [](TRadioGroup *g, const int &v) { g->SetItemIndex(v); },
      [](const TRadioGroup *g) { return g->ItemIndex(); }));
  connect(group, &TRadioGroup::Click, this, [this, f](int index) {
    if (putting_) return;
    f->Set(index);
    Changed();
  });
}

void TFieldBinderBase::BindCombo(QComboBox *combo, std::unique_ptr<TField<int>> field) {
  TField<int> *f = field.get();
  Add(std::make_unique<TBound<QComboBox, int>>(
      combo, std::move(field), [](QComboBox *c, const int &v) { c->setCurrentIndex(v >= 0 && v < c->count() ? v : -1); },
      [](const QComboBox *c) { return c->currentIndex(); }));
  connect(combo, &QComboBox::currentIndexChanged, this, [this, f](int index) {
    if (putting_ || index < 0) return;
    f->Set(index);
    Changed();
  });
}

void TFieldBinderBase::BindSpin(QSpinBox *spin, std::unique_ptr<TField<int>> field) {
  TField<int> *f = field.get();
  Add(std::make_unique<TBound<QSpinBox, int>>(
      spin, std::move(field), [](QSpinBox *s, const int &v) { s->setValue(v); },
      [](const QSpinBox *s) { return s->value(); }));
  connect(spin, &QSpinBox::valueChanged, this, [this, f](int value) {
    if (putting_) return;
    f->Set(value);
    Changed();
  });
}

void TFieldBinderBase::BindText(QLineEdit *edit, std::unique_ptr<TField<std::string>> field) {
  TField<std::string> *f = field.get();
  Add(std::make_unique<TBound<QLineEdit, std::string>>(
      edit, std::move(field), [](QLineEdit *e, const std::string &v) { e->setText(QString::fromStdString(v)); },
      [](const QLineEdit *e) { return e->text().toStdString(); }));
  connect(edit, &QLineEdit::textChanged, this, [this, f](const QString &text) {
    if (putting_) return;
    f->Set(text.toStdString());
    Changed();
  });
}
