#pragma once
// Arithmetic, comparison and bit operators on dynamic values, as scripts
// evaluate them: sums in double precision with whole results from -1 to 255
// carried as Int, text joining when either side is not a number, bit
// operators on 32-bit conversions, and comparisons that never throw.

#include "runtime/Dynamic.h"

namespace runtime::ops {

Dynamic add(const Dynamic& a, const Dynamic& b);
Dynamic sub(const Dynamic& a, const Dynamic& b);
Dynamic mul(const Dynamic& a, const Dynamic& b);
Dynamic div(const Dynamic& a, const Dynamic& b);
Dynamic mod(const Dynamic& a, const Dynamic& b);
Dynamic bitAnd(const Dynamic& a, const Dynamic& b);
Dynamic bitOr(const Dynamic& a, const Dynamic& b);
Dynamic bitXor(const Dynamic& a, const Dynamic& b);
Dynamic shl(const Dynamic& a, const Dynamic& b);
Dynamic shr(const Dynamic& a, const Dynamic& b);
Dynamic ushr(const Dynamic& a, const Dynamic& b);
Dynamic neg(const Dynamic& a);
Dynamic bitNot(const Dynamic& a);

bool eq(const Dynamic& a, const Dynamic& b);
bool lt(const Dynamic& a, const Dynamic& b);
bool le(const Dynamic& a, const Dynamic& b);
inline bool gt(const Dynamic& a, const Dynamic& b) { return lt(b, a); }
inline bool ge(const Dynamic& a, const Dynamic& b) { return le(b, a); }

}  // namespace runtime::ops
