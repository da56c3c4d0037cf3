#pragma once
// One connected gamepad: its buttons as input state machines by raw id, its
// raw axis values, and the queries by gamepad input id that go through the
// model's mapping.

#include <cstdint>
#include <optional>
#include <vector>

#include "flixel/input/FlxInput.h"
#include "flixel/input/FlxInputState.h"
#include "flixel/input/gamepad/FlxGamepadAttachment.h"
#include "flixel/input/gamepad/mappings/FlxTypedGamepadMapping.h"
#include "flixel/util/IFlxDestroyable.h"
#include "runtime/Dynamic.h"

namespace flixel::input::gamepad {

class FlxGamepadManager;

class FlxGamepad : public runtime::Object, public util::IFlxDestroyable {
  RUNTIME_OBJECT(FlxGamepad)
 public:
  // A missing mapping gives the base mapping, which knows no inputs.
  void construct(int32_t id, FlxGamepadManager* manager = nullptr, runtime::Dynamic model = {},
                 runtime::Ref<mappings::FlxTypedGamepadMapping> mapping = nullptr);

  // The button of a raw id, made on first use; null for a negative id.
  FlxInput* getButton(int32_t rawID);
  bool anyButton(int32_t state = FlxInputState::PRESSED) const;
  // A button pressed or an axis away from 0.
  bool anyInput() const;
  // ANY: some button has the state; NONE: no button has it; other ids: the
  // mapped button exists and has it (raw id -1 is no button).
  bool checkStatus(int32_t inputID, int32_t status) const;
  // The mapped axis, 0 inside the dead zone.
  double getAxis(int32_t inputID) const;
  double getAnalogXAxisValue(const FlxTypedGamepadAnalogStick* stick) const;
  double getAnalogYAxisValue(const FlxTypedGamepadAnalogStick* stick) const;
  // Stores the attachment and hands it to the mapping.
  FlxGamepadAttachment set_attachment(FlxGamepadAttachment value);
  FlxGamepadAttachment get_attachment() const { return attachment; }
  // Scripts' writes: a value that is not an attachment is NONE.
  FlxGamepadAttachment setAttachmentFrom(const runtime::Dynamic& value) {
    return set_attachment(attachmentFrom(value));
  }
  // The manager's global dead zone when it has one, else this pad's.
  double get_deadZone() const;

  void update();
  void reset();
  void destroy() override;

  int32_t id = 0;
  runtime::Dynamic model;
  runtime::Ref<mappings::FlxTypedGamepadMapping> mapping;
  FlxGamepadAttachment attachment = FlxGamepadAttachment::NONE;
  // By raw id; a null entry is a button the pad does not have.
  std::vector<runtime::Ref<FlxInput>> buttons;
  // Raw axis values by raw axis id, -1 to 1.
  std::vector<double> axes;
  double deadZone = 0.15;

 private:
  double rawAxis(int32_t rawID) const;
  double applyDeadZone(double value) const;

  FlxGamepadManager* manager_ = nullptr;
};

}  // namespace flixel::input::gamepad
