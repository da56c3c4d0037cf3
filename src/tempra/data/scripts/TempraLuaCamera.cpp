// The Lua functions that move, preload and animate the song's three
// characters and point, shake, flash and fade its cameras. A character is
// named in any case ("gf", "Opponent", ...), a camera by the host's camera
// names; any other text means the player or the game camera, never an
// error.

#include <cstdint>
#include <string>

#include "flixel/FlxCamera.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "runtime/Map.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/data/scripts/TempraLuaApi.h"
#include "tempra/data/scripts/TempraLuaObjects.h"
#include "tempra/objects/Character.h"
#include "tempra/states/PlayState.h"

namespace tempra::data::scripts::lua_api {

namespace {

using states::PlayState;

bool isGirlfriend(const std::string& name) { return name == "gf" || name == "girlfriend"; }

// The group a character stands in: the girlfriend's, the opponent's, else
// the player's.
flixel::group::FlxTypedSpriteGroup* groupOf(const LuaText& type) {
  PlayState* game = TempraLua::runningGame();
  if (!game) return nullptr;
  const std::string name = lua_objects::lowered(type);
  if (isGirlfriend(name)) return game->gfGroup.get();
  if (name == "dad" || name == "opponent") return game->dadGroup.get();
  return game->boyfriendGroup.get();
}

flixel::FlxCamera* cameraOf(const LuaText& camera) {
  return TempraLua::runningGame() ? TempraLua::cameraFromString(camera.value_or("")) : nullptr;
}

}  // namespace

// ---- characters ----

void addCharacterToList(TempraLua&, LuaText name, LuaText type) {
  PlayState* game = TempraLua::runningGame();
  if (!game || !name) return;
  const std::string slot = lua_objects::lowered(type);
  game->addCharacterToList(*name, slot == "dad" ? 1 : isGirlfriend(slot) ? 2 : 0);
}

double getCharacterX(TempraLua&, LuaText type) {
  auto* group = groupOf(type);
  return group ? group->x : 0;
}

void setCharacterX(TempraLua&, LuaText type, double value) {
  if (auto* group = groupOf(type)) group->set_x(value);
}

double getCharacterY(TempraLua&, LuaText type) {
  auto* group = groupOf(type);
  return group ? group->y : 0;
}

void setCharacterY(TempraLua&, LuaText type, double value) {
  if (auto* group = groupOf(type)) group->set_y(value);
}

void characterPlayAnim(TempraLua&, LuaText character, LuaText anim, bool forced) {
  PlayState* game = TempraLua::runningGame();
  if (!game || !anim) return;
  const std::string name = lua_objects::lowered(character);
  objects::Character* who = name == "dad"        ? game->dad.get()
                            : isGirlfriend(name) ? game->gf.get()
                                                 : game->boyfriend.get();
  if (!who || !who->animOffsets || !who->animOffsets->exists(Dynamic(*anim))) return;
  who->playAnim(*anim, forced);
}

// ---- cameras ----

bool cameraSetTarget(TempraLua&, LuaText target) {
  PlayState* game = TempraLua::runningGame();
  if (!game) return false;
  const bool isDad = target && *target == "dad";
  game->moveCamera(isDad);
  return isDad;
}

void cameraShake(TempraLua&, LuaText camera, double intensity, double duration) {
  if (auto* cam = cameraOf(camera)) cam->shake(intensity, duration);
}

void cameraFlash(TempraLua&, LuaText camera, LuaText color, double duration, bool forced) {
  if (auto* cam = cameraOf(camera)) cam->flash(TempraLua::colorFromText(color), duration, {}, forced);
}

void cameraFade(TempraLua&, LuaText camera, LuaText color, double duration, bool forced) {
  if (auto* cam = cameraOf(camera)) cam->fade(TempraLua::colorFromText(color), duration, false, {}, forced);
}

}  // namespace tempra::data::scripts::lua_api
