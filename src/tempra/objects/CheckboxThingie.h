#pragma once
// The options menus' check box: shows a boolean beside the row it follows
// and animates through "checking" or "unchecking" when the value changes.

#include <optional>
#include <string>

#include "flixel/FlxSprite.h"

namespace tempra::objects {

class CheckboxThingie : public flixel::FlxSprite {
  RUNTIME_OBJECT(CheckboxThingie)
 public:
  void construct(double x = 0, double y = 0, bool checked = false);
  void update(double elapsed) override;

  bool get_daValue() const { return daValue; }
  bool set_daValue(bool value);
  // Settles a finished turn: "checking" ends on "checked", "unchecking" on
  // "unchecked".
  void animationFinished(const std::optional<std::string>& name);

  // Weak: a tracked sprite that is gone stops the following.
  flixel::FlxSprite* get_sprTracker() const { return sprTracker.get(); }
  flixel::FlxSprite* set_sprTracker(flixel::FlxSprite* value);

  runtime::WeakRef<flixel::FlxSprite> sprTracker;
  bool daValue = false;
  bool copyAlpha = true;
  double offsetX = 0;
  double offsetY = 0;

 private:
  bool showing(const char* a, const char* b) const;
};

}  // namespace tempra::objects
