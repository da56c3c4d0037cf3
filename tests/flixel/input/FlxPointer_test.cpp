/*
 * Feeds raw positions and stage events into the pointer, mouse, touch and swipe classes and checks
 * the derived coordinates and button states. The fixtures replace the global camera, scale and
 * mouse with known ones and restore them afterwards. Events go out through the shared stage, and
 * an update then moves states on or retires touches. Finished swipes gather in a global list that
 * has to be emptied between tests.
 */
#include "flixel/input/FlxPointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/input/FlxSwipe.h"
#include "flixel/input/actions/FlxInputDevice.h"
#include "flixel/input/actions/FlxInputDeviceObject.h"
#include "flixel/input/actions/ResetPolicy.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/input/touch/FlxTouchManager.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/app/Stage.h"
#include "runtime/Enum.h"
#include "runtime/Function.h"
#include "runtime/Registry.h"

namespace flixel::input {
namespace {

using math::FlxPoint;

// With zoom 1 and scale 1, raw, game and view coordinates match apart from truncation. The member
// initialisers save the old globals before the constructor body overwrites them.
struct CameraFixture : ::testing::Test {
  runtime::Ref<FlxCamera> saved = FlxG::camera;
  runtime::Ref<FlxCamera> camera = runtime::make<FlxCamera>(0, 0, 1280, 720, 1);
  double savedScaleX = FlxG::scaleMode->scale->x, savedScaleY = FlxG::scaleMode->scale->y;
  CameraFixture() {
    FlxG::camera = camera;
    FlxG::scaleMode->scale->set(1, 1);
  }
  ~CameraFixture() override {
    FlxG::camera = saved;
    FlxG::scaleMode->scale->set(savedScaleX, savedScaleY);
  }
};

TEST_F(CameraFixture, RawToGameViewAndWorld) {
  auto pointer = runtime::make<FlxPointer>();
  // Truncation goes towards zero, so -0.4 gives 0 and not -1.
  pointer->setRawPositionUnsafe(-0.4, -0.4);
  EXPECT_EQ(pointer->gameX, 0);
  EXPECT_EQ(pointer->gameY, 0);
  camera->scroll->set(100.5, 50);
  pointer->setRawPositionUnsafe(10.7, 20.2);
  EXPECT_EQ(pointer->gameX, 10);
  EXPECT_EQ(pointer->gameY, 20);
  EXPECT_EQ(pointer->viewX, 10);
  EXPECT_EQ(pointer->screenY, 20);
  // World coordinates start from the truncated game position: 10 + 100.5 = 110.5 gives 110,
  // whereas the raw 10.7 would have given 111.
  EXPECT_EQ(pointer->x, 110);
  EXPECT_EQ(pointer->y, 70);
}

TEST_F(CameraFixture, ViewTruncatesAndCameraViewDoesNot) {
  auto pointer = runtime::make<FlxPointer>();
  camera->zoom = 2;
  pointer->setRawPositionUnsafe(5, 0);
  FlxPoint view = pointer->getViewPosition();
  FlxPoint inView = pointer->getPositionInCameraView();
  // 5 / 2 = 2.5 is cut to 2 for the view position, while the camera view keeps the fraction.
  EXPECT_EQ(view->x, 2);
  EXPECT_EQ(inView->x, 2.5);
  // The points come from a pool, so the caller hands them back once it is done.
  view->put();
  inView->put();
}

TEST_F(CameraFixture, ZeroZoomAndHugeValuesSaturateInsteadOfOverflowing) {
  auto pointer = runtime::make<FlxPointer>();
  camera->zoom = 0;
  pointer->setRawPositionUnsafe(0, 5);  // 0 / 0 is NaN, 5 / 0 infinite
  EXPECT_EQ(pointer->viewX, 0);
  EXPECT_EQ(pointer->viewY, std::numeric_limits<int32_t>::max());
  // Converting an out-of-range or NaN double to int is undefined in C++, so truncate has to catch
  // these values first: it returns the nearest limit, or 0 for NaN.
  EXPECT_EQ(FlxPointer::truncate(-1e300), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(FlxPointer::truncate(std::nan("")), 0);
  EXPECT_EQ(FlxPointer::truncate(-2.9), -2);
}

TEST(FlxSwipeTest, DistanceAngleAndDuration) {
  // A 3-4-5 triangle gives distance 5 and an angle of atan2(4, 3), about 53.13 degrees. The
  // duration is (0 - (-250)) / 1000 = 0.25 seconds.
  auto swipe = runtime::make<FlxSwipe>(1, FlxPoint::get(0, 0), FlxPoint::get(3, 4), -250);
  EXPECT_DOUBLE_EQ(swipe->get_distance(), 5);
  EXPECT_NEAR(swipe->get_degrees(), 53.13, 0.01);
  EXPECT_DOUBLE_EQ(swipe->get_duration(), 0.25);  // no game: ticks read 0
  auto up = runtime::make<FlxSwipe>(1, FlxPoint::get(0, 5), FlxPoint::get(0, 0), 0);
  // The y axis points down, so a swipe from y 5 to y 0 has a negative angle.
  EXPECT_DOUBLE_EQ(up->get_degrees(), -90);
  swipe->destroy();
  up->destroy();
}

// This saved member hides the one in CameraFixture, and each destructor restores its own. The base
// is built first and destroyed last, so the test camera is in place for the whole life of the
// mouse.
struct MouseFixture : CameraFixture {
  runtime::Ref<mouse::FlxMouse> saved = FlxG::mouse;
  runtime::Ref<mouse::FlxMouse> mouse = runtime::make<mouse::FlxMouse>(nullptr);
  MouseFixture() { FlxG::mouse = mouse; }
  ~MouseFixture() override {
    // Destroyed explicitly, so that the mouse does not go on reacting to events that later tests
    // send through the shared stage.
    mouse->destroy();
    FlxG::mouse = saved;
    FlxG::swipes.clear();
  }
  // Goes through the stage's dispatcher, so the mouse is reached by its own listeners. The delta
  // matters for wheel events only.
  static void send(platform::app::Stage::Dispatcher<platform::input::MouseEvent>& d, int delta = 0) {
    platform::input::MouseEvent e;
    e.delta = delta;
    d.dispatch(e);
  }
};

TEST_F(MouseFixture, WheelShowsForOneStepAndLeavingReleasesRightAndMiddleOnly) {
  auto& stage = platform::app::Stage::current();
  send(stage.mouseWheel, 3);
  send(stage.mouseWheel, -1);
  mouse->update();
  // Two wheel events before one update do not add up to 2: the last one, -1, replaces the first.
  EXPECT_EQ(mouse->wheel, -1);
  mouse->update();
  EXPECT_EQ(mouse->wheel, 0);
  send(stage.mouseDown);
  send(stage.rightMouseDown);
  send(stage.middleMouseDown);
  mouse->update();
  // Takes effect without another update: right and middle become just released, while the left
  // button stays down.
  send(stage.mouseLeave);
  EXPECT_TRUE(mouse->get_pressed());
  EXPECT_TRUE(mouse->get_justReleasedRight());
  EXPECT_TRUE(mouse->get_justReleasedMiddle());
}

TEST_F(MouseFixture, ReleaseMakesOneSwipeAndResetIsImmediate) {
  auto& stage = platform::app::Stage::current();
  send(stage.mouseDown);
  mouse->update();
  send(stage.mouseUp);
  mouse->update();
  EXPECT_EQ(FlxG::swipes.size(), 1u);
  // The swipe made by the mouse carries the ID -1.
  EXPECT_EQ(FlxG::swipes[0]->ID, -1);
  send(stage.mouseDown);
  mouse->update();
  // Goes straight to RELEASED, without a just-released step in between.
  mouse->reset();
  EXPECT_EQ(mouse->_leftButton->current, FlxInputState::RELEASED);
}

TEST_F(MouseFixture, DisabledMouseIgnoresButtonsAndWheel) {
  auto& stage = platform::app::Stage::current();
  mouse->enabled = false;
  send(stage.mouseDown);
  send(stage.mouseWheel, 2);
  mouse->update();
  EXPECT_FALSE(mouse->get_pressed());
  EXPECT_EQ(mouse->wheel, 0);
}

TEST_F(MouseFixture, DefaultCursorIsTheArrowWithItsTipAtTheOrigin) {
  auto container = runtime::make<platform::display::Sprite>();
  auto withCursor = runtime::make<mouse::FlxMouse>(container.get());
  withCursor->set_visible(true);
  ASSERT_TRUE(withCursor->cursor);
  auto* data = withCursor->cursor->bitmapData.get();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->width(), 24);
  EXPECT_EQ(data->height(), 32);
  // The top byte of the pixel is its alpha: the arrow's tip at (0, 0) is opaque and the upper
  // right corner is transparent.
  EXPECT_EQ(data->getPixel32(0, 0) >> 24, 0xFFu);
  EXPECT_EQ(data->getPixel32(23, 0) >> 24, 0u);
  EXPECT_EQ(withCursor->cursor->x, 0);
  EXPECT_TRUE(container->visible);
  // Losing focus hides the container but does not forget the wish to be visible, so regaining
  // focus shows it again.
  withCursor->onFocusLost();
  EXPECT_FALSE(container->visible);
  withCursor->onFocus();
  EXPECT_TRUE(container->visible);
  withCursor->set_visible(false);
  EXPECT_FALSE(container->visible);
  withCursor->destroy();
}

TEST_F(CameraFixture, LiftedTouchRetiresOnTheThirdUpdateAndIsReused) {
  auto touches = runtime::make<touch::FlxTouchManager>();
  auto& stage = platform::app::Stage::current();
  platform::input::TouchEvent a, b;
  a.touchPointID = 1;
  b.touchPointID = 2;
  stage.touchBegin.dispatch(a);
  stage.touchBegin.dispatch(b);
  touches->update();
  touch::FlxTouch* first = touches->getByID(1);
  stage.touchEnd.dispatch(a);
  // The lifted touch stays listed for two more updates, so its release can still be seen; the
  // third removes it.
  for (int i = 0; i < 2; ++i) {
    touches->update();
    EXPECT_EQ(touches->list.size(), 2u) << i;
  }
  touches->update();
  EXPECT_EQ(touches->list.size(), 1u);
  EXPECT_FALSE(touches->getByID(1));
  platform::input::TouchEvent c;
  c.touchPointID = 7;
  stage.touchBegin.dispatch(c);
  // The retired object is reused for the new ID, so a touch pointer kept past its removal may come
  // to describe another finger.
  EXPECT_EQ(touches->getByID(7), first);
  EXPECT_TRUE(first->get_justPressed());
  touches->destroy();
  FlxG::swipes.clear();
}

TEST(FlxInputDeviceTest, EnumerationsAndDeviceText) {
  auto* devices = runtime::Registry::findEnum("flixel.input.actions.FlxInputDevice");
  ASSERT_TRUE(devices);
  // ALL and NONE close the list of eleven, at indexes 9 and 10, so inserting an entry before them
  // shifts both.
  EXPECT_EQ(devices->constructors().size(), 11u);
  EXPECT_EQ(devices->indexOf("ALL"), 9);
  EXPECT_EQ(devices->indexOf("NONE"), 10);
  auto* policies = runtime::Registry::findEnum("flixel.input.actions.ResetPolicy");
  ASSERT_TRUE(policies);
  EXPECT_EQ(policies->indexOf("DEFAULT_SET_ONLY"), 2);
  auto device = runtime::make<actions::FlxInputDeviceObject>(actions::FlxInputDevice::GAMEPAD, 3, std::nullopt);
  // A missing model leaves nothing after its label, while the label itself is still printed.
  EXPECT_EQ(device->toString(), "{device:GAMEPAD,id:3,model:}");
}

}  // namespace
}  // namespace flixel::input
