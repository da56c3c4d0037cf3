#pragma once
// An atlas text that sits beside another sprite, such as an option's row,
// copying its position plus offsets and optionally its visibility and
// alpha on every update.

#include <string>

#include "runtime/Object.h"
#include "tempra/objects/Alphabet.h"

namespace tempra::objects {

class AttachedText : public Alphabet {
  RUNTIME_OBJECT(AttachedText)
 public:
  void construct(const std::string& text = {}, double offsetX = 0, double offsetY = 0, bool bold = false,
                 double scale = 1);
  void update(double elapsed) override;

  // Weak: a tracked sprite that is gone stops the following.
  flixel::FlxSprite* get_sprTracker() const { return sprTracker.get(); }
  flixel::FlxSprite* set_sprTracker(flixel::FlxSprite* value);

  double offsetX = 0;
  double offsetY = 0;
  runtime::WeakRef<flixel::FlxSprite> sprTracker;
  bool copyVisible = true;
  bool copyAlpha = false;
};

}  // namespace tempra::objects
