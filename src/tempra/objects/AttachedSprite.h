#pragma once
// An image or looping animation that sits beside another sprite, such as
// a credits row's icon or the box behind a description: it copies the
// tracked sprite's position plus offsets, its scroll factor and, as asked,
// its angle, alpha and visibility. On its own it stays fixed on screen.

#include <optional>
#include <string>

#include "flixel/FlxSprite.h"

namespace tempra::objects {

class AttachedSprite : public flixel::FlxSprite {
  RUNTIME_OBJECT(AttachedSprite)
 public:
  using Text = std::optional<std::string>;

  void construct(const Text& file = {}, const Text& anim = {}, const Text& library = {}, bool loop = false);
  void update(double elapsed) override;

  // Weak: a tracked sprite that is gone stops the following.
  flixel::FlxSprite* get_sprTracker() const { return sprTracker.get(); }
  flixel::FlxSprite* set_sprTracker(flixel::FlxSprite* value);

  runtime::WeakRef<flixel::FlxSprite> sprTracker;
  double xAdd = 0;
  double yAdd = 0;
  double angleAdd = 0;
  double alphaMult = 1;
  bool copyAngle = true;
  bool copyAlpha = true;
  bool copyVisible = false;
};

}  // namespace tempra::objects
