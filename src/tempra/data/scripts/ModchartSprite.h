#pragma once
// The sprite a Lua script makes and the gameplay state keeps under the
// script's tag. Its smoothing is the preference of the moment it was made:
// changing the preference later leaves existing sprites as they are.

#include "flixel/FlxSprite.h"

namespace tempra::data::scripts {

class ModchartSprite : public flixel::FlxSprite {
  RUNTIME_OBJECT(ModchartSprite)
 public:
  void construct(double x = 0, double y = 0);

  // Nothing here sets it; scripts and the Lua host read and write it.
  bool wasAdded = false;
};

}  // namespace tempra::data::scripts
