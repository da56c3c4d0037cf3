#include "tempra/objects/Character.h"

#include "runtime/Bind.h"

namespace tempra::objects {

RUNTIME_REGISTER() { runtime::ClassBuilder<Character>("tempra.objects.Character", "flixel.FlxSprite"); }

}  // namespace tempra::objects
