/*
 * Operands are converted through Dynamic's accessors, computed on as plain values, and the result
 * of an arithmetic or bit operator is wrapped in a new Dynamic. Ordering goes through one helper,
 * order, with four outcomes. lt and le settle null themselves before calling it, then turn its
 * outcome into a bool.
 */
#include "runtime/Operators.h"

#include <cmath>

#include "runtime/Numbers.h"

namespace runtime::ops {

// A single operand that is not a number turns the sum into a join: 1 and 2 give 3, but 1 and "2"
// give "12".
Dynamic add(const Dynamic& a, const Dynamic& b) {
  if (a.isNumber() && b.isNumber()) return Dynamic(a.asFloat() + b.asFloat());
  return Dynamic(a.toString() + b.toString());
}

Dynamic sub(const Dynamic& a, const Dynamic& b) { return Dynamic(a.asFloat() - b.asFloat()); }
Dynamic mul(const Dynamic& a, const Dynamic& b) { return Dynamic(a.asFloat() * b.asFloat()); }
Dynamic div(const Dynamic& a, const Dynamic& b) { return Dynamic(a.asFloat() / b.asFloat()); }
// fmod keeps the dividend's sign, so -7 and 3 give -1; a zero divisor gives NaN.
Dynamic mod(const Dynamic& a, const Dynamic& b) { return Dynamic(std::fmod(a.asFloat(), b.asFloat())); }
Dynamic bitAnd(const Dynamic& a, const Dynamic& b) { return Dynamic(a.asInt() & b.asInt()); }
Dynamic bitOr(const Dynamic& a, const Dynamic& b) { return Dynamic(a.asInt() | b.asInt()); }
Dynamic bitXor(const Dynamic& a, const Dynamic& b) { return Dynamic(a.asInt() ^ b.asInt()); }
Dynamic shl(const Dynamic& a, const Dynamic& b) { return Dynamic(num::shl(a.asInt(), b.asInt())); }
Dynamic shr(const Dynamic& a, const Dynamic& b) { return Dynamic(num::shr(a.asInt(), b.asInt())); }
Dynamic ushr(const Dynamic& a, const Dynamic& b) { return Dynamic(num::ushr(a.asInt(), b.asInt())); }
Dynamic neg(const Dynamic& a) { return Dynamic(-a.asFloat()); }
Dynamic bitNot(const Dynamic& a) { return Dynamic(~a.asInt()); }

bool eq(const Dynamic& a, const Dynamic& b) { return a == b; }

namespace {

bool numeric(const Dynamic& v) { return v.isNumber() || v.isBool(); }

// -1, 0, 1, or 2 when the pair is unordered (NaN, mixed kinds).
int order(const Dynamic& a, const Dynamic& b) {
  if (numeric(a) && numeric(b)) {
    double x = a.asFloat(), y = b.asFloat();
    if (x < y) return -1;
    if (x > y) return 1;
    // NaN fails all three comparisons and needs its own code: with 0 here, le would answer true
    // for it.
    return x == y ? 0 : 2;
  }
  if (numeric(a) || numeric(b)) return 2;
  if (a.isString() || b.isString()) {
    // compare may return any magnitude, while lt tests for exactly -1.
    int c = a.toString().compare(b.toString());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  // Other objects: enumeration values and bound methods equal by value,
  // otherwise a fixed order by identity.
  if (a == b) return 0;
  return a.asObject() < b.asObject() ? -1 : 1;
}

}  // namespace

bool lt(const Dynamic& a, const Dynamic& b) {
  if (a.isNull() || b.isNull()) return false;
  return order(a, b) == -1;
}

bool le(const Dynamic& a, const Dynamic& b) {
  // null <= null holds, null <= 0 does not.
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  int o = order(a, b);
  return o == -1 || o == 0;
}

}  // namespace runtime::ops
