#pragma once
// The controls of a settings window bound to the fields of the settings value they show: each
// field is bound once, where its control is made. Put shows every field on its control, Take
// reads every control into its field, and a control changed outside Put writes its own field
// and then tells Edited. A window that does more on a change (a sample redrawn, a range set)
// follows the control itself as well.
#include <QObject>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class TRadioGroup;

class TFieldBinderBase : public QObject {
  Q_OBJECT
public:
  explicit TFieldBinderBase(QObject *parent = nullptr);
  ~TFieldBinderBase() override;

  // Every field onto its control, in the order they were bound; no field is written meanwhile
  // and Edited is not told.
  void Put();
  // Every control into its field.
  void Take();
  bool Putting() const { return putting_; }

signals:
  // A control changed outside Put; its field holds the new value.
  void Edited();

protected:
  // One field as a value of the control's kind.
  template <class V>
  struct TField {
    virtual ~TField() = default;
    virtual V Get() const = 0;
    virtual void Set(const V &value) = 0;
  };
  void BindCheck(QCheckBox *box, std::unique_ptr<TField<bool>> field);
  void BindRadio(TRadioGroup *group, std::unique_ptr<TField<int>> field);
  // A stored index outside the list selects nothing; it is written only when an item is chosen.
  void BindCombo(QComboBox *combo, std::unique_ptr<TField<int>> field);
  void BindSpin(QSpinBox *spin, std::unique_ptr<TField<int>> field);
  void BindText(QLineEdit *edit, std::unique_ptr<TField<std::string>> field);

private:
  struct TBinding;
  template <class Control, class V>
  struct TBound;
  void Add(std::unique_ptr<TBinding> binding);
  template <class Control, class V, class Arg>
  void BindKind(Control *control, std::unique_ptr<TField<V>> field, void (*show)(Control *, const V &),
                V (*read)(const Control *), void (Control::*changed)(Arg), bool (*refused)(Arg) = nullptr);
  void Changed();
  std::vector<std::unique_ptr<TBinding>> bindings_;
  bool putting_ = false;
};

template <class T>
class TFieldBinder : public TFieldBinderBase {
public:
  // The value must outlive the binder.
  explicit TFieldBinder(T &value, QObject *parent = nullptr) : TFieldBinderBase(parent), value_(&value) {}

  void Bind(QCheckBox *box, bool T::*field) { BindCheck(box, Member(field)); }
  void Bind(TRadioGroup *group, int T::*field) { BindRadio(group, Member(field)); }
  void Bind(QComboBox *combo, int T::*field) { BindCombo(combo, Member(field)); }
  void Bind(QSpinBox *spin, int T::*field) { BindSpin(spin, Member(field)); }
  void Bind(QLineEdit *edit, std::string T::*field) { BindText(edit, Member(field)); }
  // One element of an array field (a C array or a std::array).
  template <class A>
  void Bind(QCheckBox *box, A T::*array, int index) {
    BindCheck(box, std::make_unique<TElement<A, bool>>(value_, array, index));
  }
  template <class A>
  void Bind(QLineEdit *edit, A T::*array, int index) {
    BindText(edit, std::make_unique<TElement<A, std::string>>(value_, array, index));
  }

private:
  template <class V>
  struct TMember : TField<V> {
    TMember(T *value, V T::*field) : value_(value), field_(field) {}
    V Get() const override { return value_->*field_; }
    void Set(const V &v) override { value_->*field_ = v; }
    T *value_;
    V T::*field_;
  };
  template <class A, class V>
  struct TElement : TField<V> {
    TElement(T *value, A T::*array, int index) : value_(value), array_(array), index_(index) {}
    V Get() const override { return (value_->*array_)[index_]; }
    void Set(const V &v) override { (value_->*array_)[index_] = v; }
    T *value_;
    A T::*array_;
    int index_;
  };
  template <class V>
  std::unique_ptr<TField<V>> Member(V T::*field) {
    return std::make_unique<TMember<V>>(value_, field);
  }
  T *value_;
};
