/*
 * Resizes and moves a glow owned by the caller; no state is kept here, so bop and sink must be
 * given the same originalY and originalHeight.
 */
#include "tempra/objects/SinkingGlow.h"

#include <cmath>

#include "flixel/FlxSprite.h"

namespace tempra::objects {

void SinkingGlow::bop(flixel::FlxSprite& glow, double width, int32_t originalHeight, double originalY,
                      double alpha) {
  glow.setGraphicSize(width, originalHeight);
  glow.updateHitbox();
  glow.set_y(originalY);
  glow.set_alpha(alpha);
}

void SinkingGlow::sink(flixel::FlxSprite& glow, double elapsed, double width, int32_t originalHeight,
                       double originalY, double alpha) {
  // Rounds to the nearest whole pixel: 400 high after 0.016 seconds gives 384.
  const double height = std::floor(glow.get_height() - 1000 * elapsed + 0.5);
  if (height < 1) {
    glow.set_alpha(0);
    glow.set_y(-5000);
    return;
  }
  glow.set_alpha(alpha);
  glow.setGraphicSize(width, height);
  glow.updateHitbox();
  // With originalY 100 and originalHeight 400, a height of 384 gives y 116, so the bottom stays at
  // 500.
  glow.set_y(originalHeight - glow.get_height() + originalY);
}

}  // namespace tempra::objects
