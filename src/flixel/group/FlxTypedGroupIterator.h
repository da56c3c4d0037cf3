#pragma once
// Walks a group's non-null members, optionally filtered. Members appended
// after the iterator was made are not visited; slots that became null are
// skipped.

#include <cstdint>

#include "flixel/group/FlxTypedGroup.h"

namespace flixel::group {

class FlxTypedGroupIterator : public runtime::Object {
  RUNTIME_OBJECT(FlxTypedGroupIterator)
 public:
  void construct(FlxTypedGroup* group, runtime::Ref<runtime::Function> filter = nullptr);

  bool hasNext();
  // Null at the end.
  FlxBasic* next();

 private:
  bool accepts(FlxBasic* member) const;

  runtime::Ref<FlxTypedGroup> _group;
  runtime::Ref<runtime::Function> _filter;
  int32_t _cursor = 0;
  int32_t _length = 0;
};

}  // namespace flixel::group
