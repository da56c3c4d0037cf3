#pragma once
// Drawing settings of a path (line, node and end-node colours and sizes),
// made by scripts; the engine itself reads none of them.

#include <cstdint>

#include "runtime/Object.h"

namespace flixel::path {

class FlxPathDrawData : public runtime::Object {
  RUNTIME_OBJECT(FlxPathDrawData)
 public:
  void construct(uint32_t lineColor = 0xFFFFFFFF, uint32_t nodeColor = 0xFFFFFFFF, uint32_t startColor = 0xFF008000,
                 uint32_t endColor = 0xFFFF0000, int32_t lineSize = 1, int32_t nodeSize = 3, int32_t startSize = 5,
                 int32_t endSize = 5);

  uint32_t lineColor = 0xFFFFFFFF;
  uint32_t nodeColor = 0xFFFFFFFF;
  uint32_t startColor = 0xFF008000;
  uint32_t endColor = 0xFFFF0000;
  int32_t lineSize = 1;
  int32_t nodeSize = 3;
  int32_t startSize = 5;
  int32_t endSize = 5;
};

}  // namespace flixel::path
