#pragma once
// The sprite scripts create as "FlxSprite": the engine's sprite with a few
// shortcuts for scripts.

#include <optional>
#include <string>

#include "flixel/FlxSprite.h"

namespace tempra::data::scripts {

class HScriptSprite : public flixel::FlxSprite {
  RUNTIME_OBJECT(HScriptSprite)
 public:
  // Alpha one ten-billionth: nothing shows, yet the sprite stays visible.
  void hide();
  // The image "images/" + key + ".png" (mod folders first, cached), loaded
  // as `loadGraphic` would; the sprite itself, for chaining.
  HScriptSprite* loadImage(const std::string& key, const std::optional<std::string>& library = {},
                           bool animated = false, int32_t width = 0, int32_t height = 0, bool unique = false,
                           const std::optional<std::string>& frameKey = {});
  // `y` null scales both ways by `x`; the hitbox follows unless told not to.
  void setScale(double x, std::optional<double> y = {}, bool updateHitbox = true);
  // Adds the animation from the frames whose names start with `prefix` and
  // plays it at once.
  void addAndPlay(const std::string& name, const std::string& prefix, int32_t frameRate = 24, bool looped = true);
};

}  // namespace tempra::data::scripts
