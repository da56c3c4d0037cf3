/*
 * Sets the parent before `Main::construct` runs; a null container skips that step and the rest
 * still runs.
 */
#include "DocumentClass.h"

#include "platform/display/DisplayObjectContainer.h"
#include "runtime/Bind.h"

void DocumentClass::construct(platform::display::DisplayObjectContainer* current) {
  if (current) current->addChild(this);
  Main::construct();
  dispatchEvent("addedToStage");
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<DocumentClass>("DocumentClass", "Main");
}
