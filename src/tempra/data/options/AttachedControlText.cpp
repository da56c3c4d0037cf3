/*
 * Keeps a text row at a fixed offset from a followed sprite by copying its position, and if asked
 * its visibility and alpha, on each update before the base class runs.
 */
#include "tempra/data/options/AttachedControlText.h"

#include "runtime/Bind.h"

namespace tempra::data::options {

void AttachedControlText::construct(const std::optional<std::string>& text, double x, double y) {
  offsetX = offsetY = 0;
  sprTracker = nullptr;
  copyVisible = true;
  copyAlpha = false;
  // Built at 0, 0; the row reaches its place on the first update that finds a tracked sprite.
  ControlText::construct(0, 0, text.value_or(""));
  isMenuItem = false;
  offsetX = x;
  offsetY = y;
}

flixel::FlxSprite* AttachedControlText::set_sprTracker(flixel::FlxSprite* value) {
  sprTracker = value;
  return value;
}

void AttachedControlText::update(double elapsed) {
  // The lock keeps the sprite alive for the whole block. Once it is gone, the row stays where it
  // last was.
  if (runtime::Ref<flixel::FlxSprite> tracked = sprTracker.lock()) {
    setPosition(tracked->x + offsetX, tracked->y + offsetY);
    if (copyVisible) set_visible(tracked->visible);
    if (copyAlpha) set_alpha(tracked->alpha);
  }
  ControlText::update(elapsed);
}

RUNTIME_REGISTER() {
  using T = AttachedControlText;
  using runtime::Dynamic;
  runtime::ClassBuilder<T>("tempra.data.options.AttachedControlText", "tempra.data.options.ControlText")
      .constructor<std::optional<std::string>, double, double>({Dynamic(), Dynamic(0), Dynamic(0)})
      .field("offsetX", &T::offsetX)
      .field("offsetY", &T::offsetY)
      .property("sprTracker", &T::get_sprTracker, &T::set_sprTracker)
      .field("copyVisible", &T::copyVisible)
      .field("copyAlpha", &T::copyAlpha)
      .method("update", &T::update);
}

}  // namespace tempra::data::options
