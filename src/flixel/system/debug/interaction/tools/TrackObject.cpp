/*
 * Sets up the tool on top of the base `init`; the name comes before the button and the cursor,
 * because the tooltip and the cursor's registration both read it.
 */
#include "flixel/system/debug/interaction/tools/TrackObject.h"

#include "flixel/system/debug/Icon.h"
#include "runtime/Bind.h"

namespace flixel::system::debug::interaction::tools {

Tool* TrackObject::init(Interaction* layer) {
  Tool::init(layer);
  _name = "Track object";
  setButton(runtime::toDynamic(Icon::watch));
  setCursor(Icon::watch, -5, -5);
  return this;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<TrackObject>("flixel.system.debug.interaction.tools.TrackObject",
                                     "flixel.system.debug.interaction.tools.Tool")
      .constructor<>();
}

}  // namespace flixel::system::debug::interaction::tools
