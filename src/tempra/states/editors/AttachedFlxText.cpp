/*
 * Keeps a text aligned with another sprite. The setter stores the target, and update copies its
 * placement each frame, so changes made directly to the text's position, angle or alpha last only
 * until the next update while a target is set.
 */
#include "tempra/states/editors/AttachedFlxText.h"

#include "runtime/Bind.h"

namespace tempra::states::editors {

void AttachedFlxText::construct(double x, double y, double fieldWidth, const std::optional<std::string>& text,
                                int32_t size, bool embeddedFont) {
  xAdd = 0;
  yAdd = 0;
  FlxText::construct(x, y, fieldWidth, text, size, embeddedFont);
}

flixel::FlxSprite* AttachedFlxText::set_sprTracker(flixel::FlxSprite* value) {
  sprTracker = value;
  return value;
}

void AttachedFlxText::update(double elapsed) {
  FlxText::update(elapsed);
  runtime::Ref<flixel::FlxSprite> tracked = sprTracker.lock();
  // With no target, or one already gone, the text stays where it last was.
  if (!tracked) return;
  setPosition(tracked->x + xAdd, tracked->y + yAdd);
  set_angle(tracked->angle);
  set_alpha(tracked->alpha);
}

RUNTIME_REGISTER() {
  using A = AttachedFlxText;
  using runtime::Dynamic;
  // Defaults repeat those of construct and must be kept equal by hand.
  runtime::ClassBuilder<A>("tempra.states.editors.AttachedFlxText", "flixel.text.FlxText")
      .constructor<double, double, double, std::optional<std::string>, int32_t, bool>(
          {Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(), Dynamic(8), Dynamic(true)})
      .property("sprTracker", &A::get_sprTracker, &A::set_sprTracker)
      .field("xAdd", &A::xAdd)
      .field("yAdd", &A::yAdd)
      .method("update", &A::update);
}

}  // namespace tempra::states::editors
