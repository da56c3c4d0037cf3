/*
 * Keeps a text field at an offset from a tracked sprite, or centred on it, by setting its position
 * on each update before the base class runs. The sprite is held weakly, so tracking does not keep
 * it alive.
 */
#include "tempra/objects/TextTracker.h"

#include "runtime/Bind.h"
#include "tempra/Paths.h"

namespace tempra::objects {

void TextTracker::construct(const std::string& newText, double offsetX, double offsetY, int32_t size,
                            double fieldWidth, const std::string& alignment, const std::string& font) {
  centerX = false;
  centerY = false;
  offset_x = 0;
  offset_y = 0;
  FlxText::construct(0, 0, fieldWidth, newText, size, true);
  offset_x = offsetX;
  offset_y = offsetY;
  set_antialiasing(false);
  setFormat(Paths::font(font), size, 0xFF000000, alignment);
}

flixel::FlxSprite* TextTracker::set_sprTracker(flixel::FlxSprite* value) {
  sprTracker = value;
  return value;
}

void TextTracker::update(double elapsed) {
  // The lock keeps the sprite alive for this block. With no sprite the text stays where it last
  // was.
  if (runtime::Ref<flixel::FlxSprite> tracked = sprTracker.lock()) {
    setPosition(tracked->x + offset_x, tracked->y + offset_y);
    // Centring replaces the offset on its axis. A sprite at x 100, 200 wide, puts a text 50 wide
    // at 100 + 100 - 25 = 175.
    if (centerX) set_x(tracked->x + tracked->get_width() * 0.5 - get_width() * 0.5);
    if (centerY) set_y(tracked->y + tracked->get_height() * 0.5 - get_height() * 0.5);
  }
  FlxText::update(elapsed);
}

RUNTIME_REGISTER() {
  using T = TextTracker;
  using runtime::Dynamic;
  runtime::ClassBuilder<T>("tempra.objects.TextTracker", "flixel.text.FlxText")
      .constructor<std::string, double, double, int32_t, double, std::string, std::string>(
          {Dynamic(0), Dynamic(0), Dynamic(32), Dynamic(0), Dynamic(std::string("left")),
           Dynamic(std::string("candy.otf"))})
      .field("centerX", &T::centerX)
      .field("centerY", &T::centerY)
      .field("offset_x", &T::offset_x)
      .field("offset_y", &T::offset_y)
      .property("sprTracker", &T::get_sprTracker, &T::set_sprTracker)
      .method("update", &T::update);
}

}  // namespace tempra::objects
