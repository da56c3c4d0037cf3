/*
 * Carries a keyboard scheme across the registry as an enumeration value and back. The enumeration
 * is built once and shared by both directions, and the tag doubles as the constructor index.
 */
#include "tempra/data/KeyboardScheme.h"

#include <initializer_list>
#include <utility>

#include "runtime/Registry.h"

namespace tempra::data {

// Defined on first use, so that sets made before registration already have
// their scheme values.
const runtime::EnumInfo& KeyboardScheme::info() {
  static const runtime::EnumInfo& info = []() -> const runtime::EnumInfo& {
    runtime::EnumInfo* e = runtime::Registry::defineEnum("tempra.data.KeyboardScheme");
    // The names must stay in the order of `Tag`, and only `Duo` takes an argument, the choice of
    // layout.
    if (e->constructors().empty())
      for (const auto& [ctor, arity] : std::initializer_list<std::pair<const char*, int>>{
               {"Solo", 0}, {"Duo", 1}, {"None", 0}, {"Custom", 0}})
        e->addConstructor(runtime::Symbol(ctor), arity);
    return *e;
  }();
  return info;
}

runtime::Ref<runtime::EnumValue> KeyboardScheme::toValue() const {
  if (tag == Duo) {
    runtime::Dynamic arg(first);
    return info().createByIndex(Duo, runtime::Args(&arg, 1));
  }
  return runtime::Ref<runtime::EnumValue>(info().value(tag));
}

KeyboardScheme KeyboardScheme::fromValue(const runtime::Dynamic& value) {
  runtime::EnumValue* e = value.asEnum();
  if (!e || e->enumInfo() != &info()) return none();
  auto tag = static_cast<Tag>(e->index());
  // `Duo` needs its argument read back; a missing one gives the second layout. The other tags
  // carry nothing else.
  if (tag == Duo) return duo(!e->params().empty() && e->params()[0].isTrue());
  return {tag};
}

RUNTIME_REGISTER() { KeyboardScheme::info(); }

}  // namespace tempra::data
