/*
 * Steps a cursor through a live group's member array. hasNext parks the cursor on the next
 * accepted member, and next returns that member and moves past it, so repeated hasNext calls skip
 * nothing.
 */
#include "flixel/group/FlxTypedGroupIterator.h"

#include "runtime/Bind.h"

namespace flixel::group {

void FlxTypedGroupIterator::construct(FlxTypedGroup* group, runtime::Ref<runtime::Function> filter) {
  _group = group;
  _filter = std::move(filter);
  _cursor = 0;
  // A null group gives length 0, so the loop in hasNext never dereferences it.
  _length = group ? static_cast<int32_t>(group->members.size()) : 0;
}

bool FlxTypedGroupIterator::accepts(FlxBasic* member) const {
  if (!member) return false;
  if (!_filter) return true;
  const runtime::Dynamic arg = runtime::toDynamic(member);
  return _filter->call(runtime::Args(&arg, 1)).asBool();
}

bool FlxTypedGroupIterator::hasNext() {
  // The group's array may have shrunk since the iterator was made.
  while (_cursor < _length && static_cast<size_t>(_cursor) < _group->members.size()) {
    if (accepts(_group->members[_cursor].get())) return true;
    ++_cursor;
  }
  return false;
}

FlxBasic* FlxTypedGroupIterator::next() {
  // This repeats the filter call for the parked member, so a filter should answer consistently.
  if (!hasNext()) return nullptr;
  return _group->members[_cursor++].get();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxTypedGroupIterator>("flixel.group.FlxTypedGroupIterator")
      .method("hasNext", &FlxTypedGroupIterator::hasNext)
      .method("next", &FlxTypedGroupIterator::next);
}

}  // namespace flixel::group
