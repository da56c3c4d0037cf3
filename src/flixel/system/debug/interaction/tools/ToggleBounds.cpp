/*
 * Sets up a push button that is enabled only while debug drawing is on and the selection has a
 * living member; update works this out anew each time.
 */
#include "flixel/system/debug/interaction/tools/ToggleBounds.h"

#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/debug/Icon.h"
#include "flixel/system/debug/interaction/Interaction.h"
#include "flixel/system/debug/interaction/tools/SelectionButton.h"
#include "flixel/system/frontEnds/DebuggerFrontEnd.h"
#include "runtime/Bind.h"

namespace flixel::system::debug::interaction::tools {

Tool* ToggleBounds::init(Interaction* layer) {
  Tool::init(layer);
  _name = "Toggle Debug Draw";
  setButton(runtime::toDynamic(Icon::drawDebug));
  button->toggleMode = false;
  return this;
}

void ToggleBounds::update() {
  Interaction* layer = brain();
  const bool living = layer && layer->selectedItems && layer->selectedItems->countLiving() > 0;
  // The debugger is tested before it is read, so without one the button is dimmed. With drawDebug
  // off, even a living selection gives false and an alpha of 0.1.
  followSelection(button.get(), FlxG::debugger && FlxG::debugger->drawDebug && living);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<ToggleBounds>("flixel.system.debug.interaction.tools.ToggleBounds",
                              "flixel.system.debug.interaction.tools.Tool")
      .constructor<>();
}

}  // namespace flixel::system::debug::interaction::tools
