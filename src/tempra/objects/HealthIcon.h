#pragma once
// A character's small portrait beside the health bar: two equal frames
// side by side, the normal face and the losing face, of which the display
// picks one. It is fixed to the screen and can follow another sprite.

#include <string>

#include "flixel/FlxSprite.h"
#include "runtime/Array.h"

namespace tempra::objects {

class HealthIcon : public flixel::FlxSprite {
  RUNTIME_OBJECT(HealthIcon)
 public:
  void construct(const std::string& character = "bf", bool isPlayer = false);

  // Loads "icons/<name>", else "icons/icon-<name>", else "icons/icon-face";
  // the name already shown loads nothing.
  void changeIcon(const std::string& character);
  void swapOldIcon();
  std::string getCharacter() const { return char_; }

  void update(double elapsed) override;
  // The icon's offset is `iconOffsets`, not the base's centring.
  void updateHitbox() override;

  flixel::FlxSprite* get_sprTracker() const { return sprTracker.get(); }
  flixel::FlxSprite* set_sprTracker(flixel::FlxSprite* value);

  // Followed each frame while it lives; the icon does not keep it.
  runtime::WeakRef<flixel::FlxSprite> sprTracker;
  bool isOldIcon = false;
  bool isPlayer = false;
  std::string char_;
  runtime::Ref<runtime::Array> iconOffsets;

 private:
  static bool iconExists(const std::string& name);
};

}  // namespace tempra::objects
