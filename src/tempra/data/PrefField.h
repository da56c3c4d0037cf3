#pragma once
// The persisted preferences as data: each field's name, the shape of its
// value and where it lives, in declaration order. Registration, loading and
// saving all walk this one table, so they cannot disagree about a field.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"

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

// The value a field holds now, as saves and scripts see it.
runtime::Dynamic prefValue(const PrefField& f);
// What a Bool, Int, Float, String or Color field held before anything was
// loaded or set; null for the other kinds.
runtime::Dynamic builtInPref(const PrefField& f);
// The built-in entry of a gameplay modifier; null for a name the game does
// not set.
runtime::Dynamic builtInGameplaySetting(const std::string& name);
// A fresh copy of an action's built-in key list; null for an action the game
// does not bind.
runtime::Dynamic builtInKeyBind(const std::string& action);
// The actions the game binds.
std::vector<std::string> builtInKeyActions();

}  // namespace tempra::data
