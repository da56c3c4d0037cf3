/*
 * Checks that the gamepad classes can be found by name in the runtime's registry and used from
 * there without their C++ types. The tests go from plain lookup, through reading constants and
 * stick descriptors as fields, to building a mapping and calling its method. No gamepad, device or
 * manager is involved, so a failure points to the registration or the registered values.
 */
#include <gtest/gtest.h>

#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"

namespace {

using runtime::Dynamic;
using runtime::Symbol;

// Scripts reach the mappings and raw-id classes by their dotted names.
TEST(GamepadRegistration, EveryClassIsReachableByName) {
  // Each name yields two class names: "PS4" gives PS4Mapping in the mappings package and PS4ID in
  // the id package. A new model needs both classes registered under this pattern to be listed
  // here.
  const char* models[] = {"XInput",
                          "PS4",
                          "PSVita",
                          "Logitech",
                          "OUYA",
                          "MFi",
                          "SwitchPro",
                          "SwitchJoyconLeft",
                          "SwitchJoyconRight",
                          "WiiRemote",
                          "MayflashWiiRemote"};
  for (const char* model : models) {
    std::string mapping = std::string("flixel.input.gamepad.mappings.") + model + "Mapping";
    std::string ids = std::string("flixel.input.gamepad.id.") + model + "ID";
    EXPECT_NE(runtime::Registry::findClass(mapping), nullptr) << mapping;
    EXPECT_NE(runtime::Registry::findClass(ids), nullptr) << ids;
  }
  // These classes do not follow the naming pattern above, so their names are written out in full.
  for (const char* name :
       {"flixel.input.gamepad.mappings.FlxTypedGamepadMapping",
        "flixel.input.gamepad.FlxTypedGamepadAnalogStick", "flixel.input.gamepad.FlxGamepadButton",
        "flixel.input.gamepad.lists.FlxBaseGamepadList", "flixel.input.gamepad.lists.FlxGamepadButtonList",
        "flixel.input.gamepad.lists.FlxGamepadAnalogList",
        "flixel.input.gamepad.lists.FlxGamepadAnalogStateList",
        "flixel.input.gamepad.lists.FlxGamepadAnalogValueList",
        "flixel.input.gamepad.lists.FlxGamepadPointerValueList",
        "flixel.input.gamepad.lists.FlxGamepadMotionValueList"})
    EXPECT_NE(runtime::Registry::findClass(name), nullptr) << name;
}

TEST(GamepadRegistration, RawIDClassesExposeTheirConstantsAndSticks) {
  // Negative and very large values are included on purpose, since they must pass through
  // reflection unchanged. LOGITECH at -5 and HOME at 16777234 are the raw ids that the mappings of
  // those models give for GUIDE.
  const struct {
    const char* cls;
    const char* name;
    int32_t value;
  } cases[] = {{"flixel.input.gamepad.id.OUYAID", "HOME", 16777234},
               {"flixel.input.gamepad.id.LogitechID", "LOGITECH", -5},
               {"flixel.input.gamepad.id.XInputID", "GUIDE", -1},
               {"flixel.input.gamepad.id.MayflashWiiRemoteID", "CLASSIC_ONE", -1},
               {"flixel.input.gamepad.id.WiiRemoteID", "REMOTE_DPAD_Y", 27},
               {"flixel.input.gamepad.id.SwitchProID", "CAPTURE", 21}};
  for (const auto& c : cases) {
    Dynamic cls(runtime::Type::resolveClass(c.cls));
    EXPECT_EQ(runtime::Reflect::field(cls, Symbol(c.name)).asInt(), c.value) << c.cls << "." << c.name;
  }
  Dynamic wii(runtime::Type::resolveClass("flixel.input.gamepad.id.WiiRemoteID"));
  // A raw-id class also holds stick descriptors. This one describes a d-pad as a stick that works
  // only digitally, so its left direction has a raw id of its own, 24.
  Dynamic dpad = runtime::Reflect::field(wii, Symbol("REMOTE_DPAD"));
  EXPECT_EQ(runtime::Reflect::field(dpad, Symbol("mode")).toString(), "ONLY_DIGITAL");
  EXPECT_EQ(runtime::Reflect::field(dpad, Symbol("rawLeft")).asInt(), 24);
}

TEST(GamepadRegistration, ScriptsBuildMappingsWithOrWithoutAnAttachment) {
  const runtime::ClassInfo* cls =
      runtime::Type::resolveClass("flixel.input.gamepad.mappings.WiiRemoteMapping");
  // The attachment is an optional constructor argument. Without it this mapping has no left stick.
  Dynamic bare = runtime::Type::createInstance(cls);
  EXPECT_TRUE(runtime::Reflect::field(bare, Symbol("leftStick")).isNull());
  Dynamic nunchuk(runtime::Type::createEnum(
      runtime::Type::resolveEnum("flixel.input.gamepad.FlxGamepadAttachment"), "WII_NUNCHUCK"));
  // With an enum value as the single argument the same constructor sets the attachment. Arguments
  // are passed as a pointer and a count, here and in the call below.
  Dynamic with = runtime::Type::createInstance(cls, {&nunchuk, 1});
  EXPECT_EQ(runtime::Reflect::field(with, Symbol("attachment")).toString(), "WII_NUNCHUCK");
  Dynamic nine(9);
  // The method is found by name on the instance, and both its argument and its result travel as
  // dynamic values.
  EXPECT_EQ(runtime::Reflect::call(with, "getID", {&nine, 1}).asInt(), 0);
}

}  // namespace
