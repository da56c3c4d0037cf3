#pragma once
// A scheduled modchart event: due from its step on, run by the timeline on
// every update until it says it is finished.

#include "runtime/Object.h"

namespace tempra::modchart {
class ModManager;
}

namespace tempra::modchart::events {

class BaseEvent : public runtime::Object {
  RUNTIME_OBJECT(BaseEvent)
 public:
  void construct(double step = 0, ModManager* manager = nullptr) {
    executionStep = step;
    this->manager = manager;
    ignoreExecution = false;
    finished = false;
  }
  // A plain event does nothing and never finishes.
  virtual void run(double) {}

  ModManager* get_manager() const;

  // The manager owns the timeline that holds its events.
  runtime::WeakRef<ModManager> manager;
  double executionStep = 0;
  bool ignoreExecution = false;
  bool finished = false;
};

}  // namespace tempra::modchart::events
