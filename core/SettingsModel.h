#pragma once
// A settings model of the session: its values, a plain struct with one table of stored names, and
// the notices of their changes. The values change only through the model's writes, and each write
// tells its notice: a window that edits a model changes a draft of its own and commits it here,
// the session reads the model from the store and writes it there, and every other window reads
// the values and follows the notices, never the editing window.
#include <QObject>
#include <utility>

class TSettingsNotices : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

signals:
  // The values were read again from the settings store.
  void Restored();
  // The values were written to the store.
  void Saved();
  // A window changed values in force before any save; part says which, in the model's own
  // numbering (a model with one part says 0).
  void Edited(int part);
};

template <class T>
class TSettingsModel;

// An edit of one statement: `model.Editing()->FontSize = 12;` changes a copy of the values, and
// the copy is committed (and Edited told) when the statement ends.
template <class T>
class TSettingsEdit {
public:
  TSettingsEdit(TSettingsModel<T> &model, int part) : model_(model), value_(model.Value()), part_(part) {}
  ~TSettingsEdit() { model_.Commit(value_, part_); }
  TSettingsEdit(const TSettingsEdit &) = delete;
  TSettingsEdit &operator=(const TSettingsEdit &) = delete;
  T *operator->() { return &value_; }
  T &operator*() { return value_; }

private:
  TSettingsModel<T> &model_;
  T value_;
  int part_;
};

template <class T>
class TSettingsModel : public TSettingsNotices {
public:
  template <class... A>
  explicit TSettingsModel(A &&...args) : value_(std::forward<A>(args)...) {}

  const T &Value() const { return value_; }

  // Puts values in force; Edited(part) tells it.
  void Commit(const T &value, int part = 0) {
    value_ = value;
    emit Edited(part);
  }
  // An edit committed at the end of the statement that makes it (TSettingsEdit).
  TSettingsEdit<T> Editing(int part = 0) { return TSettingsEdit<T>(*this, part); }
  // Changes the values in force where they stand; Edited(part) tells it.
  template <class Change>
  void Edit(Change &&change, int part = 0) {
    std::forward<Change>(change)(value_);
    emit Edited(part);
  }
  // The values as read from the store; Restored tells it. A read that throws changes nothing.
  template <class Read>
  void Restore(Read &&read) {
    T value = value_;
    std::forward<Read>(read)(value);
    value_ = std::move(value);
    emit Restored();
  }
  // Writes the values to the store; Saved tells it once the write has returned. A write that
  // throws tells nothing.
  template <class Write>
  void Save(Write &&write) {
    std::forward<Write>(write)(std::as_const(value_));
    emit Saved();
  }

private:
  T value_;
};
