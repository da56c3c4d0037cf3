/*
 * Sets up the keyboard's tracked keys, corrects native key codes, and records and replays key
 * states. Construction adds every named key, and recording and playback then work on those same
 * key objects.
 */
#include "flixel/input/keyboard/FlxKeyboard.h"

#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyList.h"
#include "runtime/Bind.h"

namespace flixel::input::keyboard {

void FlxKeyboard::construct() {
  FlxKeyManager::construct([](int32_t status, FlxKeyManager* manager) -> runtime::Ref<FlxBaseKeyList> {
    return runtime::make<FlxKeyList>(status, manager);
  });
  for (const auto& key : FlxKey::keys()) addKey(key.code);

  // Keys have the form charCode_keyCode; the value is the FlxKey code to use instead.
  _nativeCorrection = {
      {"0_64", FlxKey::INSERT},      {"0_65", FlxKey::END},          {"0_67", FlxKey::PAGEDOWN},
      {"0_69", FlxKey::NONE},        {"0_73", FlxKey::PAGEUP},       {"0_266", FlxKey::DELETE},
      {"123_222", FlxKey::LBRACKET}, {"125_187", FlxKey::RBRACKET},  {"126_233", FlxKey::GRAVEACCENT},
      {"0_43", FlxKey::PLUS},        {"43_75", FlxKey::NUMPADPLUS},  {"45_77", FlxKey::NUMPADMINUS},
      {"47_79", FlxKey::SLASH},      {"46_78", FlxKey::NUMPADPERIOD}, {"42_74", FlxKey::NUMPADMULTIPLY},
  };
  // Runs from "0_80" for F1 to "0_90" for F11.
  for (int i = 0; i <= 10; ++i) _nativeCorrection["0_" + std::to_string(80 + i)] = FlxKey::F1 + i;
  const int digitCodes[] = {224, 38, 233, 34, 222, 40, 189, 232, 95, 231};
  for (int i = 0; i < 10; ++i) {
    _nativeCorrection[std::to_string(48 + i) + "_" + std::to_string(digitCodes[i])] = FlxKey::ZERO + i;
    // For i = 1 the loop adds "49_38" as ONE and "49_65" as NUMPADONE.
    _nativeCorrection[std::to_string(48 + i) + "_" + std::to_string(64 + i)] = FlxKey::NUMPADZERO + i;
  }
}

// With charCode 43 and keyCode 75 the result is NUMPADPLUS; without an entry, 75 would pass
// through as K.
int32_t FlxKeyboard::resolveKeyCode(const KeyboardEvent& event) const {
  auto it = _nativeCorrection.find(std::to_string(event.charCode) + "_" + std::to_string(event.keyCode));
  return it == _nativeCorrection.end() ? event.keyCode : it->second;
}

std::optional<FlxKeyboard::Record> FlxKeyboard::record() const {
  Record data;
  for (const auto& key : _keyListArray)
    if (key->get_pressed()) data.push_back(runtime::make<system::replay::CodeValuePair>(key->ID, key->current));
  if (data.empty()) return std::nullopt;
  return data;
}

void FlxKeyboard::playback(const Record& record) {
  for (const auto& pair : record) {
    if (!pair) continue;
    // A replay file may hold anything: only the four states are applied.
    if (pair->value < FlxInputState::JUST_RELEASED || pair->value > FlxInputState::JUST_PRESSED) continue;
    // Codes without a tracked key are skipped, and keys missing from the record keep their state.
    if (FlxInput* key = getKey(pair->code)) key->current = pair->value;
  }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxKeyboard>("flixel.input.keyboard.FlxKeyboard", "flixel.input.FlxKeyManager")
      .constructor<>()
      .method("record", &FlxKeyboard::record)
      .method("playback", &FlxKeyboard::playback);
}

}  // namespace flixel::input::keyboard
