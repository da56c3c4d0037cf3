#pragma once
// A dancer on a car that sways left and right on each `dance`.

#include "flixel/FlxSprite.h"

namespace tempra::objects::stageobjects {

class BackgroundDancer : public flixel::FlxSprite {
  RUNTIME_OBJECT(BackgroundDancer)
 public:
  void construct(double x = 0, double y = 0);
  void dance();

  bool danceDir = false;
};

}  // namespace tempra::objects::stageobjects
