/*
 * Checks what a gamepad's button, analog, pointer and motion lists report as its device's values
 * change. A test writes raw control values with set(), calls update() to turn them into states,
 * and then asks the lists. Without an update the lists keep their earlier answers, and a "just"
 * state lasts for a single update. Some checks use the C++ getters and others follow dotted
 * property paths by reflection, as scripts do.
 */
#include <gtest/gtest.h>

#include "flixel/input/gamepad/FlxGamepad.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/PadFixture.h"
#include "runtime/Reflect.h"

namespace flixel::input::gamepad {
namespace {

using ID = FlxGamepadInputID;
using namespace FlxInputState;
using runtime::Dynamic;
using runtime::Symbol;

struct GamepadListsTest : gamepad_test::PadFixture {
  // Follows a dotted path one property at a time. For "analog.value.LEFT_STICK_X" the loop reads
  // analog and then value, and the last name, which has no dot after it, is read by the return
  // statement.
  static Dynamic read(const Dynamic& object, const char* path) {
    Dynamic v = object;
    std::string rest = path;
    for (size_t dot; (dot = rest.find('.')) != std::string::npos; rest = rest.substr(dot + 1))
      v = runtime::Reflect::getProperty(v, Symbol(rest.substr(0, dot)));
    return runtime::Reflect::getProperty(v, Symbol(rest));
  }
};

TEST_F(GamepadListsTest, WithoutButtonsAllAndNoneHoldForEveryState) {
  // No update has run, so the gamepad has no buttons yet. Statements about all of them and about
  // none of them are then both true, while ANY needs at least one and is false.
  auto g = pad();
  for (auto* list : {g->pressed.get(), g->released.get(), g->justPressed.get(), g->justReleased.get()}) {
    EXPECT_TRUE(list->get_ALL()) << list->status;
    EXPECT_TRUE(list->get_NONE()) << list->status;
    EXPECT_FALSE(list->get_ANY()) << list->status;
  }
  EXPECT_EQ(g->pressed->status, PRESSED);
  EXPECT_EQ(g->released->status, RELEASED);
  EXPECT_EQ(g->justPressed->status, JUST_PRESSED);
  EXPECT_EQ(g->justReleased->status, JUST_RELEASED);
}

TEST_F(GamepadListsTest, ButtonListsAnswerByNameAndByRawID) {
  auto g = pad();
  set(6, 1);  // A
  g->update();
  Dynamic gd(g);
  EXPECT_TRUE(read(gd, "justPressed.A").isTrue());
  // ACCEPT is no button of its own. With the manager's default accept mode it stands for A on this
  // model.
  EXPECT_TRUE(read(gd, "pressed.ACCEPT").isTrue());
  EXPECT_FALSE(read(gd, "pressed.B").isTrue());
  EXPECT_TRUE(read(gd, "released.B").isTrue());
  EXPECT_FALSE(read(gd, "pressed.GUIDE").isTrue()) << "the model lacks it";
  EXPECT_FALSE(read(gd, "released.GUIDE").isTrue()) << "a missing button has no state at all";
  EXPECT_EQ(g->justPressed->check(ID::ANY), g->justPressed->get_ANY());
  EXPECT_TRUE(g->justPressed->check(ID::ANY));
  EXPECT_FALSE(g->justPressed->check(ID::NONE));
  EXPECT_TRUE(g->justPressed->checkRaw(6));
  EXPECT_FALSE(g->justPressed->get_ALL());
  EXPECT_FALSE(g->pressed->check(ID::NONE));
  set(6, 0);
  g->update();
  // The first update makes A just released, and the second settles it into plain released.
  g->update();
  EXPECT_TRUE(g->pressed->check(ID::NONE));
  EXPECT_TRUE(g->released->get_ALL());
  EXPECT_TRUE(read(gd, "released.ALL").isTrue());
}

TEST_F(GamepadListsTest, AnalogValues) {
  auto g = pad();
  set(0, 0.5);
  set(3, -0.75);
  set(5, 1);
  g->update();
  Dynamic gd(g);
  // Raw controls 0, 3 and 5 are the left stick's x, the right stick's y and the right trigger.
  // Controls that were not set read 0, and so do pointer and motion values, which this model does
  // not support.
  const struct {
    const char* path;
    double value;
  } cases[] = {{"analog.value.LEFT_STICK_X", 0.5},
               {"analog.value.LEFT_STICK_Y", 0},
               {"analog.value.RIGHT_STICK_Y", -0.75},
               {"analog.value.RIGHT_TRIGGER", 1},
               {"analog.value.LEFT_TRIGGER", 0},
               {"analog.value.POINTER_X", 0},
               {"pointer.X", 0},
               {"motion.TILT_PITCH", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(read(gd, c.path).asFloat(), c.value) << c.path;
  EXPECT_FALSE(g->pointer->get_isSupported());
  EXPECT_FALSE(g->motion->get_isSupported());
}

TEST_F(GamepadListsTest, StickStatesFollowTheDeadZone) {
  auto g = pad();
  set(1, 0.05);  // y rests inside
  // The value 0.05 lies inside the dead zone, so y does not count as moved in this update or the
  // next.
  g->update();
  set(0, 0.5);  // x leaves the dead zone
  g->update();
  EXPECT_TRUE(g->analog->justMoved->get_LEFT_STICK());
  EXPECT_TRUE(g->analog->justMoved->get_LEFT_STICK_X());
  EXPECT_FALSE(g->analog->justMoved->get_LEFT_STICK_Y());
  EXPECT_FALSE(g->analog->justMoved->get_RIGHT_STICK());
  g->update();
  EXPECT_FALSE(g->analog->justMoved->get_LEFT_STICK()) << "pressed now, no longer just pressed";
  set(1, 0.5);
  g->update();
  // The stick as a whole has just moved only if it was at rest before. Here x was already at 0.5
  // when y left the dead zone.
  EXPECT_FALSE(g->analog->justMoved->get_LEFT_STICK()) << "y just moved while x was already out";
  set(0, 0);
  set(1, 0);
  g->update();
  EXPECT_TRUE(g->analog->justReleased->get_LEFT_STICK());
  EXPECT_TRUE(g->analog->justReleased->checkRaw(0, JUST_RELEASED));
  // Ids that name no stick, such as the d-pad or a trigger, give false and no error.
  EXPECT_FALSE(g->analog->justReleased->checkXY(ID::DPAD)) << "no such stick";
  EXPECT_FALSE(g->analog->justMoved->checkX(ID::LEFT_TRIGGER));
}

TEST_F(GamepadListsTest, PointerAndMotionNeedSupport) {
  auto ps4 = pad(Model::PS4);
  EXPECT_TRUE(ps4->pointer->get_isSupported());
  EXPECT_TRUE(ps4->motion->get_isSupported());
  for (Model model : {Model::SWITCH_PRO, Model::SWITCH_JOYCON_LEFT, Model::SWITCH_JOYCON_RIGHT}) {
    auto g = pad(model);
    // All six axes are pushed to 0.9 to show that no tilt value is taken from them. These models
    // support motion, but their mappings give tilt the raw id -1, so it reads 0.
    for (int raw = 0; raw < 6; ++raw) set(raw, 0.9);
    g->update();
    EXPECT_TRUE(g->motion->get_isSupported());
    EXPECT_EQ(g->motion->get_TILT_PITCH(), 0);
    EXPECT_EQ(g->motion->get_TILT_ROLL(), 0);
  }
}

TEST_F(GamepadListsTest, ListsOfAGoneGamepadAnswerNothing) {
  runtime::Ref<lists::FlxGamepadButtonList> list;
  runtime::Ref<lists::FlxGamepadAnalogList> analog;
  {
    auto g = pad();
    set(6, 1);
    g->update();
    // The lists outlive the block but do not keep their gamepad alive. It is gone when g leaves
    // scope, and a button that was held a moment ago must then read as not pressed.
    list = g->pressed;
    analog = g->analog;
  }
  EXPECT_FALSE(list->check(ID::A));
  EXPECT_FALSE(list->get_ANY());
  EXPECT_EQ(analog->value->get_LEFT_STICK_X(), 0);
  EXPECT_FALSE(analog->justMoved->get_LEFT_STICK());
}

}  // namespace
}  // namespace flixel::input::gamepad
