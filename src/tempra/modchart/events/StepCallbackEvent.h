#pragma once
// Calls a script function on every update from its step through its end
// step, and finishes on the first update past it without calling.

#include "tempra/modchart/events/CallbackEvent.h"

namespace tempra::modchart::events {

class StepCallbackEvent : public CallbackEvent {
  RUNTIME_OBJECT(StepCallbackEvent)
 public:
  void construct(double step = 0, double endStep = 0, runtime::Function* callback = nullptr,
                 ModManager* manager = nullptr) {
    CallbackEvent::construct(step, callback, manager);
    this->endStep = endStep;
  }
  void run(double curStep) override;

  double endStep = 0;
};

}  // namespace tempra::modchart::events
