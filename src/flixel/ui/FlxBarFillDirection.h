#pragma once
// The eight directions in which a progress bar fills, a registered
// enumeration of constructors without arguments.

#include "runtime/Dynamic.h"
#include "runtime/Enum.h"

namespace flixel::ui {

struct FlxBarFillDirection {
  enum Tag : int {
    LEFT_TO_RIGHT,
    RIGHT_TO_LEFT,
    TOP_TO_BOTTOM,
    BOTTOM_TO_TOP,
    HORIZONTAL_INSIDE_OUT,
    HORIZONTAL_OUTSIDE_IN,
    VERTICAL_INSIDE_OUT,
    VERTICAL_OUTSIDE_IN
  };
  static const runtime::EnumInfo& info();
  static runtime::Ref<runtime::EnumValue> of(Tag tag);
  // A script's value (an enum value or its index); LEFT_TO_RIGHT for null.
  static Tag fromDynamic(const runtime::Dynamic& value);
  static bool horizontal(Tag tag);
};

}  // namespace flixel::ui
