/*
 * Defines the anchor enumeration for scripts on the first call of info and creates its values.
 */
#include "flixel/path/FlxPathAnchorMode.h"

#include "runtime/Registry.h"

namespace flixel::path {

const runtime::EnumInfo& FlxPathAnchorMode::info() {
  static const runtime::EnumInfo& info = [] () -> const runtime::EnumInfo& {
    runtime::EnumInfo* e = runtime::Registry::defineEnum("flixel.path.FlxPathAnchorMode");
    if (e->constructors().empty()) {
      // The order must match Tag, because of passes the tag as the index: ORIGIN is 2, the third
      // added. Only CUSTOM takes a parameter.
      e->addConstructor(runtime::Symbol("TOP_LEFT"), 0);
      e->addConstructor(runtime::Symbol("CENTER"), 0);
      e->addConstructor(runtime::Symbol("ORIGIN"), 0);
      e->addConstructor(runtime::Symbol("CUSTOM"), 1);
    }
    return *e;
  }();
  return info;
}

runtime::Ref<runtime::EnumValue> FlxPathAnchorMode::of(Tag tag, std::vector<runtime::Dynamic> args) {
  return info().createByIndex(tag, args);
}

RUNTIME_REGISTER() { FlxPathAnchorMode::info(); }

}  // namespace flixel::path
