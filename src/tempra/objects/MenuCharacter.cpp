/*
 * Loads a menu figure from its JSON description and rebuilds the sprite whenever the name changes.
 * `changeCharacter` resets what the previous figure left, has `readFile` choose and parse a file,
 * then applies atlas, animations, scale and offset in that order. If no usable file is found, the
 * sprite is hidden and the name is still remembered.
 */
#include "tempra/objects/MenuCharacter.h"

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::objects {

using runtime::Dynamic;
using runtime::Symbol;

std::string MenuCharacter::DEFAULT_CHARACTER = "bf";

namespace {

const std::string kFolder = "images/menucharacters/";

// For "bf" this gives "assets/shared/images/menucharacters/bf.json".
std::string sharedPath(const std::string& name) { return "assets/shared/" + kFolder + name + ".json"; }

}  // namespace

std::optional<MenuCharacterFile> MenuCharacterFile::parse(std::string_view text) {
  Dynamic root;
  // Malformed text is turned into an empty result, so callers handle a broken file and an
  // unsuitable one alike.
  try {
    root = runtime::json::parse(text);
  } catch (const runtime::Error&) {
    return std::nullopt;
  }
  const runtime::Anon* object = root.asAnon();
  if (!object) return std::nullopt;
  Dynamic image = object->get(Symbol("image")), idle = object->get(Symbol("idle_anim"));
  if (!image.isString() || !idle.isString()) return std::nullopt;
  MenuCharacterFile file;
  file.image = image.toString();
  file.idle_anim = idle.toString();
  if (Dynamic confirm = object->get(Symbol("confirm_anim")); confirm.isString()) file.confirm_anim = confirm.toString();
  Dynamic flip = object->get(Symbol("flipX"));
  file.flipX = flip.isBool() && flip.asBool();
  if (Dynamic scale = object->get(Symbol("scale")); scale.isNumber()) file.scale = scale.asFloat();
  // Each coordinate is checked separately, so one that is not a number leaves its own 0 and does
  // not discard the other.
  if (const runtime::Array* position = object->get(Symbol("position")).asArray())
    for (int32_t i = 0; i < 2; ++i)
      if (Dynamic v = position->get(i); v.isNumber()) file.position[i] = v.asFloat();
  return file;
}

void MenuCharacter::construct(double x, const std::optional<std::string>& name) {
  hasConfirmAnimation = false;
  FlxSprite::construct(x, 0);
  changeCharacter(name);
}

std::optional<MenuCharacterFile> MenuCharacter::readFile(const std::string& name) {
  const std::string relative = kFolder + name + ".json";
  // Built on each call because `DEFAULT_CHARACTER` is registered as a static field and can change
  // while the game runs.
  const std::string fallback = sharedPath(DEFAULT_CHARACTER);
  std::string path = Paths::modFolders(relative);
  if (!ContentFiles::exists(path)) path = sharedPath(name);
  if (!ContentFiles::exists(path)) path = fallback;
  auto read = [](const std::string& file) -> std::optional<MenuCharacterFile> {
    std::optional<std::string> text = ContentFiles::getContent(file);
    return text ? MenuCharacterFile::parse(*text) : std::nullopt;
  };
  std::optional<MenuCharacterFile> file = read(path);
  // The path test avoids reading the default file a second time when it is the one that just
  // failed.
  if (!file && path != fallback) {
    flixel::FlxG::log->warn(Dynamic("The menu character file " + path + " could not be read; showing \"" +
                                    DEFAULT_CHARACTER + "\" instead."));
    file = read(fallback);
  }
  if (!file) flixel::FlxG::log->error(Dynamic("No menu character file could be read for \"" + name + "\"."));
  return file;
}

void MenuCharacter::changeCharacter(const std::optional<std::string>& asked) {
  const std::string name = asked.value_or("bf");
  // `character` is unset until the first call, so the first name is always loaded, even when it is
  // the default.
  if (character == name) return;
  // Stored before loading, so asking again for a name that failed does not read the files again.
  character = name;
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
  // An earlier name may have hidden or scaled the sprite; both are undone before the new figure is
  // read.
  set_visible(true);
  scale->set(1, 1);
  updateHitbox();
  hasConfirmAnimation = false;
  if (name.empty()) {
    set_visible(false);
    return;
  }
  std::optional<MenuCharacterFile> file = readFile(name);
  if (!file) {
    set_visible(false);
    return;
  }
  set_frames(Paths::getSparrowAtlas("menucharacters/" + file->image));
  animation->addByPrefix("idle", file->idle_anim, 24);
  // A confirm animation equal to the idle one is treated as none.
  if (file->confirm_anim && *file->confirm_anim != file->idle_anim) {
    animation->addByPrefix("confirm", *file->confirm_anim, 24, false);
    // The prefix may match no frame in the atlas, so the flag reflects what was really added.
    hasConfirmAnimation = animation->exists("confirm");
  }
  set_flipX(file->flipX);
  if (file->scale != 1.0) {
    const double s = file->scale.value_or(0);
    scale->set(s, s);
    updateHitbox();
  }
  // Comes after the hitbox updates, because the base `updateHitbox` overwrites the offset.
  offset->set(file->position[0], file->position[1]);
  // Forced, so the idle animation starts from its beginning.
  animation->play(std::string("idle"), true);
}

RUNTIME_REGISTER() {
  using M = MenuCharacter;
  runtime::ClassBuilder<M>("tempra.objects.MenuCharacter", "flixel.FlxSprite")
      .constructor<double, std::optional<std::string>>({Dynamic(std::string("bf"))})
      .staticField("DEFAULT_CHARACTER", &M::DEFAULT_CHARACTER)
      .field("character", &M::character)
      .field("hasConfirmAnimation", &M::hasConfirmAnimation)
      .method("changeCharacter", &M::changeCharacter, {Dynamic(std::string("bf"))});
}

}  // namespace tempra::objects
