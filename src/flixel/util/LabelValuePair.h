#pragma once
// A pooled label and value, the unit from which debug texts are built.
// `weak` takes one from the pool; `FlxStringUtil::getDebugString` gives it
// back.

#include <string>

#include "flixel/util/FlxPool.h"
#include "flixel/util/IFlxDestroyable.h"
#include "runtime/Dynamic.h"

namespace flixel::util {

class LabelValuePair : public runtime::Object, public IFlxDestroyable {
  RUNTIME_OBJECT(LabelValuePair)
 public:
  static runtime::Ref<LabelValuePair> weak(runtime::Dynamic label, runtime::Dynamic value);
  static FlxPool<LabelValuePair>& _pool();

  LabelValuePair* create(runtime::Dynamic label, runtime::Dynamic value);
  void put();
  void destroy() override;

  // Both null in a fresh pair.
  runtime::Dynamic label;
  runtime::Dynamic value;
};

}  // namespace flixel::util
