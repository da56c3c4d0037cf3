#pragma once
// A snow particle: one random frame of the snow sheet, drawn anew each time
// the particle is launched again.

#include "flixel/effects/particles/FlxParticle.h"

namespace tempra::objects {

class Snow : public flixel::effects::particles::FlxParticle {
  RUNTIME_OBJECT(Snow)
 public:
  void construct();
  void reset(double x, double y) override;

 private:
  void pickFrame();
};

}  // namespace tempra::objects
