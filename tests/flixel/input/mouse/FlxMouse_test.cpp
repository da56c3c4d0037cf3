/*
 * Checks how the mouse records and replays its state, makes swipes and reacts to focus changes.
 * Input goes in through the stage, and update() has to run before record(), which returns
 * something only if the step differs from the one before. playback() works the other way round: it
 * sets position, button and wheel from a record and sends a recorded release out on the stage. The
 * fixture swaps in its own global mouse and camera and puts the old ones back.
 */
#include "flixel/input/mouse/FlxMouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/input/FlxSwipe.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/app/Stage.h"

namespace flixel::input::mouse {
namespace {

using namespace FlxInputState;
using platform::app::Stage;
using system::replay::MouseRecord;

struct RecordFixture : ::testing::Test {
  runtime::Ref<FlxCamera> savedCamera = FlxG::camera;
  runtime::Ref<FlxMouse> savedMouse = FlxG::mouse;
  double savedScaleX = FlxG::scaleMode->scale->x, savedScaleY = FlxG::scaleMode->scale->y;
  runtime::Ref<FlxMouse> mouse = runtime::make<FlxMouse>(nullptr);

  RecordFixture() {
    // The first record compares against the pointer's start at the origin.
    Stage::current().setMousePosition(0, 0);
    // With zoom and scale at 1 and the camera at the origin, a stage position is also the game
    // position, so records can be compared with the numbers passed in.
    FlxG::camera = runtime::make<FlxCamera>(0, 0, 1280, 720, 1);
    FlxG::scaleMode->scale->set(1, 1);
    FlxG::mouse = mouse;
  }
  ~RecordFixture() override {
    mouse->destroy();
    FlxG::mouse = savedMouse;
    FlxG::camera = savedCamera;
    FlxG::scaleMode->scale->set(savedScaleX, savedScaleY);
    Stage::current().setMousePosition(0, 0);
    FlxG::swipes.clear();
  }
  static void send(Stage::Dispatcher<platform::input::MouseEvent>& d, int delta = 0) {
    platform::input::MouseEvent e;
    e.delta = delta;
    d.dispatch(e);
  }
  // ASSERT_TRUE leaves this helper before a null record is dereferenced, but it doesn't end the
  // calling test, which goes on to its next line.
  static void expectRecord(const runtime::Ref<MouseRecord>& r, int32_t x, int32_t y, int32_t button, int32_t wheel) {
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, x);
    EXPECT_EQ(r->y, y);
    EXPECT_EQ(r->button, button);
    EXPECT_EQ(r->wheel, wheel);
  }
};

// A change of state counts even without new input: the step from JUST_PRESSED to PRESSED gives a
// record, and so does the wheel falling back from -2 to 0. Positions lose their fraction, so
// (10.7, 20.2) is recorded as (10, 20).
TEST_F(RecordFixture, RecordsOnlyWhenPositionButtonOrWheelChange) {
  mouse->update();
  EXPECT_FALSE(mouse->record());
  Stage::current().setMousePosition(10.7, 20.2);
  mouse->update();
  expectRecord(mouse->record(), 10, 20, RELEASED, 0);
  mouse->update();
  EXPECT_FALSE(mouse->record());
  send(Stage::current().mouseDown);
  mouse->update();
  expectRecord(mouse->record(), 10, 20, JUST_PRESSED, 0);
  mouse->update();
  expectRecord(mouse->record(), 10, 20, PRESSED, 0);
  send(Stage::current().mouseWheel, -2);
  mouse->update();
  expectRecord(mouse->record(), 10, 20, PRESSED, -2);
  mouse->update();
  expectRecord(mouse->record(), 10, 20, PRESSED, 0);
  // The right button is not part of a record.
  send(Stage::current().rightMouseDown);
  mouse->update();
  EXPECT_FALSE(mouse->record());
}

TEST_F(RecordFixture, PlaybackSetsTheStateAndSendsARecordedRelease) {
  std::vector<double> ups;
  // Collects the stage x of each release that playback sends, so both the number of events and
  // their position can be checked.
  auto id = Stage::current().mouseUp.add([&](platform::input::MouseEvent& e) { ups.push_back(e.stageX); });
  auto press = runtime::make<MouseRecord>(30, 40, JUST_PRESSED, 1);
  mouse->playback(press.get());
  EXPECT_TRUE(mouse->get_justPressed());
  EXPECT_EQ(mouse->wheel, 1);
  EXPECT_EQ(mouse->gameX, 30);
  EXPECT_EQ(mouse->y, 40);
  EXPECT_TRUE(ups.empty());
  auto release = runtime::make<MouseRecord>(31, 41, JUST_RELEASED, 0);
  mouse->playback(release.get());
  EXPECT_EQ(ups, std::vector<double>{31});
  EXPECT_TRUE(mouse->get_justReleased());
  EXPECT_EQ(mouse->viewX, 31);
  // A state from a damaged replay reads as up, and up again sends nothing.
  auto bad = runtime::make<MouseRecord>(0, 0, 99, 0);
  mouse->playback(bad.get());
  EXPECT_EQ(mouse->_leftButton->current, RELEASED);
  EXPECT_EQ(ups.size(), 1u);
  mouse->playback(nullptr);
  // The listener refers to the local `ups`, so it must be gone before the test returns.
  Stage::current().mouseUp.remove(id);
}

// The swipe appears only on release. From (0, 0) to (3, 4) the distance is 5, and the angle is
// atan2(4, 3), about 53.13 degrees.
TEST_F(RecordFixture, APressAndReleaseMakeOneSwipeTimedFromThePressStep) {
  Stage::current().setMousePosition(0, 0);
  mouse->update();
  send(Stage::current().mouseDown);
  mouse->update();
  Stage::current().setMousePosition(3, 4);
  mouse->update();
  EXPECT_TRUE(FlxG::swipes.empty());
  send(Stage::current().mouseUp);
  mouse->update();
  ASSERT_EQ(FlxG::swipes.size(), 1u);
  EXPECT_DOUBLE_EQ(FlxG::swipes[0]->get_distance(), 5);
  EXPECT_NEAR(FlxG::swipes[0]->get_degrees(), 53.13, 0.01);
}

// Losing focus hides the cursor and remembers whether it was visible, and regaining it restores
// that. The buttons read as released afterwards although no release event was sent, so a press
// from before the loss can't stick.
TEST_F(RecordFixture, FocusLossHidesTheEngineCursorAndFocusReleasesTheButtons) {
  auto container = runtime::make<platform::display::Sprite>();
  auto withCursor = runtime::make<FlxMouse>(container.get());
  FlxG::mouse = withCursor;
  withCursor->set_visible(true);
  send(Stage::current().mouseDown);
  send(Stage::current().rightMouseDown);
  withCursor->update();
  withCursor->onFocusLost();
  EXPECT_FALSE(container->visible);
  EXPECT_TRUE(withCursor->visible == false);
  EXPECT_TRUE(withCursor->_visibleWhenFocusLost);
  withCursor->onFocus();
  EXPECT_TRUE(container->visible);
  EXPECT_TRUE(withCursor->visible);
  EXPECT_EQ(withCursor->_leftButton->current, RELEASED);
  EXPECT_EQ(withCursor->_rightButton->current, RELEASED);

  // Hidden before focus was lost: stays hidden afterwards.
  withCursor->set_visible(false);
  withCursor->onFocusLost();
  withCursor->onFocus();
  EXPECT_FALSE(container->visible);
  EXPECT_FALSE(withCursor->visible);
  withCursor->destroy();
  FlxG::mouse = mouse;
}

}  // namespace
}  // namespace flixel::input::mouse
