#pragma once
// One row of an options category: a labelled, typed value bound by name to
// one preference. The row holds no value of its own; every read and write
// goes to the named field of `ClientPrefs`, so the menu and the game always
// agree.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/Object.h"
#include "tempra/objects/Alphabet.h"

namespace tempra::data::options {

class Option : public runtime::Object {
  RUNTIME_OBJECT(Option)
 public:
  // What a row was given when its maker passed no default.
  static constexpr const char* kNoDefault = "null variable value";

  void construct(const std::string& name, const std::optional<std::string>& description = {},
                 const std::optional<std::string>& variable = {}, const std::optional<std::string>& type = {},
                 const runtime::Dynamic& defaultValue = runtime::Dynamic(kNoDefault),
                 const runtime::Ref<runtime::Array>& options = nullptr);

  // The preference named `variable`; none when `ClientPrefs` has no such
  // field. Writes to an unknown name are dropped.
  runtime::Dynamic getValue() const;
  void setValue(const runtime::Dynamic& value);
  void change();
  void setChild(const runtime::Dynamic& row);

  runtime::Dynamic get_text() const;
  runtime::Dynamic set_text(const runtime::Dynamic& value);
  // The kind, normalised and stored back on reading.
  std::string get_type();
  std::string set_type(const std::string& value) { return type = value; }

  // The kind's text without storing it back, for readers that must not
  // change the row.
  static std::string normalisedType(const std::string& type);
  // The default of a kind, chosen on the type exactly as given; the marker
  // for a type that names no kind.
  static runtime::Dynamic kindDefault(const std::string& type, const runtime::Array* options);

  runtime::Ref<objects::Alphabet> child;
  std::string type = "bool";
  bool showBoyfriend = false;
  double scrollSpeed = 50;
  std::string variable;
  runtime::Dynamic defaultValue;
  int32_t curOption = 0;
  runtime::Ref<runtime::Array> options;
  runtime::Dynamic changeValue = runtime::Dynamic(1);
  runtime::Dynamic minValue;
  runtime::Dynamic maxValue;
  int32_t decimals = 1;
  std::string displayFormat = "%v";
  std::string description;
  std::string name = "Unknown";
  runtime::Ref<runtime::Function> onChange;
  runtime::Ref<runtime::Function> callback;
};

}  // namespace tempra::data::options
