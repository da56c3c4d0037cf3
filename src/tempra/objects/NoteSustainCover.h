#pragma once
// The sprite drawn over a receptor while a hold note is held. The active
// note skin and lane count are installed here with the skin.

#include <cstdint>

#include "flixel/FlxSprite.h"

namespace tempra::data {
class NoteSkinHelper;
}

namespace tempra::objects {

class NoteSustainCover : public flixel::FlxSprite {
  RUNTIME_OBJECT(NoteSustainCover)
 public:
  static runtime::Ref<data::NoteSkinHelper> handler;
  static int32_t keys;
};

}  // namespace tempra::objects
