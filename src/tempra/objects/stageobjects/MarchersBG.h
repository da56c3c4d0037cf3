#pragma once
// A soldier who runs across the stage with the song clock and is shot at
// `strumTime` (song milliseconds), then disappears once the shot has played.

#include "flixel/FlxSprite.h"
#include "runtime/Array.h"

namespace tempra::objects::stageobjects {

class MarchersBG : public flixel::FlxSprite {
  RUNTIME_OBJECT(MarchersBG)
 public:
  // Filled and read by scripts only.
  static runtime::Ref<runtime::Array> animationNotes;

  void construct(double x = 0, double y = 0, bool goingRight = false);
  void update(double elapsed) override;
  // Places the soldier again with a fresh offset and speed.
  void resetShit(double x, double y, bool goingRight);

  double marchSpeed = 0.7;
  double endingOffset = 0;
  bool goingRight = false;
  double strumTime = 0;
};

}  // namespace tempra::objects::stageobjects
