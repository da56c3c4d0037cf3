#pragma once
// The four states of a digital input, as the 32-bit integers every owner
// stores and compares (key lists, action triggers, recorded states).

#include <cstdint>

namespace flixel::input::FlxInputState {

constexpr int32_t JUST_RELEASED = -1;
constexpr int32_t RELEASED = 0;
constexpr int32_t PRESSED = 1;
constexpr int32_t JUST_PRESSED = 2;

}  // namespace flixel::input::FlxInputState
