#pragma once
// Eases a modifier from a start value to its target over a range of steps,
// and sets the exact target on the first update past the range. Without a
// start value the ease starts from the value the modifier has when it first
// runs.

#include <optional>
#include <string>

#include "runtime/Function.h"
#include "tempra/modchart/events/ModEvent.h"

namespace tempra::modchart::events {

class EaseEvent : public ModEvent {
  RUNTIME_OBJECT(EaseEvent)
 public:
  // An unknown modifier name is traced as "<name> is null!"; the event is
  // made anyway.
  void construct(double step = 0, double endStep = 0, const std::string& modName = {}, double target = 0,
                 runtime::Function* easeFunc = nullptr, int32_t player = 0, ModManager* manager = nullptr,
                 std::optional<double> startVal = std::nullopt);
  // An ease of no function, or of a modifier that was not there when it was
  // made, finishes doing nothing; one of length 0 sets its target.
  void run(double curStep) override;
  double ease(runtime::Function* func, double time, double start, double change, double duration) const;

  double endStep = 0;
  std::optional<double> startVal;
  runtime::Ref<runtime::Function> easeFunc;
  double length = 0;
};

}  // namespace tempra::modchart::events
