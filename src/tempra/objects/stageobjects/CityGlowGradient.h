#pragma once
// The city's glow: a gradient that springs to full height on `bop` and
// sinks back at 1000 pixels a second.

#include <cstdint>

#include "flixel/FlxSprite.h"

namespace tempra::objects::stageobjects {

class CityGlowGradient : public flixel::FlxSprite {
  RUNTIME_OBJECT(CityGlowGradient)
 public:
  static constexpr double kWidth = 2000;

  void construct(double x = 0, double y = 0);
  void update(double elapsed) override;
  void bop();

  double originalY = 0;
  int32_t originalHeight = 400;
};

}  // namespace tempra::objects::stageobjects
