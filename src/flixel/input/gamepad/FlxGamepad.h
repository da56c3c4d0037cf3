#pragma once
// One connected gamepad: polls its platform device once per step, turns
// every control into a button (an axis beyond the dead zone is a pressed
// button), presses the stick directions' virtual buttons, and answers
// queries by gamepad input id through its model's mapping or by raw id.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flixel/input/FlxInputState.h"
#include "flixel/input/gamepad/FlxGamepadAttachment.h"
#include "flixel/input/gamepad/FlxGamepadButton.h"
#include "flixel/input/gamepad/FlxGamepadDeadZoneMode.h"
#include "flixel/input/gamepad/FlxGamepadModel.h"
#include "flixel/input/gamepad/lists/FlxGamepadAnalogList.h"
#include "flixel/input/gamepad/lists/FlxGamepadButtonList.h"
#include "flixel/input/gamepad/lists/FlxGamepadMotionValueList.h"
#include "flixel/input/gamepad/lists/FlxGamepadPointerValueList.h"
#include "flixel/input/gamepad/mappings/FlxTypedGamepadMapping.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/util/IFlxDestroyable.h"
#include "platform/app/GameInput.h"

namespace flixel::input::gamepad {

class FlxGamepadManager;

class FlxGamepad : public runtime::Object, public util::IFlxDestroyable {
  RUNTIME_OBJECT(FlxGamepad)
 public:
  using Device = std::shared_ptr<platform::app::GameInputDevice>;

  // Without a model the pad is an XINPUT pad; without an attachment NONE.
  void construct(int32_t id, FlxGamepadManager* manager = nullptr, std::optional<FlxGamepadModel> model = {},
                 std::optional<FlxGamepadAttachment> attachment = {});

  runtime::Ref<mappings::FlxTypedGamepadMapping> createMappingForModel(FlxGamepadModel model) const;
  FlxGamepadModel get_model() const { return model; }
  // A new mapping at once; the buttons keep their raw ids.
  FlxGamepadModel set_model(FlxGamepadModel value);
  FlxGamepadAttachment set_attachment(FlxGamepadAttachment value);
  FlxGamepadAttachment get_attachment() const { return attachment; }
  // Scripts' writes: a value that is not an attachment is NONE.
  FlxGamepadAttachment setAttachmentFrom(const runtime::Dynamic& value) {
    return set_attachment(attachmentFrom(value));
  }
  // The manager's global dead zone while it is set, else this pad's own.
  double get_deadZone() const;
  double set_deadZone(double value);
  std::optional<std::string> get_name() const;

  void update();
  void reset();
  void destroy() override;

  bool anyButton(int32_t state = FlxInputState::PRESSED) const;
  // A button pressed or an `axis` element away from 0.
  bool anyInput() const;
  bool checkStatus(int32_t inputID, int32_t state) const;
  bool checkStatusRaw(int32_t rawID, int32_t state) const;
  bool anyPressed(const std::vector<int32_t>& inputIDs) const;
  bool anyJustPressed(const std::vector<int32_t>& inputIDs) const;
  bool anyJustReleased(const std::vector<int32_t>& inputIDs) const;
  bool anyPressedRaw(const std::vector<int32_t>& rawIDs) const;
  bool anyJustPressedRaw(const std::vector<int32_t>& rawIDs) const;
  bool anyJustReleasedRaw(const std::vector<int32_t>& rawIDs) const;
  bool checkButtonArrayState(const std::vector<int32_t>& inputIDs, int32_t state) const;
  bool checkButtonArrayStateRaw(const std::vector<int32_t>& rawIDs, int32_t state) const;
  int32_t firstPressedID() const;
  int32_t firstJustPressedID() const;
  int32_t firstJustReleasedID() const;
  int32_t firstPressedRawID() const;
  int32_t firstJustPressedRawID() const;
  int32_t firstJustReleasedRawID() const;
  // Made on first use. Null for a negative raw id and for one that neither a
  // control nor a stick direction of the mapping can press, so a model's
  // out-of-range ids (OUYA's home button) never grow `buttons`.
  FlxGamepadButton* getButton(int32_t rawID);
  std::optional<std::string> getInputLabel(int32_t inputID) const;
  runtime::Ref<runtime::EnumValue> getMappedInput(int32_t inputID) const;

  double getAxisValue(int32_t rawID) const;
  double getAxisRaw(int32_t rawID) const;
  double getAxis(int32_t inputID) const;
  double getAnalogAxisValueIndependent(int32_t rawID) const;
  double getAnalogAxisValueCircular(const FlxTypedGamepadAnalogStick* stick, int32_t rawID) const;
  double getAnalogXAxisValue(const FlxTypedGamepadAnalogStick* stick) const;
  double getAnalogYAxisValue(const FlxTypedGamepadAnalogStick* stick) const;
  double getXAxisRaw(const FlxTypedGamepadAnalogStick* stick) const { return getAnalogXAxisValue(stick); }
  double getYAxisRaw(const FlxTypedGamepadAnalogStick* stick) const { return getAnalogYAxisValue(stick); }
  double getXAxis(int32_t stickID) const;
  double getYAxis(int32_t stickID) const;
  // From the pool; the caller puts it back.
  math::FlxPoint getAnalogAxes(int32_t stickID) const;
  double applyAxisFlip(double value, int32_t rawID) const;

  FlxTypedGamepadAnalogStick* getAnalogStickByAxis(int32_t rawID) const;
  bool isAxisForAnalogStick(int32_t rawID) const { return getAnalogStickByAxis(rawID) != nullptr; }
  void handleAxisMove(int32_t rawID, double newValue, double oldValue);
  void handleAxisMoveSub(const FlxTypedGamepadAnalogStick* stick, int32_t rawID, double value,
                         double oldValue, double sign = 1.0);

  std::string toString() const override;

  int32_t id = 0;
  FlxGamepadModel model = FlxGamepadModel::XINPUT;
  FlxGamepadModel detectedModel = FlxGamepadModel::XINPUT;
  runtime::Ref<mappings::FlxTypedGamepadMapping> mapping;
  bool connected = true;
  FlxGamepadAttachment attachment = FlxGamepadAttachment::NONE;
  FlxGamepadDeadZoneMode deadZoneMode = FlxGamepadDeadZoneMode::INDEPENDENT_AXES;
  runtime::Ref<lists::FlxGamepadButtonList> pressed;
  runtime::Ref<lists::FlxGamepadButtonList> released;
  runtime::Ref<lists::FlxGamepadButtonList> justPressed;
  runtime::Ref<lists::FlxGamepadButtonList> justReleased;
  runtime::Ref<lists::FlxGamepadAnalogList> analog;
  runtime::Ref<lists::FlxGamepadMotionValueList> motion;
  runtime::Ref<lists::FlxGamepadPointerValueList> pointer;
  // Six zeros; only `reset` writes it.
  std::vector<double> axis;
  bool axisActive = false;
  runtime::WeakRef<FlxGamepadManager> manager;
  double _deadZone = 0.15;
  Device _device;
  // By raw id; null where no control has been seen.
  std::vector<runtime::Ref<FlxGamepadButton>> buttons;

 private:
  bool anyState(const std::vector<int32_t>& ids, int32_t state, bool raw) const;
  int32_t firstRawID(bool (*test)(int32_t current)) const;
  int32_t firstID(bool (*test)(int32_t current)) const;
  bool canBePressed(int32_t rawID) const;
  double independent(double value) const;
};

}  // namespace flixel::input::gamepad
