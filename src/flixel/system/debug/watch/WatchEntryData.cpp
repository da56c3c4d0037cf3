/*
 * Defines the enumeration that says what a watch row shows, and offers one factory for each
 * constructor. `info` registers it on first use and the factories go through it, so a value can't
 * be made before the enumeration exists. Parameters are stored by position, and readers such as
 * `WatchEntry` depend on that order.
 */
#include "flixel/system/debug/watch/WatchEntryData.h"

#include "runtime/Registry.h"

namespace flixel::system::debug::watch {

using runtime::Dynamic;
using runtime::Ref;

const runtime::EnumInfo* WatchEntryData::info() {
  static const runtime::EnumInfo* info = [] {
    runtime::EnumInfo* made = runtime::Registry::defineEnum("flixel.system.debug.watch.WatchEntryData");
    // Constructors are added just when there are none, so an enumeration already filled isn't
    // given them twice.
    if (made->constructors().empty()) {
      // The order must match `Kind`, because values are created and read by index; the number is
      // the parameter count.
      made->addConstructor(runtime::Symbol("FIELD"), 2);
      made->addConstructor(runtime::Symbol("QUICK"), 1);
      made->addConstructor(runtime::Symbol("EXPRESSION"), 2);
      made->addConstructor(runtime::Symbol("FUNCTION"), 1);
    }
    return made;
  }();
  return info;
}

Ref<runtime::EnumValue> WatchEntryData::field(const Dynamic& object, const std::string& field) {
  const Dynamic args[] = {object, Dynamic(field)};
  return info()->createByIndex(FIELD, runtime::Args(args, 2));
}

// Stores finished text, so the row keeps showing the same value.
Ref<runtime::EnumValue> WatchEntryData::quick(const std::string& value) {
  const Dynamic args[] = {Dynamic(value)};
  return info()->createByIndex(QUICK, runtime::Args(args, 1));
}

// Keeps the source text for naming beside the parsed form that gets evaluated.
Ref<runtime::EnumValue> WatchEntryData::expression(const std::string& expression,
                                                   const Ref<tesmara::hscript::Expr>& parsed) {
  const Dynamic args[] = {Dynamic(expression), Dynamic(parsed)};
  return info()->createByIndex(EXPRESSION, runtime::Args(args, 2));
}

Ref<runtime::EnumValue> WatchEntryData::function(const Ref<runtime::Function>& function) {
  const Dynamic args[] = {Dynamic(function)};
  return info()->createByIndex(FUNCTION, runtime::Args(args, 1));
}

// Registers the enumeration even if no row is ever made.
RUNTIME_REGISTER() { WatchEntryData::info(); }

}  // namespace flixel::system::debug::watch
