// Virtual controllers (SDL's virtual joysticks of the game-controller type)
// travel through the application's event loop, the device list and the
// gamepad manager into gamepads, their lists and the input actions. They
// need no display: the application runs offscreen.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/input/actions/FlxActionDigital.h"
#include "flixel/input/actions/FlxActionInputDigitalGamepad.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadManager.h"
#include "platform/app/Application.h"
#include "platform/app/GameInput.h"
#include "platform/app/Stage.h"
#include "support/EventPump.h"
#include "support/GlTestContext.h"

namespace flixel::input::gamepad {
namespace {

using ID = FlxGamepadInputID;
using namespace FlxInputState;

// A small handle that is copied freely: the fixture keeps one copy and the test another. A failed
// attach leaves both defaults in place. A null joystick also marks a pad that is already detached,
// so after unplug only the instance id of the test's own copy may still be used.
struct VirtualPad {
  SDL_Joystick* joystick = nullptr;
  SDL_JoystickID instance = -1;
};

// Each test calls open() itself, so it can attach pads before or after the application starts.
// Controller events then take two stages: pumpUntil moves them from SDL into the device values,
// and step lets the gamepads and actions read those values.
class GamepadEndToEnd : public ::testing::Test {
 protected:
  // Pads attached before this are present when the game-controller
  // subsystem starts.
  void open() {
    testsupport::GlTestContext::release();
    // The application sizes the stage to its window; later tests lay their
    // games out on the stage's usual size.
    platform::app::Stage& stage = platform::app::Stage::current();
    // Saved before the application changes it. The optional stays empty in a test that never calls
    // open(), and TearDown then leaves the stage alone.
    stageSize_ = {stage.stageWidth(), stage.stageHeight()};
    platform::app::WindowConfig config;
    config.width = 320;
    config.height = 240;
    try {
      app_.open(config, platform::app::RunMode::Offscreen);
      testsupport::GlTestContext::keepDriverLoaded();
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
    // Creating the game comes after the application has opened. The autoPause flag is static and
    // would carry over to later tests, so TearDown turns it back on.
    game_ = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    FlxG::autoPause = false;
  }
  void TearDown() override {
    // Listeners go first because listeners_ holds plain pointers to signals of the gamepad
    // manager, which must still exist here. The pads follow while the application is still open,
    // and the game is dropped before the graphics devices are cleared and the application closes.
    for (auto& [signal, listener] : listeners_) signal->remove(listener);
    for (auto& pad : pads_) detach(pad);
    game_.reset();
    graphics::FlxGraphic::setDevice(nullptr);
    graphics::tile::TileCanvas::setDevice(nullptr);
    app_.close();
    if (stageSize_) platform::app::Stage::current().setSize(stageSize_->first, stageSize_->second);
    FlxG::autoPause = true;
  }

  // Works before or after open(). When SDL refuses the device, the returned pad has a null
  // joystick, which the tests assert on before going further.
  VirtualPad attach(const char* name) {
    // An offscreen application never has the focus that controller
    // events otherwise wait for.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // A pad attached before open() finds no joystick subsystem running, so it is started here.
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    SDL_VirtualJoystickDesc desc;
    // Zeroing clears the optional fields and callbacks that are not set below. SDL also rejects a
    // description whose version field does not match.
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With the full set of axes and buttons, the SDL_CONTROLLER_* constants can serve directly as
    // the indices passed to SDL_JoystickSetVirtualAxis and SDL_JoystickSetVirtualButton.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    VirtualPad pad;
    if (index < 0) return pad;
    pad.joystick = SDL_JoystickOpen(index);
    // The device index from the attach call can shift when other pads come or go. The instance id
    // stays with this pad, so it is what later lookups use.
    pad.instance = SDL_JoystickInstanceID(pad.joystick);
    pads_.push_back(pad);
    return pad;
  }
  // Does nothing for a pad that never attached or was detached before, so TearDown can run it over
  // the whole list after a test has unplugged some pads.
  static void detach(VirtualPad& pad) {
    if (!pad.joystick) return;
    SDL_JoystickClose(pad.joystick);
    pad.joystick = nullptr;
    // SDL detaches by device index, so the current index is looked up again from the instance id.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == pad.instance) SDL_JoystickDetachVirtual(i);
  }
  // Takes the test's copy and finds the stored one by instance id. Clearing the joystick of the
  // stored entry is what stops TearDown from detaching it twice.
  void unplug(VirtualPad pad) {
    for (auto& p : pads_)
      if (p.instance == pad.instance) detach(p);
  }

  // Generous: parallel test programs can keep the event loop waiting.
  bool pumpUntil(const std::function<bool()>& done, int ms = 10000) {
    return testsupport::pumpEventsUntil(app_, done, ms);
  }
  // How often `signal` fires from now until the end of the test.
  std::shared_ptr<int> count(const FlxGamepadManager::GamepadSignal& signal) {
    // The counter is shared between the listener and the test, so it stays valid whichever lets go
    // first. The signal is remembered by address and must live until TearDown removes the
    // listener.
    auto fired = std::make_shared<int>(0);
    listeners_.emplace_back(&signal, signal.add([fired](FlxGamepad*) { ++*fired; }));
    return fired;
  }
  static int pads() { return FlxG::gamepads->get_numActiveGamepads(); }
  // The application's device list is searched with SDL's instance id, so the pointer belongs to
  // exactly the pad given.
  static platform::app::GameInputDevice* device(VirtualPad pad) {
    return platform::app::GameInput::current().find(pad.instance);
  }
  void step() { game_->frame(17); }

  platform::app::Application app_;
  std::unique_ptr<probe::Game> game_;
  std::vector<VirtualPad> pads_;
  std::optional<std::pair<int, int>> stageSize_;
  std::vector<std::pair<const FlxGamepadManager::GamepadSignal*, runtime::Ref<runtime::Function>>> listeners_;
};

TEST_F(GamepadEndToEnd, APadPresentAtStartUpGetsOneGamepad) {
  VirtualPad p = attach("Xbox 360 Controller");
  ASSERT_TRUE(p.joystick) << SDL_GetError();
  open();
  std::shared_ptr<int> connected = count(FlxG::gamepads->deviceConnected);
  // The pad may already have been picked up while open() ran, or may arrive with the first pumped
  // events. The counter sees only what fires after it was added, so the expected count is 0 if one
  // pad was there before and 1 otherwise.
  const int before = pads();
  ASSERT_TRUE(pumpUntil([] { return pads() == 1; }));
  // The condition never holds, so this just keeps pumping for 200 ms. A second announcement of the
  // same pad would have time to arrive and show up in the checks below.
  pumpUntil([] { return false; }, 200);
  EXPECT_EQ(pads(), 1);
  EXPECT_EQ(*connected, before == 1 ? 0 : 1);
  EXPECT_EQ(FlxG::gamepads->getByID(0)->model, FlxGamepadModel::XINPUT);
}

// Two pads take ids 0 and 1. Unplugging the second frees id 1, and a third pad of another model
// must get that id with a gamepad and device of its own.
TEST_F(GamepadEndToEnd, HotPlugReusesTheFreedSlot) {
  open();
  std::shared_ptr<int> disconnected = count(FlxG::gamepads->deviceDisconnected);
  VirtualPad p = attach("Xbox 360 Controller");
  VirtualPad q = attach("PS4 Controller");
  ASSERT_TRUE(p.joystick && q.joystick) << SDL_GetError();
  ASSERT_TRUE(pumpUntil([] { return pads() == 2; }));
  // The reference keeps the gamepad object alive after the manager lets it go, so its connected
  // flag can still be read once the pad is unplugged.
  runtime::Ref<FlxGamepad> qPad(FlxG::gamepads->getByID(1));
  ASSERT_EQ(qPad->model, FlxGamepadModel::PS4);
  unplug(q);
  ASSERT_TRUE(pumpUntil([] { return pads() == 1; }));
  EXPECT_EQ(*disconnected, 1);
  EXPECT_FALSE(qPad->connected);
  VirtualPad r = attach("Nintendo Switch Pro Controller");
  ASSERT_TRUE(pumpUntil([] { return pads() == 2; }));
  FlxGamepad* rPad = FlxG::gamepads->getByID(1);
  ASSERT_NE(rPad, nullptr);
  EXPECT_EQ(rPad->id, 1);
  EXPECT_EQ(rPad->model, FlxGamepadModel::SWITCH_PRO);
  EXPECT_EQ(rPad->_device.get(), device(r));
  EXPECT_EQ(FlxG::gamepads->lastActive.get(), rPad);
}

TEST_F(GamepadEndToEnd, APS4PadsControlsReachItsGamepadAndTheActions) {
  open();
  VirtualPad ps4 = attach("PS4 Controller");
  ASSERT_TRUE(ps4.joystick) << SDL_GetError();
  ASSERT_TRUE(pumpUntil([] { return pads() == 1; }));
  FlxGamepad* pad = FlxG::gamepads->getByID(0);
  ASSERT_EQ(pad->model, FlxGamepadModel::PS4);

  // Three actions watch the same button and differ in the gamepad id: -1 accepts any pad, -2 the
  // first active one, and 3 names a slot that stays empty, since the only pad here has id 0.
  auto anyPad = runtime::make<actions::FlxActionDigital>("any");
  anyPad->addGamepad(ID::A, PRESSED, -1);
  auto firstActive = runtime::make<actions::FlxActionDigital>("first");
  firstActive->addGamepad(ID::A, PRESSED, -2);
  auto pastTheEnd = runtime::make<actions::FlxActionDigital>("fixed");
  pastTheEnd->addGamepad(ID::A, PRESSED, 3);
  step();
  // The state of the input bound to slot 3 is recorded before the press. It must be the same
  // afterwards, as no gamepad exists to update it.
  const int32_t pastBefore =
      static_cast<actions::FlxActionInputDigitalGamepad*>((*pastTheEnd->inputs)[0].get())->input->current;

  SDL_JoystickSetVirtualButton(ps4.joystick, SDL_CONTROLLER_BUTTON_A, 1);
  // Control 6 is the raw id of A on this model. Waiting for the device value first ensures that
  // the next step sees the press.
  ASSERT_TRUE(pumpUntil([&] { return device(ps4)->controlValue(6) == 1; }));
  step();
  EXPECT_TRUE(pad->justPressed->check(ID::A));
  EXPECT_TRUE(anyPad->check());
  EXPECT_TRUE(firstActive->check());
  EXPECT_FALSE(pastTheEnd->check());
  EXPECT_EQ(
      static_cast<actions::FlxActionInputDigitalGamepad*>((*pastTheEnd->inputs)[0].get())->input->current,
      pastBefore);
  // No new event arrives before this step, so the button passes from just pressed to held.
  step();
  EXPECT_FALSE(pad->justPressed->check(ID::A));
  EXPECT_TRUE(pad->pressed->check(ID::A));

  // Both ends of SDL's uneven axis range are used: -32768 must read as exactly -1 and 32767 as
  // exactly 1. Up is the negative direction of the vertical axis.
  SDL_JoystickSetVirtualAxis(ps4.joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  SDL_JoystickSetVirtualAxis(ps4.joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  ASSERT_TRUE(
      pumpUntil([&] { return device(ps4)->controlValue(5) == 1 && device(ps4)->controlValue(1) == -1; }));
  step();
  EXPECT_DOUBLE_EQ(pad->analog->value->get_LEFT_STICK_Y(), -1);
  EXPECT_DOUBLE_EQ(pad->analog->value->get_RIGHT_TRIGGER(), 1);
  // Raw id 22 is this model's left stick pushed up, so this line and the next check one event by
  // raw id and by mapped id.
  EXPECT_TRUE(pad->checkStatusRaw(22, JUST_PRESSED));
  EXPECT_TRUE(pad->justPressed->check(ID::LEFT_STICK_DIGITAL_UP));

  // Only A is let go while the stick and trigger stay where they are. The pad therefore still
  // counts as active, and the -2 action must turn false because of the button and not for want of
  // a pad.
  SDL_JoystickSetVirtualButton(ps4.joystick, SDL_CONTROLLER_BUTTON_A, 0);
  ASSERT_TRUE(pumpUntil([&] { return device(ps4)->controlValue(6) == 0; }));
  step();
  EXPECT_FALSE(anyPad->check());
  EXPECT_FALSE(firstActive->check()) << "still the first active pad: its stick is held";
}

}  // namespace
}  // namespace flixel::input::gamepad
