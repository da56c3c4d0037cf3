#pragma once
// One open `#if`: whether the branch being read is active, and whether its
// chain has already run a branch (so a later `#elseif` or `#else` of the
// chain stays skipped).

#include "runtime/Object.h"

namespace tesmara::hscript {

class PreprocessStackValue : public runtime::Object {
  RUNTIME_OBJECT(PreprocessStackValue)
 public:
  bool r = false;
  bool ran = false;

  void construct(bool active) {
    r = active;
    ran = active;
  }
};

}  // namespace tesmara::hscript
