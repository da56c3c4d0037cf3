/*
 * Hooks a callback to the signal sent before a state switch, and keeps both signal and listener so
 * that stop removes that same listener.
 */
#include "flixel/util/ClearOnStateSwitch.h"

#include <utility>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"

namespace flixel::util {

void ClearOnStateSwitch::start(std::function<void()> clear) {
  if (!FlxG::signals) return;
  listener_ = runtime::makeFunction([clear = std::move(clear)](runtime::Args) {
    clear();
    return runtime::Dynamic();
  });
  signal_ = FlxG::signals->preStateSwitch.signal();
  signal_->add(listener_);
}

void ClearOnStateSwitch::stop() {
  if (signal_ && listener_) signal_->remove(listener_);
  signal_ = nullptr;
  // A null listener also makes the header's callback skip its clear.
  listener_ = nullptr;
}

}  // namespace flixel::util
