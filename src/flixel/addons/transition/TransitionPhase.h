#pragma once
// The phases a transition effect and each of its tiles go through; scripts
// see them as plain Ints.

#include <cstdint>

namespace flixel::addons::transition {

enum class TransitionPhase : int32_t { UNSET = -1, IN = 0, OUT = 1, EMPTY = 2, FULL = 3 };

}  // namespace flixel::addons::transition
