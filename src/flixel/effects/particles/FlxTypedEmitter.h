#pragma once
// A group of particles launched from a box, all at once (an explosion) or
// one every `frequency` seconds (a continuous run), each drawing its
// lifespan, velocity, angular motion, angle, scale, alpha, colour, drag,
// acceleration and elasticity from the emitter's ranges. Particles are
// never freed while the emitter lives: dead ones are relaunched through the
// group's recycling.
//
// Members are instances of `particleClass`, a `FlxParticle` or a subclass.

#include <cstdint>
#include <optional>

#include "flixel/effects/particles/FlxEmitterMode.h"
#include "flixel/effects/particles/FlxParticle.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/util/FlxDirectionFlags.h"
#include "flixel/util/helpers/FlxBounds.h"
#include "flixel/util/helpers/FlxPointRangeBounds.h"
#include "flixel/util/helpers/FlxRangeBounds.h"
#include "platform/display/BlendMode.h"

namespace flixel {
class FlxObject;
}

namespace flixel::effects::particles {

class FlxTypedEmitter : public group::FlxTypedGroup {
  RUNTIME_OBJECT(FlxTypedEmitter)
 public:
  using FloatBounds = util::helpers::FlxBounds<double>;
  using FloatRangeBounds = util::helpers::FlxRangeBounds<double>;
  using ColorRangeBounds = util::helpers::FlxRangeBounds<uint32_t>;
  using PointRangeBounds = util::helpers::FlxPointRangeBounds;

  void construct(double x = 0, double y = 0, int32_t size = 0);

  void destroy() override;
  void kill() override;
  void update(double elapsed) override;
  // Launches one particle and returns it.
  virtual FlxParticle* emitParticle();

  // Quantities of runs that have not finished add up.
  FlxTypedEmitter* start(bool explode = true, double frequency = 0.1, int32_t quantity = 0);
  FlxTypedEmitter* makeParticles(int32_t width = 2, int32_t height = 2, uint32_t color = 0xFFFFFFFF,
                                 int32_t quantity = 50);
  FlxTypedEmitter* loadParticles(const runtime::Dynamic& graphic, int32_t quantity = 50, int32_t rotations = 16,
                                 bool multiple = false, bool buffered = false);
  runtime::Ref<FlxParticle> loadParticle(const runtime::Dynamic& graphic, int32_t quantity, int32_t rotations,
                            bool multiple = false, bool buffered = false, int32_t totalFrames = 1);
  void focusOn(FlxObject* object);
  void setPosition(double x = 0, double y = 0);
  void setSize(double width, double height);
  bool get_solid() const;
  bool set_solid(bool value);

  const runtime::ClassInfo* particleClass = nullptr;
  bool emitting = false;
  double frequency = 0.1;
  std::optional<platform::display::BlendMode> blend;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  FlxEmitterMode launchMode = FlxEmitterMode::CIRCLE;
  bool keepScaleRatio = false;
  runtime::Ref<PointRangeBounds> velocity;
  runtime::Ref<FloatRangeBounds> speed;
  runtime::Ref<FloatRangeBounds> angularAcceleration;
  runtime::Ref<FloatRangeBounds> angularDrag;
  runtime::Ref<FloatRangeBounds> angularVelocity;
  runtime::Ref<FloatRangeBounds> angle;
  bool ignoreAngularVelocity = false;
  runtime::Ref<FloatBounds> launchAngle;
  runtime::Ref<FloatBounds> lifespan;
  runtime::Ref<PointRangeBounds> scale;
  runtime::Ref<FloatRangeBounds> alpha;
  runtime::Ref<ColorRangeBounds> color;
  runtime::Ref<PointRangeBounds> drag;
  runtime::Ref<PointRangeBounds> acceleration;
  runtime::Ref<FloatRangeBounds> elasticity;
  bool immovable = false;
  bool autoUpdateHitbox = false;
  util::FlxDirectionFlags allowCollisions = util::FlxDirectionFlags::NONE;
  int32_t _quantity = 0;
  bool _explode = true;
  double _timer = 0;
  int32_t _counter = 0;
  math::FlxPoint _point;
  bool _waitForKill = false;

 protected:
  void explode();
  void emitContinuously(double elapsed);
  void emitParticleContinuously();
  void onFinished();

 private:
  runtime::Ref<FlxParticle> newParticle() const;
};

}  // namespace flixel::effects::particles
