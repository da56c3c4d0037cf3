#pragma once
// Rotates and scales a selected sprite by four handles at the corners of
// its frame, while a tooltip shows the new angle, scale or pixel size.

#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/system/debug/Tooltip.h"
#include "flixel/system/debug/interaction/tools/Tool.h"
#include "runtime/Enum.h"
#include "runtime/Function.h"

namespace platform::display {
class Graphics;
}

namespace flixel {
class FlxCamera;
}

namespace flixel::system::debug::interaction::tools {

namespace _Transform {

// What a drag changes; each value is the target's when the drag started.
struct TransformAction {
  enum Kind : int { SET_ANGLE, SET_SCALE_X, SET_SCALE_Y, SET_SCALE_XY };
  Kind kind = SET_ANGLE;
  double first = 0;   // the angle, scale x, or scale y (SET_SCALE_Y)
  double second = 0;  // SET_SCALE_XY: scale y

  static const runtime::EnumInfo& info();
  runtime::Ref<runtime::EnumValue> toEnum() const;
  static TransformAction fromEnum(const runtime::EnumValue* value);
};

// Idle, holding a target, or dragging one of its handles from (x, y).
struct State {
  enum Kind : int { IDLE, SELECTED, TRANSFORM };
  Kind kind = IDLE;
  runtime::Ref<FlxSprite> target;
  TransformAction action;
  double x = 0;
  double y = 0;

  static State selected(runtime::Ref<FlxSprite> sprite) { return {SELECTED, std::move(sprite), {}, 0, 0}; }
  static const runtime::EnumInfo& info();
  runtime::Ref<runtime::EnumValue> toEnum() const;
  // Anything but a value of this enumeration with a sprite reads as IDLE.
  static State fromEnum(const runtime::EnumValue* value);
};

// One handle, placed beyond a corner of the target's frame.
class Marker : public runtime::Object {
  RUNTIME_OBJECT(Marker)

 public:
  static constexpr int32_t MOUSE_RADIUS = 10;
  static constexpr int32_t BUFFER = 2;
  static constexpr int32_t CIRCLE_RADIUS = 5;
  static constexpr int32_t RECT_MARGIN = 2;
  static constexpr int32_t RECT_SIZE = 5;

  void construct(const std::string& type, bool left, bool up);
  void reposition(FlxSprite* target);
  static void draw(double x, double y, bool circle, platform::display::Graphics* graphics);

  double x = 0;
  double y = 0;
  std::string type;
  bool left = false;
  bool up = false;
};

}  // namespace _Transform

class Transform : public Tool {
  RUNTIME_OBJECT(Transform)

 public:
  ~Transform() override;
  void construct();

  Tool* init(Interaction* brain) override;
  void update() override;
  void draw() override;
  void activate() override;
  void deactivate() override;
  // Leaves the state-switch signal, which would call a tool that is gone.
  void destroy() override;

  void checkMarkers();
  void startAction(const std::string& markerType);
  void drawSelection(platform::display::Graphics* graphics, FlxCamera* camera);

  // `n` with exactly `digits` decimals, cut rather than rounded.
  static std::string numberText(double n, int32_t digits);

  _Transform::State state;
  runtime::Ref<TooltipOverlay> tooltip;
  std::vector<runtime::Ref<_Transform::Marker>> markers;

 private:
  void transformTarget();
  void leaveStateSwitch();

  runtime::Ref<runtime::Function> stateSwitchListener_;
};

}  // namespace flixel::system::debug::interaction::tools
