#pragma once
// A wide gradient that springs to full height on `bop` and sinks back at
// 1000 pixels a second, shown at `intendedAlpha`.

#include <cstdint>

#include "flixel/FlxSprite.h"

namespace tempra::objects {

class GradientBump : public flixel::FlxSprite {
  RUNTIME_OBJECT(GradientBump)
 public:
  static constexpr double kWidth = 3000;

  void construct(double x = 0, double y = 0);
  void update(double elapsed) override;
  void bop();

  double originalY = 0;
  int32_t originalHeight = 400;
  double intendedAlpha = 1;
};

}  // namespace tempra::objects
