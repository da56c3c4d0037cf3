#pragma once
// A glow speck that drifts upward, holds its brightness for `lifeTime`
// seconds and then fades at `decay` per second, shrinking with its alpha.
// It never kills itself: whoever made it removes it.

#include <cstdint>

#include "flixel/FlxSprite.h"

namespace tempra::objects::stageobjects {

class CityGlowParticle : public flixel::FlxSprite {
  RUNTIME_OBJECT(CityGlowParticle)
 public:
  void construct(double x = 0, double y = 0, uint32_t color = 0xFFFFFFFF);
  void update(double elapsed) override;

  double lifeTime = 0;
  double decay = 0;
  double originalScale = 1;
};

}  // namespace tempra::objects::stageobjects
