#pragma once
// The integer range that "a...b" makes: from the lower bound up to but not
// including the upper one, both evaluated once when the range is made. It is
// used up once `min` reaches `max`.

#include <cstdint>

#include "tesmara/hscript/Expr.h"

namespace tesmara::hscript {

class Interp;

class InterpIterator : public runtime::Object {
  RUNTIME_OBJECT(InterpIterator)
 public:
  int32_t min = 0;
  int32_t max = 0;

  // Evaluates both bounds with `interp` and checks that each is an Int (a
  // whole Float inside the 32-bit range counts), raising "<kind> should be
  // Int" otherwise.
  void construct(Interp* interp, Expr* e1, Expr* e2);
  bool hasNext() const { return min < max; }
  int32_t next() { return min++; }
};

}  // namespace tesmara::hscript
