#pragma once
// What every animation of a sprite shares: its controller, its name and the
// frame of the sprite's collection it shows now.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace flixel::animation {

class FlxAnimationController;

class FlxBaseAnimation : public runtime::Object {
  RUNTIME_OBJECT(FlxBaseAnimation)
 public:
  void construct(FlxAnimationController* parent, std::optional<std::string> name);

  // Moves the sprite to that frame while this animation is the current one.
  virtual int32_t set_curIndex(int32_t value);
  virtual void destroy();
  virtual void update(double elapsed) {}
  virtual runtime::Ref<FlxBaseAnimation> clone(FlxAnimationController* parent);
  // `name` as a runtime value, built once and again only after the name
  // changes: reports of finishes, loops and frame changes hand it out every
  // frame without making a new string each time.
  const runtime::Dynamic& nameValue();

  // The controller owns its animations; this back-reference never keeps it alive.
  FlxAnimationController* parent = nullptr;
  // Next to the parent: both are read at every frame change.
  int32_t curIndex = 0;
  std::optional<std::string> name;

 private:
  runtime::Dynamic nameValue_;
  std::optional<std::string> nameOfValue_;
};

}  // namespace flixel::animation
