// Every model's table as its rows: per input id the raw id and the label,
// then the raw ids whose way back differs from the rows.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/MappingFixture.h"
#include "flixel/input/gamepad/mappings/LogitechMapping.h"
#include "flixel/input/gamepad/mappings/MFiMapping.h"
#include "flixel/input/gamepad/mappings/OUYAMapping.h"
#include "flixel/input/gamepad/mappings/PS4Mapping.h"
#include "flixel/input/gamepad/mappings/PSVitaMapping.h"
#include "flixel/input/gamepad/mappings/SwitchJoyconLeftMapping.h"
#include "flixel/input/gamepad/mappings/SwitchJoyconRightMapping.h"
#include "flixel/input/gamepad/mappings/SwitchProMapping.h"
#include "flixel/input/gamepad/mappings/XInputMapping.h"

namespace flixel::input::gamepad::mappings {
namespace {

using ID = FlxGamepadInputID;

// Every test gets a fresh gamepad manager from the base fixture, so the accept mode is at its
// default whatever other tests have set.
struct ModelMappingsTest : gamepad_test::MappingFixture {};

// "NAME raw label" per line; "-" is no label. Ids left out have raw id -1
// and no label, the stick directions and ACCEPT/CANCEL aside.
void expectRows(const FlxTypedGamepadMapping& m, const char* model, const std::string& rows) {
  // Stream extraction treats spaces and line breaks alike, which is why the tables can put several
  // rows on one line. It also means that a label cannot contain a space.
  std::istringstream in(rows);
  std::string name, label;
  int32_t raw;
  // Reading ends at the first row that lacks a part or has no number in the middle, so each row
  // needs all three parts, with "-" where there is no label.
  while (in >> name >> raw >> label) {
    const int32_t id = ID::fromString(name);
    // A misspelt name would turn into NONE and be checked against the wrong id. The assertion
    // leaves this helper, so the remaining rows of the table are skipped, but the calling test
    // goes on with its next statement.
    ASSERT_NE(id, ID::NONE) << name;
    EXPECT_EQ(m.getRawID(id), raw) << model << " " << name;
    if (label == "-")
      EXPECT_EQ(m.getInputLabel(id), std::nullopt) << model << " " << name;
    else
      EXPECT_EQ(m.getInputLabel(id), label) << model << " " << name;
  }
}

// "raw NAME" per line: what getID answers.
void expectIDs(const FlxTypedGamepadMapping& m, const char* model, const std::string& rows) {
  // The order of the parts is reversed here, with the raw id first. NONE is a valid answer in
  // these rows, meaning that the raw id leads to no input.
  std::istringstream in(rows);
  std::string name;
  int32_t raw;
  while (in >> raw >> name) EXPECT_EQ(m.getID(raw), ID::fromString(name)) << model << " raw " << raw;
}

TEST_F(ModelMappingsTest, XInput) {
  auto m = runtime::make<XInputMapping>();
  expectRows(*m, "XInput",
             R"(A 6 a  B 7 b  X 8 x  Y 9 y  LEFT_SHOULDER 15 lb  RIGHT_SHOULDER 16 rb  BACK 10 back
    START 12 start  LEFT_STICK_CLICK 13 ls-click  RIGHT_STICK_CLICK 14 rs-click  GUIDE -1 -  DPAD_UP 17 up
    DPAD_DOWN 18 down  DPAD_LEFT 19 left  DPAD_RIGHT 20 right  LEFT_TRIGGER 4 lt  RIGHT_TRIGGER 5 rt
    LEFT_STICK_DIGITAL_UP 21 ls-up  LEFT_STICK_DIGITAL_RIGHT 24 ls-right  RIGHT_STICK_DIGITAL_DOWN 26 rs-down
    RIGHT_STICK_DIGITAL_LEFT 27 rs-left  TILT_PITCH -1 -  EXTRA_0 -1 -  DPAD -1 -)");
  // This model has no raw id for GUIDE, yet -1 still leads back to GUIDE. The stick axes 0 and 3
  // are not buttons and give NONE. The stick directions fill 21 to 28, so 29 is the first id past
  // the end.
  expectIDs(*m, "XInput",
            "-1 GUIDE  4 LEFT_TRIGGER  5 RIGHT_TRIGGER  0 NONE  3 NONE  11 NONE  21 LEFT_STICK_DIGITAL_UP "
            "28 RIGHT_STICK_DIGITAL_RIGHT  29 NONE");
  // A button without a raw id still gets a mapped input, which carries the -1.
  EXPECT_EQ(m->getMappedInput(ID::GUIDE)->toString(), "X_INPUT(-1)");
  EXPECT_FALSE(m->supportsMotion);
  EXPECT_FALSE(m->supportsPointer);
}

TEST_F(ModelMappingsTest, PS4) {
  auto m = runtime::make<PS4Mapping>();
  expectRows(*m, "PS4",
             R"(A 6 x  B 7 circle  X 8 square  Y 9 triangle  LEFT_SHOULDER 15 l1  RIGHT_SHOULDER 16 r1
    BACK 10 share  START 12 options  LEFT_STICK_CLICK 13 ls-click  RIGHT_STICK_CLICK 14 rs-click  GUIDE 11 ps
    DPAD_UP 17 up  DPAD_DOWN 18 down  DPAD_LEFT 19 left  DPAD_RIGHT 20 right  LEFT_TRIGGER 4 l2  RIGHT_TRIGGER 5 r2
    LEFT_STICK_DIGITAL_UP 22 ls-up  RIGHT_STICK_DIGITAL_RIGHT 29 rs-right  EXTRA_0 -1 -)");
  // The triggers work in one direction only: LEFT_TRIGGER gives raw id 4, but 4 gives NONE. The
  // stick directions start at 22 and end at 29, one higher than on XInput, so 21 and 30 mark the
  // gaps on either side.
  expectIDs(*m, "PS4", "4 NONE  5 NONE  30 NONE  6 A  11 GUIDE  22 LEFT_STICK_DIGITAL_UP  21 NONE");
  EXPECT_EQ(m->getMappedInput(ID::A)->toString(), "PS4(6)");
  EXPECT_TRUE(m->supportsMotion);
  EXPECT_TRUE(m->supportsPointer);
}

TEST_F(ModelMappingsTest, PSVita) {
  auto m = runtime::make<PSVitaMapping>();
  // The triggers have labels although their raw id is -1, while the stick clicks and GUIDE have
  // neither. A label is therefore no proof that a button can be read.
  expectRows(*m, "PSVita",
             R"(A 6 x  B 7 circle  X 8 square  Y 9 triangle  LEFT_SHOULDER 15 l1  RIGHT_SHOULDER 16 r1
    BACK 10 select  START 12 start  DPAD_UP 17 up  DPAD_DOWN 18 down  DPAD_LEFT 19 left  DPAD_RIGHT 20 right
    LEFT_TRIGGER -1 l2  RIGHT_TRIGGER -1 r2  LEFT_STICK_CLICK -1 -  RIGHT_STICK_CLICK -1 -  GUIDE -1 -
    LEFT_STICK_DIGITAL_DOWN 22 ls-down)");
  // Unlike on XInput, -1 leads to NONE here, though several inputs have that raw id.
  expectIDs(*m, "PSVita",
            "22 LEFT_STICK_DIGITAL_DOWN  21 LEFT_STICK_DIGITAL_UP  11 NONE  13 NONE  14 NONE  -1 NONE");
  // Indexed by axis: 1 and 3 are flipped, and the other four are not.
  const bool flipped[] = {false, true, false, true, false, false};
  for (int32_t axis = 0; axis < 6; ++axis) EXPECT_EQ(m->isAxisFlipped(axis), flipped[axis]) << axis;
}

TEST_F(ModelMappingsTest, Logitech) {
  auto m = runtime::make<LogitechMapping>();
  // The face and shoulder buttons are labelled with numbers, each one higher than the raw id: A is
  // raw id 1 with label 2, and LEFT_TRIGGER is 6 with label 7.
  expectRows(*m, "Logitech", R"(A 1 2  B 2 3  X 0 1  Y 3 4  LEFT_SHOULDER 4 5  RIGHT_SHOULDER 5 6  BACK 8 9
    START 9 10  LEFT_STICK_CLICK 10 ls-click  RIGHT_STICK_CLICK 11 rs-click  GUIDE -5 logitech  DPAD_UP 16 up
    DPAD_DOWN 17 down  DPAD_LEFT 18 left  DPAD_RIGHT 19 right  LEFT_TRIGGER 6 7  RIGHT_TRIGGER 7 8
    LEFT_STICK_DIGITAL_UP 24 ls-up  RIGHT_STICK_DIGITAL_LEFT 30 rs-left)");
  // GUIDE has the raw id -5 and is found again from it, so a negative id does not always mean a
  // missing button. The value -1 gives NONE. The stick directions run from 24 to 31, after the
  // d-pad at 16 to 19.
  expectIDs(*m, "Logitech", "-5 GUIDE  0 X  -1 NONE  12 NONE  15 NONE  31 RIGHT_STICK_DIGITAL_RIGHT");
}

TEST_F(ModelMappingsTest, OUYA) {
  auto m = runtime::make<OUYAMapping>();
  // GUIDE has a raw id far outside the range of the other buttons, so ids cannot be assumed to be
  // small. BACK and START are absent, which is why 10 and 12 give NONE below.
  expectRows(*m, "OUYA", R"(A 6 o  B 7 a  X 8 u  Y 9 y  LEFT_SHOULDER 15 lb  RIGHT_SHOULDER 16 rb
    LEFT_STICK_CLICK 13 ls-click  RIGHT_STICK_CLICK 14 rs-click  GUIDE 16777234 home  DPAD_UP 17 up
    DPAD_DOWN 18 down  DPAD_LEFT 19 left  DPAD_RIGHT 20 right  LEFT_TRIGGER 4 lt  RIGHT_TRIGGER 5 rt  BACK -1 -
    START -1 -  LEFT_STICK_DIGITAL_UP 23 ls-up)");
  // The neighbour of the large GUIDE id is tested as well, to show that only the exact value
  // matches. Unlike on PS4 and MFi, raw id 4 leads back to its trigger.
  expectIDs(*m, "OUYA",
            "16777234 GUIDE  16777235 NONE  10 NONE  11 NONE  12 NONE  4 LEFT_TRIGGER  30 "
            "RIGHT_STICK_DIGITAL_RIGHT");
}

TEST_F(ModelMappingsTest, MFi) {
  auto m = runtime::make<MFiMapping>();
  expectRows(*m, "MFi", R"(A 6 a  B 7 b  X 8 x  Y 9 y  LEFT_SHOULDER 15 lb  RIGHT_SHOULDER 16 rb  BACK 10 back
    START 12 start  LEFT_STICK_CLICK 13 ls-click  RIGHT_STICK_CLICK 14 rs-click  GUIDE 11 guide  DPAD_UP 17 up
    DPAD_DOWN 18 down  DPAD_LEFT 19 left  DPAD_RIGHT 20 right  LEFT_TRIGGER 4 lt  RIGHT_TRIGGER 5 rt)");
  // Raw ids 4 and 5 give NONE although the triggers map to them, as on PS4. The stick directions
  // begin at 21 even though GUIDE takes 11.
  expectIDs(*m, "MFi", "11 GUIDE  4 NONE  5 NONE  21 LEFT_STICK_DIGITAL_UP");
}

TEST_F(ModelMappingsTest, SwitchPro) {
  auto m = runtime::make<SwitchProMapping>();
  // Input ids name positions and labels name the print on the pad, so A, with raw id 6 as on
  // XInput, carries the label "b", and X and Y are swapped in the same way.
  expectRows(*m, "SwitchPro",
             R"(A 6 b  B 7 a  X 8 y  Y 9 x  LEFT_SHOULDER 15 l  RIGHT_SHOULDER 16 r  BACK 10 minus
    START 12 plus  LEFT_STICK_CLICK 13 ls-click  RIGHT_STICK_CLICK 14 rs-click  GUIDE 11 home  DPAD_UP 17 up
    DPAD_DOWN 18 down  DPAD_LEFT 19 left  DPAD_RIGHT 20 right  LEFT_TRIGGER 4 zl  RIGHT_TRIGGER 5 zr
    EXTRA_0 21 capture  TILT_PITCH -1 -  TILT_ROLL -1 -)");
  // The capture button takes 21, which moves the stick directions to 22 through 29.
  expectIDs(*m, "SwitchPro",
            "21 EXTRA_0  22 LEFT_STICK_DIGITAL_UP  29 RIGHT_STICK_DIGITAL_RIGHT  30 NONE  3 NONE");
  EXPECT_TRUE(m->supportsMotion);
  // On this model the bottom button is not the one that accepts, which matters when the accept
  // mode is left to the mapping.
  EXPECT_FALSE(m->bottomIsAccept);
}

TEST_F(ModelMappingsTest, JoyconLeft) {
  auto m = runtime::make<SwitchJoyconLeftMapping>();
  // A single Joy-Con has one stick, reported as the left one, so the right stick's click and
  // directions have the raw id -1. There is no d-pad either: its four buttons act as A, B, X and
  // Y, labelled by direction. EXTRA_0 takes raw id 10, where other models have BACK.
  expectRows(*m, "JoyconLeft",
             R"(A 6 down  B 7 right  X 8 left  Y 9 up  LEFT_SHOULDER 15 sl  RIGHT_SHOULDER 16 sr
    START 12 minus  LEFT_STICK_CLICK 13 ls-click  LEFT_TRIGGER 4 zl  EXTRA_0 10 l  BACK -1 -  GUIDE -1 -
    DPAD_UP -1 -  RIGHT_STICK_CLICK -1 -  RIGHT_TRIGGER -1 -  RIGHT_STICK_DIGITAL_UP -1 -
    LEFT_STICK_DIGITAL_DOWN 23 ls-down  LEFT_STICK_DIGITAL_LEFT 24 ls-left  TILT_PITCH -1 -)");
  // The four directions of the one stick are 22 to 25, so 21 lies just before them. Only the left
  // trigger exists, hence NONE for 5.
  expectIDs(*m, "JoyconLeft", "10 EXTRA_0  21 NONE  5 NONE  11 NONE  14 NONE  25 LEFT_STICK_DIGITAL_RIGHT");
  // Asking for a stick the model lacks gives null, so callers have to check the result.
  EXPECT_EQ(m->getAnalogStick(ID::RIGHT_ANALOG_STICK), nullptr);
  EXPECT_TRUE(m->supportsMotion);
}

TEST_F(ModelMappingsTest, JoyconRight) {
  auto m = runtime::make<SwitchJoyconRightMapping>();
  // The counterpart of the left Joy-Con: it has the right trigger in place of the left one and
  // also has GUIDE. Its only stick is still reported as the left stick.
  expectRows(*m, "JoyconRight", R"(A 6 a  B 7 x  X 8 b  Y 9 y  LEFT_SHOULDER 15 sl  RIGHT_SHOULDER 16 sr
    START 12 plus  LEFT_STICK_CLICK 13 ls-click  GUIDE 11 home  RIGHT_TRIGGER 5 zr  EXTRA_0 10 r  BACK -1 -
    LEFT_TRIGGER -1 -  DPAD_LEFT -1 -  RIGHT_STICK_DIGITAL_DOWN -1 -  LEFT_STICK_DIGITAL_UP 22 ls-up
    TILT_ROLL -1 -)");
  expectIDs(*m, "JoyconRight", "11 GUIDE  14 NONE  5 RIGHT_TRIGGER  4 NONE  22 LEFT_STICK_DIGITAL_UP");
  EXPECT_EQ(m->getAnalogStick(ID::RIGHT_ANALOG_STICK), nullptr);
  EXPECT_TRUE(m->supportsMotion);
}

TEST_F(ModelMappingsTest, MappingsOfAModelShareTheirRawIDClassDescriptors) {
  auto a = runtime::make<XInputMapping>();
  auto b = runtime::make<XInputMapping>();
  // Asserted first because two null sticks would also compare equal below.
  ASSERT_NE(a->leftStick, nullptr);
  // Compares addresses: both mappings point to the same stick descriptor, so changing it through
  // one mapping would show in the other.
  EXPECT_EQ(a->leftStick.get(), b->leftStick.get());
  EXPECT_EQ(a->rightStick.get(), b->rightStick.get());
  EXPECT_EQ(a->getAnalogStick(ID::LEFT_ANALOG_STICK), a->leftStick.get());
  EXPECT_EQ(
      a->leftStick->toString(),
      "(x: 0 | y: 1 | rawUp: 21 | rawDown: 22 | rawLeft: 23 | rawRight: 24 | digitalThreshold: 0.5 | mode: "
      "BOTH)");
}

}  // namespace
}  // namespace flixel::input::gamepad::mappings
