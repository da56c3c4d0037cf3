#pragma once
// A sprite that covers the whole view of every camera it draws to with one
// flat colour: the background of sub-states, fades and video backdrops.

#include "flixel/FlxSprite.h"

namespace flixel::system {

class FlxBGSprite : public FlxSprite {
  RUNTIME_OBJECT(FlxBGSprite)
 public:
  void construct();
  // Stretches its one white pixel over each camera's visible area, one
  // pixel larger, ignoring its own position, scale and scroll factor.
  void draw() override;
};

}  // namespace flixel::system
