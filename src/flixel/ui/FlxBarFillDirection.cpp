/*
 * Registers the fill directions with the runtime and converts between tags, runtime enum values
 * and plain indices.
 */
#include "flixel/ui/FlxBarFillDirection.h"

#include "runtime/Bind.h"
#include "runtime/Registry.h"

namespace flixel::ui {

// The table is built on the first call, so callers need not wait for registration. Names must stay
// in Tag order, because values are matched by index.
const runtime::EnumInfo& FlxBarFillDirection::info() {
  static const runtime::EnumInfo& info = *runtime::defineEnum<FlxBarFillDirection::Tag>(
      "flixel.ui.FlxBarFillDirection",
      {"LEFT_TO_RIGHT", "RIGHT_TO_LEFT", "TOP_TO_BOTTOM", "BOTTOM_TO_TOP", "HORIZONTAL_INSIDE_OUT",
       "HORIZONTAL_OUTSIDE_IN", "VERTICAL_INSIDE_OUT", "VERTICAL_OUTSIDE_IN"},
      "FlxBarFillDirection.");
  return info;
}

runtime::Ref<runtime::EnumValue> FlxBarFillDirection::of(Tag tag) { return runtime::Ref(info().value(tag)); }

FlxBarFillDirection::Tag FlxBarFillDirection::fromDynamic(const runtime::Dynamic& value) {
  if (auto* e = dynamic_cast<const runtime::EnumValue*>(value.asObject()); e && e->enumInfo() == &info())
    return Tag(e->index());
  // Accepts 0 to 7, so VERTICAL_OUTSIDE_IN must stay the last tag; 8, -1 or another enumeration's
  // value gives LEFT_TO_RIGHT.
  if (value.isInt() && value.asInt() >= 0 && value.asInt() <= VERTICAL_OUTSIDE_IN) return Tag(value.asInt());
  return LEFT_TO_RIGHT;
}

bool FlxBarFillDirection::horizontal(Tag tag) {
  return tag == LEFT_TO_RIGHT || tag == RIGHT_TO_LEFT || tag == HORIZONTAL_INSIDE_OUT ||
         tag == HORIZONTAL_OUTSIDE_IN;
}

RUNTIME_REGISTER() { FlxBarFillDirection::info(); }

}  // namespace flixel::ui
