#pragma once
// An action with x and y values, taken from the most recently added of the
// bindings that hold in the running step; 0 while none holds.

#include <cstdint>
#include <optional>
#include <string>

#include "flixel/input/actions/FlxAction.h"
#include "flixel/input/actions/FlxActionInputAnalog.h"
#include "runtime/Function.h"

namespace flixel::input::actions {

class FlxActionAnalog : public FlxAction {
  RUNTIME_OBJECT(FlxActionAnalog)
 public:
  // A missing name becomes the empty text.
  void construct(std::optional<std::string> name = std::nullopt,
                 runtime::Ref<runtime::Function> callback = nullptr);

  FlxActionAnalog* add(const runtime::Ref<FlxActionInputAnalog>& input);
  FlxActionAnalog* addGamepad(int32_t inputID, int32_t trigger, int32_t axis = FlxAnalogAxisMode::EITHER_AXIS,
                              int32_t gamepadID = -2);
  FlxActionAnalog* addMouseMotion(int32_t trigger, int32_t axis = FlxAnalogAxisMode::EITHER_AXIS,
                                  int32_t pixelsPerUnit = 10, double deadZone = 0.1, bool invertY = false,
                                  bool invertX = false);
  FlxActionAnalog* addMouseClickAndDragMotion(int32_t buttonID, int32_t trigger,
                                              int32_t axis = FlxAnalogAxisMode::EITHER_AXIS,
                                              int32_t pixelsPerUnit = 10, double deadZone = 0.1,
                                              bool invertY = false, bool invertX = false);
  FlxActionAnalog* addMousePosition(int32_t trigger, int32_t axis = FlxAnalogAxisMode::EITHER_AXIS);

  double get_x() const { return _x.value_or(0); }
  double get_y() const { return _y.value_or(0); }

  std::string toString() const override;
  bool check() override;
  // Evaluates as `check` does. Within one step the kept answer stands, and
  // so do the x and y that came with it.
  void update() override;
  void destroy() override;

  runtime::Ref<runtime::Function> callback;
};

}  // namespace flixel::input::actions
