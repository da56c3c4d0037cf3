#pragma once
// The engine's particle emitter with two additions: each particle's scroll
// factor is drawn from a range (or fixed at (0, 0), so the particle stays
// put on screen while the camera moves), and `onEmit` is dispatched with
// every particle just launched.

#include "flixel/effects/particles/FlxTypedEmitter.h"
#include "flixel/util/FlxSignal.h"
#include "tempra/objects/FlxPoint2.h"

namespace tempra::objects {

class CustomEmitter : public flixel::effects::particles::FlxTypedEmitter {
  RUNTIME_OBJECT(CustomEmitter)
 public:
  using FlxParticle = flixel::effects::particles::FlxParticle;

  void construct(double x = 0, double y = 0, int32_t size = 0);
  // Safe to call twice; the second call only traces that `onEmit` is gone.
  void destroy() override;
  FlxParticle* emitParticle() override;

  runtime::Ref<FlxPoint2> scrollFactor;
  runtime::Ref<flixel::util::FlxSignal1> onEmit;
};

}  // namespace tempra::objects
