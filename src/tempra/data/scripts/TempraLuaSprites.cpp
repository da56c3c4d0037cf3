// Script sprites, their animations, and how any sprite of the game is
// sized, placed, blended and drawn, as Lua scripts ask for them.

#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "flixel/util/FlxAxes.h"
#include "platform/display/BitmapData.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"
#include "runtime/StringTools.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/ModchartSprite.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/data/scripts/TempraLuaApi.h"
#include "tempra/data/scripts/TempraLuaObjects.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/Note.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/substates/GameOverSubstate.h"

namespace tempra::data::scripts {

using flixel::FlxSprite;
using llua::LuaInts;
using llua::LuaText;
using runtime::Dynamic;

namespace {

// An image key a script gives: one that would leave the content root, or
// names nothing, loads nothing.
bool usableKey(const LuaText& image) { return image && !image->empty() && ContentFiles::allowed(*image); }

// A nil tag is looked up under the text "null" rather than refused. The pointer is only borrowed,
// so a caller uses it within its own call and keeps no copy.
FlxSprite* scriptSprite(const LuaText& tag, bool texts) {
  states::PlayState* game = TempraLua::runningGame();
  return game ? game->getLuaObject(tag.value_or("null"), texts) : nullptr;
}

// A script object, else the target screen's field of that name.
FlxSprite* spriteOrField(const LuaText& name, bool texts = false) {
  // The script object wins over a screen field of the same name, and a field that is no sprite
  // counts as not found.
  if (FlxSprite* sprite = scriptSprite(name, texts)) return sprite;
  return lua_objects::screenField(name).as<FlxSprite>();
}

// Unlike scriptSprite this reads the song's sprite map directly, so a nil tag finds nothing and
// only sprites registered by makeSprite's kind of entry are reached. The tag is used as given,
// while makeSprite stores under what tagOf returns.
ModchartSprite* taggedSprite(const LuaText& tag) {
  states::PlayState* game = TempraLua::runningGame();
  if (!game || !game->modchartSprites || !tag) return nullptr;
  return game->modchartSprites->get(Dynamic(*tag)).as<ModchartSprite>();
}

std::vector<int32_t> indexList(const LuaText& indices) {
  std::vector<int32_t> out;
  // The ends of the whole text are trimmed before it is split at the commas. Order and repeats are
  // kept, so "3,3,1" gives the frames 3, 3 and 1.
  for (const std::string& piece : lua_objects::splitText(runtime::StringTools::trim(indices.value_or("")), ','))
    out.push_back(lua_objects::pieceInt(piece));
  return out;
}

// A new animation plays at once, forced, on a sprite that plays none.
void playWhenIdle(FlxSprite& sprite, const std::string& name) {
  // A later addition does not interrupt what plays: on a fresh sprite given "idle" and then "hit",
  // "idle" goes on playing and "hit" waits to be asked for.
  if (!sprite.animation->get_curAnim()) sprite.animation->play(name, true);
}

void missing(TempraLua& self, const LuaText& obj) { self.luaTrace("Couldnt find object: " + obj.value_or("null")); }
void noObject(TempraLua& self, const LuaText& obj) {
  self.luaTrace("Object " + obj.value_or("null") + " doesn't exist!");
}

// Hands the sprite back and, through `key`, the tag it was stored under. Without a running song it
// returns null and leaves `key` untouched, so callers test the result first.
ModchartSprite* makeSprite(TempraLua& self, const LuaText& tag, double x, double y, std::string& key) {
  states::PlayState* game = TempraLua::runningGame();
  if (!game || !game->modchartSprites) return nullptr;
  key = lua_objects::tagOf(tag);
  // The old holder of the tag has to go before the new sprite is stored. In the other order the
  // reset would find the new sprite under that tag.
  self.resetSpriteTag(key);
  auto sprite = runtime::make<ModchartSprite>(x, y);
  game->modchartSprites->set(Dynamic(key), Dynamic(static_cast<runtime::Object*>(sprite.get())));
  // The map entry set above holds the sprite once the local reference ends, so the plain pointer
  // stays good for as long as the tag keeps it.
  return sprite.get();
}

// A frame rate as scripts give it: truncated toward zero, 24 when none is
// given.
double frameRate(const std::optional<double>& framerate) {
  // Truncation also reaches slow rates: 12.9 becomes 12, and 0.5 becomes 0.
  return double(runtime::num::checkedInt(framerate.value_or(24)));
}

// The animation functions' work on the sprite they found, shared by the
// old names, which find theirs among the script sprites only.
void addByPrefix(FlxSprite& sprite, const LuaText& name, const LuaText& prefix, const std::optional<double>& framerate,
                 const Dynamic& loop) {
  const std::string animation = name.value_or("null");
  // A nil name or prefix goes on as the text "null", so both always have some text. Looping is on
  // unless the script says otherwise.
  sprite.animation->addByPrefix(animation, prefix.value_or("null"), frameRate(framerate),
                                lua_objects::truth(loop, true));
  playWhenIdle(sprite, animation);
}

// Works as addByPrefix does, but takes chosen frames of the prefix in the order indexList gives
// them. The script has no say in looping here: the final false makes the animation play once and
// stop.
void addByIndices(FlxSprite& sprite, const LuaText& name, const LuaText& prefix, const LuaText& indices,
                  const std::optional<double>& framerate) {
  const std::string animation = name.value_or("null");
  sprite.animation->addByIndices(animation, prefix.value_or("null"), indexList(indices), "", frameRate(framerate),
                                 false);
  playWhenIdle(sprite, animation);
}

// A missing point reads as 0, the same answer the position getters give for a missing sprite, so a
// script cannot tell either from a real 0.
double pointX(flixel::math::FlxPoint p) { return p ? p->x : 0; }
double pointY(flixel::math::FlxPoint p) { return p ? p->y : 0; }

}  // namespace

namespace lua_api {

void characterDance(TempraLua&, LuaText character) {
  states::PlayState* game = states::PlayState::instance.get();
  if (!game) return;
  const std::string name = lua_objects::lowered(character);
  // Only "dad", "gf" and "girlfriend" are told apart. Any other name, a misspelt one included,
  // makes the boyfriend dance.
  objects::Character* dancer = name == "dad"                        ? game->dad.get()
                               : name == "gf" || name == "girlfriend" ? game->gf.get()
                                                                      : game->boyfriend.get();
  if (dancer) dancer->dance();
}

// The sprite is only created and registered under its tag here. It is not drawn until addLuaSprite
// places it on the screen.
void makeLuaSprite(TempraLua& self, LuaText tag, LuaText image, double x, double y) {
  std::string key;
  ModchartSprite* sprite = makeSprite(self, tag, x, y, key);
  if (!sprite) return;
  // An unusable image does not undo the sprite: it stays registered, and makeGraphic or
  // loadGraphic can fill it later.
  if (usableKey(image)) sprite->loadGraphic(Dynamic(static_cast<runtime::Object*>(Paths::returnGraphic(*image).get())));
  sprite->set_antialiasing(ClientPrefs::globalAntialiasing);
  sprite->active = true;
}

void makeAnimatedLuaSprite(TempraLua& self, LuaText tag, LuaText image, double x, double y,
                           std::optional<LuaText> spriteType) {
  std::string key;
  ModchartSprite* sprite = makeSprite(self, tag, x, y, key);
  if (!sprite) return;
  // The sprite type has two layers of optional: no outer value means "sparrow", while an outer
  // value that holds no text is passed on as it is.
  if (image && ContentFiles::allowed(*image))
    TempraLua::loadFrames(sprite, *image, spriteType.value_or(LuaText("sparrow")));
  sprite->set_antialiasing(ClientPrefs::globalAntialiasing);
}

void makeGraphic(TempraLua&, LuaText obj, int32_t width, int32_t height, LuaText color) {
  if (FlxSprite* sprite = spriteOrField(obj)) sprite->makeGraphic(width, height, TempraLua::colorFromText(color));
}

void addAnimationByPrefix(TempraLua&, LuaText obj, LuaText name, LuaText prefix, std::optional<double> framerate,
                          Dynamic loop) {
  if (FlxSprite* sprite = spriteOrField(obj)) addByPrefix(*sprite, name, prefix, framerate, loop);
}

void addAnimation(TempraLua&, LuaText obj, LuaText name, LuaInts frames, std::optional<double> framerate,
                  Dynamic loop) {
  FlxSprite* sprite = spriteOrField(obj);
  if (!sprite) return;
  const std::string animation = name.value_or("null");
  // Frames are given here by number instead of by name prefix. A nil list is passed on as an empty
  // one.
  sprite->animation->add(animation, frames.value_or(std::vector<int32_t>()), frameRate(framerate),
                         lua_objects::truth(loop, true));
  playWhenIdle(*sprite, animation);
}

void addAnimationByIndices(TempraLua&, LuaText obj, LuaText name, LuaText prefix, LuaText indices,
                           std::optional<double> framerate) {
  if (FlxSprite* sprite = spriteOrField(obj)) addByIndices(*sprite, name, prefix, indices, framerate);
}

void objectPlayAnimation(TempraLua&, LuaText obj, LuaText name, Dynamic forced, std::optional<int32_t> startFrame) {
  const bool force = lua_objects::truth(forced, false);
  const std::string animation = name.value_or("null");
  if (FlxSprite* sprite = scriptSprite(obj, false)) {
    // The false is the reversed argument, spelled out only to reach the start frame after it. A
    // screen field, handled below, is played without a start frame, so that argument has an effect
    // on script sprites alone.
    sprite->animation->play(animation, force, false, startFrame.value_or(0));
    return;
  }
  if (auto* field = lua_objects::screenField(obj).as<FlxSprite>()) field->animation->play(animation, force);
}

void setScrollFactor(TempraLua&, LuaText obj, double scrollX, double scrollY) {
  flixel::FlxObject* object = scriptSprite(obj, false);
  // The field is taken as FlxObject, not FlxSprite, because the scroll factor belongs to the wider
  // type; spriteOrField would turn other objects away. A factor of 0 keeps an object fixed on the
  // screen, 1 moves it fully with the camera.
  if (!object) object = lua_objects::screenField(obj).as<flixel::FlxObject>();
  if (object) object->scrollFactor->set(scrollX, scrollY);
}

void addLuaSprite(TempraLua&, LuaText tag, Dynamic front) {
  ModchartSprite* sprite = taggedSprite(tag);
  // The flag keeps one sprite from being placed twice. A second call therefore changes nothing,
  // even with another value for `front`.
  if (!sprite || sprite->wasAdded) return;
  lua_objects::place(sprite, lua_objects::truth(front, false));
  sprite->wasAdded = true;
}

void removeLuaSprite(TempraLua&, LuaText tag, Dynamic destroy) {
  states::PlayState* game = TempraLua::runningGame();
  // With no running song the list passed is null, so removeTagged has to accept that. The sprite
  // is destroyed unless the script asks otherwise.
  lua_objects::removeTagged<ModchartSprite>(game ? game->modchartSprites.get() : nullptr, tag,
                                            lua_objects::truth(destroy, true));
}

void setGraphicSize(TempraLua& self, LuaText obj, int32_t x, std::optional<int32_t> y, Dynamic updateHitbox) {
  FlxSprite* sprite = lua_objects::spriteOrPath(obj);
  if (!sprite) return missing(self, obj);
  // A height of 0 tells the sprite to keep its proportions: a 200 by 100 image with x = 100 and no
  // y gets the scale 0.5 both ways and shows as 100 by 50.
  sprite->setGraphicSize(x, y.value_or(0));
  // Sizing changes only the scale. Width, height and offset, which overlap and centring go by,
  // keep their old values until the hitbox is updated.
  if (lua_objects::truth(updateHitbox, true)) sprite->updateHitbox();
}

void scaleObject(TempraLua& self, LuaText obj, double x, double y, Dynamic updateHitbox) {
  FlxSprite* sprite = lua_objects::spriteOrPath(obj);
  if (!sprite) return missing(self, obj);
  // The scale is replaced, not multiplied: calling twice with 2 leaves the sprite at twice its
  // size, not four times.
  sprite->scale->set(x, y);
  if (lua_objects::truth(updateHitbox, true)) sprite->updateHitbox();
}

void updateHitbox(TempraLua& self, LuaText obj) {
  // Script texts are searched too, which the other callers of spriteOrField leave out.
  FlxSprite* sprite = spriteOrField(obj, true);
  if (!sprite) return missing(self, obj);
  sprite->updateHitbox();
}

void updateHitboxFromGroup(TempraLua&, LuaText group, int32_t index) {
  const Dynamic holder = lua_objects::screenField(group);
  Dynamic element;
  // Two kinds of holder are understood: a group, indexed through its members, and a plain array. A
  // group can keep empty slots where members were removed, so an index within range may still give
  // null, which the check further down catches.
  if (auto* typed = holder.as<flixel::group::FlxTypedGroup>()) {
    if (index >= 0 && size_t(index) < typed->members.size())
      element = Dynamic(static_cast<runtime::Object*>(typed->members[size_t(index)].get()));
  } else if (auto* list = holder.as<runtime::Array>()) {
    if (index >= 0 && size_t(index) < list->items.size()) element = list->items[size_t(index)];
  }
  // A missing field or index is no call at all; an element without the
  // method is the script's error.
  if (element.isNull()) return;
  // An array can hold elements of any type, so the method is found by name at run time instead of
  // through a cast to a sprite.
  runtime::Reflect::callMethod(element, runtime::Reflect::field(element, runtime::Symbol("updateHitbox")), {});
}

bool isNoteChild(TempraLua& self, int32_t parentID, int32_t childID) {
  // Notes are found by tags built from their number, so ID 3 is looked up as "note3". The cast
  // gives null both for an absent object and for one that is no note, and one check covers both.
  auto* parent = dynamic_cast<objects::Note*>(scriptSprite("note" + std::to_string(parentID), false));
  auto* child = dynamic_cast<objects::Note*>(scriptSprite("note" + std::to_string(childID), false));
  if (!parent || !child) {
    self.luaTrace(std::to_string(parentID) + " or " + std::to_string(childID) + " is not a valid note ID");
    return false;
  }
  // Only the parent's own tail is searched, comparing the objects themselves. Swapping the two IDs
  // does not ask the same question.
  for (const auto& piece : parent->tail)
    if (piece.get() == child) return true;
  return false;
}

bool setObjectCamera(TempraLua& self, LuaText obj, std::optional<LuaText> camera) {
  FlxSprite* sprite = lua_objects::spriteOrPath(obj);
  if (!sprite) {
    noObject(self, obj);
    return false;
  }
  // A camera left out and one without text both end as the empty name, and showOn decides what
  // that means.
  lua_objects::showOn(sprite, camera.value_or(LuaText("")).value_or(""));
  return true;
}

bool setBlendMode(TempraLua& self, LuaText obj, std::optional<LuaText> blend) {
  FlxSprite* sprite = lua_objects::spriteOrPath(obj);
  if (!sprite) {
    noObject(self, obj);
    return false;
  }
  sprite->set_blend(TempraLua::blendModeFromString(blend.value_or(LuaText(""))));
  return true;
}

void screenCenter(TempraLua& self, LuaText obj, std::optional<LuaText> pos) {
  FlxSprite* sprite = lua_objects::spriteOrPath(obj);
  if (!sprite) return noObject(self, obj);
  const std::string axis = lua_objects::trimmedLower(pos.value_or(LuaText("xy")));
  // Each axis is switched off only by naming the other one. "x" centres across, " Y " is trimmed
  // and lowered and centres down, and everything else, such as "xy" or an unknown word, centres
  // both ways.
  const bool x = axis != "y", y = axis != "x";
  // The width is the hitbox's, so after a change of scale the hitbox must be updated first. On a
  // screen 1280 wide, a sprite 200 wide lands at x = 540.
  if (x) sprite->set_x((flixel::FlxG::width - sprite->get_width()) / 2);
  if (y) sprite->set_y((flixel::FlxG::height - sprite->get_height()) / 2);
}

bool objectsOverlap(TempraLua&, LuaText obj1, LuaText obj2) {
  // Fields are accepted as FlxBasic so that whole groups can be tested, not only single sprites.
  // Script texts count as well.
  auto find = [](const LuaText& name) -> flixel::FlxBasic* {
    if (FlxSprite* sprite = scriptSprite(name, true)) return sprite;
    return lua_objects::screenField(name).as<flixel::FlxBasic>();
  };
  flixel::FlxBasic* first = find(obj1);
  flixel::FlxBasic* second = find(obj2);
  return first && second && flixel::FlxG::overlap(first, second);
}

int32_t getPixelColor(TempraLua&, LuaText obj, int32_t x, int32_t y) {
  FlxSprite* sprite = lua_objects::pathObject(obj).as<FlxSprite>();
  const runtime::Ref<platform::display::BitmapData> pixels = sprite ? sprite->get_pixels() : nullptr;
  // The colour carries alpha in its top byte and is returned as a signed number, so opaque white
  // reads as -1 and opaque black as -16777216. A missing sprite gives 0, just like a fully
  // transparent black pixel.
  return pixels ? int32_t(pixels->getPixel32(x, y)) : 0;
}

void loadGraphic(TempraLua&, LuaText variable, LuaText image, std::optional<double> gridX,
                 std::optional<double> gridY) {
  FlxSprite* sprite = lua_objects::pathObject(variable).as<FlxSprite>();
  if (!sprite || !usableKey(image)) return;
  // The grid is truncated before it is tested, so a cell size of 0.5 counts as 0.
  const int32_t width = runtime::num::checkedInt(gridX.value_or(0));
  const int32_t height = runtime::num::checkedInt(gridY.value_or(0));
  // One non-zero side is enough to cut the image into frames; with both 0 it is loaded whole. A
  // grid of 150 by 0 is passed as animated, with the height left to the sprite.
  sprite->loadGraphic(Dynamic(static_cast<runtime::Object*>(Paths::returnGraphic(*image).get())),
                      width != 0 || height != 0, width, height);
}

void loadFrames(TempraLua&, LuaText variable, LuaText image, std::optional<LuaText> spriteType) {
  FlxSprite* sprite = lua_objects::pathObject(variable).as<FlxSprite>();
  if (sprite && usableKey(image)) TempraLua::loadFrames(sprite, *image, spriteType.value_or(LuaText("sparrow")));
}

// This is the middle of the hitbox: x = 100 with a width of 50 gives 125.
double getMidpointX(TempraLua&, LuaText variable) {
  FlxSprite* sprite = lua_objects::pathObject(variable).as<FlxSprite>();
  return sprite ? pointX(sprite->getMidpoint()) : 0;
}
double getMidpointY(TempraLua&, LuaText variable) {
  FlxSprite* sprite = lua_objects::pathObject(variable).as<FlxSprite>();
  return sprite ? pointY(sprite->getMidpoint()) : 0;
}
// The middle of the drawn image, which differs from getMidpointX when the hitbox does not match
// the graphic.
double getGraphicMidpointX(TempraLua&, LuaText variable) {
  FlxSprite* sprite = lua_objects::pathObject(variable).as<FlxSprite>();
  return sprite ? pointX(sprite->getGraphicMidpoint()) : 0;
}
double getGraphicMidpointY(TempraLua&, LuaText variable) {
  FlxSprite* sprite = lua_objects::pathObject(variable).as<FlxSprite>();
  return sprite ? pointY(sprite->getGraphicMidpoint()) : 0;
}
// Camera scroll is taken off according to the scroll factor: x = 500 under a scroll of 200 gives
// 300 at factor 1 and 500 at factor 0. No camera is named, so the default one counts.
double getScreenPositionX(TempraLua&, LuaText variable) {
  FlxSprite* sprite = lua_objects::pathObject(variable).as<FlxSprite>();
  return sprite ? pointX(sprite->getScreenPosition()) : 0;
}
double getScreenPositionY(TempraLua&, LuaText variable) {
  FlxSprite* sprite = lua_objects::pathObject(variable).as<FlxSprite>();
  return sprite ? pointY(sprite->getScreenPosition()) : 0;
}

// ---- the old names, on script sprites only ----

namespace {

// The notice is sent before the lookup, so a script hears of the old name even when the tag finds
// nothing. Only the sprite map is searched: screen fields and texts stay out of reach of these
// functions.
ModchartSprite* deprecated(TempraLua& self, const char* name, const char* instead, const LuaText& tag) {
  self.luaTrace(std::string(name) + " is deprecated! Use " + instead + " instead", false, true);
  return taggedSprite(tag);
}

void noSprite(TempraLua& self, const LuaText& tag) {
  self.luaTrace("Lua sprite with tag: " + tag.value_or("null") + " doesn't exist!");
}

}  // namespace

void luaSpriteMakeGraphic(TempraLua& self, LuaText tag, int32_t width, int32_t height, LuaText color) {
  if (ModchartSprite* sprite = deprecated(self, "luaSpriteMakeGraphic", "makeGraphic", tag))
    sprite->makeGraphic(width, height, TempraLua::colorFromText(color));
}

void luaSpriteAddAnimationByPrefix(TempraLua& self, LuaText tag, LuaText name, LuaText prefix,
                                   std::optional<double> framerate, Dynamic loop) {
  if (ModchartSprite* sprite = deprecated(self, "luaSpriteAddAnimationByPrefix", "addAnimationByPrefix", tag))
    addByPrefix(*sprite, name, prefix, framerate, loop);
}

void luaSpriteAddAnimationByIndices(TempraLua& self, LuaText tag, LuaText name, LuaText prefix, LuaText indices,
                                    std::optional<double> framerate) {
  if (ModchartSprite* sprite = deprecated(self, "luaSpriteAddAnimationByIndices", "addAnimationByIndices", tag))
    addByIndices(*sprite, name, prefix, indices, framerate);
}

void luaSpritePlayAnimation(TempraLua& self, LuaText tag, LuaText name, Dynamic forced) {
  if (ModchartSprite* sprite = deprecated(self, "luaSpritePlayAnimation", "objectPlayAnimation", tag))
    sprite->animation->play(name.value_or("null"), lua_objects::truth(forced, false));
}

bool setLuaSpriteCamera(TempraLua& self, LuaText tag, std::optional<LuaText> camera) {
  ModchartSprite* sprite = deprecated(self, "setLuaSpriteCamera", "setObjectCamera", tag);
  if (!sprite) {
    noSprite(self, tag);
    return false;
  }
  lua_objects::showOn(sprite, camera.value_or(LuaText("")).value_or(""));
  return true;
}

void setLuaSpriteScrollFactor(TempraLua& self, LuaText tag, double scrollX, double scrollY) {
  if (ModchartSprite* sprite = deprecated(self, "setLuaSpriteScrollFactor", "setScrollFactor", tag))
    sprite->scrollFactor->set(scrollX, scrollY);
}

void scaleLuaSprite(TempraLua& self, LuaText tag, double x, double y) {
  ModchartSprite* sprite = deprecated(self, "scaleLuaSprite", "scaleObject", tag);
  if (!sprite) return;
  sprite->scale->set(x, y);
  // The hitbox always follows here; scaleObject leaves that choice to the script.
  sprite->updateHitbox();
}

Dynamic getPropertyLuaSprite(TempraLua& self, LuaText tag, LuaText variable) {
  ModchartSprite* sprite = deprecated(self, "getPropertyLuaSprite", "getProperty", tag);
  if (!sprite) return {};
  // The sprite serves as the root from which the variable is read, so the name is relative to it
  // and does not repeat the tag.
  return self.getGroupStuff(Dynamic(static_cast<runtime::Object*>(sprite)), variable.value_or("null"));
}

void setPropertyLuaSprite(TempraLua& self, LuaText tag, LuaText variable, Dynamic value) {
  ModchartSprite* sprite = deprecated(self, "setPropertyLuaSprite", "setProperty", tag);
  // An unknown tag is reported when writing, while getPropertyLuaSprite just returns nil for it.
  if (!sprite) return noSprite(self, tag);
  self.setGroupStuff(Dynamic(static_cast<runtime::Object*>(sprite)), variable.value_or("null"), value);
}

}  // namespace lua_api

}  // namespace tempra::data::scripts
