#pragma once
// The border kinds of a text sprite, a registered enumeration. The kinds
// without arguments are shared values; every SHADOW_XY(x, y) is a new one.

#include "runtime/Enum.h"

namespace flixel::text {

struct FlxTextBorderStyle {
  enum Tag : int { NONE, SHADOW, SHADOW_XY, OUTLINE, OUTLINE_FAST };
  static const runtime::EnumInfo& info();
  // The shared value of a kind without arguments.
  static runtime::Ref<runtime::EnumValue> of(Tag tag);
  static runtime::Ref<runtime::EnumValue> shadowXY(double x, double y);
  // NONE for null.
  static Tag tag(const runtime::EnumValue* style);
  // The offsets of a SHADOW_XY (0 for any other kind).
  static double argX(const runtime::EnumValue* style);
  static double argY(const runtime::EnumValue* style);
};

}  // namespace flixel::text
