/*
 * Repeats a callback on each run until the step passes `endStep`, then finishes.
 */
#include "tempra/modchart/events/StepCallbackEvent.h"

#include "runtime/Bind.h"
#include "tempra/modchart/ModManager.h"

namespace tempra::modchart::events {

void StepCallbackEvent::run(double curStep) {
  // The negated comparison also finishes on a NaN step. With an end of 8, step 8 still calls and
  // 8.01 does not.
  if (!(curStep <= endStep) || !callback) {
    finished = true;
    return;
  }
  call(curStep);
}

RUNTIME_REGISTER() {
  using E = StepCallbackEvent;
  const runtime::Dynamic none, zero(0);
  runtime::ClassBuilder<E>("tempra.modchart.events.StepCallbackEvent", "tempra.modchart.events.CallbackEvent")
      .constructor<double, double, runtime::Function*, ModManager*>({zero, zero, none, none})
      .field("endStep", &E::endStep);
}

}  // namespace tempra::modchart::events
