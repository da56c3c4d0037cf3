#pragma once
// The start-up state: readies every service of the game in a fixed order
// (the script log, caches, mods, volume keys, controls, the main save slot, preferences,
// scores, video playback, scale mode, full screen, plug-ins, the presence client) and then
// opens the title screen.

#include <cstdint>
#include <functional>
#include <vector>

#include "flixel/FlxState.h"

namespace tempra::backend {

class Init : public flixel::FlxState {
  RUNTIME_OBJECT(Init)
 public:
  void create() override;

  // The volume keys; the key bindings replace them once loaded, and the
  // editors give them back to the sound front end after text entry.
  static std::vector<int32_t> muteKeys;
  static std::vector<int32_t> volumeDownKeys;
  static std::vector<int32_t> volumeUpKeys;

  // When set, called after each of the 19 start-up steps with its number,
  // counted from 1 in the order they run; unset in the program.
  static std::function<void(int step)> afterStep;
};

}  // namespace tempra::backend
