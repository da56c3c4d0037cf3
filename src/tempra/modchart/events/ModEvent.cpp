/*
 * Fills in the state shared by events that change one modifier, and registers the class and its
 * fields with the runtime so scripts get the header's default arguments.
 */
#include "tempra/modchart/events/ModEvent.h"

#include "runtime/Bind.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/Modifier.h"

namespace tempra::modchart::events {

ModEvent::ModEvent() = default;
ModEvent::~ModEvent() = default;

void ModEvent::construct(double step, const std::string& name, double target, int32_t forPlayer,
                         ModManager* owner) {
  BaseEvent::construct(step, owner);
  modName = name;
  endVal = target;
  player = forPlayer;
  // The lookup happens once, here: a modifier registered under this name later leaves `mod` as it
  // is. No manager gives null.
  mod = owner ? owner->get(name) : nullptr;
}

RUNTIME_REGISTER() {
  using E = ModEvent;
  const runtime::Dynamic none, zero(0), allPlayers(-1);
  runtime::ClassBuilder<E>("tempra.modchart.events.ModEvent", "tempra.modchart.events.BaseEvent")
      .constructor<double, std::string, double, int32_t, ModManager*>({zero, none, zero, allPlayers, none})
      .field("modName", &E::modName)
      .field("endVal", &E::endVal)
      .field("player", &E::player)
      .field("mod", &E::mod);
}

}  // namespace tempra::modchart::events
