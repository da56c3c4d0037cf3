#pragma once
// A singing and dancing figure of the scene. Notes, play fields and the
// gameplay state refer to the characters they belong to by this type.

#include "flixel/FlxSprite.h"

namespace tempra::objects {

class Character : public flixel::FlxSprite {
  RUNTIME_OBJECT(Character)
};

}  // namespace tempra::objects
