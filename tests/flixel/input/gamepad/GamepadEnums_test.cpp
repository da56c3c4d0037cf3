/*
 * Checks the gamepad enums as the runtime's type registry presents them, by dotted name,
 * constructor name and index, and ties those to the C++ enumerators. Plain enums are looked up
 * with Type::resolveEnum and their values built with Type::createEnum, while toDynamic takes the
 * opposite way from a C++ value. The mapped-input enum differs in that its constructors carry a
 * raw id, so it is also tested for argument counts and for the conversion of its values to a
 * model. The last test makes that conversion by reflection.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flixel/input/gamepad/FlxAnalogToDigitalMode.h"
#include "flixel/input/gamepad/FlxGamepadAcceptMode.h"
#include "flixel/input/gamepad/FlxGamepadAttachment.h"
#include "flixel/input/gamepad/FlxGamepadDeadZoneMode.h"
#include "flixel/input/gamepad/FlxGamepadMappedInput.h"
#include "flixel/input/gamepad/FlxGamepadModel.h"
#include "flixel/input/gamepad/mappings/Manufacturer.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace flixel::input::gamepad {
namespace {

using runtime::Dynamic;
using runtime::Type;

// Returns the message of a runtime::Error thrown by fn. Other exception types are not caught here
// and fail the test through gtest.
std::string errorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const runtime::Error& e) {
    return e.what();
  }
  return "";
}

TEST(GamepadEnumsTest, ConstructorsInOrderWithOneSharedValueEach) {
  // The position in each list is the constructor's index, so the order matters as much as the
  // names: PS4 stands third and must have index 2. Inserting a name in the middle shifts every
  // index after it.
  const struct {
    const char* name;
    std::vector<std::string> constructors;
  } cases[] = {
      {"flixel.input.gamepad.FlxGamepadModel",
       {"LOGITECH", "OUYA", "PS4", "PS5", "PSVITA", "XINPUT", "MAYFLASH_WII_REMOTE", "WII_REMOTE", "MFI",
        "SWITCH_PRO", "SWITCH_JOYCON_LEFT", "SWITCH_JOYCON_RIGHT", "UNKNOWN"}},
      {"flixel.input.gamepad.FlxGamepadAttachment", {"WII_NUNCHUCK", "WII_CLASSIC_CONTROLLER", "NONE"}},
      {"flixel.input.gamepad.FlxGamepadAcceptMode", {"BOTTOM", "RIGHT", "USE_MAPPING"}},
      {"flixel.input.gamepad.FlxAnalogToDigitalMode", {"BOTH", "ONLY_DIGITAL", "ONLY_ANALOG"}},
      {"flixel.input.gamepad.FlxGamepadDeadZoneMode", {"INDEPENDENT_AXES", "CIRCULAR"}},
      {"flixel.input.gamepad.mappings.Manufacturer", {"GooglePepper", "AdobeWindows", "Unknown"}},
  };
  for (const auto& c : cases) {
    const runtime::EnumInfo* e = Type::resolveEnum(c.name);
    // This has to be an assertion, because the calls below use the enum info.
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(Type::getEnumConstructs(e), c.constructors) << c.name;
    for (size_t i = 0; i < c.constructors.size(); ++i) {
      Dynamic byName = Type::createEnum(e, c.constructors[i]);
      EXPECT_EQ(Type::enumIndex(byName), static_cast<int>(i)) << c.constructors[i];
      // Compares object identity, not content. Building a value by name and by index must give the
      // very same object, so a constructor without arguments has one shared value.
      EXPECT_EQ(byName.asObject(), Type::createEnumIndex(e, static_cast<int>(i)).asObject())
          << c.constructors[i];
    }
  }
}

// One enumerator of each enum is converted and compared by name. If the C++ order drifted from the
// registered order, a neighbour's name would appear here.
TEST(GamepadEnumsTest, CppValuesAreTheRegisteredOnes) {
  EXPECT_EQ(runtime::toDynamic(FlxGamepadModel::PS5).toString(), "PS5");
  EXPECT_EQ(runtime::toDynamic(FlxGamepadAttachment::NONE).toString(), "NONE");
  EXPECT_EQ(runtime::toDynamic(FlxGamepadAcceptMode::USE_MAPPING).toString(), "USE_MAPPING");
  EXPECT_EQ(runtime::toDynamic(FlxAnalogToDigitalMode::ONLY_ANALOG).toString(), "ONLY_ANALOG");
  EXPECT_EQ(runtime::toDynamic(FlxGamepadDeadZoneMode::CIRCULAR).toString(), "CIRCULAR");
  EXPECT_EQ(runtime::toDynamic(mappings::Manufacturer::AdobeWindows).toString(), "AdobeWindows");
}

TEST(GamepadEnumsTest, CreationByNameChecksNameAndArguments) {
  const runtime::EnumInfo* model = Type::resolveEnum("flixel.input.gamepad.FlxGamepadModel");
  const runtime::EnumInfo* mapped = Type::resolveEnum("flixel.input.gamepad.FlxGamepadMappedInput");
  // Serves as a list of one argument, passed as a pointer and a count. Constructors of the model
  // enum take no argument, while those of the mapped-input enum take one, so PS4 fails in both
  // enums for opposite reasons.
  Dynamic one(3);
  EXPECT_EQ(errorOf([&] { Type::createEnum(model, "XBOX"); }),
            "Invalid enum constructor for flixel.input.gamepad.FlxGamepadModel: XBOX");
  EXPECT_EQ(errorOf([&] {
              Type::createEnum(model, "PS4", {&one, 1});
            }),
            "Invalid enum arg count for flixel.input.gamepad.FlxGamepadModel.PS4: expected 0, got 1");
  EXPECT_EQ(errorOf([&] { Type::createEnum(mapped, "PS4"); }),
            "Invalid enum arg count for flixel.input.gamepad.FlxGamepadMappedInput.PS4: expected 1, got 0");
  // With the right count the argument becomes part of the value, and its text shows it in
  // brackets.
  Dynamic value = Type::createEnum(mapped, "SWITCH_PRO", {&one, 1});
  EXPECT_EQ(value.toString(), "SWITCH_PRO(3)");
}

TEST(GamepadEnumsTest, MappedInputsGiveTheirModel) {
  using MI = FlxGamepadMappedInput;
  using M = FlxGamepadModel;
  // The tag alone decides the model. PS4 appears with ids 7 and 0 to show that the id plays no
  // part, and X_INPUT with -1 shows that even the id of an absent button converts. Some names
  // differ between the two enums, such as PS_VITA and PSVITA.
  const struct {
    MI::Tag tag;
    int32_t id;
    M model;
  } cases[] = {{MI::PS4, 7, M::PS4},
               {MI::PS4, 0, M::PS4},
               {MI::UNKNOWN, 3, M::UNKNOWN},
               {MI::LOGITECH, 1, M::LOGITECH},
               {MI::MAYFLASH_WII, 10, M::MAYFLASH_WII_REMOTE},
               {MI::MFI, 6, M::MFI},
               {MI::OUYA, 6, M::OUYA},
               {MI::PS_VITA, 6, M::PSVITA},
               {MI::SWITCH_JOYCON_LEFT, 6, M::SWITCH_JOYCON_LEFT},
               {MI::SWITCH_JOYCON_RIGHT, 6, M::SWITCH_JOYCON_RIGHT},
               {MI::SWITCH_PRO, 6, M::SWITCH_PRO},
               {MI::WII, 9, M::WII_REMOTE},
               {MI::X_INPUT, -1, M::XINPUT}};
  for (const auto& c : cases) {
    auto input = MI::of(c.tag, c.id);
    EXPECT_EQ(FlxGamepadMappedInputTools::toModel(input.get()), c.model) << input->toString();
    // PS5 is a model of its own, yet none of these tags leads to it, the PS4 ones included.
    EXPECT_NE(FlxGamepadMappedInputTools::toModel(input.get()), M::PS5);
  }
}

TEST(GamepadEnumsTest, ScriptsReachTheToolsByName) {
  // The class sits in a sub-package that starts with an underscore, and that part belongs to the
  // name scripts must use.
  Dynamic tools(Type::resolveClass("flixel.input.gamepad._FlxGamepadMappedInput.FlxGamepadMappedInputTools"));
  ASSERT_FALSE(tools.isNull());
  Dynamic input(FlxGamepadMappedInput::of(FlxGamepadMappedInput::WII, 2));
  EXPECT_EQ(runtime::Reflect::call(tools, "toModel", {&input, 1}).toString(), "WII_REMOTE");
}

}  // namespace
}  // namespace flixel::input::gamepad
