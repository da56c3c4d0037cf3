#pragma once
// Kills the selected objects when Delete is pressed, whichever tool is
// active; with Shift held it also empties their slots in the current
// state's groups. It has no button and no cursor.

#include "flixel/system/debug/interaction/tools/Tool.h"

namespace flixel {
class FlxBasic;
namespace group {
class FlxTypedGroup;
}
}  // namespace flixel

namespace flixel::system::debug::interaction::tools {

class Eraser : public Tool {
  RUNTIME_OBJECT(Eraser)

 public:
  static constexpr int32_t kDelete = 46;
  static constexpr int32_t kShift = 16;

  Tool* init(Interaction* brain) override;
  void update() override;
  void activate() override;

  void doDeletion(bool remove = false);
  void findAndDelete(group::FlxTypedGroup* group, bool remove = false);
  void removeFromMemory(FlxBasic* item, group::FlxTypedGroup* group);
};

}  // namespace flixel::system::debug::interaction::tools
