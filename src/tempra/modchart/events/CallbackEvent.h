#pragma once
// Calls a script function once, at its step, with the event and the step.

#include "runtime/Function.h"
#include "tempra/modchart/events/BaseEvent.h"

namespace tempra::modchart::events {

class CallbackEvent : public BaseEvent {
  RUNTIME_OBJECT(CallbackEvent)
 public:
  void construct(double step = 0, runtime::Function* callback = nullptr, ModManager* manager = nullptr) {
    BaseEvent::construct(step, manager);
    this->callback = callback;
  }
  // Without a callback the event finishes doing nothing.
  void run(double curStep) override;

  runtime::Ref<runtime::Function> callback;

 protected:
  void call(double curStep);
};

}  // namespace tempra::modchart::events
