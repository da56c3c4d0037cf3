#include "flixel/group/FlxTypedContainer.h"

#include "runtime/Bind.h"
#include "runtime/Registry.h"

namespace flixel::group {

void FlxTypedContainer::onMemberAdd(FlxBasic* member) {
  FlxTypedContainer* previous = member->get_container();
  // Re-adding to this very container (a `replace` within it) keeps the slot.
  if (previous && previous != this) {
    runtime::Ref<FlxTypedContainer> keep(previous);
    previous->remove(member);
  }
  member->container = this;
  FlxTypedGroup::onMemberAdd(member);
}

void FlxTypedContainer::onMemberRemove(FlxBasic* member) {
  if (member->get_container() == this) member->container = nullptr;
  FlxTypedGroup::onMemberRemove(member);
}

void FlxTypedContainer::clear() {
  // Without a removal listener the group skips `onMemberRemove`; the links
  // must go anyway, or cleared objects would still call this container.
  if (!_memberRemoved)
    for (const Member& m : members)
      if (m && m->get_container() == this) m->container = nullptr;
  FlxTypedGroup::clear();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxTypedContainer>("flixel.group.FlxTypedContainer", "flixel.group.FlxTypedGroup")
      .constructor<int32_t>({runtime::Dynamic(0)});
  runtime::Registry::alias("flixel.group.FlxContainer", "flixel.group.FlxTypedContainer");
}

}  // namespace flixel::group
