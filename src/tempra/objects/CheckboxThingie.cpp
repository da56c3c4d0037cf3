/*
 * Keeps a boolean and the animation of a small sprite in step, and places the sprite relative to
 * another one. A new value goes through set_daValue, which starts a turning animation; when the
 * controller reports its end, animationFinished moves on to the matching resting one. The names
 * passed to play and compared in showing must match those added in construct.
 */
#include "tempra/objects/CheckboxThingie.h"

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::objects {

using runtime::Dynamic;

void CheckboxThingie::construct(double x, double y, bool checked) {
  copyAlpha = true;
  offsetX = 0;
  offsetY = 0;
  FlxSprite::construct(x, y);
  runtime::Ref<flixel::graphics::FlxGraphic> graphic = Paths::image("menu/options/quentacheckbox");
  loadGraphic(graphic ? Dynamic(graphic) : Dynamic(), true, 30, 30);
  animation->add("unchecked", std::vector<int32_t>{0}, 24, false);
  animation->add("unchecking", std::vector<int32_t>{0}, 24, false);
  animation->add("checking", std::vector<int32_t>{1}, 24, false);
  animation->add("checked", std::vector<int32_t>{1}, 24, false);
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
  updateHitbox();
  offset->set(0, 6);
  // Called directly, before the callback is set, to start in a resting state. With checked true it
  // plays "checked", so set_daValue(true) below finds that showing and stores the value without a
  // turn.
  animationFinished(std::string(checked ? "checking" : "unchecking"));
  // Weak, so the sprite and its controller do not keep each other alive.
  runtime::WeakRef<CheckboxThingie> self(this);
  animation->finishCallback = runtime::makeFunction(
      [self](runtime::Args args) {
        if (runtime::Ref<CheckboxThingie> box = self.lock())
          box->animationFinished(args.empty() || args[0].isNull() ? std::nullopt
                                                                  : std::optional<std::string>(args[0].toString()));
        return Dynamic();
      },
      1);
  set_daValue(checked);
}

bool CheckboxThingie::showing(const char* a, const char* b) const {
  // Without a current animation the name is empty and the answer is false, so set_daValue starts a
  // turn.
  auto name = animation->get_name();
  return name && (*name == a || *name == b);
}

bool CheckboxThingie::set_daValue(bool value) {
  if (value) {
    if (!showing("checked", "checking")) animation->play(std::string("checking"), true);
  } else {
    if (!showing("unchecked", "unchecking")) animation->play(std::string("unchecking"), true);
  }
  return daValue = value;
}

void CheckboxThingie::animationFinished(const std::optional<std::string>& name) {
  // A null name equals neither string. The resting names match neither one as well, so the chain
  // stops once a resting animation ends.
  if (name == "checking") animation->play(std::string("checked"), true);
  if (name == "unchecking") animation->play(std::string("unchecked"), true);
}

flixel::FlxSprite* CheckboxThingie::set_sprTracker(flixel::FlxSprite* value) {
  sprTracker = value;
  return value;
}

void CheckboxThingie::update(double elapsed) {
  if (runtime::Ref<flixel::FlxSprite> tracked = sprTracker.lock()) {
    // With zero offsets, a row at (400, 100) puts the box at (270, 130). This runs before the base
    // update, which then works with the new position.
    setPosition(tracked->x - 130 + offsetX, tracked->y + 30 + offsetY);
    if (copyAlpha) set_alpha(tracked->alpha);
  }
  FlxSprite::update(elapsed);
}

RUNTIME_REGISTER() {
  using C = CheckboxThingie;
  runtime::ClassBuilder<C>("tempra.objects.CheckboxThingie", "flixel.FlxSprite")
      .constructor<double, double, bool>({Dynamic(0), Dynamic(0), Dynamic(false)})
      .property("sprTracker", &C::get_sprTracker, &C::set_sprTracker)
      .property("daValue", &C::get_daValue, &C::set_daValue)
      .field("copyAlpha", &C::copyAlpha)
      .field("offsetX", &C::offsetX)
      .field("offsetY", &C::offsetY)
      .method("set_daValue", &C::set_daValue)
      .method("animationFinished", &C::animationFinished)
      .method("update", &C::update);
}

}  // namespace tempra::objects
