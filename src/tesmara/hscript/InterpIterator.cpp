/*
 * Fills a range from two expressions: both are evaluated through the interpreter, then checked,
 * and `min` and `max` are set only once both bounds have passed.
 */
#include "tesmara/hscript/InterpIterator.h"

#include <cmath>

#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Type.h"
#include "tesmara/hscript/Interp.h"

namespace tesmara::hscript {
namespace {

bool passesIntTest(const Dynamic& v) {
  if (v.isInt()) return true;
  if (!v.isFloat()) return false;
  double f = v.asFloat();
  // 3.0 passes, 2.5 and 2147483648.0 do not; NaN fails because it never equals itself, and the
  // infinities fail the limits.
  return f == std::floor(f) && f >= -2147483648.0 && f <= 2147483647.0;
}

// What a bound that is no Int is called in the message.
std::string kindOf(const Dynamic& v) {
  if (v.isNull()) return "null";
  if (v.isNumber()) return "Float";
  const runtime::ClassInfo* cls = runtime::Type::getClass(v);
  return cls ? cls->name() : "null";
}

}  // namespace

void InterpIterator::construct(Interp* interp, Expr* e1, Expr* e2) {
  if (!interp) throw runtime::Error("A range needs an interpreter");
  Dynamic low = interp->expr(e1);
  Dynamic high = interp->expr(e2);
  // Three passes fix which fault is reported first, whichever bound has it: for 2.5...null the
  // message names null, not Float.
  for (const Dynamic* bound : {&low, &high}) {
    if (bound->isNull()) interp->error(ErrorDef::make(ErrorDef::ECustom, Dynamic("null should be Int")));
  }
  for (const Dynamic* bound : {&low, &high}) {
    if (bound->isNumber() && !passesIntTest(*bound))
      interp->error(ErrorDef::make(ErrorDef::ECustom, Dynamic("Float should be Int")));
  }
  for (const Dynamic* bound : {&low, &high}) {
    if (!bound->isNumber())
      interp->error(ErrorDef::make(ErrorDef::ECustom, Dynamic(kindOf(*bound) + " should be Int")));
  }
  // The limits checked above make this conversion exact. A lower bound past the upper one, as in
  // 5...2, is accepted and gives an empty range.
  min = low.asInt();
  max = high.asInt();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<InterpIterator>("tesmara.hscript.InterpIterator")
      .constructor<Interp*, Expr*, Expr*>()
      .field("min", &InterpIterator::min)
      .field("max", &InterpIterator::max)
      .method("hasNext", &InterpIterator::hasNext)
      .method("next", &InterpIterator::next);
}

}  // namespace tesmara::hscript
