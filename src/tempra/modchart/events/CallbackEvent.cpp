/*
 * Runs a script function with the event and the current step, and binds the event class for
 * scripts.
 */
#include "tempra/modchart/events/CallbackEvent.h"

#include "runtime/Bind.h"
#include "tempra/modchart/ModManager.h"

namespace tempra::modchart::events {

using runtime::Dynamic;

void CallbackEvent::call(double curStep) {
  const Dynamic args[] = {Dynamic(static_cast<runtime::Object*>(this)), Dynamic::rawFloat(curStep)};
  // A local reference keeps the function alive if the script replaces `callback` while it runs.
  runtime::Ref<runtime::Function> fn = callback;
  fn->call(runtime::Args(args, 2));
}

void CallbackEvent::run(double curStep) {
  // Set before the call, so whatever the callback writes to `finished` stands.
  finished = true;
  if (callback) call(curStep);
}

RUNTIME_REGISTER() {
  const Dynamic none, zero(0);
  runtime::ClassBuilder<CallbackEvent>("tempra.modchart.events.CallbackEvent", "tempra.modchart.events.BaseEvent")
      .constructor<double, runtime::Function*, ModManager*>({zero, none, none})
      .field("callback", &CallbackEvent::callback);
}

}  // namespace tempra::modchart::events
