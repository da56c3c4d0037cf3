/*
 * Sets up a stretched gradient sprite and hands its motion to `SinkingGlow`, passing the same rest
 * height, rest position and alpha to both the bounce and the sinking.
 */
#include "tempra/objects/GradientBump.h"

#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/objects/SinkingGlow.h"

namespace tempra::objects {

using runtime::Dynamic;

void GradientBump::construct(double x_, double y_) {
  FlxSprite::construct(x_, y_);
  originalHeight = 400;
  intendedAlpha = 1;
  originalY = y_;
  loadGraphic(Dynamic(Paths::image("gradient")));
  set_antialiasing(false);
  // Horizontal camera movement does not shift the gradient; vertical movement shifts it fully.
  scrollFactor->set(0, 1);
  setGraphicSize(kWidth, originalHeight);
  // `setGraphicSize` only changes the scale, so the hitbox has to be recomputed after it.
  updateHitbox();
}

void GradientBump::bop() { SinkingGlow::bop(*this, kWidth, originalHeight, originalY, intendedAlpha); }

void GradientBump::update(double elapsed) {
  // Sinks first, so the base update already sees this frame's height and position.
  SinkingGlow::sink(*this, elapsed, kWidth, originalHeight, originalY, intendedAlpha);
  FlxSprite::update(elapsed);
}

RUNTIME_REGISTER() {
  using S = GradientBump;
  runtime::ClassBuilder<S>("tempra.objects.GradientBump", "flixel.FlxSprite")
      .constructor<double, double>({Dynamic(0), Dynamic(0)})
      .field("originalY", &S::originalY)
      .field("originalHeight", &S::originalHeight)
      .field("intendedAlpha", &S::intendedAlpha)
      .method("update", &S::update)
      .method("bop", &S::bop);
}

}  // namespace tempra::objects
