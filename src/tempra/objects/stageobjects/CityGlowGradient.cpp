/*
 * Stretches a gradient picture to a fixed size and leaves its motion to SinkingGlow. `bop` and
 * `update` pass it the same width, full height and resting position, so the rise and the sinking
 * work from the same measures.
 */
#include "tempra/objects/stageobjects/CityGlowGradient.h"

#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/SinkingGlow.h"

namespace tempra::objects::stageobjects {

using runtime::Dynamic;

void CityGlowGradient::construct(double x_, double y_) {
  FlxSprite::construct(x_, y_);
  originalHeight = 400;
  // Kept apart from the sprite's own y, so that the starting position stays known while the glow
  // moves.
  originalY = y_;
  loadGraphic(Dynamic(Paths::image("city/gradient")));
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
  // A horizontal factor of 0 keeps the gradient in place when the camera moves sideways;
  // vertically it follows at three quarters of the camera's movement.
  scrollFactor->set(0, 0.75);
  setGraphicSize(kWidth, originalHeight);
  // Must follow the resize, which changes only the scale; this brings the hitbox to the new size.
  updateHitbox();
}

void CityGlowGradient::bop() { SinkingGlow::bop(*this, kWidth, originalHeight, originalY, 1); }

void CityGlowGradient::update(double elapsed) {
  SinkingGlow::sink(*this, elapsed, kWidth, originalHeight, originalY, 1);
  FlxSprite::update(elapsed);
}

RUNTIME_REGISTER() {
  using S = CityGlowGradient;
  runtime::ClassBuilder<S>("tempra.objects.stageobjects.CityGlowGradient", "flixel.FlxSprite")
      .constructor<double, double>({Dynamic(0), Dynamic(0)})
      .field("originalY", &S::originalY)
      .field("originalHeight", &S::originalHeight)
      .method("update", &S::update)
      .method("bop", &S::bop);
}

}  // namespace tempra::objects::stageobjects
