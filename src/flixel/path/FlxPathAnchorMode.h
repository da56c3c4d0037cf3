#pragma once
// Which point of an object a path matches with its nodes: the top-left
// corner, the centre, a sprite's origin, or a custom offset
// (`CUSTOM(offset)`). A registered enumeration; `Tag` names its
// constructors in their registered order.

#include "runtime/Enum.h"

namespace flixel::path {

struct FlxPathAnchorMode {
  enum Tag : int { TOP_LEFT, CENTER, ORIGIN, CUSTOM };
  static const runtime::EnumInfo& info();
  static runtime::Ref<runtime::EnumValue> of(Tag tag, std::vector<runtime::Dynamic> args = {});
};

}  // namespace flixel::path
