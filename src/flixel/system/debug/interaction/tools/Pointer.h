#pragma once
// Selects game objects for the other tools: a click picks the topmost
// object under the pointer, a drag every object inside the dragged
// rectangle. Shift adds (a click toggles), Alt removes.

#include <vector>

#include "flixel/system/debug/interaction/tools/Tool.h"
#include "runtime/Enum.h"

namespace flixel {
class FlxObject;
namespace math {
class FlxRect;
}
}  // namespace flixel

namespace flixel::system::debug::interaction::tools {

namespace _Pointer {

// What one pick found.
struct Selection {
  enum Kind : int { TOP, ALL };
  Kind kind = TOP;
  runtime::Ref<FlxObject> item;                 // TOP: the object hit, or null
  std::vector<runtime::Ref<FlxObject>> items;  // ALL: possibly none

  static const runtime::EnumInfo& info();
  runtime::Ref<runtime::EnumValue> toEnum() const;
  // Null or a value of another enumeration reads as TOP(null).
  static Selection fromEnum(const runtime::EnumValue* value);
};

// Where the tool is in a pick: waiting, pressed at (x, y), or dragging
// from there.
struct State {
  enum Kind : int { IDLE, PRESS, DRAG };
  Kind kind = IDLE;
  double x = 0;
  double y = 0;

  static const runtime::EnumInfo& info();
  runtime::Ref<runtime::EnumValue> toEnum() const;
  static State fromEnum(const runtime::EnumValue* value);
};

}  // namespace _Pointer

class Pointer : public Tool {
  RUNTIME_OBJECT(Pointer)

 public:
  static constexpr int32_t kShift = 16;
  static constexpr int32_t kAlt = 18;

  Tool* init(Interaction* brain) override;
  void update() override;
  void draw() override;

  void cancelSelection() { _state = {}; }
  void updateSelected(const _Pointer::Selection& selection);
  static void setAbsRect(math::FlxRect* rect, double x1, double y1, double x2, double y2);

  _Pointer::State _state;

 private:
  void pick(const _Pointer::State& from);
};

}  // namespace flixel::system::debug::interaction::tools
