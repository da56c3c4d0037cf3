/*
 * Defines the simplifier enumeration for scripts on the first call of info and creates its values
 * by index.
 */
#include "flixel/path/FlxPathSimplifier.h"

#include "runtime/Registry.h"

namespace flixel::path {

const runtime::EnumInfo& FlxPathSimplifier::info() {
  static const runtime::EnumInfo& info = []() -> const runtime::EnumInfo& {
    runtime::EnumInfo* e = runtime::Registry::defineEnum("flixel.path.FlxPathSimplifier");
    // An entry that already has constructors is left alone, so none is added twice.
    if (e->constructors().empty()) {
      e->addConstructor(runtime::Symbol("NONE"), 0);
      e->addConstructor(runtime::Symbol("LINE"), 0);
      e->addConstructor(runtime::Symbol("RAY"), 0);
      e->addConstructor(runtime::Symbol("RAY_STEP"), 1);
      e->addConstructor(runtime::Symbol("RAY_BOX"), 2);
      e->addConstructor(runtime::Symbol("CUSTOM"), 1);
    }
    return *e;
  }();
  return info;
}

// The tag serves as the index, so the order of registration above must match Tag.
runtime::Ref<runtime::EnumValue> FlxPathSimplifier::of(Tag tag, std::vector<runtime::Dynamic> args) {
  return info().createByIndex(tag, args);
}

RUNTIME_REGISTER() { FlxPathSimplifier::info(); }

}  // namespace flixel::path
