#pragma once
// Sets a modifier to its target once, at its step.

#include "tempra/modchart/events/ModEvent.h"

namespace tempra::modchart::events {

class SetEvent : public ModEvent {
  RUNTIME_OBJECT(SetEvent)
 public:
  void run(double curStep) override;
};

}  // namespace tempra::modchart::events
