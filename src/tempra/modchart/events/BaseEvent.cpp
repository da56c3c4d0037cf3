/*
 * Binds the event base class for scripts, which may write the step and the flags but only read the
 * manager.
 */
#include "tempra/modchart/events/BaseEvent.h"

#include "runtime/Bind.h"
#include "tempra/modchart/ModManager.h"

namespace tempra::modchart::events {

// Defined here because the header only forward-declares ModManager.
ModManager* BaseEvent::get_manager() const { return manager.get(); }

RUNTIME_REGISTER() {
  using B = BaseEvent;
  const runtime::Dynamic none, zero(0);
  runtime::ClassBuilder<B>("tempra.modchart.events.BaseEvent")
      .constructor<double, ModManager*>({zero, none})
      .getter("manager", &B::get_manager)
      .field("executionStep", &B::executionStep)
      .field("ignoreExecution", &B::ignoreExecution)
      .field("finished", &B::finished)
      .method("run", &B::run);
}

}  // namespace tempra::modchart::events
