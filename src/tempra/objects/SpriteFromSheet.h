#pragma once
// A sprite that plays one animation of a Sparrow sheet, the animation's
// name being its prefix in the sheet.

#include <string>

#include "flixel/FlxSprite.h"
#include "runtime/Dynamic.h"

namespace tempra::objects {

class SpriteFromSheet : public flixel::FlxSprite {
  RUNTIME_OBJECT(SpriteFromSheet)
 public:
  void construct(double x = 0, double y = 0, const std::string& sheet = "", const std::string& anim = "");

  // Adds `currentAnim` again with a new rate and looping.
  void adjust(double frameRate = 24, bool looped = true, bool playNow = true);
  // The first argument is accepted and has no effect.
  void play(const runtime::Dynamic& unused = {}, bool force = false, int32_t frame = 0);

  std::string currentAnim;
};

}  // namespace tempra::objects
