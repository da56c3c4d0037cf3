#pragma once
// The look and reach of a palette button that only works on a living
// selection: faint and deaf to the pointer while there is none.

#include "flixel/system/ui/FlxSystemButton.h"

namespace flixel::system::debug::interaction::tools {

inline void followSelection(ui::FlxSystemButton* button, bool enabled) {
  if (!button) return;
  button->enabled = enabled;
  // The icon inside would take the pointer for the button otherwise.
  button->mouseEnabled = enabled;
  button->mouseChildren = enabled;
  button->alpha = enabled ? 0.3 : 0.1;
}

}  // namespace flixel::system::debug::interaction::tools
