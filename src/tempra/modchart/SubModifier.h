#pragma once
// A named secondary value of one modifier (a speed, a period, a lane's own
// amount), registered with the manager under its own name so that scripts
// set it like any modifier.

#include <string>

#include "tempra/modchart/Modifier.h"

namespace tempra::modchart {

class SubModifier : public Modifier {
  RUNTIME_OBJECT(SubModifier)
 public:
  void construct(const std::string& name, ModManager* modMgr = nullptr, Modifier* parent = nullptr) {
    Modifier::construct(modMgr, parent);
    this->name = name;
  }

  const std::string& getName() const override { return name; }
  int32_t getOrder() const override { return 1000; }
  bool doesUpdate() const override { return false; }

  std::string name = "unspecified";
};

}  // namespace tempra::modchart
