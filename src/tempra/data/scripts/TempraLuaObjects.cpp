/*
 * Finds the objects that scripts name and moves them on and off the screens. Lookups try a script
 * object's tag first and then walk a dotted path through TempraLua's resolvers, starting at the
 * target screen that Globals gives. Placing an object depends on that screen and on the running
 * game, because the character groups may stand in the state or in its stage. Taking one off
 * instead checks the state, the stage and the overlay, whichever is the target. The small text
 * readers turn loose script input into keys, tags, truth values and whole numbers.
 */
#include "tempra/data/scripts/TempraLuaObjects.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>

#include "flixel/FlxBasic.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "runtime/Bind.h"
#include "runtime/StringTools.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/Stage.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/substates/GameOverSubstate.h"

namespace tempra::data::scripts::lua_objects {

using runtime::Dynamic;

namespace {

// Compares pointers, not contents, and gives the first match.
int32_t indexIn(const flixel::group::FlxTypedGroup& group, const flixel::FlxBasic* object) {
  for (size_t i = 0; i < group.members.size(); ++i)
    if (group.members[i].get() == object) return int32_t(i);
  return -1;
}

bool holds(const flixel::group::FlxTypedGroup& group, const flixel::FlxBasic* object) {
  return indexIn(group, object) >= 0;
}

// Where the character groups stand: the state itself, or the stage the
// state builds them into. Looking in the state alone would find no group
// there and put the sprite first, behind the whole stage.
flixel::group::FlxTypedGroup& characterHolder(states::PlayState& game) {
  // The stage is chosen only when it really holds the girlfriend's group; if neither holds it, the
  // state is the answer.
  if (!holds(game, game.gfGroup.get()) && game.stage && holds(*game.stage, game.gfGroup.get()))
    return *game.stage;
  return game;
}

// Behind the girlfriend, or behind the player's or else the opponent's
// group when that one comes first: only one of the two is ever compared.
int32_t behindCharacters(const flixel::group::FlxTypedGroup& holder, const states::PlayState& game) {
  // With the girlfriend at 3, the player at 5 and the opponent at 2 the result is 2. A group that
  // is not in the holder counts as -1, which place raises to 0.
  int32_t at = indexIn(holder, game.gfGroup.get());
  const int32_t bf = indexIn(holder, game.boyfriendGroup.get());
  if (bf < at) return bf;
  const int32_t dad = indexIn(holder, game.dadGroup.get());
  return dad < at ? dad : at;
}

}  // namespace

// The name goes through getVarInArray, so it may carry indexes, as in "members[2]".
Dynamic screenField(const LuaText& name) {
  const Dynamic screen = Globals::getInstance();
  if (screen.isNull() || !name) return {};
  return TempraLua::getVarInArray(screen, *name);
}

Dynamic pathObject(const LuaText& path) {
  if (!path) return {};
  // The first flag lets the first name be a script text too; the second, false, walks to the last
  // name instead of stopping at its holder.
  return TempraLua::getPropertyLoopThingWhatever(splitText(*path, '.'), true, false);
}

flixel::FlxSprite* spriteOrPath(const LuaText& name) {
  states::PlayState* game = TempraLua::runningGame();
  if (game)
    if (flixel::FlxSprite* sprite = game->getLuaObject(name.value_or("null"), true)) return sprite;
  // Reached when no game runs or no script object has that tag, so a tag hides a screen field of
  // the same name.
  return pathObject(name).as<flixel::FlxSprite>();
}

std::string lowered(const LuaText& text) {
  std::string out = text.value_or("");
  // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
  // hence the cast.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string trimmedLower(const LuaText& text) { return lowered(runtime::StringTools::trim(text.value_or(""))); }

std::string tagOf(const LuaText& tag) {
  std::string out;
  // A dot separates names in pathObject, so a tag keeping one would be split there: "my.tag"
  // becomes "mytag".
  for (char c : tag.value_or("null"))
    if (c != '.') out += c;
  return out;
}

bool truth(const Dynamic& value, bool fallback) {
  // Null must be tested first, since only a missing value takes the fallback; a given 0 is false
  // even when the fallback is true.
  if (value.isNull()) return fallback;
  if (value.isNumber()) return value.asFloat() != 0;
  return value.asBool();
}

// Reads like a lenient parse: "  -12px" gives -12, and "abc" gives 0.
int32_t pieceInt(const std::string& piece) {
  size_t i = 0;
  while (i < piece.size() && std::isspace(static_cast<unsigned char>(piece[i]))) ++i;
  const bool negative = i < piece.size() && piece[i] == '-';
  if (i < piece.size() && (piece[i] == '-' || piece[i] == '+')) ++i;
  int64_t value = 0;
  // Capping after each digit keeps the next multiplication well inside 64 bits, however long the
  // text. The sign comes last, so the lowest result is -INT32_MAX.
  for (; i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i])); ++i)
    value = std::min<int64_t>(value * 10 + (piece[i] - '0'), INT32_MAX);
  return int32_t(negative ? -value : value);
}

void place(flixel::FlxBasic* object, bool front) {
  auto* screen = Globals::getInstance().as<flixel::group::FlxTypedGroup>();
  states::PlayState* game = TempraLua::runningGame();
  // Both are needed even for `front`; without them the object is put nowhere.
  if (!screen || !game) return;
  if (front) {
    screen->add(object);
    return;
  }
  // The overlay must be tried before the character groups, which belong to the game underneath it.
  if (auto* over = Globals::getInstance().as<states::substates::GameOverSubstate>()) {
    over->insert(std::max(0, indexIn(*over, over->boyfriend.get())), object);
    return;
  }
  flixel::group::FlxTypedGroup& holder = characterHolder(*game);
  // Inserting at a group's index moves that group one place up, so the object is drawn just before
  // it.
  holder.insert(std::max(0, behindCharacters(holder, *game)), object);
}

// Goes by the instances rather than the target screen, since the object may have been placed while
// another screen was the target. Passing true to remove takes the slot out too, so later members
// move down by one.
void leaveScreens(flixel::FlxBasic* object) {
  states::PlayState* game = states::PlayState::instance.get();
  if (game && holds(*game, object)) game->remove(object, true);
  if (game && game->stage && holds(*game->stage, object)) game->stage->remove(object, true);
  auto* over = states::substates::GameOverSubstate::instance.get();
  if (over && holds(*over, object)) over->remove(object, true);
}

void showOn(flixel::FlxBasic* object, const std::string& camera) {
  flixel::FlxCamera* chosen = TempraLua::cameraFromString(camera);
  // The list lives only until this function returns.
  const flixel::CameraList only{runtime::Ref<flixel::FlxCamera>(chosen)};
  object->set_cameras(&only);
}

}  // namespace tempra::data::scripts::lua_objects
