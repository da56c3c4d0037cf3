/*
 * Hands out label and value pairs from one pool shared by all callers: `weak` takes a pair and
 * fills it through `create`, and `put` returns it to that same pool.
 */
#include "flixel/util/LabelValuePair.h"

#include "runtime/Bind.h"

namespace flixel::util {

FlxPool<LabelValuePair>& LabelValuePair::_pool() {
  // Built on the first call, so it does not depend on the order in which files initialise their
  // statics.
  static FlxPool<LabelValuePair> pool(PoolFactory<LabelValuePair>::fromFunction(
      [] { return runtime::make<LabelValuePair>(); }));
  return pool;
}

runtime::Ref<LabelValuePair> LabelValuePair::weak(runtime::Dynamic label, runtime::Dynamic value) {
  runtime::Ref<LabelValuePair> pair = _pool().get();
  pair->create(std::move(label), std::move(value));
  return pair;
}

LabelValuePair* LabelValuePair::create(runtime::Dynamic label_, runtime::Dynamic value_) {
  label = std::move(label_);
  value = std::move(value_);
  return this;
}

void LabelValuePair::put() { _pool().put(this); }

// Assigning nulls makes the pair let go of both values, so a destroyed pair keeps neither alive.
void LabelValuePair::destroy() {
  label = runtime::Dynamic();
  value = runtime::Dynamic();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<LabelValuePair>("flixel.util.LabelValuePair")
      .constructor<>()
      .field("label", &LabelValuePair::label)
      .field("value", &LabelValuePair::value)
      .method("create", &LabelValuePair::create)
      .method("put", &LabelValuePair::put)
      .method("destroy", &LabelValuePair::destroy)
      .staticMethod("weak", &LabelValuePair::weak);
}

}  // namespace flixel::util
