#pragma once
// A position in three components, shared by reference: notes and receptors
// keep one to be placed through without allocating each frame.

#include "runtime/Object.h"

namespace math {

class Vector3 : public runtime::Object {
  RUNTIME_OBJECT(Vector3)
 public:
  void construct(double x = 0, double y = 0, double z = 0) {
    this->x = x;
    this->y = y;
    this->z = z;
  }

  double x = 0;
  double y = 0;
  double z = 0;
};

}  // namespace math
