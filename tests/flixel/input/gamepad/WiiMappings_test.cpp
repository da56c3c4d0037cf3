/*
 * Checks how two Wii remote mappings translate between raw button numbers, gamepad IDs and label
 * text, with the attachment deciding which tables apply. Each test builds mapping objects for the
 * attachments it needs, or switches one object with set_attachment, and then queries it directly
 * without sending any input event. Expected values largely sit in local case arrays walked by one
 * loop, so a failing row prints its own description. The two mapping classes number the same
 * inputs differently, so a raw number from one test can't be carried over to the other class.
 */
#include <gtest/gtest.h>

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/MappingFixture.h"
#include "flixel/input/gamepad/id/MayflashWiiRemoteID.h"
#include "flixel/input/gamepad/id/WiiRemoteID.h"
#include "flixel/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "flixel/input/gamepad/mappings/WiiRemoteMapping.h"
#include "runtime/Reflect.h"

namespace flixel::input::gamepad::mappings {
namespace {

using ID = FlxGamepadInputID;
using Attachment = FlxGamepadAttachment;

// The empty derived struct gives these tests a suite name of their own, while the shared fixture
// still does the setup.
struct WiiMappingsTest : gamepad_test::MappingFixture {};

// One row type serves both directions, because raw numbers and IDs both fit an int32_t: getID
// turns a raw number into an ID and getRawID does the reverse. The text in `what` is printed when
// the row fails.
struct Lookup {
  const char* what;
  int32_t got, want;
};

// The same raw number means something else under each attachment: 9 is X on the bare remote, A
// with the nunchuk and B with the classic controller. A miss is ID::NONE from getID but -1 from
// getRawID, so the two must not be mixed up when adding rows.
TEST_F(WiiMappingsTest, EachAttachmentHasItsOwnTables) {
  auto bare = runtime::make<WiiRemoteMapping>(Attachment::NONE);
  auto nunchuk = runtime::make<WiiRemoteMapping>(Attachment::WII_NUNCHUCK);
  auto classic = runtime::make<WiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER);
  // The tilt axes trade places: roll is 3 and pitch 2 on the bare remote, roll 2 and pitch 3 with
  // the nunchuk, and the classic controller gives -1 for pitch. Rows such as 31 and 32 mark the
  // end of a range: 31 is still a left stick direction with the nunchuk, while 32 is already NONE.
  const Lookup cases[] = {
      {"bare getID(9)", bare->getID(9), ID::X},
      {"bare getID(11)", bare->getID(11), ID::A},
      {"bare getID(22)", bare->getID(22), ID::DPAD_UP},
      {"bare getID(2)", bare->getID(2), ID::NONE},
      {"bare getID(28)", bare->getID(28), ID::NONE},
      {"bare TILT_ROLL", bare->getRawID(ID::TILT_ROLL), 3},
      {"bare TILT_PITCH", bare->getRawID(ID::TILT_PITCH), 2},
      {"bare stick direction", bare->getRawID(ID::LEFT_STICK_DIGITAL_UP), -1},
      {"bare LEFT_SHOULDER", bare->getRawID(ID::LEFT_SHOULDER), -1},
      {"nunchuk getID(9)", nunchuk->getID(9), ID::A},
      {"nunchuk getID(11)", nunchuk->getID(11), ID::LEFT_SHOULDER},
      {"nunchuk getID(12)", nunchuk->getID(12), ID::LEFT_TRIGGER},
      {"nunchuk getID(28)", nunchuk->getID(28), ID::LEFT_STICK_DIGITAL_UP},
      {"nunchuk getID(31)", nunchuk->getID(31), ID::LEFT_STICK_DIGITAL_RIGHT},
      {"nunchuk getID(32)", nunchuk->getID(32), ID::NONE},
      {"nunchuk getID(3)", nunchuk->getID(3), ID::NONE},
      {"nunchuk TILT_PITCH", nunchuk->getRawID(ID::TILT_PITCH), 3},
      {"nunchuk TILT_ROLL", nunchuk->getRawID(ID::TILT_ROLL), 2},
      {"nunchuk left stick left", nunchuk->getRawID(ID::LEFT_STICK_DIGITAL_LEFT), 30},
      {"nunchuk right stick", nunchuk->getRawID(ID::RIGHT_STICK_DIGITAL_UP), -1},
      {"classic getID(9)", classic->getID(9), ID::B},
      {"classic getID(10)", classic->getID(10), ID::A},
      {"classic getID(18)", classic->getID(18), ID::BACK},
      {"classic getID(20)", classic->getID(20), ID::EXTRA_0},
      {"classic getID(21)", classic->getID(21), ID::EXTRA_1},
      {"classic getID(35)", classic->getID(35), ID::RIGHT_STICK_DIGITAL_RIGHT},
      {"classic TILT_PITCH", classic->getRawID(ID::TILT_PITCH), -1},
      {"classic right stick down", classic->getRawID(ID::RIGHT_STICK_DIGITAL_DOWN), 33},
  };
  // EXPECT rather than ASSERT lets the loop go on, so one wrong row doesn't hide the rows after
  // it.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  // The bare remote offers its d-pad as the left stick. Sticks are compared by address, so the
  // mapping has to hand out the shared stick object itself; an equal copy would fail.
  EXPECT_EQ(bare->getAnalogStick(ID::LEFT_ANALOG_STICK), id::WiiRemoteID::REMOTE_DPAD.get());
  EXPECT_EQ(bare->getAnalogStick(ID::RIGHT_ANALOG_STICK), nullptr);
  EXPECT_EQ(nunchuk->leftStick.get(), id::WiiRemoteID::LEFT_ANALOG_STICK.get());
  EXPECT_EQ(nunchuk->rightStick, nullptr);
  EXPECT_EQ(classic->rightStick.get(), id::WiiRemoteID::RIGHT_ANALOG_STICK.get());
  EXPECT_EQ(id::WiiRemoteID::REMOTE_DPAD->mode, FlxAnalogToDigitalMode::ONLY_DIGITAL);
}

// A label depends on the ID together with the attachment: ID::A reads "a" on the bare remote but
// "b" on the classic controller. An ID can also have a label without having a raw number, as the
// Mayflash classic EXTRA_0 shows: it is labelled "1" here, while the Mayflash test expects -1 from
// getRawID.
TEST_F(WiiMappingsTest, LabelsFollowTheAttachmentNotTheRawID) {
  auto bare = runtime::make<WiiRemoteMapping>(Attachment::NONE);
  auto nunchuk = runtime::make<WiiRemoteMapping>(Attachment::WII_NUNCHUCK);
  auto classic = runtime::make<WiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER);
  auto mayflash = runtime::make<MayflashWiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER);
  // `got` is an optional so that "no label" stays distinct from an empty label; a null `want`
  // stands for the former.
  const struct {
    const char* what;
    std::optional<std::string> got;
    const char* want;
  } cases[] = {
      {"bare X", bare->getInputLabel(ID::X), "1"},
      {"bare A (base)", bare->getInputLabel(ID::A), "a"},
      {"bare GUIDE", bare->getInputLabel(ID::GUIDE), "home"},
      {"bare DPAD_LEFT (base)", bare->getInputLabel(ID::DPAD_LEFT), "left"},
      {"bare LEFT_SHOULDER", bare->getInputLabel(ID::LEFT_SHOULDER), nullptr},
      {"bare TILT_PITCH", bare->getInputLabel(ID::TILT_PITCH), nullptr},
      {"nunchuk LEFT_TRIGGER", nunchuk->getInputLabel(ID::LEFT_TRIGGER), "z"},
      {"nunchuk LEFT_SHOULDER", nunchuk->getInputLabel(ID::LEFT_SHOULDER), "c"},
      {"nunchuk stick up", nunchuk->getInputLabel(ID::LEFT_STICK_DIGITAL_UP), "ls-up"},
      {"nunchuk right stick", nunchuk->getInputLabel(ID::RIGHT_STICK_DIGITAL_UP), nullptr},
      {"classic BACK", classic->getInputLabel(ID::BACK), "minus"},
      {"classic A", classic->getInputLabel(ID::A), "b"},
      {"classic RIGHT_TRIGGER", classic->getInputLabel(ID::RIGHT_TRIGGER), "r"},
      {"classic EXTRA_1", classic->getInputLabel(ID::EXTRA_1), "2"},
      {"classic rs-left", classic->getInputLabel(ID::RIGHT_STICK_DIGITAL_LEFT), "rs-left"},
      {"Mayflash classic EXTRA_0", mayflash->getInputLabel(ID::EXTRA_0), "1"},
  };
  for (const auto& c : cases) {
    // Null needs its own branch. Comparing an optional string with a null char pointer would
    // report a mismatch for an empty optional, and for a filled one it would read text through the
    // null pointer.
    if (c.want)
      EXPECT_EQ(c.got, c.want) << c.what;
    else
      EXPECT_EQ(c.got, std::nullopt) << c.what;
  }
}

// Axis numbers here are raw ones from 0 to 5. Only axis 4 is flipped on the bare remote, and axes
// 2 and 3 carry motion with or without the nunchuk, which matches the raw tilt numbers in the
// first test.
TEST_F(WiiMappingsTest, AxisTests) {
  auto bare = runtime::make<WiiRemoteMapping>(Attachment::NONE);
  auto nunchuk = runtime::make<WiiRemoteMapping>(Attachment::WII_NUNCHUCK);
  auto classic = runtime::make<WiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER);
  auto mayflash = runtime::make<MayflashWiiRemoteMapping>(Attachment::WII_NUNCHUCK);
  for (int32_t axis = 0; axis < 6; ++axis) {
    EXPECT_EQ(bare->isAxisFlipped(axis), axis == 4) << axis;
    EXPECT_FALSE(mayflash->isAxisFlipped(axis)) << axis;
    EXPECT_EQ(bare->isAxisForMotion(axis), axis == 2 || axis == 3) << axis;
    EXPECT_EQ(nunchuk->isAxisForMotion(axis), axis == 2 || axis == 3) << axis;
    EXPECT_FALSE(classic->isAxisForMotion(axis)) << axis;
    EXPECT_FALSE(mayflash->isAxisForMotion(axis)) << axis;
  }
  // The two classes are opposites here: one reports motion and no pointer, the other a pointer and
  // no motion. That fits axes 2 and 3, which are tilt for the first and POINTER_X and POINTER_Y
  // for the Mayflash nunchuk.
  EXPECT_TRUE(bare->supportsMotion);
  EXPECT_FALSE(bare->supportsPointer);
  EXPECT_FALSE(mayflash->supportsMotion);
  EXPECT_TRUE(mayflash->supportsPointer);
}

TEST_F(WiiMappingsTest, Mayflash) {
  auto bare = runtime::make<MayflashWiiRemoteMapping>(Attachment::NONE);
  auto nunchuk = runtime::make<MayflashWiiRemoteMapping>(Attachment::WII_NUNCHUCK);
  auto classic = runtime::make<MayflashWiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER);
  // Several numbers sit lower than in WiiRemoteMapping: X is 8 instead of 9, classic BACK 16
  // instead of 18, and the nunchuk's stick up 26 instead of 28. The bare DPAD_UP is 22 in both.
  // The getID(-1) row matters because getRawID answers -1 for an input without a number, and
  // feeding that back must give NONE and not EXTRA_0.
  const Lookup cases[] = {
      {"bare getID(8)", bare->getID(8), ID::X},
      {"bare getID(19)", bare->getID(19), ID::GUIDE},
      {"bare getID(22)", bare->getID(22), ID::DPAD_UP},
      {"bare TILT_PITCH", bare->getRawID(ID::TILT_PITCH), -1},
      {"classic EXTRA_0", classic->getRawID(ID::EXTRA_0), -1},
      {"classic getID(18)", classic->getID(18), ID::NONE},
      {"classic getID(16)", classic->getID(16), ID::BACK},
      {"classic getID(-1)", classic->getID(-1), ID::NONE},
      {"classic LEFT_STICK_CLICK", classic->getRawID(ID::LEFT_STICK_CLICK), -1},
      {"classic getID(33)", classic->getID(33), ID::RIGHT_STICK_DIGITAL_RIGHT},
      {"nunchuk POINTER_X", nunchuk->getRawID(ID::POINTER_X), 2},
      {"nunchuk POINTER_Y", nunchuk->getRawID(ID::POINTER_Y), 3},
      {"nunchuk getID(2)", nunchuk->getID(2), ID::NONE},
      {"nunchuk getID(26)", nunchuk->getID(26), ID::LEFT_STICK_DIGITAL_UP},
      {"nunchuk getID(14)", nunchuk->getID(14), ID::LEFT_TRIGGER},
      {"nunchuk getID(15)", nunchuk->getID(15), ID::LEFT_SHOULDER},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_EQ(classic->getMappedInput(ID::A)->toString(), "MAYFLASH_WII(10)");
  EXPECT_EQ(nunchuk->leftStick.get(), id::MayflashWiiRemoteID::LEFT_ANALOG_STICK.get());
}

// One mapping object is reused throughout, so an entry or stick left over from the previous
// attachment would show up. Raw 9 goes from X to A to B, and the right stick must be gone again
// after the classic controller is unplugged.
TEST_F(WiiMappingsTest, ChangingTheAttachmentSwapsEverythingAtOnce) {
  auto m = runtime::make<WiiRemoteMapping>();
  EXPECT_EQ(m->leftStick, nullptr);  // built without one: no sticks yet
  // Setting NONE explicitly isn't the same as leaving the attachment unset: the freshly built
  // mapping has no left stick, whereas after this call the raw lookups work, and NONE set again at
  // the end yields the d-pad stick.
  m->set_attachment(Attachment::NONE);
  const int32_t held = 9;
  EXPECT_EQ(m->getID(held), ID::X);
  m->set_attachment(Attachment::WII_NUNCHUCK);
  EXPECT_EQ(m->getID(held), ID::A);
  EXPECT_EQ(m->leftStick.get(), id::WiiRemoteID::LEFT_ANALOG_STICK.get());
  EXPECT_EQ(m->getInputLabel(ID::X), "1");
  m->set_attachment(Attachment::WII_CLASSIC_CONTROLLER);
  EXPECT_EQ(m->getID(held), ID::B);
  EXPECT_EQ(m->getInputLabel(ID::X), "y");
  EXPECT_EQ(m->rightStick.get(), id::WiiRemoteID::RIGHT_ANALOG_STICK.get());
  m->set_attachment(Attachment::NONE);
  EXPECT_EQ(m->leftStick.get(), id::WiiRemoteID::REMOTE_DPAD.get());
  EXPECT_EQ(m->rightStick, nullptr);
}

// Scripts reach the setter through reflection with loosely typed values. Both mappings start with
// the classic controller, so ending at NONE proves that the call took effect.
TEST_F(WiiMappingsTest, ANullAttachmentFromAScriptIsNone) {
  for (runtime::Ref<FlxTypedGamepadMapping> m :
       {runtime::Ref<FlxTypedGamepadMapping>(
            runtime::make<WiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER)),
        runtime::Ref<FlxTypedGamepadMapping>(
            runtime::make<MayflashWiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER))}) {
    // A default-made Dynamic is the script's null. The call passes its arguments as a pointer and
    // a count, here a single one.
    runtime::Dynamic none;
    runtime::Reflect::call(runtime::Dynamic(m), "set_attachment", {&none, 1});
    EXPECT_EQ(m->attachment, Attachment::NONE);
    EXPECT_EQ(m->rightStick, nullptr);
    // The attachment is already NONE at this point, so this checks that an unknown number doesn't
    // select anything else. Raw 22 is DPAD_UP in the bare tables of both classes, so one lookup
    // serves both.
    runtime::Dynamic seven(7);
    runtime::Reflect::setProperty(runtime::Dynamic(m), runtime::Symbol("attachment"), seven);
    EXPECT_EQ(m->attachment, Attachment::NONE);
    EXPECT_EQ(m->getID(22), ID::DPAD_UP);
  }
}

}  // namespace
}  // namespace flixel::input::gamepad::mappings
