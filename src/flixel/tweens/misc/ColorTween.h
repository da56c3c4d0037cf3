#pragma once
// Blends two ARGB colours channel by channel and gives a sprite the result
// as its `color` and `alpha` (by property access).

#include <cstdint>

#include "flixel/tweens/FlxTween.h"

namespace flixel::tweens::misc {

class ColorTween : public FlxTween {
  RUNTIME_OBJECT(ColorTween)
 public:
  using FlxTween::construct;

  ColorTween* tween(double duration, uint32_t fromColor, uint32_t toColor, const runtime::Dynamic& sprite);
  void update(double elapsed) override;
  bool isTweenOf(const runtime::Dynamic& object, const runtime::Dynamic& field) override;
  void destroy() override;

  uint32_t color = 0;
  uint32_t startColor = 0;
  uint32_t endColor = 0;
  runtime::Dynamic sprite;
};

}  // namespace flixel::tweens::misc
