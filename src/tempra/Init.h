#pragma once
// The start-up state: readies the game's services before the first screen.
// So far it hands the volume keys to the sound front end, creates the
// players, binds the main save slot and loads the preferences.

#include <cstdint>
#include <vector>

#include "flixel/FlxState.h"

namespace tempra {

class Init : public flixel::FlxState {
  RUNTIME_OBJECT(Init)
 public:
  void create() override;

  // The volume keys; the key bindings replace them once loaded, and the
  // editors give them back to the sound front end after text entry.
  static std::vector<int32_t> muteKeys;
  static std::vector<int32_t> volumeDownKeys;
  static std::vector<int32_t> volumeUpKeys;
};

}  // namespace tempra
