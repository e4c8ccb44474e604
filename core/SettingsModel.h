#pragma once
// A settings model of the session: its values, a plain struct with one table of stored names, and
// the notices of their changes. The window that edits a model writes its values and says what it
// did here; every other window reads the values and follows the notices, never the editing
// window.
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
class TSettingsModel : public TSettingsNotices {
public:
  template <class... A>
  explicit TSettingsModel(A &&...args) : value_(std::forward<A>(args)...) {}

  T &Value() { return value_; }
  const T &Value() const { return value_; }

private:
  T value_;
};
