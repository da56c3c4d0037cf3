/*
 * Configures the inherited emitter once, at construction; launching and moving the particles is
 * left to the base class.
 */
#include "tempra/objects/SnowEmitter.h"

#include "runtime/Bind.h"
#include "tempra/objects/Snow.h"

namespace tempra::objects {

using runtime::Dynamic;

void SnowEmitter::construct(double x_, double y_, double width_) {
  autoKill = true;
  // The base is constructed with 0 as its third argument, and the real width is stored afterwards.
  CustomEmitter::construct(x_, y_, 0);
  width = width_;
  particleClass = Snow::staticClassSlot();
  launchAngle->set(100, 160);
  // Start and end share one range, as they do for speed below.
  angularVelocity->start->set(-80, 100);
  angularVelocity->end->set(-80, 100);
  lifespan->set(10, 10);
  speed->start->set(500, 700);
  speed->end->set(500, 700);
  alpha->start->set(1, 1);
  alpha->end->set(0, 1);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<SnowEmitter>("tempra.objects.SnowEmitter", "tempra.objects.CustomEmitter")
      .constructor<double, double, double>({Dynamic(0), Dynamic(0), Dynamic(0)})
      .field("autoKill", &SnowEmitter::autoKill);
}

}  // namespace tempra::objects
