/*
 * Gives each speck its own random life, size, depth and drift, then lets the base sprite move it
 * by velocity and acceleration. `update` counts the life down and, once it is used up, lowers the
 * alpha and derives the scale from it. With a decay between 0.8 and 1 the fade from full alpha
 * takes 1 to 1.25 seconds.
 */
#include "tempra/objects/stageobjects/CityGlowParticle.h"

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/math/FlxRandom.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::objects::stageobjects {

using flixel::FlxG;
using runtime::Dynamic;

void CityGlowParticle::construct(double x_, double y_, uint32_t color_) {
  FlxSprite::construct(x_, y_);
  decay = 0;
  originalScale = 1;
  lifeTime = 0;
  set_color(color_);
  loadGraphic(Dynamic(Paths::image("city/particle")));
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
  auto& random = *FlxG::random;
  lifeTime = random.randomFloat(0.6, 0.9);
  decay = random.randomFloat(0.8, 1);
  originalScale = random.randomFloat(0.75, 1);
  scale->set(originalScale, originalScale);
  // Drawn into a local first, because C++ does not fix the order in which arguments are evaluated;
  // this way the x value always takes the earlier random number. The speed and push below do the
  // same.
  const double scrollX = random.randomFloat(0.3, 0.75);
  scrollFactor->set(scrollX, random.randomFloat(0.65, 0.75));
  const double speedX = random.randomFloat(-40, 40);
  velocity->set(speedX, random.randomFloat(-175, -250));
  const double pushX = random.randomFloat(-10, 10);
  // A positive y acceleration points down, so it slowly brakes the rise.
  acceleration->set(pushX, 25);
}

void CityGlowParticle::update(double elapsed) {
  lifeTime -= elapsed;
  if (lifeTime < 0) {
    // Back to zero, so the next positive `elapsed` makes it negative again and the fade goes on
    // each frame. With 0.01 left, a frame of 0.016 already fades by the whole 0.016 times `decay`.
    lifeTime = 0;
    set_alpha(alpha - decay * elapsed);
    // Scaled from the original size rather than the current one, so the shrinking does not
    // compound: an original 0.8 at alpha 0.5 gives 0.4.
    if (alpha > 0) scale->set(originalScale * alpha, originalScale * alpha);
  }
  FlxSprite::update(elapsed);
}

RUNTIME_REGISTER() {
  using S = CityGlowParticle;
  runtime::ClassBuilder<S>("tempra.objects.stageobjects.CityGlowParticle", "flixel.FlxSprite")
      .constructor<double, double, uint32_t>({Dynamic(0), Dynamic(0), Dynamic(int32_t(0xFFFFFFFF))})
      .field("lifeTime", &S::lifeTime)
      .field("decay", &S::decay)
      .field("originalScale", &S::originalScale)
      .method("update", &S::update);
}

}  // namespace tempra::objects::stageobjects
