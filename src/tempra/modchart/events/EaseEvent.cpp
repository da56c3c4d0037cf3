/*
 * Moves a modifier's value for one player from a start to a target along an easing function. Each
 * `run` turns the current step into progress, eases it and writes the result through the manager
 * by name. Once the end is passed, it writes the target itself and finishes.
 */
#include "tempra/modchart/events/EaseEvent.h"

#include "runtime/Args.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/Modifier.h"

namespace tempra::modchart::events {

using runtime::Dynamic;

namespace {

double apply(runtime::Function& func, double progress) {
  const Dynamic arg = Dynamic::rawFloat(progress);
  return func.call(runtime::Args(&arg, 1)).asFloat();
}

}  // namespace

void EaseEvent::construct(double step, double toStep, const std::string& name, double target,
                          runtime::Function* func, int32_t forPlayer, ModManager* owner, std::optional<double> from) {
  ModEvent::construct(step, name, target, forPlayer, owner);
  endStep = toStep;
  easeFunc = func;
  startVal = from;
  length = endStep - step;
  // Only traced: `run` finishes such an event at its first call.
  if (!mod) RUNTIME_TRACE(Dynamic(name + " is null!"));
}

void EaseEvent::run(double curStep) {
  ModManager* owner = manager.get();
  if (!owner || !easeFunc || !mod) {
    finished = true;
    return;
  }
  // Writes the exact target, whatever the easing function gives at 1, even when the first update
  // comes after the end. Testing `length` here also keeps the division below from dividing by
  // zero.
  if (curStep > endStep || length == 0) {
    finished = true;
    owner->setValue(modName, endVal, player);
    return;
  }
  // Read at the first run, not when queued, so changes made by events in between are taken into
  // account. It is then kept for the later runs.
  if (!startVal) startVal = mod->getValue(player);
  // From step 8 to 16, step 10 gives 0.25; a linear ease from 1 to 3 then sets 1.5.
  const double progress = (curStep - executionStep) / length;
  owner->setValue(modName, *startVal + (endVal - *startVal) * apply(*easeFunc, progress), player);
}

double EaseEvent::ease(runtime::Function* func, double time, double start, double change, double duration) const {
  if (!func) throw runtime::Error("EaseEvent.ease: an easing function is needed, not null");
  // `change` is the distance to cover, not the final value.
  return apply(*func, time / duration) * change + start;
}

RUNTIME_REGISTER() {
  using E = EaseEvent;
  const Dynamic none, zero(0);
  runtime::ClassBuilder<E>("tempra.modchart.events.EaseEvent", "tempra.modchart.events.ModEvent")
      .constructor<double, double, std::string, double, runtime::Function*, int32_t, ModManager*,
                   std::optional<double>>({zero, zero, none, zero, none, zero, none, none})
      .field("endStep", &E::endStep)
      .field("startVal", &E::startVal)
      .field("easeFunc", &E::easeFunc)
      .field("length", &E::length)
      .method("ease", &E::ease);
}

}  // namespace tempra::modchart::events
