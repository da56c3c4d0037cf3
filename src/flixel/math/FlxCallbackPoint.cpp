/*
 * Stores coordinates and then calls whichever callbacks are set, so a listener hears of each
 * write, even one that leaves the value unchanged. Scripts build the point from up to three
 * functions, which `callbackFrom` wraps for the C++ side.
 */
#include "flixel/math/FlxCallbackPoint.h"

#include "flixel/math/FlxPoint.h"
#include "runtime/Bind.h"

namespace flixel::math {

void FlxCallbackPoint::construct(Callback setXCallback, Callback setYCallback, Callback setXYCallback) {
  FlxBasePoint::construct();
  // A lone first callback moves to the xy slot, which both setters and `set` call; in the x slot
  // it would miss writes to `y`.
  if (setXCallback && !setYCallback && !setXYCallback) {
    _setXYCallback = std::move(setXCallback);
    return;
  }
  _setXCallback = std::move(setXCallback);
  _setYCallback = std::move(setYCallback);
  _setXYCallback = std::move(setXYCallback);
}

// Writes both coordinates before a callback runs, so each one sees the finished pair, and the xy
// callback fires once instead of twice.
FlxBasePoint* FlxCallbackPoint::set(double x_, double y_) {
  x = x_;
  y = y_;
  if (_setXCallback) _setXCallback(this);
  if (_setYCallback) _setYCallback(this);
  if (_setXYCallback) _setXYCallback(this);
  return this;
}

double FlxCallbackPoint::set_x(double value) {
  x = value;
  if (_setXCallback) _setXCallback(this);
  if (_setXYCallback) _setXYCallback(this);
  return value;
}

double FlxCallbackPoint::set_y(double value) {
  y = value;
  if (_setYCallback) _setYCallback(this);
  if (_setXYCallback) _setXYCallback(this);
  return value;
}

// Drops the callbacks, which also releases what they captured; later writes just store.
void FlxCallbackPoint::destroy() {
  FlxBasePoint::destroy();
  _setXCallback = nullptr;
  _setYCallback = nullptr;
  _setXYCallback = nullptr;
}

namespace {

FlxCallbackPoint::Callback callbackFrom(const runtime::Dynamic& value) {
  runtime::Function* fn = value.asFunction();
  if (!fn) return {};
  // The closure owns this reference, so the script function lives as long as the callback.
  runtime::Ref<runtime::Function> keep(fn);
  return [keep](FlxBasePoint* point) {
    runtime::Dynamic arg(static_cast<runtime::Object*>(point));
    keep->call(runtime::Args(&arg, 1));
  };
}

}  // namespace

RUNTIME_REGISTER() {
  using runtime::Args;
  runtime::ClassBuilder<FlxCallbackPoint> b("flixel.math.FlxCallbackPoint", "flixel.math.FlxBasePoint");
  b.info()->setConstructor([](Args a) -> runtime::Ref<runtime::Object> {
    auto at = [&](size_t i) { return i < a.size() ? callbackFrom(a[i]) : FlxCallbackPoint::Callback(); };
    return runtime::make<FlxCallbackPoint>(at(0), at(1), at(2));
  });
  b.info()->setEmptyFactory([]() -> runtime::Ref<runtime::Object> { return runtime::Ref<FlxCallbackPoint>(new FlxCallbackPoint()); });
  // set, set_x, set_y, put and destroy are virtual: the base class bindings reach
  // these overrides.
}

}  // namespace flixel::math
