#pragma once
// One accuracy rank: the name shown while the accuracy stays below its
// threshold (a fraction of 1).

#include <string>

#include "runtime/Object.h"

namespace tempra::game {

class RatingInfo : public runtime::Object {
  RUNTIME_OBJECT(RatingInfo)
 public:
  void construct(const std::string& name, double percent) {
    this->name = name;
    this->percent = percent;
  }

  std::string name;
  double percent = 0;
};

}  // namespace tempra::game
