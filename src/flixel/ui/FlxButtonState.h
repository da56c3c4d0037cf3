#pragma once
// The four states of a button, used directly as indices into its per-state
// arrays.

#include <cstdint>
#include <optional>
#include <string>

namespace flixel::ui {

struct FlxButtonState {
  static constexpr int32_t NORMAL = 0;
  static constexpr int32_t HIGHLIGHT = 1;
  static constexpr int32_t PRESSED = 2;
  static constexpr int32_t DISABLED = 3;
  // "normal", "highlight", "pressed", "disabled"; nothing for other values.
  static std::optional<std::string> toString(int32_t state);
  static int32_t toInt(int32_t state) { return state; }
};

}  // namespace flixel::ui
