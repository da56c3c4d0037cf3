#pragma once
// A plain text field that follows another sprite, optionally centred on
// it along either axis. Mod scripts make these.

#include <string>

#include "flixel/text/FlxText.h"

namespace tempra::objects {

class TextTracker : public flixel::text::FlxText {
  RUNTIME_OBJECT(TextTracker)
 public:
  void construct(const std::string& text = {}, double offset_x = 0, double offset_y = 0, int32_t size = 32,
                 double fieldWidth = 0, const std::string& alignment = "left",
                 const std::string& font = "candy.otf");
  void update(double elapsed) override;

  // Weak: a tracked sprite that is gone stops the following.
  flixel::FlxSprite* get_sprTracker() const { return sprTracker.get(); }
  flixel::FlxSprite* set_sprTracker(flixel::FlxSprite* value);

  bool centerX = false;
  bool centerY = false;
  double offset_x = 0;
  double offset_y = 0;
  runtime::WeakRef<flixel::FlxSprite> sprTracker;
};

}  // namespace tempra::objects
