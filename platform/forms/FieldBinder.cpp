/*
 * Keeps a list of bindings, each joining one control to one field, and moves values between them
 * in both directions. Every Bind function ends in BindKind, which stores the binding for Put and
 * Take and connects the control's change signal, so a user's edit reaches the field at once and
 * then emits Edited. The putting_ flag is what separates the two directions: while Put fills the
 * controls, their change signals are ignored.
 */
#include "platform/forms/FieldBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <type_traits>

#include "platform/forms/RadioGroup.h"

// The common face of all bindings, so that controls and fields of different types can stand in one
// list.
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
  // The control is not owned and must still exist whenever Put or Take runs; the field accessor
  // below belongs to the binding.
  Control *control_;
  std::unique_ptr<TField<V>> field_;
  void (*show_)(Control *, const V &);
  V (*read_)(const Control *);
};

TFieldBinderBase::TFieldBinderBase(QObject *parent) : QObject(parent) {}
// Defined here because destroying the list needs the complete TBinding, which the header only
// declares.
TFieldBinderBase::~TFieldBinderBase() = default;

void TFieldBinderBase::Put() {
  // Restores the earlier value on every way out. Without the flag a control that adjusts what it
  // is given would write back: a spin box limited to 10 and given 20 shows 10, while the field
  // keeps 20.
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

namespace {
// What a change signal gives, as the field holds it.
template <class V, class Arg>
V FieldValue(Arg value) {
  // Text is held as UTF-8, the encoding toStdString gives and fromStdString expects.
  if constexpr (std::is_same_v<V, std::string>) return value.toStdString();
  else return V(value);
}
}  // namespace

// A control of one kind bound: shown and read by its kind's two steps, and followed by its
// change signal, whose value (one the kind refuses aside) goes into the field.
template <class Control, class V, class Arg>
void TFieldBinderBase::BindKind(Control *control, std::unique_ptr<TField<V>> field, void (*show)(Control *, const V &),
                                V (*read)(const Control *), void (Control::*changed)(Arg), bool (*refused)(Arg)) {
  // Taken before the move below, which leaves field empty. The object itself stays where it is on
  // the heap, owned by the binding, so the slot can keep using this pointer.
  TField<V> *f = field.get();
  Add(std::make_unique<TBound<Control, V>>(control, std::move(field), show, read));
  connect(control, changed, this, [this, f, refused](Arg value) {
    // The field is written before Changed is called, so whoever hears Edited reads the new value.
    if (putting_ || (refused && refused(value))) return;
    f->Set(FieldValue<V, Arg>(value));
    Changed();
  });
}

void TFieldBinderBase::BindCheck(QCheckBox *box, std::unique_ptr<TField<bool>> field) {
  BindKind<QCheckBox, bool, bool>(
      box, std::move(field), [](QCheckBox *c, const bool &v) { c->setChecked(v); },
      [](const QCheckBox *c) { return c->isChecked(); }, &QCheckBox::toggled);
}

void TFieldBinderBase::BindRadio(TRadioGroup *group, std::unique_ptr<TField<int>> field) {
  BindKind<TRadioGroup, int, int>(
      group, std::move(field), [](TRadioGroup *g, const int &v) { g->SetItemIndex(v); },
      [](const TRadioGroup *g) { return g->ItemIndex(); }, &TRadioGroup::Click);
}

// With three items a stored 5 is shown as -1, no selection. The signal's negative indexes are
// refused, so clearing the list doesn't overwrite the stored choice.
void TFieldBinderBase::BindCombo(QComboBox *combo, std::unique_ptr<TField<int>> field) {
  BindKind<QComboBox, int, int>(
      combo, std::move(field), [](QComboBox *c, const int &v) { c->setCurrentIndex(v >= 0 && v < c->count() ? v : -1); },
      [](const QComboBox *c) { return c->currentIndex(); }, &QComboBox::currentIndexChanged,
      [](int index) { return index < 0; });
}

void TFieldBinderBase::BindSpin(QSpinBox *spin, std::unique_ptr<TField<int>> field) {
  BindKind<QSpinBox, int, int>(
      spin, std::move(field), [](QSpinBox *s, const int &v) { s->setValue(v); },
      [](const QSpinBox *s) { return s->value(); }, &QSpinBox::valueChanged);
}

// textChanged also fires for setText, so text set by code outside Put is stored and reported like
// typing, at each change.
void TFieldBinderBase::BindText(QLineEdit *edit, std::unique_ptr<TField<std::string>> field) {
  BindKind<QLineEdit, std::string, const QString &>(
      edit, std::move(field), [](QLineEdit *e, const std::string &v) { e->setText(QString::fromStdString(v)); },
      [](const QLineEdit *e) { return e->text().toStdString(); }, &QLineEdit::textChanged);
}
