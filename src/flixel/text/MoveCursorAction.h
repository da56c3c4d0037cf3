#pragma once
// the caret moves of a field, a registered enumeration of constructors without arguments.

#include "runtime/Enum.h"

namespace flixel::text {

struct MoveCursorAction {
  enum Tag : int { LEFT, RIGHT, UP, DOWN, TOP, BOTTOM, LINE_LEFT, LINE_RIGHT, WORD_LEFT, WORD_RIGHT };
  static const runtime::EnumInfo& info();
  static runtime::Ref<runtime::EnumValue> of(Tag tag) { return runtime::Ref(info().value(tag)); }
};

}  // namespace flixel::text
