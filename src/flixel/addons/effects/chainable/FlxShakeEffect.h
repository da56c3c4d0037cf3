#pragma once
// Leaves the image alone and jitters the host's drawing position by up to
// `intensity` pixels for a while, then calls back once. Idle until `start`
// or `reset`.

#include <cstdint>
#include <optional>

#include "flixel/addons/effects/chainable/IFlxEffect.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/util/FlxAxes.h"
#include "runtime/Function.h"

namespace flixel::addons::effects::chainable {

class FlxShakeEffect : public runtime::Object, public IFlxEffect {
  RUNTIME_OBJECT(FlxShakeEffect)
 public:
  using BitmapData = platform::display::BitmapData;
  using Callback = runtime::Ref<runtime::Function>;

  FlxShakeEffect();
  ~FlxShakeEffect() override;
  // Without axes both coordinates jitter, as with `XY`.
  void construct(double intensity = 5, double duration = 0.5, Callback onComplete = nullptr,
                 std::optional<util::FlxAxes> axes = std::nullopt);
  void destroy() override;
  void update(double elapsed) override;
  runtime::Ref<BitmapData> apply(runtime::Ref<BitmapData> bitmapData) override;

  // Starts a shake with these settings.
  void reset(double intensity = 5, double duration = 0.5, Callback onComplete = nullptr,
             std::optional<util::FlxAxes> axes = std::nullopt);
  // Restarts the shake with the current settings when forced or idle.
  void start(bool force = false);

  bool active = true;
  math::FlxPoint offset;
  double intensity = 5;
  Callback onComplete;
  util::FlxAxes axes = util::FlxAxes::NONE;
  double _duration = 0.5;
  double _time = 0;
};

}  // namespace flixel::addons::effects::chainable
