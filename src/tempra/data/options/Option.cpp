/*
 * Binds an options row to a static field of `ClientPrefs` by name. `construct` stores what the
 * maker passed, settles the default, writes it to the preference if that is still null, and then
 * prepares percent and text rows. `getValue` and `setValue` look the field up afresh on each call
 * through `preference`, so changing `variable` redirects the row at once. The text property works
 * through `child`, which `setChild` has to supply first.
 */
#include "tempra/data/options/Option.h"

#include <algorithm>
#include <cctype>

#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"
#include "tempra/data/options/ValueKeys.h"

namespace tempra::data::options {

using runtime::Dynamic;
using runtime::Ref;

namespace {

// The class lookup runs once, at the first non-empty name, and its result is kept; the member is
// looked up on every call. Null covers an empty name, a missing class and an unknown field alike,
// so callers need a single test.
const runtime::StaticInfo* preference(const std::string& name) {
  if (name.empty()) return nullptr;
  static const runtime::ClassInfo* prefs = runtime::Registry::findClass("tempra.data.ClientPrefs");
  return prefs ? prefs->staticMember(runtime::Symbol(name)) : nullptr;
}

std::string lowerTrimmed(const std::string& text) {
  auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
  auto last =
      std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
  // For text made of spaces alone, `first` is the end and `last` the beginning; the comparison
  // turns that reversed range into an empty string.
  std::string out = first < last ? std::string(first, last) : std::string();
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void Option::construct(const std::string& name, const std::optional<std::string>& description,
                       const std::optional<std::string>& variable, const std::optional<std::string>& type,
                       const Dynamic& defaultValue, const Ref<runtime::Array>& options) {
  this->name = name;
  this->description = description.value_or("");
  this->variable = variable.value_or("");
  this->type = type.value_or("bool");
  this->options = options;
  this->defaultValue = defaultValue;
  // The kind's own default is chosen on the type exactly as given, so a
  // shorthand such as "integer" must come with a default of its own.
  if (defaultValue == Dynamic(kNoDefault)) this->defaultValue = kindDefault(this->type, options.get());
  // A value already held by the preference wins; the default fills only a null one. With an
  // unknown `variable` the read is null and the write is dropped.
  if (getValue().isNull()) setValue(this->defaultValue);
  if (this->type == "percent") {
    // This overwrites format, step, bounds, speed and decimals, so a maker that wants others must
    // set them after construction.
    ValueKeys::makePercent(*this);
  } else if (this->type == "string") {
    // A stored text that is no longer among the choices gives -1, and `curOption` then stays at 0.
    const int32_t found = ValueKeys::choiceIndex(options.get(), getValue().toString());
    if (found >= 0) curOption = found;
  }
}

Dynamic Option::kindDefault(const std::string& type, const runtime::Array* options) {
  if (type == "bool") return Dynamic(false);
  if (type == "int" || type == "float") return Dynamic(0);
  if (type == "percent") return Dynamic(1);
  if (type == "button" || type == "label") return Dynamic("");
  if (type == "string") return options && !options->items.empty() ? options->items.front() : Dynamic("");
  return Dynamic(kNoDefault);
}

Dynamic Option::getValue() const {
  const runtime::StaticInfo* field = preference(variable);
  return field && field->get ? field->get() : Dynamic();
}

void Option::setValue(const Dynamic& value) {
  const runtime::StaticInfo* field = preference(variable);
  if (field && field->set) field->set(value);
}

void Option::change() {
  if (onChange) onChange->call();
}

void Option::setChild(const Dynamic& row) { child = Ref<objects::Alphabet>(row.as<objects::Alphabet>()); }

Dynamic Option::get_text() const { return child ? Dynamic(child->text) : Dynamic(); }

// Without a child the text is dropped, and the result is null in either case.
Dynamic Option::set_text(const Dynamic& value) {
  if (child) child->changeText(value.toString());
  return Dynamic();
}

// Matching ignores case and outer spaces: " FL " gives "float" and "Integer" gives "int". A type
// that matches no kind becomes "bool".
std::string Option::normalisedType(const std::string& type) {
  const std::string kind = lowerTrimmed(type);
  if (kind == "button" || kind == "label") return kind;
  if (kind == "fl") return "float";
  if (kind == "integer") return "int";
  if (kind == "str") return "string";
  if (kind == "float" || kind == "int" || kind == "percent" || kind == "string") return type;
  return "bool";
}

std::string Option::get_type() { return type = normalisedType(type); }

RUNTIME_REGISTER() {
  using O = Option;
  // The constructor defaults repeat those of the header and must change with them. Reading "type"
  // here goes through `get_type` and so rewrites the field, whereas C++ code reading the member
  // sees the text as stored.
  runtime::ClassBuilder<O>("tempra.data.options.Option")
      .constructor<std::string, std::optional<std::string>, std::optional<std::string>,
                   std::optional<std::string>, Dynamic, Ref<runtime::Array>>(
          {Dynamic(), Dynamic(""), Dynamic(""), Dynamic("bool"), Dynamic(O::kNoDefault), Dynamic()})
      .field("child", &O::child)
      .property("text", &O::get_text, &O::set_text)
      .property("type", &O::get_type, &O::set_type)
      .field("showBoyfriend", &O::showBoyfriend)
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
      .field("description", &O::description)
      .field("name", &O::name)
      .field("onChange", &O::onChange)
      .field("callback", &O::callback)
      .method("getValue", &O::getValue)
      .method("setValue", &O::setValue)
      .method("change", &O::change)
      .method("setChild", &O::setChild);
}

}  // namespace tempra::data::options
