/*
 * Reads character files into records, picks values out of them and applies them to a sprite. A
 * caller starts with read, asks atlasKind which atlas the image has and passes the answer to
 * loadFrames; applyScale and addAnimation come after that, as both work on the loaded frames.
 * Lookups go through get, which answers null for a bad record, so callers need no checks of their
 * own before converting a value.
 */
#include "tempra/objects/CharacterDefinition.h"

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Numbers.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/utils/CappedList.h"

namespace tempra::objects {

using flixel::system::frontEnds::FlxAssetType;
using runtime::Array;
using runtime::Dynamic;
using runtime::Symbol;

namespace {

const Symbol kAnim("anim"), kName("name"), kFps("fps"), kLoop("loop"), kIndices("indices"),
    kOffsets("offsets"), kCameraOffset("cameraOffset"), kScale("scale");

}  // namespace

AnimationDefinition AnimationDefinition::read(const Dynamic& entry) {
  AnimationDefinition out;
  out.anim = CharacterDefinition::get(entry, kAnim).toString();
  out.name = CharacterDefinition::get(entry, kName).toString();
  out.fps = CharacterDefinition::get(entry, kFps).asInt();
  out.loop = CharacterDefinition::get(entry, kLoop).asBool();
  // Indices past MAX_INDICES are dropped without a warning. A value that is not a list leaves
  // `indices` empty, which makes addAnimation go by prefix.
  if (const Array* indices = CharacterDefinition::get(entry, kIndices).asArray())
    for (size_t i = 0; i < indices->items.size() && i < MAX_INDICES; ++i)
      out.indices.push_back(indices->items[i].asInt());
  if (const Array* offsets = CharacterDefinition::get(entry, kOffsets).asArray();
      offsets && offsets->items.size() >= 2)
    out.offsets = std::array<double, 2>{offsets->items[0].asFloat(), offsets->items[1].asFloat()};
  if (const Array* camera = CharacterDefinition::get(entry, kCameraOffset).asArray())
    out.cameraOffset = {camera->get(0).asFloat(), camera->get(1).asFloat()};
  else
    out.cameraOffset = defaultCameraOffset(out.anim);
  return out;
}

std::array<double, 2> AnimationDefinition::defaultCameraOffset(const std::string& anim) {
  struct Nudge {
    const char* direction;
    double x, y;
  };
  static const Nudge nudges[] = {{"DOWN", 0, 30}, {"LEFT", -30, 0}, {"RIGHT", 30, 0}, {"UP", 0, -30}};
  for (const Nudge& n : nudges) {
    // Three exact spellings match a direction: "singLEFT", "singLEFT-alt" and "singLEFTmiss" each
    // give (-30, 0). Another ending, as in "singLEFT-loop", gives (0, 0).
    const std::string sing = std::string("sing") + n.direction;
    if (anim == sing || anim == sing + "-alt" || anim == sing + "miss") return {n.x, n.y};
  }
  return {0, 0};
}

Dynamic CharacterDefinition::parse(const std::string& text, const std::string& path) {
  try {
    return runtime::json::parse(text);
  } catch (const runtime::Error& e) {
    throw runtime::Error("The character file " + path + " is not valid JSON: " + e.what());
  }
}

Dynamic CharacterDefinition::read(const std::string& path) {
  std::optional<std::string> text;
  // The library may yield no text even for an ID it lists, so the disk is tried then too; the
  // error is raised after both fail.
  if (libraryHas(path)) text = flixel::FlxG::assets->getTextUnsafe(path);
  if (!text) text = ContentFiles::getContent(path);
  if (!text) throw runtime::Error("The character file " + path + " could not be read");
  return parse(*text, path);
}

runtime::Ref<Array> CharacterDefinition::animationList(Array* list, const std::string& character) {
  return utils::cappedList(list, MAX_ANIMATIONS, "character \"" + character + "\"", "animations");
}

// asAnon gives null for a value that is not an object, such as a list at the top of the file, and
// this turns it into an absent key.
Dynamic CharacterDefinition::get(const Dynamic& file, Symbol key) {
  const runtime::Anon* record = file.asAnon();
  return record ? record->get(key) : Dynamic();
}

std::string CharacterDefinition::text(const Dynamic& file, Symbol key) {
  Dynamic value = get(file, key);
  return value.isString() ? value.stringRef() : std::string();
}

bool CharacterDefinition::libraryHas(const std::string& id) {
  // `exists` is itself a callable that may be unset, so both it and the asset front end are tested
  // before the call.
  auto& assets = flixel::FlxG::assets;
  return assets && assets->exists && assets->exists(id, FlxAssetType::TEXT);
}

bool CharacterDefinition::exists(const std::string& key) {
  if (ContentFiles::exists(Paths::modFolders(key))) return true;
  const std::string asset = Paths::getPath(key);
  return ContentFiles::exists(asset) || libraryHas(asset);
}

// The kinds are tested in order, so an image with both an Animation.json folder and a .txt file is
// "texture". "sparrow" is the answer left over and does not tell whether its files exist.
std::string CharacterDefinition::atlasKind(const std::string& image) {
  if (exists("images/" + image + "/Animation.json")) return "texture";
  if (exists("images/" + image + ".txt")) return "packer";
  return "sparrow";
}

void CharacterDefinition::loadFrames(flixel::FlxSprite& sprite, const std::string& kind,
                                     const std::string& image) {
  if (kind == "packer")
    sprite.set_frames(Paths::getPackerAtlas(image));
  else if (kind == "sparrow")
    sprite.set_frames(Paths::getSparrowAtlas(image));
}

double CharacterDefinition::applyScale(flixel::FlxSprite& sprite, const Dynamic& file, double jsonScale) {
  const Dynamic scale = get(file, kScale);
  // At exactly 1 the sprite is untouched and the caller gets back the scale it passed in.
  if (scale.isNumber() && scale.asFloat() == 1) return jsonScale;
  const double applied = scale.asFloat();
  // A width of 301 at scale 1.5 gives 451.5, cut to 451. updateHitbox has to follow, as resizing
  // the graphic leaves the hitbox at its old size.
  sprite.setGraphicSize(runtime::num::floatToInt(sprite.get_width() * applied));
  sprite.updateHitbox();
  return applied;
}

void CharacterDefinition::addAnimation(flixel::FlxSprite& sprite, const AnimationDefinition& entry) {
  if (!entry.indices.empty())
    sprite.animation->addByIndices(entry.anim, entry.name, entry.indices, "", entry.fps, entry.loop);
  else
    sprite.animation->addByPrefix(entry.anim, entry.name, entry.fps, entry.loop);
}

}  // namespace tempra::objects
