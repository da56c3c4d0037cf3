#pragma once
// The burst drawn over a receptor when a note is hit. The active note skin
// and lane count are installed here with the skin.

#include <cstdint>

#include "flixel/FlxSprite.h"

namespace tempra::data {
class NoteSkinHelper;
}

namespace tempra::objects {

class NoteSplash : public flixel::FlxSprite {
  RUNTIME_OBJECT(NoteSplash)
 public:
  static runtime::Ref<data::NoteSkinHelper> handler;
  static int32_t keys;
};

}  // namespace tempra::objects
