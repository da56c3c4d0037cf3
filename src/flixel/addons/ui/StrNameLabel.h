#pragma once
// One row of a drop-down: the id its callback receives and the label shown.

#include <string>

#include "runtime/Object.h"

namespace flixel::addons::ui {

class StrNameLabel : public runtime::Object {
  RUNTIME_OBJECT(StrNameLabel)
 public:
  void construct(const std::string& name = {}, const std::string& label = {}) {
    this->name = name;
    this->label = label;
  }
  std::string name;
  std::string label;
};

}  // namespace flixel::addons::ui
