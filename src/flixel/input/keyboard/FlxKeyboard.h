#pragma once
// The engine's keyboard: the key manager over the 99 named keys, with the
// correction of platform codes that arrive for other keys (keypad digits,
// navigation keys reported as letters without a character), and record and
// playback of held keys for replays.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "flixel/input/FlxKeyManager.h"
#include "flixel/system/replay/CodeValuePair.h"

namespace flixel::input::keyboard {

class FlxKeyboard : public FlxKeyManager {
  RUNTIME_OBJECT(FlxKeyboard)
 public:
  void construct();

  void onKeyUp(KeyboardEvent& event) override { FlxKeyManager::onKeyUp(event); }
  void onKeyDown(KeyboardEvent& event) override { FlxKeyManager::onKeyDown(event); }
  // "<charCode>_<keyCode>" through the correction table, else the key code.
  int32_t resolveKeyCode(const KeyboardEvent& event) const override;

  using Record = std::vector<runtime::Ref<system::replay::CodeValuePair>>;
  // The keys that are down, in key order; nothing (not an empty list) when
  // no key is down.
  std::optional<Record> record() const;
  // Sets the recorded keys' current states; every other key, and `last`,
  // stay as they are. Codes of no key and null entries are skipped.
  void playback(const Record& record);

  std::unordered_map<std::string, int32_t> _nativeCorrection;
};

}  // namespace flixel::input::keyboard
