/*
 * Launches particles through the base emitter, gives each a scroll factor drawn from the ranges in
 * scrollFactor and then announces it through onEmit; construct makes both members before the base
 * is built, and destroy releases them before the base goes.
 */
#include "tempra/objects/CustomEmitter.h"

#include "flixel/FlxG.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "runtime/Bind.h"
#include "runtime/Trace.h"

namespace tempra::objects {

using flixel::FlxG;
using runtime::Dynamic;

void CustomEmitter::construct(double x_, double y_, int32_t size) {
  onEmit = runtime::make<flixel::util::FlxSignal1>();
  scrollFactor = runtime::make<FlxPoint2>(1, 1);
  FlxTypedEmitter::construct(x_, y_, size);
}

void CustomEmitter::destroy() {
  if (onEmit) {
    onEmit->removeAll();
    onEmit->destroy();
    onEmit = nullptr;
  } else {
    RUNTIME_TRACE(Dynamic("on emit is null ?"));
  }
  flixel::util::FlxDestroyUtil::put(scrollFactor);
  scrollFactor = nullptr;
  FlxTypedEmitter::destroy();
}

CustomEmitter::FlxParticle* CustomEmitter::emitParticle() {
  FlxParticle* particle = FlxTypedEmitter::emitParticle();
  // This value stays in force when the range is missing or inactive.
  particle->scrollFactor->set(0, 0);
  if (scrollFactor && scrollFactor->active && scrollFactor->x && scrollFactor->y) {
    // Each axis is a range with its low end in x and its high end in y. The first draw goes into a
    // local because C++ leaves the order of argument evaluation open, so two draws inside one call
    // could swap.
    const double x = FlxG::random->randomFloat(scrollFactor->x->x, scrollFactor->x->y);
    particle->scrollFactor->set(x, FlxG::random->randomFloat(scrollFactor->y->x, scrollFactor->y->y));
  }
  if (onEmit) onEmit->dispatch1(Dynamic(particle));
  return particle;
}

RUNTIME_REGISTER() {
  using E = CustomEmitter;
  runtime::ClassBuilder<E>("tempra.objects.CustomEmitter", "flixel.effects.particles.FlxTypedEmitter")
      .constructor<double, double, int32_t>({Dynamic(0), Dynamic(0), Dynamic(0)})
      .field("scrollFactor", &E::scrollFactor)
      .field("onEmit", &E::onEmit)
      .method("destroy", &E::destroy)
      .method("emitParticle", &E::emitParticle);
}

}  // namespace tempra::objects
