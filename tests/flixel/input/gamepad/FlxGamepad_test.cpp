/*
 * Exercises a single FlxGamepad against a single device: set writes raw control values, update
 * turns them into button states, and the axis queries read them through the dead zone and the
 * mapping's flips. States depend on the update before, so a test calls update once for each step
 * it wants to see. Directions of a stick are buttons as well, pressed when the axis crosses the
 * stick's threshold; the mapping decides which raw id stands for which input.
 */
#include "flixel/input/gamepad/FlxGamepad.h"

#include <gtest/gtest.h>

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/PadFixture.h"
#include "flixel/input/gamepad/id/OUYAID.h"
#include "flixel/input/gamepad/mappings/WiiRemoteMapping.h"
#include "runtime/Type.h"

namespace flixel::input::gamepad {
namespace {

using ID = FlxGamepadInputID;
using namespace FlxInputState;

struct FlxGamepadTest : gamepad_test::PadFixture {};

// The mapping's own copy of its left stick in another mode; the model's
// shared descriptors stay as they are.
void setLeftStickMode(FlxGamepad& g, FlxAnalogToDigitalMode mode) {
  const FlxTypedGamepadAnalogStick& shared = *g.mapping->leftStick;
  auto copy = runtime::make<FlxTypedGamepadAnalogStick>(shared.x, shared.y);
  // Made from the axes alone, the copy would have -1 for every direction and so no buttons to
  // press. The threshold is not carried over: the copy has the default 0.5, which the cases below
  // count on.
  copy->rawUp = shared.rawUp;
  copy->rawDown = shared.rawDown;
  copy->rawLeft = shared.rawLeft;
  copy->rawRight = shared.rawRight;
  copy->mode = mode;
  // Last, because shared refers to the stick this assignment replaces.
  g.mapping->leftStick = copy;
}

TEST_F(FlxGamepadTest, WithoutADeviceNothingChanges) {
  auto g = runtime::make<FlxGamepad>(0, manager.get());
  g->getButton(6)->press();
  g->update();
  g->update();
  EXPECT_EQ(g->buttons[6]->current, JUST_PRESSED) << "not even the buttons age";
  EXPECT_EQ(g->getAxisValue(0), 0);
  EXPECT_EQ(g->get_name(), std::nullopt);
  EXPECT_EQ(g->model, FlxGamepadModel::XINPUT);
  EXPECT_EQ(g->attachment, FlxGamepadAttachment::NONE);
  EXPECT_TRUE(g->connected);
}

// A value has to exceed the dead zone: 0.15 reads as 0, while 0.16 comes through whole, not
// reduced by the zone.
TEST_F(FlxGamepadTest, TheDeadZoneIsStrict) {
  auto g = pad();
  set(4, 0.15);  // left trigger, exactly the dead zone
  g->update();
  EXPECT_EQ(g->getAxis(ID::LEFT_TRIGGER), 0);
  EXPECT_EQ(g->buttons[4]->current, RELEASED) << "left alone, never pressed";
  // Pressed by hand, since a value in the zone cannot do it. The update then leaves it down: a
  // value inside the zone, unlike a drop to 0, does not release.
  g->buttons[4]->press();
  g->update();
  EXPECT_TRUE(g->buttons[4]->hasState(PRESSED)) << "left alone, not released either";
  g->buttons[4]->reset();
  set(4, 0.16);
  g->update();
  EXPECT_DOUBLE_EQ(g->getAxis(ID::LEFT_TRIGGER), 0.16);
  EXPECT_EQ(g->buttons[4]->current, JUST_PRESSED);
  EXPECT_DOUBLE_EQ(g->buttons[4]->value, 0.16);
  set(4, -0.5);  // either direction presses
  g->update();
  // The size of the value counts, not its sign; going from 0.16 to -0.5 is one continued press,
  // not a new one.
  EXPECT_EQ(g->buttons[4]->current, PRESSED);
  EXPECT_EQ(g->get_name(), "test pad");
}

TEST_F(FlxGamepadTest, TheGlobalDeadZoneWinsWhileSet) {
  auto g = pad();
  manager->globalDeadZone = 0.3;
  g->set_deadZone(0.1);
  EXPECT_DOUBLE_EQ(g->get_deadZone(), 0.3);
  manager->globalDeadZone.reset();
  EXPECT_DOUBLE_EQ(g->get_deadZone(), 0.1);
  EXPECT_EQ(g->toString(), "(id: 0 | model: XINPUT | deadZone: 0.1)");
}

TEST_F(FlxGamepadTest, CircularDeadZoneMeasuresTheStick) {
  auto g = pad();
  set(0, 0.1);
  set(1, 0.12);
  const FlxTypedGamepadAnalogStick* left = g->mapping->leftStick.get();
  EXPECT_EQ(g->getXAxis(ID::LEFT_ANALOG_STICK), 0);
  EXPECT_EQ(g->getYAxis(ID::LEFT_ANALOG_STICK), 0);
  // Per axis, 0.1 and 0.12 are both under 0.15. Together they have length sqrt(0.01 + 0.0144),
  // about 0.156, which is outside, so both axes now read their own value. The mode applies at the
  // next query, with no update.
  g->deadZoneMode = FlxGamepadDeadZoneMode::CIRCULAR;
  EXPECT_DOUBLE_EQ(g->getXAxis(ID::LEFT_ANALOG_STICK), 0.1);
  EXPECT_DOUBLE_EQ(g->getAnalogYAxisValue(left), 0.12);
  EXPECT_EQ(g->getAnalogAxisValueCircular(nullptr, 0), 0);
  auto axes = g->getAnalogAxes(ID::LEFT_ANALOG_STICK);
  EXPECT_DOUBLE_EQ(axes->x, 0.1);
  // Hands the point back to its pool, so axes is not to be read after this.
  axes->put();
  set(0, 0.05);  // length about 0.13: inside
  EXPECT_EQ(g->getXAxis(ID::LEFT_ANALOG_STICK), 0);
}

TEST_F(FlxGamepadTest, EachModelGetsItsMapping) {
  auto g = pad();
  const struct {
    FlxGamepadModel model;
    const char* mapping;
  } cases[] = {{FlxGamepadModel::LOGITECH, "LogitechMapping"},
               {FlxGamepadModel::OUYA, "OUYAMapping"},
               {FlxGamepadModel::PS4, "PS4Mapping"},
               {FlxGamepadModel::PS5, "PS4Mapping"},
               {FlxGamepadModel::PSVITA, "PSVitaMapping"},
               {FlxGamepadModel::XINPUT, "XInputMapping"},
               {FlxGamepadModel::MAYFLASH_WII_REMOTE, "MayflashWiiRemoteMapping"},
               {FlxGamepadModel::WII_REMOTE, "WiiRemoteMapping"},
               {FlxGamepadModel::MFI, "MFiMapping"},
               {FlxGamepadModel::SWITCH_PRO, "SwitchProMapping"},
               {FlxGamepadModel::SWITCH_JOYCON_LEFT, "SwitchJoyconLeftMapping"},
               {FlxGamepadModel::SWITCH_JOYCON_RIGHT, "SwitchJoyconRightMapping"},
               {FlxGamepadModel::UNKNOWN, "XInputMapping"}};
  // PS5 shares the PS4 table, and UNKNOWN falls back to XInput, so a pad has a mapping for each of
  // these models.
  for (const auto& c : cases) {
    auto mapping = g->createMappingForModel(c.model);
    EXPECT_EQ(runtime::Type::getClassName(mapping->getClass()),
              std::string("flixel.input.gamepad.mappings.") + c.mapping)
        << c.mapping;
  }
  auto* before = g->mapping.get();
  g->set_model(FlxGamepadModel::PS4);
  EXPECT_NE(g->mapping.get(), before);
  EXPECT_EQ(g->getInputLabel(ID::B), "circle");
  EXPECT_EQ(g->model, FlxGamepadModel::PS4);
  EXPECT_EQ(g->detectedModel, FlxGamepadModel::XINPUT);
  EXPECT_EQ(g->getMappedInput(ID::A)->toString(), "PS4(6)");
}

TEST_F(FlxGamepadTest, StateQueries) {
  auto g = pad();
  g->update();
  EXPECT_TRUE(g->checkStatus(ID::NONE, PRESSED));
  EXPECT_FALSE(g->anyButton());
  EXPECT_FALSE(g->anyInput());
  EXPECT_EQ(g->firstPressedID(), -1);
  set(4, 0.9);  // a held trigger is a pressed button at its raw id
  set(7, 1);    // B
  g->update();
  EXPECT_TRUE(g->anyButton());
  EXPECT_TRUE(g->checkStatus(ID::ANY, JUST_PRESSED));
  EXPECT_FALSE(g->checkStatus(ID::NONE, PRESSED));
  // The lowest raw id wins, not the latest press: 4 comes before 7.
  EXPECT_EQ(g->firstPressedRawID(), 4);
  EXPECT_EQ(g->firstPressedID(), ID::LEFT_TRIGGER);
  EXPECT_EQ(g->firstJustPressedID(), ID::LEFT_TRIGGER);
  EXPECT_TRUE(g->anyJustPressed({ID::X, ID::B}));
  EXPECT_FALSE(g->anyPressed({}));
  // One match is enough; raw 99, which is not pressed, does not stop the search.
  EXPECT_TRUE(g->anyPressedRaw({99, 7}));
  EXPECT_FALSE(g->checkStatus(ID::GUIDE, PRESSED)) << "raw id -1 is no button";
  set(7, 0);
  g->update();
  EXPECT_EQ(g->firstJustReleasedID(), ID::B);
  EXPECT_TRUE(g->anyJustReleased({ID::B}));
  // Releases the states without touching the values, which still show the trigger at 0.9.
  g->reset();
  EXPECT_FALSE(g->anyButton());
  EXPECT_DOUBLE_EQ(g->buttons[4]->value, 0.9) << "values stay";
}

TEST_F(FlxGamepadTest, ButtonsExistOnlyWhereSomethingCanPressThem) {
  auto g = pad(FlxGamepadModel::OUYA);
  EXPECT_EQ(g->getButton(-1), nullptr);
  EXPECT_EQ(g->getButton(-5), nullptr);
  EXPECT_EQ(g->getButton(id::OUYAID::HOME), nullptr);
  EXPECT_TRUE(g->buttons.empty());
  EXPECT_NE(g->getButton(30), nullptr) << "the right stick's right direction";
  EXPECT_EQ(g->getButton(31), nullptr);
  EXPECT_FALSE(g->checkStatus(ID::GUIDE, PRESSED));
}

TEST_F(FlxGamepadTest, StickDirectionsPressTheirButtons) {
  const struct {
    const char* name;
    FlxGamepadModel model;
    FlxAnalogToDigitalMode mode;
    int axis;
    // A press needs a crossing, so each case has a value before and one after. 0.4 is beyond the
    // dead zone but short of the 0.5 threshold, so the first update presses no direction.
    double from, to;
    int raw;
    int32_t state;
  } cases[] = {
      {"x 0.4 to 0.6 presses right", FlxGamepadModel::XINPUT, FlxAnalogToDigitalMode::BOTH, 0, 0.4, 0.6, 24,
       JUST_PRESSED},
      {"x 0.4 to -0.6 presses left", FlxGamepadModel::XINPUT, FlxAnalogToDigitalMode::BOTH, 0, 0.4, -0.6, 23,
       JUST_PRESSED},
      {"y 0 to 0.7 presses down", FlxGamepadModel::XINPUT, FlxAnalogToDigitalMode::ONLY_DIGITAL, 1, 0, 0.7,
       22, JUST_PRESSED},
      {"Vita left y +0.6 is up", FlxGamepadModel::PSVITA, FlxAnalogToDigitalMode::BOTH, 1, 0, 0.6, 21,
       JUST_PRESSED},
      {"bare Wii remote y -0.6", FlxGamepadModel::WII_REMOTE, FlxAnalogToDigitalMode::ONLY_DIGITAL, 1, 0,
       -0.6, 22, JUST_PRESSED},
  };
  for (const auto& c : cases) {
    device = std::make_shared<platform::app::GameInputDevice>(2, "stick");
    auto g = pad(c.model);
    // Comes after the pad has its model, since a new model brings a new mapping and would drop the
    // copy.
    setLeftStickMode(*g, c.mode);
    set(c.axis, c.from);
    g->update();
    set(c.axis, c.to);
    g->update();
    ASSERT_NE(g->getButton(c.raw), nullptr) << c.name;
    EXPECT_EQ(g->buttons[c.raw]->current, c.state) << c.name;
  }
  // Held, then back to the threshold.
  device = std::make_shared<platform::app::GameInputDevice>(3, "stick");
  auto g = pad();
  set(0, 0.4);
  g->update();
  set(0, 0.6);
  g->update();
  g->update();
  EXPECT_EQ(g->buttons[24]->current, PRESSED);
  set(0, 0.5);
  // The threshold is strict too: at exactly 0.5 the stick no longer counts as pushed.
  g->update();
  EXPECT_EQ(g->buttons[24]->current, JUST_RELEASED);
  // ONLY_ANALOG never presses a direction, however far the stick goes.
  setLeftStickMode(*g, FlxAnalogToDigitalMode::ONLY_ANALOG);
  set(1, -1);
  g->update();
  EXPECT_FALSE(g->checkStatusRaw(21, PRESSED));
  EXPECT_DOUBLE_EQ(g->getYAxis(ID::LEFT_ANALOG_STICK), -1) << "the value reads the same";
}

TEST_F(FlxGamepadTest, FlippedAxesAndTheirDirections) {
  auto vita = pad(FlxGamepadModel::PSVITA);
  set(1, 0.6);
  vita->update();
  // Raw +0.6 is flipped to -0.6, and negative y is up.
  EXPECT_DOUBLE_EQ(vita->getYAxis(ID::LEFT_ANALOG_STICK), -0.6);
  EXPECT_TRUE(vita->checkStatus(ID::LEFT_STICK_DIGITAL_UP, JUST_PRESSED));
  EXPECT_DOUBLE_EQ(vita->applyAxisFlip(0.5, 3), -0.5);
  EXPECT_DOUBLE_EQ(vita->applyAxisFlip(0.5, 0), 0.5);

  device = std::make_shared<platform::app::GameInputDevice>(4, "wii");
  auto wii = pad(FlxGamepadModel::WII_REMOTE);
  set(1, -0.6);
  wii->update();
  EXPECT_TRUE(wii->checkStatusRaw(22, JUST_PRESSED));
  EXPECT_TRUE(wii->checkStatus(ID::DPAD_UP, JUST_PRESSED));
  // One push presses two buttons, raw 1 for the axis and raw 22 for the direction; the lower raw
  // id is reported.
  EXPECT_EQ(wii->firstJustPressedRawID(), 1) << "the axis itself is a pressed button too";
  EXPECT_EQ(wii->firstJustPressedID(), ID::NONE) << "which the bare remote maps to nothing";
  set(4, 0.5);  // the flipped null axis belongs to no stick: read as it is
  EXPECT_DOUBLE_EQ(wii->getAxisValue(4), 0.5);
}

TEST_F(FlxGamepadTest, TheAttachmentReachesTheMapping) {
  auto g = pad(FlxGamepadModel::WII_REMOTE);
  set(9, 1);
  g->update();
  EXPECT_TRUE(g->pressed->check(ID::X)) << "bare: raw 9 is the remote's 1";
  g->set_attachment(FlxGamepadAttachment::WII_NUNCHUCK);
  EXPECT_EQ(g->mapping->attachment, FlxGamepadAttachment::WII_NUNCHUCK);
  // States are kept by raw id, so no update is needed: raw 9 stays down and only its meaning
  // changes.
  EXPECT_TRUE(g->pressed->check(ID::A)) << "held across the change: now the nunchuk's A";
  EXPECT_FALSE(g->pressed->check(ID::X));
  // The same model again still builds a new mapping; the pad keeps the attachment and passes it
  // on.
  g->set_model(FlxGamepadModel::WII_REMOTE);
  EXPECT_EQ(g->mapping->attachment, FlxGamepadAttachment::WII_NUNCHUCK) << "a new mapping gets it too";
}

TEST_F(FlxGamepadTest, DestroyDisconnects) {
  auto g = pad();
  g->update();
  g->destroy();
  EXPECT_FALSE(g->connected);
  EXPECT_TRUE(g->buttons.empty());
  EXPECT_EQ(g->manager.get(), nullptr);
  // Queries still have to answer on a destroyed pad, which has no buttons left.
  EXPECT_FALSE(g->anyButton());
}

}  // namespace
}  // namespace flixel::input::gamepad
