/*
 * Builds an immediate text and, on each update, places it by its tracked sprite before the text's
 * own update runs. Without a live tracked sprite it stays where it is.
 */
#include "tempra/objects/AttachedText.h"

#include "runtime/Bind.h"

namespace tempra::objects {

// The text is laid out at 0, 0, and the offsets are applied once a sprite is tracked. `x` and `y`
// are therefore distances from that sprite, not a screen position.
void AttachedText::construct(const std::string& newText, double x, double y, bool bold, double scale) {
  offsetX = 0;
  offsetY = 0;
  copyVisible = true;
  copyAlpha = false;
  Alphabet::construct(0, 0, newText, bold, false, 0.05, scale);
  // A menu row would be eased towards its slot by `Alphabet::update`, working against the position
  // copied from the tracked sprite.
  isMenuItem = false;
  offsetX = x;
  offsetY = y;
}

flixel::FlxSprite* AttachedText::set_sprTracker(flixel::FlxSprite* value) {
  sprTracker = value;
  return value;
}

void AttachedText::update(double elapsed) {
  if (runtime::Ref<flixel::FlxSprite> tracked = sprTracker.lock()) {
    setPosition(tracked->x + offsetX, tracked->y + offsetY);
    if (copyVisible) set_visible(tracked->visible);
    if (copyAlpha) set_alpha(tracked->alpha);
  }
  Alphabet::update(elapsed);
}

RUNTIME_REGISTER() {
  using A = AttachedText;
  using runtime::Dynamic;
  runtime::ClassBuilder<A>("tempra.objects.AttachedText", "tempra.objects.Alphabet")
      .constructor<std::string, double, double, bool, double>(
          {Dynamic(std::string()), Dynamic(0), Dynamic(0), Dynamic(false), Dynamic(1)})
      .field("offsetX", &A::offsetX)
      .field("offsetY", &A::offsetY)
      .property("sprTracker", &A::get_sprTracker, &A::set_sprTracker)
      .field("copyVisible", &A::copyVisible)
      .field("copyAlpha", &A::copyAlpha)
      .method("update", &A::update);
}

}  // namespace tempra::objects
