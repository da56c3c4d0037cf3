/*
 * Names the button states and publishes them to scripts as static fields and functions.
 */
#include "flixel/ui/FlxButtonState.h"

#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::ui {

// The typed button registers its animations under these same names and plays whichever one this
// returns, so the spellings must match there. A status such as -1 has no name.
std::optional<std::string> FlxButtonState::toString(int32_t state) {
  switch (state) {
    case NORMAL: return "normal";
    case HIGHLIGHT: return "highlight";
    case PRESSED: return "pressed";
    case DISABLED: return "disabled";
    default: return std::nullopt;
  }
}

namespace {
// Variables, because registration needs addresses to point at.
int32_t kNormal = FlxButtonState::NORMAL, kHighlight = FlxButtonState::HIGHLIGHT, kPressed = FlxButtonState::PRESSED,
        kDisabled = FlxButtonState::DISABLED;
std::optional<std::string> stateName(int32_t state) { return FlxButtonState::toString(state); }
int32_t stateInt(int32_t state) { return state; }
}  // namespace

RUNTIME_REGISTER() {
  runtime::StaticsBuilder("flixel.ui.FlxButtonState")
      .staticField("NORMAL", &kNormal)
      .staticField("HIGHLIGHT", &kHighlight)
      .staticField("PRESSED", &kPressed)
      .staticField("DISABLED", &kDisabled)
      .staticMethod("toString", &stateName)
      .staticMethod("toInt", &stateInt);
}

}  // namespace flixel::ui
