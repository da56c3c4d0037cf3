#pragma once
// One row of the gameplay modifiers menu: a labelled, typed value kept in
// `ClientPrefs.gameplaySettings` under its `variable`, the twin of the
// options rows without descriptions, buttons or labels. Its text is shown
// by a menu text row.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/Object.h"
#include "tempra/data/options/ControlText.h"

namespace tempra::states::substates {

class GameplayOption : public runtime::Object {
  RUNTIME_OBJECT(GameplayOption)
 public:
  // What a row was given when its maker passed no default.
  static constexpr const char* kNoDefault = "null variable value";

  void construct(const std::string& name, const std::string& variable,
                 const std::optional<std::string>& type = {},
                 const runtime::Dynamic& defaultValue = runtime::Dynamic(kNoDefault),
                 const runtime::Ref<runtime::Array>& options = nullptr);

  // The map's entry; none when it has none.
  runtime::Dynamic getValue() const;
  void setValue(const runtime::Dynamic& value);
  void change();
  void setChild(data::options::ControlText* row);

  runtime::Dynamic get_text() const;
  runtime::Dynamic set_text(const runtime::Dynamic& value);
  // The kind, normalised and stored back; a button or label reads "bool".
  std::string get_type();
  std::string set_type(const std::string& value) { return type = value; }

  runtime::Ref<data::options::ControlText> child;
  runtime::Ref<runtime::Function> onChange;
  std::string type = "bool";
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
  std::string name = "Unknown";
};

}  // namespace tempra::states::substates
