#pragma once
// An event that changes one modifier's value for a player (-1: every
// player), naming the modifier and keeping the one registered under that
// name when it was made.

#include <string>

#include "tempra/modchart/events/BaseEvent.h"

namespace tempra::modchart {
class Modifier;
}

namespace tempra::modchart::events {

class ModEvent : public BaseEvent {
  RUNTIME_OBJECT(ModEvent)
 public:
  ModEvent();
  ~ModEvent() override;
  void construct(double step = 0, const std::string& modName = {}, double target = 0, int32_t player = -1,
                 ModManager* manager = nullptr);

  std::string modName;
  double endVal = 0;
  int32_t player = -1;
  runtime::Ref<Modifier> mod;
};

}  // namespace tempra::modchart::events
