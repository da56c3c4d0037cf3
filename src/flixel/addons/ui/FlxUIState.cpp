#include "flixel/addons/ui/FlxUIState.h"

#include "runtime/Bind.h"

namespace flixel::addons::ui {

RUNTIME_REGISTER() {
  using S = FlxUIState;
  runtime::ClassBuilder<S>("flixel.addons.ui.FlxUIState", "flixel.addons.transition.FlxTransitionableState")
      .constructor<runtime::Ref<S::TransitionData>, runtime::Ref<S::TransitionData>>();
}

}  // namespace flixel::addons::ui
