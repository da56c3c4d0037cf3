/*
 * Checks the mappings, which translate between a model's raw ids and the shared input ids and give
 * inputs their labels. Small subclasses probe the base class first; after that one list of
 * factories, everyModel, lets the same checks run over each model and attachment. ACCEPT and
 * CANCEL have no raw id of their own: they resolve to A or B according to the accept mode, which
 * the fixture's acceptMode sets and the mapping reads at each call.
 */
#include "flixel/input/gamepad/mappings/FlxTypedGamepadMapping.h"

#include <functional>
#include <string>
#include <vector>

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadMappedInput.h"
#include "flixel/input/gamepad/MappingFixture.h"
#include "flixel/input/gamepad/mappings/LogitechMapping.h"
#include "flixel/input/gamepad/mappings/MFiMapping.h"
#include "flixel/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "flixel/input/gamepad/mappings/OUYAMapping.h"
#include "flixel/input/gamepad/mappings/PS4Mapping.h"
#include "flixel/input/gamepad/mappings/PSVitaMapping.h"
#include "flixel/input/gamepad/mappings/SwitchJoyconLeftMapping.h"
#include "flixel/input/gamepad/mappings/SwitchJoyconRightMapping.h"
#include "flixel/input/gamepad/mappings/SwitchProMapping.h"
#include "flixel/input/gamepad/mappings/WiiRemoteMapping.h"
#include "flixel/input/gamepad/mappings/XInputMapping.h"

namespace flixel::input::gamepad::mappings {
namespace {

using ID = FlxGamepadInputID;
using Mode = FlxGamepadAcceptMode;
using Attachment = FlxGamepadAttachment;

struct FlxTypedGamepadMappingTest : gamepad_test::MappingFixture {};

TEST_F(FlxTypedGamepadMappingTest, TheBaseKnowsNoInput) {
  auto m = runtime::make<FlxTypedGamepadMapping>();
  for (int32_t raw : {0, 6, 20, 21, 100}) EXPECT_EQ(m->getID(raw), ID::NONE) << raw;
  EXPECT_EQ(m->getRawID(ID::A), -1);
  // ACCEPT and CANCEL lead to A or B, which the base does not know either, so they end at -1 too.
  EXPECT_EQ(m->getRawID(ID::ACCEPT), -1);
  EXPECT_EQ(m->getRawID(ID::CANCEL), -1);
  EXPECT_EQ(m->getInputLabel(ID::A), std::nullopt);
  // The number is the input id itself, GUIDE being 10; the model mappings put the raw id there.
  EXPECT_EQ(m->getMappedInput(ID::GUIDE)->toString(), "UNKNOWN(10)");
  EXPECT_EQ(m->getAnalogStick(ID::DPAD), nullptr);
  EXPECT_EQ(m->getAnalogStick(ID::LEFT_ANALOG_STICK), nullptr);
  EXPECT_FALSE(m->isAxisFlipped(1));
  EXPECT_FALSE(m->isAxisForMotion(2));
  EXPECT_TRUE(m->bottomIsAccept);
  EXPECT_EQ(m->attachment, Attachment::NONE);
  EXPECT_EQ(m->manufacturer, std::nullopt);
}

// A model that knows every id as raw id id + 100: the base label rule then
// shows which ids have a display name at all.
class EveryInput : public FlxTypedGamepadMapping {
 public:
  int32_t getRawID(int32_t inputID) const override {
    // Left to the base so that they still lead to A or B; with the offset they would pass for
    // inputs of their own.
    if (inputID == ID::ACCEPT || inputID == ID::CANCEL) return FlxTypedGamepadMapping::getRawID(inputID);
    return inputID + 100;
  }
};

TEST_F(FlxTypedGamepadMappingTest, BaseLabelsNameOnlyButtonsSticksAndDirections) {
  auto m = runtime::make<EveryInput>();
  const struct {
    int32_t id;
    // Null stands for an input without a display name, although EveryInput gives it a raw id: a
    // raw id alone does not earn a label.
    const char* label;
  } cases[] = {{ID::A, "a"},
               {ID::LEFT_SHOULDER, "lb"},
               {ID::GUIDE, "guide"},
               {ID::LEFT_TRIGGER_BUTTON, "l2-click"},
               {ID::RIGHT_TRIGGER, "rt"},
               {ID::RIGHT_ANALOG_STICK, "rs"},
               {ID::DPAD, "dpad"},
               {ID::LEFT_STICK_DIGITAL_RIGHT, "ls-right"},
               {ID::RIGHT_STICK_DIGITAL_LEFT, "rs-left"},
               {ID::ACCEPT, "a"},
               {ID::CANCEL, "b"},
               {ID::TILT_PITCH, nullptr},
               {ID::POINTER_Y, nullptr},
               {ID::EXTRA_0, nullptr},
               {ID::ANY, nullptr},
               {22, nullptr},
               {44, nullptr}};
  for (const auto& c : cases) {
    auto label = m->getInputLabel(c.id);
    if (c.label)
      EXPECT_EQ(label, c.label) << c.id;
    else
      EXPECT_EQ(label, std::nullopt) << c.id;
  }
}

// Records the order in which construction runs the two steps.
class Recording : public FlxTypedGamepadMapping {
 public:
  // Static, because the calls happen while make runs, before the test holds an instance. It
  // outlives each test, so it has to be cleared before every recording.
  static inline std::vector<std::string> calls;
  void initValues() override { calls.push_back("initValues"); }
  FlxGamepadAttachment set_attachment(FlxGamepadAttachment value) override {
    calls.push_back("set_attachment");
    return FlxTypedGamepadMapping::set_attachment(value);
  }
};

// With this order initValues can already look at the attachment. The overrides are reached
// although a C++ base constructor cannot dispatch to them, so both steps run once the whole object
// exists.
TEST_F(FlxTypedGamepadMappingTest, AnAttachmentIsSetBeforeInitValues) {
  Recording::calls.clear();
  auto with = runtime::make<Recording>(Attachment::WII_NUNCHUCK);
  EXPECT_EQ(Recording::calls, (std::vector<std::string>{"set_attachment", "initValues"}));
  EXPECT_EQ(with->attachment, Attachment::WII_NUNCHUCK);
  Recording::calls.clear();
  // The result is dropped; only the calls count. Without an attachment the setter does not run at
  // all.
  runtime::make<Recording>();
  EXPECT_EQ(Recording::calls, (std::vector<std::string>{"initValues"}));
}

using Factory = std::function<runtime::Ref<FlxTypedGamepadMapping>()>;

template <class M>
Factory factory(std::optional<Attachment> attachment = std::nullopt) {
  return [attachment] { return runtime::make<M>(attachment); };
}

// The names are keys: EveryModelMapsItsRawIDsBack finds its exceptions and constructor names by
// them, so a new or renamed entry here has to be matched there. Built once, at the first call.
const std::vector<std::pair<const char*, Factory>>& everyModel() {
  static const std::vector<std::pair<const char*, Factory>> models = {
      {"XInput", factory<XInputMapping>()},
      {"PS4", factory<PS4Mapping>()},
      {"PSVita", factory<PSVitaMapping>()},
      {"Logitech", factory<LogitechMapping>()},
      {"OUYA", factory<OUYAMapping>()},
      {"MFi", factory<MFiMapping>()},
      {"SwitchPro", factory<SwitchProMapping>()},
      {"JoyconLeft", factory<SwitchJoyconLeftMapping>()},
      {"JoyconRight", factory<SwitchJoyconRightMapping>()},
      {"Wii", factory<WiiRemoteMapping>(Attachment::NONE)},
      {"Wii nunchuk", factory<WiiRemoteMapping>(Attachment::WII_NUNCHUCK)},
      {"Wii classic", factory<WiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER)},
      {"Mayflash", factory<MayflashWiiRemoteMapping>(Attachment::NONE)},
      {"Mayflash nunchuk", factory<MayflashWiiRemoteMapping>(Attachment::WII_NUNCHUCK)},
      {"Mayflash classic", factory<MayflashWiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER)},
  };
  return models;
}

TEST_F(FlxTypedGamepadMappingTest, RightAcceptsWithTheRightFaceButtonOnEveryModel) {
  acceptMode(Mode::RIGHT);
  for (const auto& [name, make] : everyModel()) {
    auto m = make();
    EXPECT_EQ(m->getRawID(ID::ACCEPT), m->getRawID(ID::B)) << name;
    EXPECT_EQ(m->getRawID(ID::CANCEL), m->getRawID(ID::A)) << name;
    EXPECT_EQ(m->getInputLabel(ID::ACCEPT), m->getInputLabel(ID::B)) << name;
    EXPECT_EQ(m->getInputLabel(ID::CANCEL), m->getInputLabel(ID::A)) << name;
  }
  acceptMode(Mode::BOTTOM);
  for (const auto& [name, make] : everyModel()) {
    auto m = make();
    EXPECT_EQ(m->getRawID(ID::ACCEPT), m->getRawID(ID::A)) << name;
    EXPECT_EQ(m->getInputLabel(ID::CANCEL), m->getInputLabel(ID::B)) << name;
  }
}

TEST_F(FlxTypedGamepadMappingTest, AcceptAndCancelFollowTheModeAtEachCall) {
  const struct {
    const char* name;
    Factory make;
    std::optional<Mode> mode;  // null: no manager
    // On the Switch Pro the bottom button is raw 6, labelled b, and the right one raw 7, labelled
    // a. The mapping's own choice there is the right one, so ACCEPT gives 7 and a; under BOTTOM it
    // gives 6 and b.
    int32_t acceptRaw, cancelRaw;
    const char *acceptLabel, *cancelLabel;
  } cases[] = {
      {"Switch Pro, mapping's choice", factory<SwitchProMapping>(), Mode::USE_MAPPING, 7, 6, "a", "b"},
      {"Switch Pro, no manager", factory<SwitchProMapping>(), std::nullopt, 7, 6, "a", "b"},
      {"Switch Pro, bottom", factory<SwitchProMapping>(), Mode::BOTTOM, 6, 7, "b", "a"},
      {"PS4, bottom", factory<PS4Mapping>(), Mode::BOTTOM, 6, 7, "x", "circle"},
      {"PS4, mapping's choice", factory<PS4Mapping>(), Mode::USE_MAPPING, 6, 7, "x", "circle"},
      {"left Joy-Con, mapping's choice", factory<SwitchJoyconLeftMapping>(), Mode::USE_MAPPING, 7, 6, "right",
       "down"},
      {"Wii classic, bottom", factory<WiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER), Mode::BOTTOM, 10,
       9, "b", "a"},
  };
  for (const auto& c : cases) {
    auto m = c.make();
    // Set after the mapping is made, so a mapping that stored the mode at construction would fail
    // here.
    acceptMode(c.mode);
    EXPECT_EQ(m->getRawID(ID::ACCEPT), c.acceptRaw) << c.name;
    EXPECT_EQ(m->getRawID(ID::CANCEL), c.cancelRaw) << c.name;
    EXPECT_EQ(m->getInputLabel(ID::ACCEPT), c.acceptLabel) << c.name;
    EXPECT_EQ(m->getInputLabel(ID::CANCEL), c.cancelLabel) << c.name;
  }
  // The same mapping answers anew when the mode changes.
  auto pro = runtime::make<SwitchProMapping>();
  acceptMode(Mode::BOTTOM);
  EXPECT_EQ(pro->getRawID(ID::ACCEPT), 6);
  acceptMode(Mode::RIGHT);
  EXPECT_EQ(pro->getRawID(ID::ACCEPT), 7);
}

// Two properties of every model: each raw id maps back to its input, and a
// mapped input carries the model's constructor and the raw id.
TEST_F(FlxTypedGamepadMappingTest, EveryModelMapsItsRawIDsBack) {
  // Inputs that have a raw id which getID does not turn back into them. They are left out of the
  // round trip only; the constructor check below still covers them.
  const std::vector<std::pair<const char*, std::vector<int32_t>>> noWayBack = {
      {"PS4", {ID::LEFT_TRIGGER, ID::RIGHT_TRIGGER}},
      {"MFi", {ID::LEFT_TRIGGER, ID::RIGHT_TRIGGER}},
      {"Wii", {ID::TILT_PITCH, ID::TILT_ROLL}},
      {"Wii nunchuk", {ID::TILT_PITCH, ID::TILT_ROLL}},
      {"Mayflash nunchuk", {ID::POINTER_X, ID::POINTER_Y}},
  };
  const std::vector<std::pair<const char*, const char*>> constructors = {
      {"XInput", "X_INPUT"},
      {"PS4", "PS4"},
      {"PSVita", "PS_VITA"},
      {"Logitech", "LOGITECH"},
      {"OUYA", "OUYA"},
      {"MFi", "MFI"},
      {"SwitchPro", "SWITCH_PRO"},
      {"JoyconLeft", "SWITCH_JOYCON_LEFT"},
      {"JoyconRight", "SWITCH_JOYCON_RIGHT"},
      {"Wii", "WII"},
      {"Wii nunchuk", "WII"},
      {"Wii classic", "WII"},
      {"Mayflash", "MAYFLASH_WII"},
      {"Mayflash nunchuk", "MAYFLASH_WII"},
      {"Mayflash classic", "MAYFLASH_WII"}};
  for (const auto& [name, make] : everyModel()) {
    auto m = make();
    std::vector<int32_t> skipped;
    for (const auto& [model, ids] : noWayBack)
      if (std::string(model) == name) skipped = ids;
    // Stays empty for a model missing from the table, and the comparison below then fails, which
    // points to the gap.
    std::string ctor;
    for (const auto& [model, c] : constructors)
      if (std::string(model) == name) ctor = c;
    // An id the model does not know gives raw -1, and its mapped input must still print, as
    // PS4(-1) for example.
    for (int32_t id = -2; id <= 45; ++id) {
      const int32_t raw = m->getRawID(id);
      EXPECT_EQ(m->getMappedInput(id)->toString(), ctor + "(" + std::to_string(raw) + ")")
          << name << " " << id;
      // Raw 6 on PS4 leads back to A, not to ACCEPT, which only borrows it; the way back is not
      // expected for such ids.
      if (raw == -1 || id == ID::ACCEPT || id == ID::CANCEL) continue;
      if (std::find(skipped.begin(), skipped.end(), id) != skipped.end()) continue;
      // This also keeps raw ids unique within a model: if two inputs shared one, getID could
      // return only one of them and the other would fail here.
      EXPECT_EQ(m->getID(raw), id) << name << " id " << id << " raw " << raw;
    }
  }
}

}  // namespace
}  // namespace flixel::input::gamepad::mappings
