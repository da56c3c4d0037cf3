#pragma once
// The screen base of the UI widget kit: a transitionable state whose
// create and update are the transitionable state's. The kit's widgets
// report their events to `getEvent` of the state on top (FlxUI::event).

#include <string>

#include "flixel/addons/transition/FlxTransitionableState.h"
#include "runtime/Array.h"
#include "runtime/Dynamic.h"

namespace flixel::addons::ui {

class FlxUIState : public transition::FlxTransitionableState {
  RUNTIME_OBJECT(FlxUIState)
 public:
  using TransitionData = transition::TransitionData;

  void construct(runtime::Ref<TransitionData> transIn = nullptr, runtime::Ref<TransitionData> transOut = nullptr) {
    FlxTransitionableState::construct(std::move(transIn), std::move(transOut));
  }

  // A widget's change: the event name, the widget itself, its value and
  // its parameters. Empty here; screens override it.
  virtual void getEvent(const std::string& name, const runtime::Dynamic& sender, const runtime::Dynamic& data,
                        runtime::Ref<runtime::Array> params);
};

}  // namespace flixel::addons::ui
