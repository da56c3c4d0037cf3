/*
 * Builds the registry key of a collection type and registers the type's six constructors with the
 * runtime, both from one table of names.
 */
#include "flixel/graphics/frames/FlxFrameCollectionType.h"

#include "runtime/Bind.h"

namespace flixel::graphics::frames {

namespace {
// Indexed by Kind, so the order must follow the enum: TILES is 1, USER is 4.
const char* const kNames[] = {"IMAGE", "TILES", "ATLAS", "FONT", "USER", "FILTER"};
}

std::string FlxFrameCollectionType::key() const {
  std::string name = kNames[kind];
  if (kind == USER) name += "(" + user + ")";
  return name;
}

RUNTIME_REGISTER() {
  runtime::EnumInfo* info =
      runtime::Registry::defineEnum("flixel.graphics.frames.FlxFrameCollectionType", {});
  if (!info->constructors().empty()) return;
  for (int i = 0; i < 6; ++i)
    info->addConstructor(runtime::Symbol(kNames[i]), i == FlxFrameCollectionType::USER ? 1 : 0);
}

}  // namespace flixel::graphics::frames
