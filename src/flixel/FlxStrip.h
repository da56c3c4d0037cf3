#pragma once
// A sprite drawn as a textured triangle mesh instead of as a frame: the
// whole graphic mapped through `uvtData` onto `vertices` (local to the
// strip's screen position). Frame, scale, rotation, origin and flips do not
// apply.

#include <cstdint>
#include <vector>

#include "flixel/FlxSprite.h"

namespace flixel {

class FlxStrip : public FlxSprite {
  RUNTIME_OBJECT(FlxStrip)
 public:
  void construct(double x = 0, double y = 0, const runtime::Dynamic& simpleGraphic = {});
  void destroy() override;
  void draw() override;

  std::vector<double> vertices;
  std::vector<int32_t> indices;
  std::vector<double> uvtData;
  std::vector<int32_t> colors;
  // Texture repetition; only the blitting renderer uses it.
  bool repeat = false;
};

}  // namespace flixel
