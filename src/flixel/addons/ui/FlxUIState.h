#pragma once
// The screen base of the UI widget kit: a transitionable state whose
// create and update are the transitionable state's. The kit's widgets will
// report their events to it.

#include "flixel/addons/transition/FlxTransitionableState.h"

namespace flixel::addons::ui {

class FlxUIState : public transition::FlxTransitionableState {
  RUNTIME_OBJECT(FlxUIState)
 public:
  using TransitionData = transition::TransitionData;

  void construct(runtime::Ref<TransitionData> transIn = nullptr, runtime::Ref<TransitionData> transOut = nullptr) {
    FlxTransitionableState::construct(std::move(transIn), std::move(transOut));
  }
};

}  // namespace flixel::addons::ui
