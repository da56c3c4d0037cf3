#pragma once
// How a found route of tile centres is thinned out: not at all (`NONE`),
// by dropping points on straight runs (`LINE`), by dropping points the
// map's line of sight lets the route skip (`RAY`, `RAY_STEP(resolution)`,
// `RAY_BOX(width, height)` for a box-sized traveller), or by a function
// of (data, points) → points (`CUSTOM(function)`). A registered
// enumeration; `Tag` names its constructors in their registered order.

#include <vector>

#include "runtime/Enum.h"

namespace flixel::path {

struct FlxPathSimplifier {
  enum Tag : int { NONE, LINE, RAY, RAY_STEP, RAY_BOX, CUSTOM };
  static const runtime::EnumInfo& info();
  static runtime::Ref<runtime::EnumValue> of(Tag tag, std::vector<runtime::Dynamic> args = {});
};

}  // namespace flixel::path
