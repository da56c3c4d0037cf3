/*
 * Derives one side of the shown game from the other, so that the logical width to height ratio is
 * kept.
 */
#include "flixel/system/scaleModes/RatioScaleMode.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "runtime/Bind.h"

namespace flixel::system::scaleModes {

void RatioScaleMode::construct(bool fillScreen_) {
  // Creates the points that updateGameSize writes to.
  BaseScaleMode::construct();
  fillScreen = fillScreen_;
}

void RatioScaleMode::updateGameSize(int32_t width, int32_t height) {
  const double ratio = static_cast<double>(FlxG::width) / FlxG::height;
  const double realRatio = static_cast<double>(width) / height;
  // A 200 by 100 game in a 400 by 400 window has ratio 2 against 1, so it becomes 400 by 200; with
  // fillScreen it becomes 800 by 400.
  bool scaleY = ratio > realRatio;
  if (fillScreen) scaleY = !scaleY;
  if (scaleY)
    gameSize->set(width, std::floor(width / ratio));
  else
    gameSize->set(std::floor(height * ratio), height);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<RatioScaleMode>("flixel.system.scaleModes.RatioScaleMode",
                                        "flixel.system.scaleModes.BaseScaleMode")
      .constructor<bool>({false})
      .field("fillScreen", &RatioScaleMode::fillScreen);
}

}  // namespace flixel::system::scaleModes
