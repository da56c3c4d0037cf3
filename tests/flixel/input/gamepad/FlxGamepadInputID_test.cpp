/*
 * Checks the mapping between gamepad input names and their numeric ids in both directions, first
 * from C++ and then through the reflection calls that scripts use. Name lookup ignores case and
 * falls back to NONE, while id lookup gives no value for an id without a name.
 */
#include "flixel/input/gamepad/FlxGamepadInputID.h"

#include <gtest/gtest.h>

#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace flixel::input::gamepad {
namespace {

using ID = FlxGamepadInputID;

TEST(FlxGamepadInputIDTest, FromStringUpperCasesFirst) {
  const struct {
    const char* name;
    int32_t id;
  } cases[] = {{"dpad_up", ID::DPAD_UP}, {"Tilt_Roll", ID::TILT_ROLL}, {"a", ID::A},       {"ANY", ID::ANY},
               {"none", ID::NONE},       {"NONE", ID::NONE},           {"jump", ID::NONE}, {"", ID::NONE},
               {"cancel", ID::CANCEL},   {"extra_3", ID::EXTRA_3}};
  // An unknown or empty name gives NONE, the same result as asking for "none", so a caller cannot
  // tell a typing error from a deliberate NONE.
  for (const auto& c : cases) EXPECT_EQ(ID::fromString(c.name), c.id) << c.name;
}

TEST(FlxGamepadInputIDTest, ToStringNamesOnlyNamedIDs) {
  EXPECT_EQ(ID::toString(-2), "ANY");
  EXPECT_EQ(ID::toString(21), "DPAD");
  EXPECT_EQ(ID::toString(43), "CANCEL");
  // Ids 22 to 25 are a gap inside the range, and -1 is NONE, which has no name of its own.
  for (int32_t unnamed : {-3, -1, 22, 23, 24, 25, 44})
    EXPECT_EQ(ID::toString(unnamed), std::nullopt) << unnamed;
}

TEST(FlxGamepadInputIDTest, EveryNamedValueRoundTrips) {
  int named = 0;
  for (int32_t id = -2; id <= 43; ++id) {
    auto name = ID::toString(id);
    if (!name) continue;
    ++named;
    EXPECT_EQ(ID::fromString(*name), id) << *name;
  }
  // The range -2 to 43 holds 46 ids; leaving out -1 and 22 to 25 makes 41.
  EXPECT_EQ(named, 41);
  EXPECT_EQ(ID::fromStringMap()->size(), 41u);
  EXPECT_EQ(ID::toStringMap()->size(), 41u);
  // NONE is reached as the fallback and not as an entry, which keeps both maps at the same size.
  EXPECT_FALSE(ID::fromStringMap()->exists(runtime::Dynamic("NONE")));
}

TEST(FlxGamepadInputIDTest, ScriptsReadTheConstantsAndLookups) {
  runtime::Dynamic cls(runtime::Type::resolveClass("flixel.input.gamepad.FlxGamepadInputID"));
  const struct {
    const char* name;
    int32_t id;
  } constants[] = {{"ANY", -2},
                   {"NONE", -1},
                   {"A", 0},
                   {"GUIDE", 10},
                   {"DPAD", 21},
                   {"TILT_PITCH", 26},
                   {"EXTRA_0", 30},
                   {"LEFT_STICK_DIGITAL_UP", 34},
                   {"RIGHT_STICK_DIGITAL_LEFT", 41},
                   {"ACCEPT", 42},
                   {"CANCEL", 43}};
  for (const auto& c : constants)
    EXPECT_EQ(runtime::Reflect::field(cls, runtime::Symbol(c.name)).asInt(), c.id) << c.name;
  runtime::Dynamic arg("left_trigger");
  EXPECT_EQ(runtime::Reflect::call(cls, "fromString", {&arg, 1}).asInt(), ID::LEFT_TRIGGER);
  runtime::Dynamic none(-1);
  // The empty optional of the C++ call arrives in scripts as null.
  EXPECT_TRUE(runtime::Reflect::call(cls, "toString", {&none, 1}).isNull());
}

}  // namespace
}  // namespace flixel::input::gamepad
