#pragma once
// A pixel crowd that dances left and right and can switch between its
// cheering and its dissuaded look.

#include "flixel/FlxSprite.h"

namespace tempra::objects::stageobjects {

class BackgroundGirls : public flixel::FlxSprite {
  RUNTIME_OBJECT(BackgroundGirls)
 public:
  void construct(double x = 0, double y = 0);

  // Switches the look and dances once.
  void swapDanceType();
  void dance();

  bool isPissed = true;
  bool danceDir = false;
};

}  // namespace tempra::objects::stageobjects
