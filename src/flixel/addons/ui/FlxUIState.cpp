/*
 * Supplies the empty handler behind `getEvent`, so widget events are dropped on screens that do
 * not override it, and registers the class with `params` optional for runtime callers.
 */
#include "flixel/addons/ui/FlxUIState.h"

#include "runtime/Bind.h"

namespace flixel::addons::ui {

void FlxUIState::getEvent(const std::string&, const runtime::Dynamic&, const runtime::Dynamic&,
                          runtime::Ref<runtime::Array>) {}

RUNTIME_REGISTER() {
  using S = FlxUIState;
  runtime::ClassBuilder<S>("flixel.addons.ui.FlxUIState", "flixel.addons.transition.FlxTransitionableState")
      .constructor<runtime::Ref<S::TransitionData>, runtime::Ref<S::TransitionData>>()
      .method("getEvent", &S::getEvent, {runtime::Dynamic()});
}

}  // namespace flixel::addons::ui
