#pragma once
// The editors' one test of what the keyboard is doing this frame. While a
// listed field, or the field of a listed stepper, has the keyboard, the
// engine's mute and volume keys are emptied and the editor's hotkeys are
// off; otherwise the keys are set back from the game's configured lists as
// they are now. An open listed drop-down is told apart: hotkeys off, the
// volume keys on.

#include <vector>

#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"

namespace tempra::states::editors {

class TypingGuard {
 public:
  enum class Mode { Free, Typing, Scrolling };
  using Fields = std::vector<flixel::addons::ui::FlxUIInputText*>;
  using Steppers = std::vector<flixel::addons::ui::FlxUINumericStepper*>;
  using DropDowns = std::vector<flixel::addons::ui::FlxUIDropDownMenu*>;

  // What the keyboard is doing, with the volume keys set to match.
  static Mode update(const Fields& fields, const Steppers& steppers = {}, const DropDowns& dropDowns = {});
  static bool typing(const Fields& fields, const Steppers& steppers = {});
  // Takes the keyboard from every listed field that has it (Enter's job in
  // the editors).
  static void release(const Fields& fields, const Steppers& steppers = {});
};

}  // namespace tempra::states::editors
