#pragma once
// A group whose members record it as their `container`: an object sits in
// at most one container, and adding it to another takes it out of the first
// (leaving a null slot there). States are containers.

#include "flixel/group/FlxTypedGroup.h"

namespace flixel::group {

class FlxTypedContainer : public FlxTypedGroup {
  RUNTIME_OBJECT(FlxTypedContainer)
 public:
  void onMemberAdd(FlxBasic* member) override;
  void onMemberRemove(FlxBasic* member) override;
  // Unlinks every member, whether or not anybody listens for removals.
  void clear() override;
};

using FlxContainer = FlxTypedContainer;

}  // namespace flixel::group
