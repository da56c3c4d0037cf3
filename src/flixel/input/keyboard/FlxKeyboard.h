#pragma once
// The engine's keyboard: the key manager over the 99 named keys, with the
// correction of platform codes that arrive for other keys (keypad digits,
// navigation keys reported as letters without a character), and record and
// playback of held keys for replays.

#include <string>
#include <unordered_map>

#include "flixel/input/FlxKeyManager.h"

namespace flixel::input::keyboard {

class FlxKeyboard : public FlxKeyManager {
  RUNTIME_OBJECT(FlxKeyboard)
 public:
  void construct();

  void onKeyUp(KeyboardEvent& event) override { FlxKeyManager::onKeyUp(event); }
  void onKeyDown(KeyboardEvent& event) override { FlxKeyManager::onKeyDown(event); }
  // "<charCode>_<keyCode>" through the correction table, else the key code.
  int32_t resolveKeyCode(const KeyboardEvent& event) const override;

  std::unordered_map<std::string, int32_t> _nativeCorrection;
};

}  // namespace flixel::input::keyboard
