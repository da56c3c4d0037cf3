#pragma once
// A text that rides on another sprite: each frame it moves to the tracked
// sprite's position plus its offsets and takes the sprite's angle and alpha.
// The chart editor labels the notes and events of its grid with it.

#include <optional>
#include <string>

#include "flixel/text/FlxText.h"

namespace tempra::states::editors {

class AttachedFlxText : public flixel::text::FlxText {
  RUNTIME_OBJECT(AttachedFlxText)
 public:
  void construct(double x = 0, double y = 0, double fieldWidth = 0, const std::optional<std::string>& text = {},
                 int32_t size = 8, bool embeddedFont = true);
  void update(double elapsed) override;

  // Weak: a label never keeps the note it names alive.
  flixel::FlxSprite* get_sprTracker() const { return sprTracker.get(); }
  flixel::FlxSprite* set_sprTracker(flixel::FlxSprite* value);

  runtime::WeakRef<flixel::FlxSprite> sprTracker;
  double xAdd = 0;
  double yAdd = 0;
};

}  // namespace tempra::states::editors
