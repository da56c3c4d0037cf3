#pragma once
// The persisted preferences as data: each field's name, the shape of its
// value and where it lives, in declaration order. Registration, loading and
// saving all walk this one table, so they cannot disagree about a field.

#include <cstdint>
#include <span>

namespace tempra::data {

struct PrefField {
  enum class Kind {
    Bool,
    Int,
    Float,
    String,
    Color,
    IntList,      // a fixed number of Ints
    HsvList,      // a fixed number of [hue, saturation, brightness] lists
    StringList,   // any number of texts
    SettingsMap,  // the gameplay modifiers
    PresetMap,    // the chart editor's presets
  };
  const char* name;
  Kind kind;
  // The static that holds the value, of the C++ type that `kind` names.
  void* target;
};

// The 48 persisted fields, in declaration order.
std::span<const PrefField> persistedPrefs();

}  // namespace tempra::data
