#pragma once
// The fourteen signals the game object dispatches at fixed points of
// start-up, state switches, the update step, drawing, resizing and focus
// changes, reached as `FlxG.signals`.

#include <cstdint>

#include "flixel/util/FlxSignal.h"
#include "runtime/Object.h"

namespace flixel {
class FlxState;
}

namespace flixel::system::frontEnds {

class SignalFrontEnd : public runtime::Object {
  RUNTIME_OBJECT(SignalFrontEnd)
 public:
  using Signal = util::FlxSignal;

  Signal preStateSwitch;
  Signal postStateSwitch;
  util::FlxTypedSignal<void(FlxState*)> preStateCreate;
  util::FlxTypedSignal<void(int32_t, int32_t)> gameResized;
  Signal preGameReset;
  Signal postGameReset;
  Signal preGameStart;
  Signal postGameStart;
  Signal preUpdate;
  Signal postUpdate;
  Signal preDraw;
  Signal postDraw;
  Signal focusGained;
  Signal focusLost;
};

}  // namespace flixel::system::frontEnds
