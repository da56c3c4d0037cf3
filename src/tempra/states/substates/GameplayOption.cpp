/*
 * Ties a menu row to one entry of the shared gameplay-settings map. The row holds no copy of the
 * value: getValue() and setValue() go straight to the map, so rows with the same `variable` see
 * the same value. Writing, notifying and redrawing are separate steps, and the menu calls
 * setValue() before set_text() and change().
 */
#include "tempra/states/substates/GameplayOption.h"

#include "runtime/Bind.h"
#include "runtime/Map.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/options/Option.h"
#include "tempra/data/options/ValueKeys.h"

namespace tempra::states::substates {

using data::ClientPrefs;
using data::options::ValueKeys;
using runtime::Dynamic;
using runtime::Ref;

void GameplayOption::construct(const std::string& name, const std::string& variable,
                               const std::optional<std::string>& type, const Dynamic& defaultValue,
                               const Ref<runtime::Array>& options) {
  this->name = name;
  this->variable = variable;
  this->type = type.value_or("bool");
  this->defaultValue = defaultValue;
  this->options = options;
  // Chosen on the type exactly as given; the modifiers have no buttons or
  // labels, so those keep the marker like any unknown kind.
  if (defaultValue == Dynamic(kNoDefault) && this->type != "button" && this->type != "label")
    this->defaultValue = data::options::Option::kindDefault(this->type, options.get());
  // Fills the map only where it has no entry, so an earlier choice survives reopening the menu: a
  // stored 1.5 stays although the default is 1.
  if (getValue().isNull()) setValue(this->defaultValue);
  if (this->type == "string") {
    // Lets the first key press step from the stored choice. If that text is no longer in the list,
    // curOption stays at 0.
    const int32_t found = ValueKeys::choiceIndex(options.get(), getValue().toString());
    if (found >= 0) curOption = found;
  } else if (this->type == "percent") {
    ValueKeys::makePercent(*this);
  }
}

// Reading does not create the map; without one the result is null, the same as for a missing
// entry.
Dynamic GameplayOption::getValue() const {
  return ClientPrefs::gameplaySettings ? ClientPrefs::gameplaySettings->get(Dynamic(variable)) : Dynamic();
}

// The first write creates the map if there is none. Listeners are not told here, so callers follow
// up with change().
void GameplayOption::setValue(const Dynamic& value) {
  if (!ClientPrefs::gameplaySettings) ClientPrefs::gameplaySettings = runtime::make<runtime::StringMap>();
  ClientPrefs::gameplaySettings->set(Dynamic(variable), value);
}

void GameplayOption::change() {
  if (onChange) onChange->call();
}

void GameplayOption::setChild(data::options::ControlText* row) { child = row; }

Dynamic GameplayOption::get_text() const { return child ? Dynamic(child->get_text()) : Dynamic(); }

// A null value shows as empty text, and a row without a child ignores the call. The result is null
// in either case, not the text that was set.
Dynamic GameplayOption::set_text(const Dynamic& value) {
  if (child) child->set_text(value.isNull() ? std::string() : value.toString());
  return Dynamic();
}

// This getter changes the row: after the first call `type` holds the normalised kind. Code that
// needs the kind as it was given has to read the field before that.
std::string GameplayOption::get_type() {
  const std::string kind = data::options::Option::normalisedType(type);
  return type = kind == "button" || kind == "label" ? "bool" : kind;
}

RUNTIME_REGISTER() {
  using O = GameplayOption;
  runtime::ClassBuilder<O>("tempra.states.substates.GameplayOption")
      .constructor<std::string, std::string, std::optional<std::string>, Dynamic, Ref<runtime::Array>>(
          {Dynamic(), Dynamic(), Dynamic("bool"), Dynamic(O::kNoDefault), Dynamic()})
      .field("child", &O::child)
      .field("onChange", &O::onChange)
      .property("type", &O::get_type, &O::set_type)
      .field("scrollSpeed", &O::scrollSpeed)
      .field("variable", &O::variable)
      .field("defaultValue", &O::defaultValue)
      .field("curOption", &O::curOption)
      .field("options", &O::options)
      .field("changeValue", &O::changeValue)
      .field("minValue", &O::minValue)
      .field("maxValue", &O::maxValue)
      .field("decimals", &O::decimals)
      .field("displayFormat", &O::displayFormat)
      .field("name", &O::name)
      .property("text", &O::get_text, &O::set_text)
      .method("getValue", &O::getValue)
      .method("setValue", &O::setValue)
      .method("change", &O::change)
      .method("setChild", &O::setChild)
      .method("get_text", &O::get_text)
      .method("set_text", &O::set_text)
      .method("get_type", &O::get_type);
}

}  // namespace tempra::states::substates
