/*
 * Writes the target value through the manager in a single run, addressing the modifier by name
 * rather than through `mod`.
 */
#include "tempra/modchart/events/SetEvent.h"

#include "runtime/Bind.h"
#include "tempra/modchart/ModManager.h"

namespace tempra::modchart::events {

void SetEvent::run(double) {
  // Set ahead of the manager check, so an event without a manager finishes too.
  finished = true;
  if (ModManager* owner = manager.get()) owner->setValue(modName, endVal, player);
}

RUNTIME_REGISTER() {
  const runtime::Dynamic none, zero(0), allPlayers(-1);
  runtime::ClassBuilder<SetEvent>("tempra.modchart.events.SetEvent", "tempra.modchart.events.ModEvent")
      .constructor<double, std::string, double, int32_t, ModManager*>({zero, none, zero, allPlayers, none});
}

}  // namespace tempra::modchart::events
