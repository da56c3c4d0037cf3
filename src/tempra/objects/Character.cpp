/*
 * Builds a character from its JSON file and publishes the class to the runtime by name. construct
 * sets the defaults, getCharacterFile finds the record and loadFile applies it, frames first,
 * because both the scale and the animations need them. Offsets met on the way land in animOffsets,
 * the table applyOffset reads when a pose or a ghost is shown. Idle mode, first pose, player flip
 * and script follow once the file is applied.
 */
#include "tempra/objects/Character.h"

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Bind.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/scripts/ScriptLookup.h"
#include "tempra/data/scripts/TempraScript.h"
#include "tempra/objects/CharacterDefinition.h"

namespace tempra::objects {

using data::ClientPrefs;
using data::scripts::ScriptLookup;
using runtime::Array;
using runtime::Dynamic;
using runtime::Symbol;

namespace {

const Symbol kImage("image"), kPosition("position"), kCameraPosition("camera_position"),
    kHealthIcon("healthicon"), kSingDuration("sing_duration"), kFlipX("flip_x"),
    kNoAntialiasing("no_antialiasing"), kHealthbarColors("healthbar_colors"), kAnimations("animations");

runtime::Ref<Array> pair(double x, double y) { return runtime::makeArray({Dynamic(x), Dynamic(y)}); }

// A placement the file gives as anything but a list reads as none.
runtime::Ref<Array> placement(const Dynamic& value) {
  if (Array* list = value.asArray()) return runtime::Ref<Array>(list);
  return pair(0, 0);
}

}  // namespace

std::string Character::DEFAULT_CHARACTER = "bf";

Character::Character() = default;
Character::~Character() = default;

// For "dad" the key is "characters/dad.json", tried in the mod folders, then as an asset path.
// When neither is found the record of DEFAULT_CHARACTER is read instead; curCharacter is not
// touched, so the character keeps the name it was asked for and its script is looked up under that
// name. If the default file is unreadable too, read raises an error.
Dynamic Character::getCharacterFile(const std::string& character) {
  const std::string key = "characters/" + character + ".json";
  std::string path = Paths::modFolders(key);
  if (!ContentFiles::exists(path)) path = Paths::getPath(key);
  if (!CharacterDefinition::libraryHas(path) && !ContentFiles::exists(path))
    path = std::string(Paths::CORE_DIRECTORY) + "/shared/characters/" + DEFAULT_CHARACTER + ".json";
  return CharacterDefinition::read(path);
}

void Character::construct(double x, double y, const std::string& character, bool player) {
  idleAnims = runtime::makeArray({Dynamic("idle")});
  camOffsets = runtime::make<runtime::StringMap>();
  animationNotes = runtime::makeArray();
  animSuffixExclusions =
      runtime::makeArray({Dynamic("idle"), Dynamic("danceLeft"), Dynamic("danceRight"), Dynamic("miss")});
  animationsArray = runtime::makeArray();
  positionArray = pair(0, 0);
  cameraPosition = pair(0, 0);
  healthColorArray = runtime::makeArray({Dynamic(255), Dynamic(0), Dynamic(0)});
  curCharacter = DEFAULT_CHARACTER;

  // animOffsets is made after this call, so it is still null while the base construct runs;
  // applyOffset tests for that.
  FlxSprite::construct(x, y);
  animOffsets = runtime::make<runtime::StringMap>();
  curCharacter = character;
  isPlayer = player;
  set_antialiasing(ClientPrefs::globalAntialiasing);

  // A ghost's place in the vector is its number in playGhostAnim. They start hidden, and draw
  // skips a hidden ghost, so they cost no drawing until first used.
  for (int i = 0; i < 4; ++i) {
    auto ghost = runtime::make<FlxSprite>();
    ghost->set_visible(false);
    ghost->set_antialiasing(true);
    ghost->set_alpha(0.6);
    doubleGhosts.push_back(ghost);
  }

  loadFile(getCharacterFile(curCharacter));

  // Must follow loadFile, which adds the animations this looks for, and come while
  // settingCharacterUp is still true, so that danceEveryNumBeats is set outright to 1 or 2 rather
  // than scaled.
  recalculateDanceIdle();
  settingCharacterUp = false;
  dance();
  // A player is mirrored, so a flip_x of true in the file ends as false. loadFile has already
  // saved the file's own value in originalFlipX.
  if (isPlayer) set_flipX(!flipX);
  // Opened last, when frames, animations, flip and first pose are in place.
  loadScript();
}

void Character::loadFile(const Dynamic& file) {
  imageFile = CharacterDefinition::text(file, kImage);
  const std::string kind = CharacterDefinition::atlasKind(imageFile);
  // Remembered for draw, which skips the character itself while it has no frames; loadFrames gives
  // this kind none.
  textureAtlas_ = kind == "texture";
  if (textureAtlas_)
    flixel::FlxG::log->warn(Dynamic("The character \"" + curCharacter + "\" uses the atlas folder images/" +
                                    imageFile + ", which this build does not draw; it shows nothing."));
  // Frames come first: applyScale measures the sprite's width, and the prefixes in addAnimations
  // are matched against frame names.
  CharacterDefinition::loadFrames(*this, kind, imageFile);
  jsonScale = CharacterDefinition::applyScale(*this, file, jsonScale);

  positionArray = placement(CharacterDefinition::get(file, kPosition));
  cameraPosition = placement(CharacterDefinition::get(file, kCameraPosition));
  if (Dynamic icon = CharacterDefinition::get(file, kHealthIcon); !icon.isNull())
    healthIcon = icon.toString();
  singDuration = CharacterDefinition::get(file, kSingDuration).asFloat();

  set_flipX(CharacterDefinition::get(file, kFlipX).asBool());
  if (CharacterDefinition::get(file, kNoAntialiasing).isTrue()) {
    set_antialiasing(false);
    noAntialiasing = true;
  }
  // Three channels are needed; with a shorter list or none, the red set in construct (255, 0, 0)
  // stays.
  if (Array* colours = CharacterDefinition::get(file, kHealthbarColors).asArray();
      colours && colours->items.size() >= 3)
    healthColorArray = runtime::Ref<Array>(colours);
  set_antialiasing(!noAntialiasing && ClientPrefs::globalAntialiasing);

  addAnimations(CharacterDefinition::get(file, kAnimations));
  originalFlipX = flipX;
  // The lookup goes through animOffsets, so a miss entry counts when it came with an offset pair;
  // one of the four names is enough.
  hasMissAnimations = false;
  for (const char* miss : {"singLEFTmiss", "singDOWNmiss", "singUPmiss", "singRIGHTmiss"})
    hasMissAnimations = hasMissAnimations || animOffsets->entries.count(miss) > 0;
}

// A missing or empty list falls back to an "idle" built from the prefix "BF idle dance". Otherwise
// each entry becomes an animation, with its offset and camera offset stored under the same name;
// when a name is repeated, a later pair replaces the earlier one.
void Character::addAnimations(const Dynamic& entries) {
  runtime::Ref<Array> capped = CharacterDefinition::animationList(entries.asArray(), curCharacter);
  Array* list = capped.get();
  if (list) animationsArray = capped;
  if (!list || list->items.empty()) {
    quickAnimAdd("idle", "BF idle dance");
    return;
  }
  for (const Dynamic& e : list->items) {
    const AnimationDefinition entry = AnimationDefinition::read(e);
    CharacterDefinition::addAnimation(*this, entry);
    if (entry.offsets) addOffset(entry.anim, (*entry.offsets)[0], (*entry.offsets)[1]);
    camOffsets->set(Dynamic(entry.anim), Dynamic(pair(entry.cameraOffset[0], entry.cameraOffset[1])));
  }
}

void Character::loadScript() {
  curCharacterScript = ScriptLookup::open(ScriptLookup::find("characters/" + curCharacter, false));
}

void Character::addOffset(const std::string& name, double x, double y) {
  animOffsets->set(Dynamic(name), Dynamic(pair(x, y)));
}

// The animation runs once at 24 frames a second. No offset is stored, so the pose sits at (0, 0)
// unless addOffset is called for the name.
void Character::quickAnimAdd(const std::string& name, const std::string& prefix) {
  animation->addByPrefix(name, prefix, 24, false);
}

void Character::switchOffset(const std::string& first, const std::string& second) {
  const Array* from = animOffsets->get(Dynamic(second)).asArray();
  // Without a pair for `second` the table is left untouched. `first` needs no pair beforehand,
  // since addOffset creates its row.
  if (!from) {
    flixel::FlxG::log->warn(Dynamic("switchOffset: the character \"" + curCharacter +
                                    "\" has no offset for \"" + second + "\"; nothing was switched."));
    return;
  }
  addOffset(first, from->get(0).asFloat(), from->get(1).asFloat());
  const Array* now = animOffsets->get(Dynamic(first)).asArray();
  addOffset(second, now->get(0).asFloat(), now->get(1).asFloat());
}

// Orders two lists by their first element: [100, 2] against [250, 0] gives -1, and equal first
// elements give 0. A value that is not a list counts as 0.
int32_t Character::sortAnims(const Dynamic& a, const Dynamic& b) {
  auto first = [](const Dynamic& v) {
    const Array* list = v.asArray();
    return list ? list->get(0).asFloat() : 0.0;
  };
  const double x = first(a), y = first(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

// The sprite is a parameter because ghosts use the character's table too. A name without a pair
// resets the offset, or the previous pose's shift would carry over to the new one.
void Character::applyOffset(FlxSprite& sprite, const std::string& name) const {
  if (animOffsets) {
    auto found = animOffsets->entries.find(name);
    if (found != animOffsets->entries.end())
      if (const Array* xy = found->second.asArray()) {
        sprite.offset->set(xy->get(0).asFloat(), xy->get(1).asFloat());
        return;
      }
  }
  sprite.offset->set(0, 0);
}

// The default lists fill the last parameters of a method: {no, no, zero} of playAnim are force,
// reversed and frame. A change to such a signature has to be matched here, in the same order.
RUNTIME_REGISTER() {
  using C = Character;
  const Dynamic no(false), zero(0);
  runtime::ClassBuilder<C>("tempra.objects.Character", "flixel.FlxSprite")
      .constructor<double, double, std::string, bool>({Dynamic(std::string("bf")), no})
      .staticField("DEFAULT_CHARACTER", &C::DEFAULT_CHARACTER)
      .staticMethod("getCharacterFile", &C::getCharacterFile)
      .staticMethod("sortAnims", &C::sortAnims)
      .field("mostRecentRow", &C::mostRecentRow)
      .field("voicelining", &C::voicelining)
      .field("idleAnims", &C::idleAnims)
      .field("animOffsets", &C::animOffsets)
      .field("camOffsets", &C::camOffsets)
      .field("debugMode", &C::debugMode)
      .field("isPlayer", &C::isPlayer)
      .field("curCharacter", &C::curCharacter)
      .field("holdTimer", &C::holdTimer)
      .field("heyTimer", &C::heyTimer)
      .field("animTimer", &C::animTimer)
      .field("specialAnim", &C::specialAnim)
      .field("animationNotes", &C::animationNotes)
      .field("stunned", &C::stunned)
      .field("singDuration", &C::singDuration)
      .field("idleSuffix", &C::idleSuffix)
      .field("animSuffix", &C::animSuffix)
      .field("animSuffixExclusions", &C::animSuffixExclusions)
      .field("danceIdle", &C::danceIdle)
      .field("skipDance", &C::skipDance)
      .field("healthIcon", &C::healthIcon)
      .field("animationsArray", &C::animationsArray)
      .field("positionArray", &C::positionArray)
      .field("cameraPosition", &C::cameraPosition)
      .field("ghostsEnabled", &C::ghostsEnabled)
      .field("doubleGhosts", &C::doubleGhosts)
      .field("ghostID", &C::ghostID)
      .field("ghostAnim", &C::ghostAnim)
      .field("ghostTweenGRP", &C::ghostTweenGRP)
      .field("hasMissAnimations", &C::hasMissAnimations)
      .field("curCharacterScript", &C::curCharacterScript)
      .field("imageFile", &C::imageFile)
      .field("jsonScale", &C::jsonScale)
      .field("noAntialiasing", &C::noAntialiasing)
      .field("originalFlipX", &C::originalFlipX)
      .field("healthColorArray", &C::healthColorArray)
      .field("baseCameraDisplacement", &C::baseCameraDisplacement)
      .field("danced", &C::danced)
      .field("danceEveryNumBeats", &C::danceEveryNumBeats)
      .field("settingCharacterUp", &C::settingCharacterUp)
      .method("addOffset", &C::addOffset, {zero, zero})
      .method("quickAnimAdd", &C::quickAnimAdd)
      .method("switchOffset", &C::switchOffset)
      .method("playAnim", &C::playAnim, {no, no, zero})
      .method("dance", &C::dance)
      .method("recalculateDanceIdle", &C::recalculateDanceIdle)
      .method("playGhostAnim", &C::playGhostAnim, {zero, Dynamic(), no, no, zero})
      .method("returnDisplacePoint", &C::returnDisplacePoint)
      .method("update", &C::update)
      .method("draw", &C::draw);
}

}  // namespace tempra::objects
