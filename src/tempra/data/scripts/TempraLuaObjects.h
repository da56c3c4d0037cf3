#pragma once
// What the Lua functions for sprites, texts and tweens share: how they find
// an object by name, read a tag and a truth value, and put a script object
// on a screen or take it off.

#include <string>
#include <vector>

#include "llua/LuaFunction.h"
#include "runtime/Dynamic.h"
#include "runtime/Map.h"
#include "runtime/StringTools.h"

namespace flixel {
class FlxBasic;
class FlxSprite;
}  // namespace flixel

namespace tempra::data::scripts::lua_objects {

using llua::LuaText;

// The target screen's field of that name; null when there is none.
runtime::Dynamic screenField(const LuaText& name);
// A dotted path: its first name a script object or a screen field, each
// further name a field of the value before it.
runtime::Dynamic pathObject(const LuaText& path);
// A script object (texts too), else the path's end, when it is a sprite.
flixel::FlxSprite* spriteOrPath(const LuaText& name);

// A name in lower case; with spaces around dropped, as most readers take it.
std::string lowered(const LuaText& text);
std::string trimmedLower(const LuaText& text);
// A tag as the make functions store it: every "." removed.
std::string tagOf(const LuaText& tag);
// A truth value as scripts give it: nil the default, a number true unless
// 0, anything else its own truth.
bool truth(const runtime::Dynamic& value, bool fallback);
using runtime::splitText;
// A whole number as a list piece gives it; 0 when it is none.
int32_t pieceInt(const std::string& piece);

// A script object shown on the target screen: at the end with `front`, else
// behind the characters, in the group they stand in (the state or its
// stage; in the game-over overlay, behind its character).
void place(flixel::FlxBasic* object, bool front);
// Out of every screen that holds it: the gameplay state, its stage and the
// overlay.
void leaveScreens(flixel::FlxBasic* object);
// A script sprite or text taken off the screen; with `destroy` also killed,
// destroyed and its tag freed, else kept to be shown again.
template <class T>
void removeTagged(runtime::StringMap* tags, const LuaText& tag, bool destroy) {
  const runtime::Ref<T> object(tags && tag ? tags->get(runtime::Dynamic(*tag)).as<T>() : nullptr);
  if (!object) return;
  if (destroy) object->kill();
  if (object->wasAdded) {
    leaveScreens(object.get());
    object->wasAdded = false;
  }
  if (!destroy) return;
  object->destroy();
  tags->remove(runtime::Dynamic(*tag));
}
// The object drawn by the one camera that name gives.
void showOn(flixel::FlxBasic* object, const std::string& camera);

}  // namespace tempra::data::scripts::lua_objects
