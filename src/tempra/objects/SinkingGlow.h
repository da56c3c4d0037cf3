#pragma once
// The motion two glow props share: `bop` springs the glow to its full
// height with its bottom edge at `originalY` + `originalHeight`, and every
// frame it loses 1000 pixels of height, its bottom edge kept in place, until
// it is hidden far above the screen.

#include <cstdint>

namespace flixel {
class FlxSprite;
}

namespace tempra::objects {

struct SinkingGlow {
  static void bop(flixel::FlxSprite& glow, double width, int32_t originalHeight, double originalY,
                  double alpha);
  static void sink(flixel::FlxSprite& glow, double elapsed, double width, int32_t originalHeight,
                   double originalY, double alpha);
};

}  // namespace tempra::objects
