#pragma once
// A keyboard layout of the controls: the player's own bindings (`Solo`), one
// of two fixed layouts that share no key (`Duo(true)`, `Duo(false)`), no keys
// (`None`), or keys merged from several layouts (`Custom`). Travels through
// the registry as a value of the enumeration `tempra.data.KeyboardScheme`.

#include "runtime/Convert.h"
#include "runtime/Enum.h"

namespace tempra::data {

struct KeyboardScheme {
  enum Tag : int { Solo, Duo, None, Custom };
  Tag tag = None;
  // Which of the two fixed layouts a `Duo` is.
  bool first = false;

  static KeyboardScheme solo() { return {Solo}; }
  static KeyboardScheme duo(bool first) { return {Duo, first}; }
  static KeyboardScheme none() { return {None}; }
  static KeyboardScheme custom() { return {Custom}; }

  friend bool operator==(const KeyboardScheme& a, const KeyboardScheme& b) {
    return a.tag == b.tag && (a.tag != Duo || a.first == b.first);
  }

  static const runtime::EnumInfo& info();
  runtime::Ref<runtime::EnumValue> toValue() const;
  // Null and values of other enumerations give `None`.
  static KeyboardScheme fromValue(const runtime::Dynamic& value);
};

}  // namespace tempra::data

template <>
struct runtime::Convert<tempra::data::KeyboardScheme> {
  static Dynamic to(const tempra::data::KeyboardScheme& v) { return Dynamic(v.toValue()); }
  static tempra::data::KeyboardScheme from(const Dynamic& v) {
    return tempra::data::KeyboardScheme::fromValue(v);
  }
};
