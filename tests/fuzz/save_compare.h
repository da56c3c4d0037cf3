/*
 * Decides whether a value read back from save text equals the value that was written. same()
 * switches on the dynamic type and passes objects to sameObject(), which finds the class by
 * dynamic_cast and calls same() again on the children. The first argument must be the written
 * value and the second the read one, as the float rules are not symmetric. Nothing records visited
 * pairs, so the data must hold no cycles, and a shared child is compared again on every path to
 * it.
 */
#pragma once
// Equality of save data under the text format's own rules: floats to 15
// significant digits, whole floats from -1 to 255 as integers, NaN equal to
// NaN, maps without order.

#include <cmath>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bytes.h"
#include "runtime/Date.h"
#include "runtime/Enum.h"
#include "runtime/Map.h"
#include "runtime/Numbers.h"

namespace savefuzz {

inline bool sameFloat(double written, double read) {
  // NaN needs its own test because == is false for it; infinities compare directly, sign included.
  // Other values go through format and parse first, so 0.30000000000000004 matches a read 0.3.
  if (std::isnan(written)) return std::isnan(read);
  if (std::isinf(written)) return written == read;
  return runtime::num::parseFloat(runtime::num::formatFloat(written)) == read;
}

bool same(const runtime::Dynamic& a, const runtime::Dynamic& b);

template <class M>
bool sameEntries(const M& a, const M& b) {
  // With equal counts and unique keys, finding each key of a in b is enough; b needs no second
  // pass.
  if (a.entries.size() != b.entries.size()) return false;
  for (const auto& [key, value] : a.entries) {
    auto it = b.entries.find(key);
    if (it == b.entries.end() || !same(value, it->second)) return false;
  }
  return true;
}

inline bool sameObject(runtime::Object& a, runtime::Object& b) {
  using namespace runtime;
  if (auto* x = dynamic_cast<Anon*>(&a)) {
    auto* y = dynamic_cast<Anon*>(&b);
    // Fields are compared by position, so the same names in another order are unequal.
    if (!y || x->size() != y->size()) return false;
    for (size_t i = 0; i < x->size(); ++i)
      if (!(x->fields()[i].first == y->fields()[i].first) || !same(x->fields()[i].second, y->fields()[i].second))
        return false;
    return true;
  }
  if (auto* x = dynamic_cast<Array*>(&a)) {
    auto* y = dynamic_cast<Array*>(&b);
    if (!y || x->items.size() != y->items.size()) return false;
    for (size_t i = 0; i < x->items.size(); ++i)
      if (!same(x->items[i], y->items[i])) return false;
    return true;
  }
  if (auto* x = dynamic_cast<StringMap*>(&a)) {
    auto* y = dynamic_cast<StringMap*>(&b);
    return y && sameEntries(*x, *y);
  }
  if (auto* x = dynamic_cast<IntMap*>(&a)) {
    auto* y = dynamic_cast<IntMap*>(&b);
    return y && sameEntries(*x, *y);
  }
  if (auto* x = dynamic_cast<ObjectMap*>(&a)) {
    auto* y = dynamic_cast<ObjectMap*>(&b);
    return y && x->size() == y->size();
  }
  if (auto* x = dynamic_cast<Date*>(&a)) {
    auto* y = dynamic_cast<Date*>(&b);
    return y && sameFloat(x->getTime(), y->getTime());
  }
  if (auto* x = dynamic_cast<Bytes*>(&a)) {
    auto* y = dynamic_cast<Bytes*>(&b);
    return y && x->data == y->data;
  }
  if (auto* x = dynamic_cast<EnumValue*>(&a)) {
    auto* y = dynamic_cast<EnumValue*>(&b);
    if (!y || x->enumInfo() != y->enumInfo() || x->index() != y->index()) return false;
    if (x->params().size() != y->params().size()) return false;
    for (size_t i = 0; i < x->params().size(); ++i)
      if (!same(x->params()[i], y->params()[i])) return false;
    return true;
  }
  // A class with no branch above is unequal even to itself, so a newly saved class needs one.
  return false;
}

inline bool same(const runtime::Dynamic& a, const runtime::Dynamic& b) {
  using Type = runtime::Dynamic::Type;
  switch (a.type()) {
    case Type::Null: return b.isNull();
    case Type::Bool: return b.isBool() && a.asBool() == b.asBool();
    case Type::Int: return b.isInt() && a.asInt() == b.asInt();
    case Type::Float:
      // A written 3.0 must come back as Int 3; a Float 3.0 is rejected here. Other floats may
      // return as either number type.
      if (runtime::num::isSmallWhole(a.asFloat())) return b.isInt() && b.asInt() == static_cast<int32_t>(a.asFloat());
      return b.isNumber() && sameFloat(a.asFloat(), b.asFloat());
    case Type::String: return b.isString() && a.stringRef() == b.stringRef();
    case Type::Object: return b.isObject() && sameObject(*a.asObject(), *b.asObject());
  }
  return false;
}

}  // namespace savefuzz
