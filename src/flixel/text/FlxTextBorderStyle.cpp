/*
 * Registers the border kinds as a runtime enumeration, makes its values and reads them back.
 * Making a value goes through info(), so the enumeration exists before its first value does;
 * reading accepts null and treats it as NONE.
 */
#include "flixel/text/FlxTextBorderStyle.h"

#include "runtime/Dynamic.h"
#include "runtime/Registry.h"

namespace flixel::text {

const runtime::EnumInfo& FlxTextBorderStyle::info() {
  static const runtime::EnumInfo& info = [] () -> const runtime::EnumInfo& {
    runtime::EnumInfo* e = runtime::Registry::defineEnum("flixel.text.FlxTextBorderStyle", "FlxTextBorderStyle.");
    // Adds constructors only to an enumeration that has none yet. Their order must follow Tag,
    // since tag() casts a value's index straight to it.
    if (e->constructors().empty()) {
      e->addConstructor(runtime::Symbol("NONE"), 0);
      e->addConstructor(runtime::Symbol("SHADOW"), 0);
      e->addConstructor(runtime::Symbol("SHADOW_XY"), 2);
      e->addConstructor(runtime::Symbol("OUTLINE"), 0);
      e->addConstructor(runtime::Symbol("OUTLINE_FAST"), 0);
    }
    return *e;
  }();
  return info;
}

runtime::Ref<runtime::EnumValue> FlxTextBorderStyle::of(Tag tag) { return runtime::Ref(info().value(tag)); }

runtime::Ref<runtime::EnumValue> FlxTextBorderStyle::shadowXY(double x, double y) {
  const runtime::Dynamic args[] = {runtime::Dynamic(x), runtime::Dynamic(y)};
  return info().createByIndex(SHADOW_XY, args);
}

FlxTextBorderStyle::Tag FlxTextBorderStyle::tag(const runtime::EnumValue* style) {
  return style ? Tag(style->index()) : NONE;
}

double FlxTextBorderStyle::argX(const runtime::EnumValue* style) {
  // Testing the kind first keeps params() from being read through null or on a kind without
  // arguments.
  return tag(style) == SHADOW_XY ? style->params()[0].asFloat() : 0;
}

double FlxTextBorderStyle::argY(const runtime::EnumValue* style) {
  return tag(style) == SHADOW_XY ? style->params()[1].asFloat() : 0;
}

RUNTIME_REGISTER() { FlxTextBorderStyle::info(); }

}  // namespace flixel::text
