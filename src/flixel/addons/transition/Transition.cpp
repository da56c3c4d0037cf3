/*
 * Wraps one effect in a sub-state and passes start, setStatus and the finish callback on to it.
 * Construction either ends with an effect in place or throws. Once destroy has cleared the effect,
 * start and setStatus do nothing and the callback reads as null.
 */
#include "flixel/addons/transition/Transition.h"

#include "flixel/addons/transition/TransitionFade.h"
#include "flixel/addons/transition/TransitionTiles.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::addons::transition {

void Transition::construct(runtime::Ref<TransitionData> data) {
  FlxSubState::construct(0);
  if (!data) throw runtime::Error("A Transition needs a TransitionData");
  _effect = createEffect(data.get());
  if (!_effect)
    throw runtime::Error("A Transition cannot play the transition type " +
                         (data->type ? "\"" + *data->type + "\"" : std::string("null")));
  // A zero scroll factor pins the effect to the screen, wherever the camera has scrolled.
  _effect->scrollFactor->set(0, 0);
  add(_effect.get());
}

// The names are compared exactly, case included. "none" throws here, with its own message, while
// null and unknown types return null and leave the refusal to construct.
runtime::Ref<TransitionEffect> Transition::createEffect(TransitionData* data) {
  if (!data || !data->type) return nullptr;
  if (*data->type == "fade") return runtime::make<TransitionFade>(runtime::Ref<TransitionData>(data));
  if (*data->type == "none") throw runtime::Error("Unexpected TransitionType: NONE");
  if (*data->type == "tiles") return runtime::make<TransitionTiles>(runtime::Ref<TransitionData>(data));
  return nullptr;
}

void Transition::start(TransitionPhase phase) {
  if (_effect) _effect->start(phase);
}

void Transition::setStatus(TransitionPhase phase) {
  if (_effect) _effect->setStatus(phase);
}

runtime::Ref<runtime::Function> Transition::get_finishCallback() const {
  return _effect ? _effect->finishCallback : nullptr;
}

runtime::Ref<runtime::Function> Transition::set_finishCallback(runtime::Ref<runtime::Function> callback) {
  // With no effect to hold it, the callback is dropped and null is returned.
  if (!_effect) return nullptr;
  _effect->finishCallback = std::move(callback);
  return _effect->finishCallback;
}

void Transition::destroy() {
  FlxSubState::destroy();
  if (_effect) {
    // The effect is also a member of this group, so the base destroy may have reached it already;
    // its own flag makes the second call harmless.
    _effect->finishCallback = nullptr;
    _effect = util::FlxDestroyUtil::destroy(_effect);
  }
}

RUNTIME_REGISTER() {
  using T = Transition;
  runtime::ClassBuilder<T>("flixel.addons.transition.Transition", "flixel.FlxSubState")
      .constructor<runtime::Ref<TransitionData>>()
      .field("_effect", &T::_effect)
      .property("finishCallback", &T::get_finishCallback, &T::set_finishCallback)
      .method("destroy", &T::destroy)
      .method("createEffect", &T::createEffect)
      .method("start", &T::start)
      .method("setStatus", &T::setStatus);
}

}  // namespace flixel::addons::transition
