#pragma once
// A flat-colour sprite that covers exactly the visible area of each camera
// it draws to, however far the camera is zoomed out: the dark of the fade
// and the backdrop behind cutscene videos.

#include "flixel/system/FlxBGSprite.h"

namespace tempra::states::transitions {

class FixedFlxBGSprite : public flixel::system::FlxBGSprite {
  RUNTIME_OBJECT(FixedFlxBGSprite)
 public:
  void draw() override;
};

}  // namespace tempra::states::transitions
