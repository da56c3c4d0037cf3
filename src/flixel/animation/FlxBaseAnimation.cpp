/*
 * Keeps an animation's frame index and name, and passes index changes on to the controller when
 * this animation is the current one. nameValue() caches the name as a runtime value beside the
 * name it was built from, and rebuilds it when the two differ.
 */
#include "flixel/animation/FlxBaseAnimation.h"

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "runtime/Bind.h"

namespace flixel::animation {

void FlxBaseAnimation::construct(FlxAnimationController* parent_, std::optional<std::string> name_) {
  parent = parent_;
  name = std::move(name_);
  curIndex = 0;
  // Built now so that the first finish signal, mid-game, allocates nothing.
  nameValue();
}

int32_t FlxBaseAnimation::set_curIndex(int32_t value) {
  curIndex = value;
  // The index is stored even when another animation is current; the sprite's frame then stays as
  // it is.
  if (parent && static_cast<FlxBaseAnimation*>(parent->get_curAnim()) == this) parent->set_frameIndex(value);
  return value;
}

// Name and cached name are emptied together, so nameValue() afterwards finds them equal and
// returns the empty value.
void FlxBaseAnimation::destroy() {
  parent = nullptr;
  name.reset();
  nameValue_ = runtime::Dynamic();
  nameOfValue_.reset();
}

// The base has nothing to copy and returns null; subclasses that can be copied override this.
runtime::Ref<FlxBaseAnimation> FlxBaseAnimation::clone(FlxAnimationController*) { return nullptr; }

const runtime::Dynamic& FlxBaseAnimation::nameValue() {
  // Scripts may assign `name` directly, so the value is checked against it
  // rather than refreshed by a setter.
  if (name != nameOfValue_) {
    nameValue_ = runtime::toDynamic(name);
    nameOfValue_ = name;
  }
  return nameValue_;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxBaseAnimation>("flixel.animation.FlxBaseAnimation")
      .constructor<FlxAnimationController*, std::optional<std::string>>()
      .field("parent", &FlxBaseAnimation::parent)
      .field("name", &FlxBaseAnimation::name)
      .field("curIndex", &FlxBaseAnimation::curIndex)
      .setter("curIndex", &FlxBaseAnimation::set_curIndex)
      .method("destroy", &FlxBaseAnimation::destroy)
      .method("update", &FlxBaseAnimation::update)
      .method("clone", &FlxBaseAnimation::clone);
}

}  // namespace flixel::animation
