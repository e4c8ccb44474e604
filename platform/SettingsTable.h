#pragma once
// The stored values of one settings model as one table: where each value is kept, the field that
// holds it and how its text reads. Loading and saving walk the same rows in the same order, so
// a value cannot be saved under one name and read under another, and a value's default is that
// field of the model's default state, written once in the model itself.
//
// A field is named by a member pointer or by a generic lambda giving the field of a model
// (`[k](auto &m) -> auto & { return m.Colors[k]; }`), so that array elements can be rows too.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Convert.h"
#include "platform/SettingsStore.h"

template <class Model>
class TSettingsTable {
public:
  // What a stored text gave: nothing stored, a value taken, or a text that is no value of the
  // field (unreadable, or a number outside a range that does not admit it).
  enum TStored { Missing, Taken, Rejected };
  // What a whole number outside lo .. hi becomes.
  enum TOutside { KeepOutside, RejectOutside, ClampOutside };

  struct TField {
    std::string Section, Name;
    // Takes a stored text into the model's field; a rejected text leaves the field as it was.
    std::function<TStored(const std::string &text, Model &model)> Take;
    std::function<void(TSettingsStore &store, const TField &field, const Model &model)> Write;
    std::function<void(Model &to, const Model &from)> Copy;
    std::function<bool(const Model &a, const Model &b)> Same;
    // Where given: whether Load refuses a stored text, with the reason; a refused text leaves the
    // field as it was, not as its default.
    std::function<bool(const std::string &text, std::string &reason)> Refuses;
    // Where the field lies in a model.
    std::function<const void *(const Model &model)> Address;
  };

  template <class At>
  TSettingsTable &Int(std::string section, std::string name, At at, TOutside outside = KeepOutside, int lo = 0,
                      int hi = 0) {
    return Add(std::move(section), std::move(name), at,
               [at, outside, lo, hi](const std::string &text, Model &m) {
                 int v = 0;
                 if (!TryStrToInt(text, v)) return Rejected;
                 if (outside == ClampOutside) v = std::clamp(v, lo, hi);
                 if (outside == RejectOutside && (v < lo || v > hi)) return Rejected;
                 std::invoke(at, m) = v;
                 return Taken;
               },
               [at](TSettingsStore &s, const TField &f, const Model &m) {
                 s.WriteInteger(f.Section, f.Name, std::invoke(at, m));
               });
  }

  // A switch: "0" off, any other whole number on.
  template <class At>
  TSettingsTable &Bool(std::string section, std::string name, At at) {
    return Add(std::move(section), std::move(name), at,
               [at](const std::string &text, Model &m) {
                 int v = 0;
                 if (!TryStrToInt(text, v)) return Rejected;
                 std::invoke(at, m) = v != 0;
                 return Taken;
               },
               [at](TSettingsStore &s, const TField &f, const Model &m) {
                 s.WriteBool(f.Section, f.Name, std::invoke(at, m));
               });
  }

  // A text; accept, where given, may tidy the text and answers whether it is a value of the field.
  template <class At>
  TSettingsTable &Text(std::string section, std::string name, At at, bool (*accept)(std::string &) = nullptr) {
    return Add(std::move(section), std::move(name), at,
               [at, accept](const std::string &text, Model &m) {
                 std::string v = text;
                 if (accept && !accept(v)) return Rejected;
                 std::invoke(at, m) = std::move(v);
                 return Taken;
               },
               [at](TSettingsStore &s, const TField &f, const Model &m) {
                 s.WriteString(f.Section, f.Name, std::invoke(at, m));
               });
  }

  // A text that Load takes only when accept, given the stored text, agrees; a refused text keeps
  // the value held before and its reason is told. Read takes the text as it is stored.
  template <class At>
  TSettingsTable &CheckedText(std::string section, std::string name, At at,
                              bool (*accept)(const std::string &text, std::string &reason)) {
    Text(std::move(section), std::move(name), at);
    fields_.back().Refuses = [accept](const std::string &text, std::string &reason) { return !accept(text, reason); };
    return *this;
  }

  // A value of any type with its own text form: parse answers false for a text that is none.
  template <class At, class Parse, class Format>
  TSettingsTable &Value(std::string section, std::string name, At at, Parse parse, Format format) {
    return Add(std::move(section), std::move(name), at,
               [at, parse](const std::string &text, Model &m) {
                 auto v = std::invoke(at, m);
                 if (!parse(text, v)) return Rejected;
                 std::invoke(at, m) = v;
                 return Taken;
               },
               [at, format](TSettingsStore &s, const TField &f, const Model &m) {
                 s.WriteString(f.Section, f.Name, format(std::invoke(at, m)));
               });
  }

  // Every value into model; one missing or rejected takes its field from defaults, one refused
  // keeps its field and adds the reason to refused when given.
  void Load(const TSettingsStore &store, Model &model, const Model &defaults,
            std::vector<std::string> *refused = nullptr) const {
    for (const TField &f : fields_) {
      std::string text, reason;
      if (!store.TryReadString(f.Section, f.Name, text)) f.Copy(model, defaults);
      else if (f.Refuses && f.Refuses(text, reason)) {
        if (refused) refused->push_back(std::move(reason));
      } else if (f.Take(text, model) != Taken) f.Copy(model, defaults);
    }
  }

  // Every value, in the table's order, in one write of the file.
  void Save(TSettingsStore &store, const Model &model) const {
    TSettingsBatch batch(store);
    for (const TField &f : fields_) f.Write(store, f, model);
    batch.Commit();
  }

  // Only the values in which model differs from loaded (the model as it was last loaded), in one
  // write of the file: a value that another instance of the program saved meanwhile and this
  // one did not change stays as it was saved.
  void Save(TSettingsStore &store, const Model &model, const Model &loaded) const {
    TSettingsBatch batch(store);
    for (const TField &f : fields_)
      if (!f.Same(model, loaded)) f.Write(store, f, model);
    batch.Commit();
  }

  // One stored value into model, which is left as it was unless the value is taken.
  static TStored Read(const TSettingsStore &store, const TField &field, Model &model) {
    std::string text;
    if (!store.TryReadString(field.Section, field.Name, text)) return Missing;
    return field.Take(text, model);
  }

  // The row of a stored name (matched as the store matches it), or nullptr.
  const TField *Find(const std::string &name) const {
    for (const TField &f : fields_)
      if (SameText(f.Name, name)) return &f;
    return nullptr;
  }

  // The row of a field, given as that field of model (`FieldOf(m, m.Coord)`), or nullptr.
  template <class T>
  const TField *FieldOf(const Model &model, const T &field) const {
    for (const TField &f : fields_)
      if (f.Address(model) == static_cast<const void *>(&field)) return &f;
    return nullptr;
  }

  const std::vector<TField> &Fields() const { return fields_; }

private:
  template <class At, class Take, class Write>
  TSettingsTable &Add(std::string section, std::string name, At at, Take take, Write write) {
    TField f;
    f.Section = std::move(section);
    f.Name = std::move(name);
    f.Take = std::move(take);
    f.Write = std::move(write);
    f.Copy = [at](Model &to, const Model &from) { std::invoke(at, to) = std::invoke(at, from); };
    f.Same = [at](const Model &a, const Model &b) { return std::invoke(at, a) == std::invoke(at, b); };
    f.Address = [at](const Model &m) -> const void * { return &std::invoke(at, m); };
    fields_.push_back(std::move(f));
    return *this;
  }

  std::vector<TField> fields_;
};
