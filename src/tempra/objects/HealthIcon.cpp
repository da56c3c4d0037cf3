/*
 * Shows a character's icon from a picture holding two frames side by side. `changeIcon` finds the
 * picture, cuts it, derives the offsets and registers the frames as one animation named after the
 * character. The overridden `updateHitbox` applies those offsets, so they must be stored before it
 * runs. `update` then keeps the icon next to the tracked sprite, if there is one.
 */
#include "tempra/objects/HealthIcon.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Bind.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::objects {

using flixel::system::frontEnds::FlxAssetType;
using runtime::Dynamic;

namespace {

// The width of an icon frame that needs no offset.
constexpr double kReferenceSize = 150;

bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

void HealthIcon::construct(const std::string& character, bool player) {
  // Made before the base is constructed and before `changeIcon`, which writes into this array.
  iconOffsets = runtime::makeArray({Dynamic(0), Dynamic(0)});
  char_.clear();
  FlxSprite::construct(0, 0);
  isOldIcon = character == "bf-old";
  isPlayer = player;
  // The animation is mirrored according to `isPlayer`, so that has to be set before this call.
  changeIcon(character);
  scrollFactor->set(0, 0);
}

// Looks in the current mod's folder, then the common mods folder, then the game's own assets, and
// stops at the first hit.
bool HealthIcon::iconExists(const std::string& name) {
  const std::string file = "images/" + name + ".png";
  if (!Paths::currentModDirectory.empty() &&
      ContentFiles::exists(Paths::mods(Paths::currentModDirectory + "/" + file)))
    return true;
  if (ContentFiles::exists(Paths::mods(file))) return true;
  auto& assets = flixel::FlxG::assets;
  return assets && assets->exists &&
         assets->exists(Paths::getPath(file, std::string("IMAGE")), FlxAssetType::IMAGE);
}

void HealthIcon::changeIcon(const std::string& character) {
  if (character == char_) return;
  std::string name = "icons/" + character;
  if (!iconExists(name)) name = "icons/icon-" + character;
  if (!iconExists(name)) name = "icons/icon-face";

  // A missing picture has been reported by the lookup; the icon keeps what
  // it showed.
  runtime::Ref<flixel::graphics::FlxGraphic> picture = Paths::image(name);
  if (!picture) return;
  // A picture 400 wide gives cells of 200 and a shift of (200 - 150) / 2 = 25 on both axes; one
  // 300 wide gives cells of 150 and no shift. An odd width is rounded down.
  const auto cellWidth = int32_t(std::floor(picture->width / 2.0));
  loadGraphic(Dynamic(picture), true, cellWidth, picture->height);
  const double shift = (cellWidth - kReferenceSize) / 2;
  iconOffsets->items = {Dynamic::rawFloat(shift), Dynamic::rawFloat(shift)};
  updateHitbox();

  // At a frame rate of 0 the animation never advances by itself, so the face stays on the frame it
  // is given.
  animation->add(character, std::vector<int32_t>{0, 1}, 0, false, isPlayer);
  animation->play(character);
  // Recorded only once the picture has loaded, so a name whose picture was missing is tried again
  // on the next call.
  char_ = character;

  set_antialiasing(data::ClientPrefs::globalAntialiasing && !endsWith(character, "-pixel"));
}

void HealthIcon::swapOldIcon() {
  isOldIcon = !isOldIcon;
  changeIcon(isOldIcon ? "bf-old" : "bf");
}

void HealthIcon::updateHitbox() {
  FlxSprite::updateHitbox();
  // Runs after the base call, which sets an offset of its own that this one replaces.
  if (iconOffsets) offset->set(iconOffsets->get(0).asFloat(), iconOffsets->get(1).asFloat());
}

void HealthIcon::update(double elapsed) {
  FlxSprite::update(elapsed);
  // Once the tracked sprite is gone the lock gives null and the icon stays where it was. A tracker
  // at (100, 50) with width 200 puts the icon at (310, 20).
  if (runtime::Ref<FlxSprite> tracker = sprTracker.lock())
    setPosition(tracker->x + tracker->get_width() + 10, tracker->y - 30);
}

flixel::FlxSprite* HealthIcon::set_sprTracker(flixel::FlxSprite* value) {
  sprTracker = value;
  return value;
}

RUNTIME_REGISTER() {
  using H = HealthIcon;
  runtime::ClassBuilder<H>("tempra.objects.HealthIcon", "flixel.FlxSprite")
      .constructor<std::string, bool>({Dynamic(std::string("bf")), Dynamic(false)})
      .property("sprTracker", &H::get_sprTracker, &H::set_sprTracker)
      .field("isOldIcon", &H::isOldIcon)
      .field("isPlayer", &H::isPlayer)
      .field("char", &H::char_)
      .field("iconOffsets", &H::iconOffsets)
      .method("changeIcon", &H::changeIcon)
      .method("swapOldIcon", &H::swapOldIcon)
      .method("getCharacter", &H::getCharacter)
      .method("update", &H::update)
      .method("updateHitbox", &H::updateHitbox);
}

}  // namespace tempra::objects
