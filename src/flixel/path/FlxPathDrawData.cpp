/*
 * Stores the drawing settings given at construction and exposes each of them to scripts as a plain
 * field.
 */
#include "flixel/path/FlxPathDrawData.h"

#include "runtime/Bind.h"

namespace flixel::path {

void FlxPathDrawData::construct(uint32_t lineColor_, uint32_t nodeColor_, uint32_t startColor_, uint32_t endColor_,
                                int32_t lineSize_, int32_t nodeSize_, int32_t startSize_, int32_t endSize_) {
  lineColor = lineColor_;
  nodeColor = nodeColor_;
  startColor = startColor_;
  endColor = endColor_;
  lineSize = lineSize_;
  nodeSize = nodeSize_;
  startSize = startSize_;
  endSize = endSize_;
}

RUNTIME_REGISTER() {
  using runtime::Dynamic;
  // C++ default arguments are not part of a function's type, so the defaults are repeated here and
  // must be kept equal to those in the declaration of construct. They follow its parameter order:
  // a script that passes only the four colours gets the sizes 1, 3, 5 and 5.
  runtime::ClassBuilder<FlxPathDrawData>("flixel.path.FlxPathDrawData")
      .constructor<uint32_t, uint32_t, uint32_t, uint32_t, int32_t, int32_t, int32_t, int32_t>(
          {Dynamic(0xFFFFFFFFu), Dynamic(0xFFFFFFFFu), Dynamic(0xFF008000u), Dynamic(0xFFFF0000u), Dynamic(1),
           Dynamic(3), Dynamic(5), Dynamic(5)})
      .field("lineColor", &FlxPathDrawData::lineColor)
      .field("nodeColor", &FlxPathDrawData::nodeColor)
      .field("startColor", &FlxPathDrawData::startColor)
      .field("endColor", &FlxPathDrawData::endColor)
      .field("lineSize", &FlxPathDrawData::lineSize)
      .field("nodeSize", &FlxPathDrawData::nodeSize)
      .field("startSize", &FlxPathDrawData::startSize)
      .field("endSize", &FlxPathDrawData::endSize);
}

}  // namespace flixel::path
