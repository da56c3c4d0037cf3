/*
 * Keeps a loading screen up until its minimum time has passed. Construction records the start time
 * and marks loading complete; onInit then builds the screen and starts a frame listener. Each
 * frame passes update a percentage held back by the elapsed time, and the frame that reaches the
 * minimum closes the screen.
 */
#include "flixel/system/FlxBasePreloader.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/system/Clock.h"
#include "runtime/Bind.h"

namespace flixel::system {

std::function<double()> FlxBasePreloader::clock = [] { return platform::system::Clock::millis(); };

void FlxBasePreloader::construct(double minDisplayTime_) {
  _loaded = false;
  _destroyed = false;
  _percent = 0;
  DefaultPreloader::construct();
  minDisplayTime = minDisplayTime_;
  _startTime = clock();
  onLoaded();
}

void FlxBasePreloader::onInit() {
  if (platform::display::Stage* s = stage()) {
    s->scaleMode = "noScale";
    s->align = "TL";
  }
  create();
  listening_ = true;
  frameListener_ = addEventListener("enterFrame", [this](const std::string&) { onEnterFrame(); });
}

void FlxBasePreloader::onLoaded() {
  _loaded = true;
  _percent = 1;
}

void FlxBasePreloader::onEnterFrame() {
  double elapsed = clock() - _startTime;
  double min = minDisplayTime * 1000;
  double percent = _percent;
  // minDisplayTime is in seconds and the clock in milliseconds: 2 seconds with 500 ms gone gives
  // 500 / 2000 = 0.25. A minimum of zero skips the division, shows 1 and closes on the first
  // frame.
  if (min > 0 && _percent > elapsed / min) percent = elapsed / min;
  if (!_destroyed) update(percent);
  if (_loaded && (min <= 0 || elapsed / min >= 1) && listening_) {
    listening_ = false;
    removeEventListener(frameListener_);
    // Names the base version because the override here only sets _loaded and _percent.
    DefaultPreloader::onLoaded();
    destroy();
    _destroyed = true;
  }
}

runtime::Ref<platform::display::Bitmap> FlxBasePreloader::createBitmap(
    runtime::Ref<platform::display::BitmapData> bitmapData,
    const std::function<void(platform::display::Bitmap&)>& callback) {
  auto bitmap = runtime::make<platform::display::Bitmap>(std::move(bitmapData));
  callback(*bitmap);
  return bitmap;
}

RUNTIME_REGISTER() {
  using P = FlxBasePreloader;
  runtime::ClassBuilder<P>("flixel.system.FlxBasePreloader",
                           "flixel.system._FlxBasePreloader.DefaultPreloader")
      .constructor<double>({0.0})
      .field("minDisplayTime", &P::minDisplayTime)
      .field("_percent", &P::_percent)
      .field("_loaded", &P::_loaded)
      .field("_destroyed", &P::_destroyed);
}

}  // namespace flixel::system
