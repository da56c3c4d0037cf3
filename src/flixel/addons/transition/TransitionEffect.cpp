/*
 * Holds what the effects share from start to finish. start notes the end phase and picks the
 * camera, a subclass does the animating, and finishTween or delayThenFinish then sets a timer that
 * ends in onFinish. A camera made for NEW belongs to the effect, which removes it on the next NEW
 * start or in destroy.
 */
#include "flixel/addons/transition/TransitionEffect.h"

#include <algorithm>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "runtime/Bind.h"

namespace flixel::addons::transition {

void TransitionEffect::construct(runtime::Ref<TransitionData> data) {
  _finalDelayTime = 0;
  finished = false;
  _started = false;
  _data = std::move(data);
  FlxTypedSpriteContainer::construct(0, 0, 0);
}

void TransitionEffect::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  FlxTypedSpriteContainer::destroy();
  finishCallback = nullptr;
  dropCustomCamera();
}

void TransitionEffect::dropCustomCamera() {
  if (_customCamera && FlxG::cameras) {
    const CameraList& list = FlxG::cameras->list;
    // The camera may have left the list since start, so it is removed only if it is still there.
    // In either case the reference is dropped.
    if (std::find(list.begin(), list.end(), _customCamera) != list.end()) FlxG::cameras->remove(_customCamera.get(), true);
  }
  _customCamera = nullptr;
}

void TransitionEffect::start(TransitionPhase phase) {
  _started = true;
  // Any phase other than IN ends empty, not just OUT.
  _endStatus = phase == TransitionPhase::IN ? TransitionPhase::FULL : TransitionPhase::EMPTY;
  switch (_data ? _data->cameraMode.value_or(TransitionCameraMode::TOP) : TransitionCameraMode::TOP) {
    case TransitionCameraMode::TOP: {
      const CameraList* list = FlxG::cameras ? &FlxG::cameras->list : nullptr;
      // The last camera in the list is drawn on top of the others.
      set_camera(list && !list->empty() ? list->back().get() : nullptr);
      break;
    }
    case TransitionCameraMode::NEW: {
      // Only one camera of its own: a second start replaces the first
      // rather than leaving it on screen for good.
      dropCustomCamera();
      // _data cannot be null here, because the switch takes TOP without it. The region may be,
      // once the description is destroyed, and the game size then stands in.
      const double w = _data->region ? _data->region->width : FlxG::width;
      const double h = _data->region ? _data->region->height : FlxG::height;
      _customCamera = runtime::make<FlxCamera>(0, 0, int32_t(w), int32_t(h), 0);
      // A transparent background lets the cameras beneath show through wherever the effect draws
      // nothing.
      _customCamera->bgColor = 0;
      // False keeps this camera out of the default draw targets, so sprites without a camera of
      // their own are not drawn on it as well.
      FlxG::cameras->add(_customCamera.get(), false);
      set_camera(_customCamera.get());
      break;
    }
    case TransitionCameraMode::DEFAULT: break;
  }
}

void TransitionEffect::delayThenFinish() {
  runtime::make<util::FlxTimer>()->start(_finalDelayTime, runtime::bindMethod(this, &TransitionEffect::onFinish), 1);
}

void TransitionEffect::finishTween(tweens::FlxTween*) { delayThenFinish(); }

void TransitionEffect::onFinish(util::FlxTimer*) {
  finished = true;
  if (!finishCallback) return;
  // The callback is taken out of the field before the call, so it runs once and may set a new
  // callback or destroy the effect while it runs.
  runtime::Ref<runtime::Function> callback = std::move(finishCallback);
  finishCallback = nullptr;
  callback->call();
}

RUNTIME_REGISTER() {
  using E = TransitionEffect;
  runtime::ClassBuilder<E>("flixel.addons.transition.TransitionEffect", "flixel.group.FlxTypedSpriteContainer")
      .constructor<runtime::Ref<TransitionData>>()
      .field("finishCallback", &E::finishCallback)
      .field("finished", &E::finished)
      .field("_started", &E::_started)
      .field("_endStatus", &E::_endStatus)
      .field("_finalDelayTime", &E::_finalDelayTime)
      .field("_customCamera", &E::_customCamera)
      .field("_data", &E::_data)
      .method("destroy", &E::destroy)
      .method("start", &E::start)
      .method("setStatus", &E::setStatus)
      .method("delayThenFinish", &E::delayThenFinish)
      .method("finishTween", &E::finishTween)
      .method("onFinish", &E::onFinish);
}

}  // namespace flixel::addons::transition
