#include "tempra/objects/Snow.h"

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/math/FlxRandom.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::objects {

void Snow::construct() {
  FlxParticle::construct();
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
  set_frames(Paths::getSparrowAtlas("snow_particles"));
  animation->addByPrefix("snow", "snow", 0, false);
  pickFrame();
}

void Snow::reset(double x_, double y_) {
  FlxParticle::reset(x_, y_);
  pickFrame();
}

// One of the sheet's first eight frames; the animation controller wraps an
// index past the last frame and ignores it on a sheet without frames.
void Snow::pickFrame() { animation->set_frameIndex(flixel::FlxG::random->randomInt(0, 7)); }

RUNTIME_REGISTER() {
  runtime::ClassBuilder<Snow>("tempra.objects.Snow", "flixel.effects.particles.FlxParticle")
      .constructor<>()
      .method("reset", &Snow::reset);
}

}  // namespace tempra::objects
