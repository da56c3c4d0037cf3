/*
 * Loads a character file into a sprite and plays its animations with a drawing offset for each.
 * loadFromJson reads the file through getCharacterFile, sets frames, scale and flip, then
 * registers the animations and fills offsets, which playAnim looks up by name. update measures how
 * long a sing animation has lasted and reports through canResetIdle. construct must have made the
 * offsets map before addOffset is used.
 */
#include "tempra/objects/DOVSprite.h"

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "runtime/Bind.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/CharacterDefinition.h"

namespace tempra::objects {

using runtime::Array;
using runtime::Dynamic;
using runtime::Symbol;

std::string DOVSprite::DEFAULT_CHARACTER = "bf";

void DOVSprite::construct(double x, double y, const Dynamic& graphic) {
  offsets = runtime::make<runtime::StringMap>();
  animationsArray = runtime::makeArray();
  positionArray = runtime::makeArray({Dynamic(0), Dynamic(0)});
  FlxSprite::construct(x, y, graphic);
}

Dynamic DOVSprite::getCharacterFile(const std::string& character, bool fromMods) const {
  const std::string key = "characters/" + character + ".json";
  const std::string shared = std::string(Paths::CORE_DIRECTORY) + "/shared/";
  std::string path;
  if (fromMods) {
    path = Paths::modFolders(key);
    RUNTIME_TRACE(Dynamic(":)"));
    if (!ContentFiles::exists(path)) {
      RUNTIME_TRACE(Dynamic(":(  " + path));
      path = shared + key;
    }
  } else {
    path = shared + key;
    // The default character's path is taken without a further check. The branch for mods falls
    // back to the shared file of the same character instead.
    if (!CharacterDefinition::libraryHas(path)) path = shared + "characters/" + DEFAULT_CHARACTER + ".json";
  }
  return CharacterDefinition::read(path);
}

void DOVSprite::loadFromJson(const std::string& character, bool fromMods) {
  const Dynamic file = getCharacterFile(character, fromMods);
  const std::string image = CharacterDefinition::text(file, Symbol("image"));
  CharacterDefinition::loadFrames(*this, CharacterDefinition::atlasKind(image), image);
  imageFile = image;
  jsonScale = CharacterDefinition::applyScale(*this, file, jsonScale);

  set_flipX(CharacterDefinition::get(file, Symbol("flip_x")).asBool());
  if (CharacterDefinition::get(file, Symbol("no_antialiasing")).isTrue()) {
    set_antialiasing(false);
    noAntialiasing = true;
  }
  // Antialiasing is on if neither the character nor the player's preference turns it off.
  set_antialiasing(!noAntialiasing && data::ClientPrefs::globalAntialiasing);

  runtime::Ref<Array> capped =
      CharacterDefinition::animationList(CharacterDefinition::get(file, Symbol("animations")).asArray(), character);
  Array* entries = capped.get();
  // A file without a list keeps the previous animationsArray and adds nothing.
  if (!entries) return;
  animationsArray = capped;
  for (const Dynamic& e : entries->items) {
    const AnimationDefinition entry = AnimationDefinition::read(e);
    CharacterDefinition::addAnimation(*this, entry);
    // An entry without offsets adds nothing to the map, and playAnim uses (0, 0) for a name it
    // does not find there.
    if (entry.offsets) addOffset(entry.anim, (*entry.offsets)[0], (*entry.offsets)[1]);
  }
}

void DOVSprite::playAnim(const std::string& name, bool force, bool reversed, int32_t frame) {
  animation->play(name, force, reversed, frame);
  const Array* xy = nullptr;
  if (offsets)
    if (auto found = offsets->entries.find(name); found != offsets->entries.end())
      xy = found->second.asArray();
  // Set on each call, also without an entry, so that the offset of the animation before does not
  // carry over.
  offset->set(xy ? xy->get(0).asFloat() : 0, xy ? xy->get(1).asFloat() : 0);
}

void DOVSprite::addOffset(const std::string& name, double x, double y) {
  offsets->set(Dynamic(name), Dynamic(runtime::makeArray({Dynamic(x), Dynamic(y)})));
}

void DOVSprite::update(double elapsed) {
  if (const flixel::animation::FlxAnimation* current = animation->get_curAnim()) {
    // rfind with position 0 tests the start of the name alone, so "singLEFT" counts and "missing"
    // does not.
    const bool singing = current->name && current->name->rfind("sing", 0) == 0;
    holdTimer = singing ? holdTimer + elapsed : 0;
    // stepCrotchet is in milliseconds, hence the 0.001: at 150 and the default 6.1 steps the pose
    // is held for 0.915 seconds. Outside a sing animation the timer is zero and canResetIdle is
    // true at once.
    canResetIdle =
        holdTimer >= data::Conductor::stepCrotchet * 0.001 * stepsToHold || (holdTimer == 0 && !singing);
  }
  FlxSprite::update(elapsed);
}

RUNTIME_REGISTER() {
  using S = DOVSprite;
  // The defaults for trailing arguments repeat those in the header, so both places must change
  // together.
  const Dynamic no(false), zero(0), none;
  runtime::ClassBuilder<S>("tempra.objects.DOVSprite", "flixel.FlxSprite")
      .constructor<double, double, Dynamic>({zero, zero, none})
      .staticField("DEFAULT_CHARACTER", &S::DEFAULT_CHARACTER)
      .field("offsets", &S::offsets)
      .field("curCharacter", &S::curCharacter)
      .field("holdTimer", &S::holdTimer)
      .field("stepsToHold", &S::stepsToHold)
      .field("canResetIdle", &S::canResetIdle)
      .field("imageFile", &S::imageFile)
      .field("jsonScale", &S::jsonScale)
      .field("noAntialiasing", &S::noAntialiasing)
      .field("originalFlipX", &S::originalFlipX)
      .field("animationsArray", &S::animationsArray)
      .field("positionArray", &S::positionArray)
      .method("getCharacterFile", &S::getCharacterFile, {no})
      .method("loadFromJson", &S::loadFromJson, {no})
      .method("playAnim", &S::playAnim, {no, no, zero})
      .method("addOffset", &S::addOffset, {zero, zero})
      .method("update", &S::update);
}

}  // namespace tempra::objects
