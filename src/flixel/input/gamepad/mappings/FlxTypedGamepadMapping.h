#pragma once
// How one pad model's raw button and axis ids relate to the gamepad input
// ids, and what the model calls its inputs. The base knows no model: every
// raw id is NONE and every input id has raw id -1, except that ACCEPT and
// CANCEL always go through the model's own A and B.
//
// The models fill in tables of rows; the helpers here turn a table into the
// three lookups every model shares (raw id to input id, input id to raw id,
// input id to label).

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "flixel/input/gamepad/FlxGamepadAttachment.h"
#include "flixel/input/gamepad/FlxTypedGamepadAnalogStick.h"
#include "flixel/input/gamepad/mappings/Manufacturer.h"
#include "runtime/Enum.h"

namespace flixel::input::gamepad::mappings {

class FlxTypedGamepadMapping : public runtime::Object {
  RUNTIME_OBJECT(FlxTypedGamepadMapping)
 public:
  // An attachment, when given, is set before `initValues` runs, so a model
  // that picks its sticks by attachment has them from the start.
  void construct(std::optional<FlxGamepadAttachment> attachment = std::nullopt);

  virtual void initValues() {}
  virtual int32_t getID(int32_t rawID) const;
  virtual int32_t getRawID(int32_t inputID) const;
  virtual bool isAxisFlipped(int32_t) const { return false; }
  virtual bool isAxisForMotion(int32_t) const { return false; }
  virtual FlxGamepadAttachment set_attachment(FlxGamepadAttachment value);
  FlxGamepadAttachment get_attachment() const { return attachment; }
  // Scripts' `set_attachment`: a value that is not an attachment is NONE.
  FlxGamepadAttachment setAttachmentFrom(const runtime::Dynamic& value) {
    return set_attachment(attachmentFrom(value));
  }
  virtual runtime::Ref<runtime::EnumValue> getMappedInput(int32_t inputID) const;
  // Null for an input the model lacks (raw id -1) and for ids without a
  // display name (motion, pointer, extras, unnamed ids).
  virtual std::optional<std::string> getInputLabel(int32_t inputID) const;

  // The left stick for LEFT_ANALOG_STICK, the right one for
  // RIGHT_ANALOG_STICK, null for every other id.
  FlxTypedGamepadAnalogStick* getAnalogStick(int32_t inputID) const;
  // The manager's accept mode decides; without a manager, or with
  // USE_MAPPING, `bottomIsAccept` does.
  bool getGlobalBottomIsAccept() const;

  bool supportsMotion = false;
  bool supportsPointer = false;
  // Shared with every mapping of the model: the raw-id class owns them.
  runtime::Ref<FlxTypedGamepadAnalogStick> leftStick;
  runtime::Ref<FlxTypedGamepadAnalogStick> rightStick;
  FlxGamepadAttachment attachment = FlxGamepadAttachment::NONE;
  std::optional<Manufacturer> manufacturer;
  bool bottomIsAccept = true;

 protected:
  // One input of a model: its raw id, the model's own label (null: the
  // base label), and whether `getID` maps the raw id back to the input.
  struct Row {
    int32_t inputID;
    int32_t rawID;
    const char* label = nullptr;
    bool mapsBack = true;
  };
  using Table = std::span<const Row>;

  // The table, else the stick directions of `leftStick` and `rightStick`,
  // else NONE.
  int32_t idFromTable(Table table, int32_t rawID) const;
  // The first row's input id for the raw id; NONE when no row maps back.
  static int32_t tableID(Table table, int32_t rawID);
  // The input id of a direction of the two sticks, in the order up, down,
  // left, right, left stick first; NONE when none matches.
  static int32_t stickDirectionID(const FlxTypedGamepadAnalogStick* left,
                                  const FlxTypedGamepadAnalogStick* right, int32_t rawID);
  // The table, else the stick directions of the model's own descriptors,
  // else the base rule.
  int32_t rawFromTable(Table table, int32_t inputID, const FlxTypedGamepadAnalogStick* left,
                       const FlxTypedGamepadAnalogStick* right) const;
  // The raw id of a stick-direction input id; nothing for other ids.
  static std::optional<int32_t> stickDirectionRaw(const FlxTypedGamepadAnalogStick* left,
                                                  const FlxTypedGamepadAnalogStick* right, int32_t inputID);
  // The model's own label, else the base label rule.
  std::optional<std::string> labelFromTable(Table table, int32_t inputID) const;
};

}  // namespace flixel::input::gamepad::mappings
