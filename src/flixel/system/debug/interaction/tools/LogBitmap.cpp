/*
 * Sets up a push button and, on each update, enables or dims it according to whether the layer's
 * selection has a living member.
 */
#include "flixel/system/debug/interaction/tools/LogBitmap.h"

#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/debug/Icon.h"
#include "flixel/system/debug/interaction/Interaction.h"
#include "flixel/system/debug/interaction/tools/SelectionButton.h"
#include "runtime/Bind.h"

namespace flixel::system::debug::interaction::tools {

Tool* LogBitmap::init(Interaction* layer) {
  Tool::init(layer);
  _name = "Log selected bitmaps";
  setButton(runtime::toDynamic(Icon::bitmapLog));
  button->toggleMode = false;
  return this;
}

void LogBitmap::update() {
  Interaction* layer = brain();
  // A missing layer or selection counts as nothing living, and so does a selection whose members
  // have all been killed.
  const bool living = layer && layer->selectedItems && layer->selectedItems->countLiving() > 0;
  followSelection(button.get(), living);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<LogBitmap>("flixel.system.debug.interaction.tools.LogBitmap",
                              "flixel.system.debug.interaction.tools.Tool")
      .constructor<>();
}

}  // namespace flixel::system::debug::interaction::tools
