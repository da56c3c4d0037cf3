/*
 * Walks any iterable value through each(), on which all the other functions are built. They pass
 * it a visitor that returns true to go on and false to stop, and collect the result in captured
 * locals. Arrays are read by index, everything else through reflected iterator, hasNext and next
 * calls. Script callbacks go through call1 and call2 with a null receiver, and predicates hold
 * only where isTrue() says so.
 */
#include "runtime/Lambda.h"

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/StaticsBuilder.h"

namespace runtime {
namespace {

Dynamic call1(const Dynamic& f, const Dynamic& a) { return Reflect::callMethod(Dynamic(), f, Args(&a, 1)); }

Dynamic call2(const Dynamic& f, const Dynamic& a, const Dynamic& b) {
  Dynamic pair[] = {a, b};
  return Reflect::callMethod(Dynamic(), f, pair);
}

}  // namespace

void Lambda::each(const Dynamic& iterable, const std::function<bool(const Dynamic&)>& visit) {
  if (Array* a = iterable.asArray()) {
    // The length is read again at each step, so items the visitor appends are visited too.
    for (int32_t i = 0; i < a->get_length(); ++i)
      if (!visit(a->get(i))) return;
    return;
  }
  static const Symbol iteratorName("iterator"), hasNext("hasNext"), next("next");
  Dynamic it = iterable;
  // A value without an iterator field may be an iterator itself; it is then walked directly, and
  // the walk uses it up.
  if (Reflect::hasField(it, iteratorName)) it = Reflect::call(it, iteratorName, {});
  if (!Reflect::hasField(it, hasNext) || !Reflect::hasField(it, next))
    throw Error("Not iterable: " + iterable.toString());
  while (Reflect::call(it, hasNext, {}).isTrue())
    if (!visit(Reflect::call(it, next, {}))) return;
}

Ref<Array> Lambda::array(const Dynamic& it) {
  auto out = makeArray();
  // The comma discards the result of push and returns true, so the walk continues.
  each(it, [&](const Dynamic& v) { return out->push(v), true; });
  return out;
}

int32_t Lambda::count(const Dynamic& it, const Dynamic& pred) {
  int32_t n = 0;
  each(it, [&](const Dynamic& v) {
    if (pred.isNull() || call1(pred, v).isTrue()) ++n;
    return true;
  });
  return n;
}

bool Lambda::empty(const Dynamic& it) {
  bool none = true;
  // The assignment is also the visitor's answer: false ends the walk at the first item.
  each(it, [&](const Dynamic&) { return none = false; });
  return none;
}

bool Lambda::has(const Dynamic& it, const Dynamic& item) {
  bool found = false;
  each(it, [&](const Dynamic& v) { return !(found = v == item); });
  return found;
}

bool Lambda::exists(const Dynamic& it, const Dynamic& f) {
  bool found = false;
  each(it, [&](const Dynamic& v) { return !(found = call1(f, v).isTrue()); });
  return found;
}

// True for an empty iterable, where exists() gives false; stops at the first item that fails.
bool Lambda::foreach (const Dynamic& it, const Dynamic& f) {
  bool all = true;
  each(it, [&](const Dynamic& v) { return all = call1(f, v).isTrue(); });
  return all;
}

void Lambda::iter(const Dynamic& it, const Dynamic& f) {
  each(it, [&](const Dynamic& v) { return call1(f, v), true; });
}

Ref<Array> Lambda::map(const Dynamic& it, const Dynamic& f) {
  auto out = makeArray();
  each(it, [&](const Dynamic& v) { return out->push(call1(f, v)), true; });
  return out;
}

Ref<Array> Lambda::filter(const Dynamic& it, const Dynamic& f) {
  auto out = makeArray();
  each(it, [&](const Dynamic& v) {
    if (call1(f, v).isTrue()) out->push(v);
    return true;
  });
  return out;
}

Dynamic Lambda::fold(const Dynamic& it, const Dynamic& f, const Dynamic& first) {
  Dynamic acc = first;
  // The callback takes the item first and the accumulator second. With item minus accumulator over
  // 1, 2, 3 from 0, the steps give 1, 1 and 2.
  each(it, [&](const Dynamic& v) { return acc = call2(f, v, acc), true; });
  return acc;
}

// Null means either that nothing matched or that the matching item is itself null.
Dynamic Lambda::find(const Dynamic& it, const Dynamic& f) {
  Dynamic found;
  each(it, [&](const Dynamic& v) {
    if (!call1(f, v).isTrue()) return true;
    found = v;
    return false;
  });
  return found;
}

int32_t Lambda::indexOf(const Dynamic& it, const Dynamic& item) {
  int32_t i = 0, at = -1;
  each(it, [&](const Dynamic& v) {
    if (v == item) return at = i, false;
    // Only a mismatch advances i, so at a match it is the item's position: looking for 7 in 5, 7
    // counts one mismatch and gives 1.
    return ++i, true;
  });
  return at;
}

RUNTIME_REGISTER() {
  StaticsBuilder("Lambda")
      .staticMethod("array", &Lambda::array)
      .staticMethod("count", &Lambda::count)
      .staticMethod("empty", &Lambda::empty)
      .staticMethod("has", &Lambda::has)
      .staticMethod("exists", &Lambda::exists)
      .staticMethod("foreach", &Lambda::foreach)
      .staticMethod("iter", &Lambda::iter)
      .staticMethod("map", &Lambda::map)
      .staticMethod("filter", &Lambda::filter)
      .staticMethod("fold", &Lambda::fold)
      .staticMethod("find", &Lambda::find)
      .staticMethod("indexOf", &Lambda::indexOf);
}

}  // namespace runtime
