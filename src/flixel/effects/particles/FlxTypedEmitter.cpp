/*
 * Runs particle launches as a small state machine: start() arms a run and makes the emitter exist,
 * update() spends it as one burst or paced by a timer, and once the quota is met the emitter waits
 * out the longest lifespan and kills itself. Both modes go through emitParticle(), which takes a
 * member from the group's recycling and overwrites its state with fresh draws from the emitter's
 * bounds. The group needs members before a burst, since a burst is capped at the group's length.
 * One timer paces emission and later measures the wait. After destroy() the bounds are null, so
 * nothing may be emitted.
 */
#include "flixel/effects/particles/FlxTypedEmitter.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/math/FlxRandom.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"

namespace flixel::effects::particles {

using math::FlxBasePoint;
using math::FlxPoint;
using runtime::Ref;
using util::FlxDirectionFlags;

namespace {

// Tolerance per axis: two points closer than this on both axes count as equal, so rounding noise
// does not switch a range on.
constexpr double kEpsilon = 0.0000001;

// Every draw advances the shared generator, so adding, removing or reordering calls changes what a
// seeded run produces from there on.
double drawBetween(double a, double b) { return FlxG::random->randomFloat(a, b); }

bool differs(const FlxBasePoint& a, const FlxBasePoint& b) {
  return std::abs(a.x - b.x) > kEpsilon || std::abs(a.y - b.y) > kEpsilon;
}

// Start and end of a particle's point range drawn from the emitter's
// bounds, x before y, start before end.
void drawPoints(FlxParticle::PointRange& range, const util::helpers::FlxPointRangeBounds& bounds) {
  range.start->set_x(drawBetween(bounds.start->min->x, bounds.start->max->x));
  range.start->set_y(drawBetween(bounds.start->min->y, bounds.start->max->y));
  range.end->set_x(drawBetween(bounds.end->min->x, bounds.end->max->x));
  range.end->set_y(drawBetween(bounds.end->min->y, bounds.end->max->y));
}

}  // namespace

// The emitter ends up not existing, so it stays idle until start() is called. Speeds are in pixels
// per second, angles in degrees and lifespans in seconds; with these defaults a particle lives
// exactly 3 seconds and may leave in any direction.
void FlxTypedEmitter::construct(double x_, double y_, int32_t size) {
  particleClass = FlxParticle::staticClassSlot();
  velocity = runtime::make<PointRangeBounds>(-100, -100, 100, 100);
  speed = runtime::make<FloatRangeBounds>(0.0, 100.0);
  angularAcceleration = runtime::make<FloatRangeBounds>(0.0, 0.0);
  angularDrag = runtime::make<FloatRangeBounds>(0.0, 0.0);
  angularVelocity = runtime::make<FloatRangeBounds>(0.0, 0.0);
  angle = runtime::make<FloatRangeBounds>(0.0, 0.0);
  launchAngle = runtime::make<FloatBounds>(-180.0, 180.0);
  lifespan = runtime::make<FloatBounds>(3.0, 3.0);
  scale = runtime::make<PointRangeBounds>(1, 1, 1, 1, 1, 1, 1, 1);
  alpha = runtime::make<FloatRangeBounds>(1.0, 1.0, 1.0, 1.0);
  color = runtime::make<ColorRangeBounds>(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
  drag = runtime::make<PointRangeBounds>(0, 0, 0, 0, 0, 0, 0, 0);
  acceleration = runtime::make<PointRangeBounds>(0, 0, 0, 0, 0, 0, 0, 0);
  elasticity = runtime::make<FloatRangeBounds>(0.0, 0.0, 0.0, 0.0);
  // Borrowed from the point pool as scratch space for emitParticle() and focusOn(); destroy()
  // hands it back.
  _point = FlxPoint::get();
  FlxTypedGroup::construct(size);
  x = x_;
  y = y_;
  set_exists(false);
}

// The plain class is built directly and a subclass goes through its runtime class. A class that
// does not yield a FlxParticle throws here, before anything reaches the group.
Ref<FlxParticle> FlxTypedEmitter::newParticle() const {
  if (!particleClass || particleClass == FlxParticle::staticClassSlot()) return runtime::make<FlxParticle>();
  Ref<runtime::Object> made = particleClass->create();
  auto* particle = dynamic_cast<FlxParticle*>(made.get());
  if (!particle) throw runtime::Error("Particle class " + particleClass->name() + " is not a FlxParticle");
  return Ref<FlxParticle>(particle);
}

// The quantity is added to what an unfinished run left, while the counter restarts: start with 5,
// then start with 3 before the first run ends, and the target becomes 8 counted from zero. A total
// of 0 means the whole group for a burst and no end for a continuous run.
FlxTypedEmitter* FlxTypedEmitter::start(bool explode_, double frequency_, int32_t quantity) {
  set_exists(true);
  set_visible(true);
  _quantity += quantity;
  frequency = frequency_;
  emitting = true;
  _explode = explode_;
  _counter = 0;
  _timer = 0;
  _waitForKill = false;
  return this;
}

void FlxTypedEmitter::update(double elapsed) {
  if (emitting) {
    if (_explode)
      explode();
    else
      emitContinuously(elapsed);
  } else if (_waitForKill) {
    _timer += elapsed;
    // A maximum lifespan of 0 disables the automatic kill, so such an emitter keeps updating its
    // particles until someone kills it.
    if (lifespan->max > 0 && _timer > lifespan->max) {
      kill();
      // The group update is skipped, because the emitter has just been killed.
      return;
    }
  }
  FlxTypedGroup::update(elapsed);
}

// With 50 members, a quantity of 20 launches 20, while 0 or 80 launches 50. An empty group
// launches nothing but still finishes the run.
void FlxTypedEmitter::explode() {
  int32_t amount = _quantity;
  if (amount <= 0 || amount > length) amount = length;
  for (int32_t i = 0; i < amount; ++i) emitParticle();
  onFinished();
}

// A frequency of 0 or less gives one particle per update whatever the elapsed time, and keeps the
// loop below from spinning forever on a step that never shrinks the timer.
void FlxTypedEmitter::emitContinuously(double elapsed) {
  if (frequency <= 0) {
    emitParticleContinuously();
    return;
  }
  _timer += elapsed;
  // Unspent time carries over, so the average rate does not depend on the frame rate. At a
  // frequency of 0.1, a timer of 0.05 plus 0.2 elapsed makes 0.25: two launches, with 0.05 kept
  // for the next update.
  while (_timer > frequency) {
    _timer -= frequency;
    emitParticleContinuously();
  }
}

void FlxTypedEmitter::emitParticleContinuously() {
  emitParticle();
  ++_counter;
  if (_quantity > 0 && _counter >= _quantity) onFinished();
}

// Zeroing the quantity closes the run, so the next start() counts from its own number instead of
// adding to this one. From here update() counts towards the kill.
void FlxTypedEmitter::onFinished() {
  emitting = false;
  _waitForKill = true;
  _quantity = 0;
}

// The particle is reset first and then given the emitter's settings, so a relaunched one does not
// keep its last position or ranges. For most properties an inactive bounds object leaves the
// particle's own value alone and turns its range off. Position comes last because it depends on
// the hitbox size, which scaling may change.
FlxParticle* FlxTypedEmitter::emitParticle() {
  FlxBasic* member = recycle(particleClass, [this] { return Member(newParticle()); }, false, true);
  auto* particle = dynamic_cast<FlxParticle*>(member);
  if (!particle) throw runtime::Error("An emitter's members must be particles");
  particle->reset(0, 0);

  particle->set_blend(blend);
  particle->set_immovable(immovable);
  particle->set_solid(get_solid());
  particle->set_allowCollisions(allowCollisions);
  // Must be copied before the scale step, which reads it back to decide whether to resize the
  // hitbox.
  particle->autoUpdateHitbox = autoUpdateHitbox;

  if (lifespan->active) particle->lifespan = drawBetween(lifespan->min, lifespan->max);
  // Ranges describe a change over the particle's life, so without a positive lifespan they are all
  // left off and the start values stay in force.
  const bool lives = particle->lifespan > 0;

  FlxParticle::PointRange& velocityRange = *particle->velocityRange;
  if (velocity->active) {
    // One angle serves both speeds, so the particle keeps its heading and just its speed changes.
    // An angle of 90 with a start speed of 100 gives a velocity of about (0, 100). In this mode
    // the velocity bounds supply no numbers; only their active flag counts.
    if (launchMode == FlxEmitterMode::CIRCLE) {
      const double a = launchAngle->active ? drawBetween(launchAngle->min, launchAngle->max) : 0;
      const double r = a * M_PI / 180;
      const double s0 = drawBetween(speed->start->min, speed->start->max);
      _point->set(std::cos(r) * s0, std::sin(r) * s0);
      particle->velocity->set(_point->x, _point->y);
      velocityRange.start->set(_point->x, _point->y);
      const double s1 = drawBetween(speed->end->min, speed->end->max);
      _point->set(std::cos(r) * s1, std::sin(r) * s1);
      velocityRange.end->set(_point->x, _point->y);
    } else {
      drawPoints(velocityRange, *velocity);
      particle->velocity->set(velocityRange.start->x, velocityRange.start->y);
    }
    // Equal ends need no interpolation, so the range is switched on only when start and end really
    // differ.
    velocityRange.active = lives && differs(*velocityRange.start, *velocityRange.end);
  } else {
    velocityRange.active = false;
  }

  particle->angularVelocityRange->active = lives;
  if (!ignoreAngularVelocity) {
    if (angularAcceleration->active)
      particle->angularAcceleration = drawBetween(angularAcceleration->start->min, angularAcceleration->start->max);
    if (angularVelocity->active) {
      particle->angularVelocityRange->start = drawBetween(angularVelocity->start->min, angularVelocity->start->max);
      particle->angularVelocityRange->end = drawBetween(angularVelocity->end->min, angularVelocity->end->max);
      particle->angularVelocity = particle->angularVelocityRange->start;
    }
    if (angularDrag->active) particle->angularDrag = drawBetween(angularDrag->start->min, angularDrag->start->max);
  } else if (angularVelocity->active) {
    const double e = drawBetween(angle->end->min, angle->end->max);
    const double s = drawBetween(angle->start->min, angle->start->max);
    const double l = drawBetween(lifespan->min, lifespan->max);
    // A drawn lifespan of 0 would make the turn infinitely fast.
    particle->angularVelocity = l != 0 ? (e - s) / l : 0;
    particle->angularVelocityRange->active = false;
  }

  if (angle->active) particle->set_angle(drawBetween(angle->start->min, angle->start->max));

  FlxParticle::PointRange& scaleRange = *particle->scaleRange;
  if (scale->active) {
    scaleRange.start->set_x(drawBetween(scale->start->min->x, scale->start->max->x));
    // With the ratio kept, y copies the x just drawn and no second draw is made, so the particle
    // is scaled evenly.
    scaleRange.start->set_y(keepScaleRatio ? scaleRange.start->x : drawBetween(scale->start->min->y, scale->start->max->y));
    scaleRange.end->set_x(drawBetween(scale->end->min->x, scale->end->max->x));
    scaleRange.end->set_y(keepScaleRatio ? scaleRange.end->x : drawBetween(scale->end->min->y, scale->end->max->y));
    scaleRange.active = lives && differs(*scaleRange.start, *scaleRange.end);
    particle->scale->set(scaleRange.start->x, scaleRange.start->y);
    // Has to happen before placement, which centres the particle by its hitbox width and height.
    if (particle->autoUpdateHitbox) particle->updateHitbox();
  } else {
    scaleRange.active = false;
  }

  FlxParticle::FloatRange& alphaRange = *particle->alphaRange;
  if (alpha->active) {
    alphaRange.start = drawBetween(alpha->start->min, alpha->start->max);
    alphaRange.end = drawBetween(alpha->end->min, alpha->end->max);
    // Compared exactly, unlike the point ranges, which allow a small tolerance.
    alphaRange.active = lives && alphaRange.start != alphaRange.end;
    particle->set_alpha(alphaRange.start);
  } else {
    alphaRange.active = false;
  }

  FlxParticle::ColorRange& colorRange = *particle->colorRange;
  if (color->active) {
    colorRange.start = FlxG::random->color(util::FlxColor(color->start->min), util::FlxColor(color->start->max));
    colorRange.end = FlxG::random->color(util::FlxColor(color->end->min), util::FlxColor(color->end->max));
    colorRange.active = lives && colorRange.start != colorRange.end;
    particle->set_color(colorRange.start);
  } else {
    colorRange.active = false;
  }

  FlxParticle::PointRange& dragRange = *particle->dragRange;
  if (drag->active) {
    drawPoints(dragRange, *drag);
    dragRange.active = lives && differs(*dragRange.start, *dragRange.end);
    particle->drag->set(dragRange.start->x, dragRange.start->y);
  } else {
    dragRange.active = false;
  }

  FlxParticle::PointRange& accelerationRange = *particle->accelerationRange;
  if (acceleration->active) {
    drawPoints(accelerationRange, *acceleration);
    accelerationRange.active = lives && differs(*accelerationRange.start, *accelerationRange.end);
    particle->acceleration->set(accelerationRange.start->x, accelerationRange.start->y);
  } else {
    accelerationRange.active = false;
  }

  FlxParticle::FloatRange& elasticityRange = *particle->elasticityRange;
  if (elasticity->active) {
    elasticityRange.start = drawBetween(elasticity->start->min, elasticity->start->max);
    elasticityRange.end = drawBetween(elasticity->end->min, elasticity->end->max);
    elasticityRange.active = lives && elasticityRange.start != elasticityRange.end;
    particle->elasticity = elasticityRange.start;
  } else {
    elasticityRange.active = false;
  }

  // Centres the particle on a random point of the emitter's box. With x 100, width 50 and a
  // particle 10 wide, its left edge lands between 95 and 145; a box of zero size puts every centre
  // on the emitter's own position.
  particle->set_x(drawBetween(x, x + width) - particle->get_width() / 2);
  particle->set_y(drawBetween(y, y + height) - particle->get_height() / 2);

  // A recycled particle would otherwise go on from wherever its animation stopped in its previous
  // life.
  if (particle->animation)
    if (animation::FlxAnimation* current = particle->animation->get_curAnim()) current->restart();
  // Called last, so a subclass's hook sees the finished state and may override any of it.
  particle->onEmit();
  return particle;
}

// Clearing both flags leaves the emitter idle if it is revived without start(). The quantity is
// not cleared, so a run cut short here still adds to the next one.
void FlxTypedEmitter::kill() {
  emitting = false;
  _waitForKill = false;
  FlxTypedGroup::kill();
}

void FlxTypedEmitter::destroy() {
  // These bounds are destroyed outright, not merely released, so an object shared with another
  // emitter becomes unusable there as well. The null checks let this part run twice.
  for (Ref<PointRangeBounds>* bounds : {&velocity, &scale, &drag, &acceleration}) {
    if (*bounds) (*bounds)->destroy();
    *bounds = nullptr;
  }
  if (_point) _point->put();
  _point = nullptr;
  blend.reset();
  speed = angularAcceleration = angularDrag = angularVelocity = angle = alpha = elasticity = nullptr;
  launchAngle = lifespan = nullptr;
  color = nullptr;
  FlxTypedGroup::destroy();
}

// Fills the group with plain coloured rectangles, ready for start(). The group's size cap is set
// to the same number before the first is added.
FlxTypedEmitter* FlxTypedEmitter::makeParticles(int32_t width_, int32_t height_, uint32_t color_, int32_t quantity) {
  set_maxSize(quantity);
  for (int32_t i = 0; i < quantity; ++i) {
    Ref<FlxParticle> particle = newParticle();
    particle->makeGraphic(width_, height_, color_);
    add(particle.get());
  }
  return this;
}

FlxTypedEmitter* FlxTypedEmitter::loadParticles(const runtime::Dynamic& graphic, int32_t quantity, int32_t rotations,
                                                bool multiple, bool buffered) {
  set_maxSize(quantity);
  int32_t totalFrames = 1;
  if (multiple) {
    // A throwaway sprite is loaded just to learn how many frames the sheet has, once for the whole
    // batch, and is destroyed before the particles are made.
    auto sheet = runtime::make<FlxSprite>();
    sheet->loadGraphic(graphic, true);
    totalFrames = sheet->get_numFrames();
    sheet->destroy();
  }
  for (int32_t i = 0; i < quantity; ++i)
    add(loadParticle(graphic, quantity, rotations, multiple, buffered, totalFrames).get());
  return this;
}

Ref<FlxParticle> FlxTypedEmitter::loadParticle(const runtime::Dynamic& graphic, int32_t, int32_t rotations, bool multiple,
                                           bool buffered, int32_t totalFrames) {
  Ref<FlxParticle> particle = newParticle();
  // Both ends are inclusive: a sheet of 4 frames gives an index from 0 to 3. Without a sheet, -1
  // stands for no particular frame.
  const int32_t frame = multiple ? FlxG::random->randomInt(0, totalFrames - 1) : -1;
  // Pre-rotated copies are prepared only when the renderer blits and rotations are asked for;
  // otherwise the plain graphic is loaded and the rotation count has no effect.
  if (FlxG::renderBlit && rotations > 0)
    particle->loadRotatedGraphic(graphic, rotations, frame, false, buffered);
  else
    particle->loadGraphic(graphic, multiple);
  if (multiple) particle->animation->set_frameIndex(frame);
  return particle;
}

// Centres the emitter's box on the object's midpoint, using whole-pixel halves: a midpoint at 100
// and a width of 25 give x = 100 - 12 = 88. A null object changes nothing.
void FlxTypedEmitter::focusOn(FlxObject* object) {
  if (!object) return;
  object->getMidpoint(_point);
  x = _point->x - (static_cast<int32_t>(width) >> 1);
  y = _point->y - (static_cast<int32_t>(height) >> 1);
}

void FlxTypedEmitter::setPosition(double x_, double y_) {
  x = x_;
  y = y_;
}

void FlxTypedEmitter::setSize(double width_, double height_) {
  width = width_;
  height = height_;
}

// True only when every direction is set, so an emitter that collides on some sides reports itself
// as not solid, and its particles are first told the same before receiving the exact directions.
bool FlxTypedEmitter::get_solid() const {
  return (allowCollisions & FlxDirectionFlags::ANY) == FlxDirectionFlags::ANY;
}

// Replaces the whole set of directions, so any choice of single sides is lost either way.
bool FlxTypedEmitter::set_solid(bool value) {
  allowCollisions = value ? FlxDirectionFlags::ANY : FlxDirectionFlags::NONE;
  return value;
}

RUNTIME_REGISTER() {
  using T = FlxTypedEmitter;
  using runtime::Dynamic;
  const Dynamic none;
  runtime::ClassBuilder<T> builder("flixel.effects.particles.FlxTypedEmitter", "flixel.group.FlxTypedGroup");
  builder.info()->ownField(runtime::Symbol("particleClass")).getter = [](runtime::Object* o) {
    return Dynamic(const_cast<runtime::ClassInfo*>(static_cast<T*>(o)->particleClass));
  };
  // A value that is not a class is ignored and the previous class stays in place.
  builder.info()->ownField(runtime::Symbol("particleClass")).setter = [](runtime::Object* o, const Dynamic& v) {
    if (auto* cls = v.as<runtime::ClassInfo>()) static_cast<T*>(o)->particleClass = cls;
  };
  // Exposed to reflection as a plain integer of direction bits, converted on the way in and out.
  runtime::FieldInfo& flags = builder.info()->ownField(runtime::Symbol("allowCollisions"));
  flags.get = [](runtime::Object* o) { return Dynamic(static_cast<T*>(o)->allowCollisions.toInt()); };
  flags.set = [](runtime::Object* o, const Dynamic& v) {
    static_cast<T*>(o)->allowCollisions = FlxDirectionFlags(v.asInt());
  };
  // Defaults here serve calls made by name, while direct C++ calls use those in the header; the
  // two sets must be changed together.
  builder.constructor<double, double, int32_t>({Dynamic(0), Dynamic(0), Dynamic(0)})
      .field("emitting", &T::emitting)
      .field("frequency", &T::frequency)
      .field("blend", &T::blend)
      .field("x", &T::x)
      .field("y", &T::y)
      .field("width", &T::width)
      .field("height", &T::height)
      .field("launchMode", &T::launchMode)
      .field("keepScaleRatio", &T::keepScaleRatio)
      .field("velocity", &T::velocity)
      .field("speed", &T::speed)
      .field("angularAcceleration", &T::angularAcceleration)
      .field("angularDrag", &T::angularDrag)
      .field("angularVelocity", &T::angularVelocity)
      .field("angle", &T::angle)
      .field("ignoreAngularVelocity", &T::ignoreAngularVelocity)
      .field("launchAngle", &T::launchAngle)
      .field("lifespan", &T::lifespan)
      .field("scale", &T::scale)
      .field("alpha", &T::alpha)
      .field("color", &T::color)
      .field("drag", &T::drag)
      .field("acceleration", &T::acceleration)
      .field("elasticity", &T::elasticity)
      .field("immovable", &T::immovable)
      .field("autoUpdateHitbox", &T::autoUpdateHitbox)
      .property("solid", &T::get_solid, &T::set_solid)
      .field("_quantity", &T::_quantity)
      .field("_explode", &T::_explode)
      .field("_timer", &T::_timer)
      .field("_counter", &T::_counter)
      .field("_point", &T::_point)
      .field("_waitForKill", &T::_waitForKill)
      .method("start", &T::start, {Dynamic(true), Dynamic(0.1), Dynamic(0)})
      .method("emitParticle", &T::emitParticle)
      .method("makeParticles", &T::makeParticles, {Dynamic(2), Dynamic(2), Dynamic(0xFFFFFFFFu), Dynamic(50)})
      .method("loadParticles", &T::loadParticles, {Dynamic(50), Dynamic(16), Dynamic(false), Dynamic(false)})
      .method("focusOn", &T::focusOn)
      .method("setPosition", &T::setPosition, {Dynamic(0), Dynamic(0)})
      .method("setSize", &T::setSize)
      .method("get_solid", &T::get_solid)
      .method("set_solid", &T::set_solid)
      .method("update", &T::update)
      .method("kill", &T::kill)
      .method("destroy", &T::destroy);
}

}  // namespace flixel::effects::particles
