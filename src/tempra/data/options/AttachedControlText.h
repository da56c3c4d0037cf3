#pragma once
// A menu text row that sits beside another sprite at a fixed offset: the
// key names beside a binding row, the value beside a modifier's label. It
// takes the followed sprite's visibility but, unless asked, not its alpha,
// so a key text can be lit on its own.

#include <optional>
#include <string>

#include "tempra/data/options/ControlText.h"

namespace tempra::data::options {

class AttachedControlText : public ControlText {
  RUNTIME_OBJECT(AttachedControlText)
 public:
  void construct(const std::optional<std::string>& text = {}, double offsetX = 0, double offsetY = 0);
  void update(double elapsed) override;

  // Weak: a followed sprite that is gone ends the following.
  flixel::FlxSprite* get_sprTracker() const { return sprTracker.get(); }
  flixel::FlxSprite* set_sprTracker(flixel::FlxSprite* value);

  double offsetX = 0;
  double offsetY = 0;
  runtime::WeakRef<flixel::FlxSprite> sprTracker;
  bool copyVisible = true;
  bool copyAlpha = false;
};

}  // namespace tempra::data::options
