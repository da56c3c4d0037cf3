/*
 * Keeps the paused flag and the platform cursor in step: pausing shows the cursor and resuming
 * hides it, unless the mouse uses the system cursor.
 */
#include "flixel/system/frontEnds/VCRFrontEnd.h"

#include "platform/app/Application.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"

namespace flixel::system::frontEnds {

namespace {

// Read by name: the mouse is an optional front end of its own.
bool mouseUsesSystemCursor() {
  // Each step may come up empty: no such class, no `mouse` member, or no getter. Then the answer
  // is false and the cursor is managed here.
  const runtime::ClassInfo* flxG = runtime::Registry::findClass("flixel.FlxG");
  const runtime::StaticInfo* mouse = flxG ? flxG->staticMember(runtime::Symbol("mouse")) : nullptr;
  if (!mouse || !mouse->get) return false;
  return runtime::Reflect::getProperty(mouse->get(), runtime::Symbol("useSystemCursor")).asBool();
}

void setCursorVisible(bool visible) {
  if (mouseUsesSystemCursor()) return;
  if (auto* app = platform::app::Application::current()) app->setCursorVisible(visible);
}

}  // namespace

void VCRFrontEnd::pause() {
  // A second pause changes nothing, and `resume` has the matching guard, so the cursor is touched
  // only when the state really changes.
  if (paused) return;
  setCursorVisible(true);
  paused = true;
}

void VCRFrontEnd::resume() {
  if (!paused) return;
  setCursorVisible(false);
  paused = false;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<VCRFrontEnd>("flixel.system.frontEnds.VCRFrontEnd")
      .constructor<>()
      .field("paused", &VCRFrontEnd::paused)
      .field("stepRequested", &VCRFrontEnd::stepRequested)
      .method("pause", &VCRFrontEnd::pause)
      .method("resume", &VCRFrontEnd::resume);
}

}  // namespace flixel::system::frontEnds
