// The overlays on the GPU, offscreen, in a running game: the fade and the
// swipe half way through an arrival and a departure over a screen of four
// coloured quarters, each shown at a quarter of the game's size against its
// golden picture; and the full-view sprite covering a zoomed-out camera.
#include <gtest/gtest.h>

#include <functional>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "platform/app/Stage.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "runtime/Registry.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/backend/MusicBeatState.h"
#include "tempra/states/transitions/FixedFlxBGSprite.h"
#include "tempra/support/ScreenGame.h"

namespace {

using flixel::FlxG;
using flixel::addons::transition::FlxTransitionableState;
using runtime::Dynamic;
using tempra::backend::MusicBeatState;

// Both sides divide evenly by the shrink, so a golden picture is 320 by 180.
constexpr int kWidth = 1280, kHeight = 720, kShrink = 4;

// Four quarters in four colours.
class Quarters : public MusicBeatState {
 public:
  // Static because screens are made by type through NextState::of, which leaves a test no instance
  // to configure before create runs.
  static std::function<void(Quarters&)> extra;
  void create() override {
    const uint32_t colours[] = {0xFFE04040, 0xFF40C060, 0xFF4060E0, 0xFFE0C040};
    for (int i = 0; i < 4; ++i) {
      // The remainder picks the column and the whole-number division the row: i = 3 gives x = 640,
      // y = 360.
      auto quarter = runtime::make<flixel::FlxSprite>((i % 2) * kWidth / 2.0, (i / 2) * kHeight / 2.0);
      quarter->makeGraphic(kWidth / 2, kHeight / 2, colours[i]);
      add(quarter.get());
    }
    // Runs after the quarters are added, so that sprites it adds are drawn over them.
    if (extra) extra(*this);
    MusicBeatState::create();
  }
};
std::function<void(Quarters&)> Quarters::extra;

class TransitionRenderTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    device_ = testsupport::GlTestContext::device();
    // The skip leaves SetUp here, but TearDown still runs, so device_ stays null as its sign that
    // no target was bound.
    if (!device_) GTEST_SKIP() << "no GL context can be made here";
    target_ = device_->createRenderTarget(kWidth, kHeight);
    device_->setTarget(target_.get());
    platform::app::Stage::current().setSize(kWidth, kHeight);
    Quarters::extra = nullptr;
    // Lets the first screen arrive without an overlay, so each test begins on plain quarters.
    FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::of<Quarters>());
    FlxG::mouse->set_visible(false);
    frame();
  }
  void TearDown() override {
    Quarters::extra = nullptr;
    // Unbinds the target while target_ still owns it; the member is only released later, with the
    // fixture.
    if (device_) device_->setTarget(nullptr);
    ScreenGameTest::TearDown();
  }
  void use(const char* transition) {
    // An arriving screen reads transitionOutState and a leaving one transitionInState, the reverse
    // of what the names suggest. Setting both to one class lets a case play either way.
    const Dynamic cls(runtime::Registry::findClass(transition));
    MusicBeatState::transitionOutState = cls;
    MusicBeatState::transitionInState = cls;
  }
  // The frame after `steps` more steps, at a quarter of its size.
  platform::image::Image after(int steps) {
    frames(steps);
    return testsupport::boxShrink(device_->readPixels(), kShrink);
  }
  platform::gl::GLDevice* device_ = nullptr;
  std::shared_ptr<platform::gl::RenderTarget> target_;
};

TEST_F(TransitionRenderTest, HalfWayThroughEachOverlay) {
  struct Case {
    const char* golden;
    const char* transition;
    bool arrival;
    int steps;  // half the overlay's length
  };
  // With steps of 0.02 s, the fade's 0.8 s arrival is half done after 20 steps, the swipe's 0.6 s
  // arrival after 15, and both 0.48 s departures after 12.
  const Case cases[] = {
      {"transition_fade_arrival_half", "tempra.states.transitions.FadeTransition", true, 20},
      {"transition_fade_departure_half", "tempra.states.transitions.FadeTransition", false, 12},
      {"transition_swipe_arrival_half", "tempra.states.transitions.SwipeTransition", true, 15},
      {"transition_swipe_departure_half", "tempra.states.transitions.SwipeTransition", false, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    use(c.transition);
    // The old screen leaves without an overlay, and a departure case skips the new arrival too, so
    // that just one overlay is in the picture.
    FlxTransitionableState::skipNextTransOut = true;
    FlxTransitionableState::skipNextTransIn = !c.arrival;
    FlxG::switchState(flixel::util::typeLimit::NextState::of<Quarters>());
    frame();
    // The frame above has made the switch and used up the skip flags, so this second request plays
    // the departure overlay.
    if (!c.arrival) FlxG::switchState(flixel::util::typeLimit::NextState::of<Quarters>());
    EXPECT_TRUE(testsupport::matchesGolden(after(c.steps), c.golden));
    // Lets the overlay's other half run out, and a departure make its switch, before the next case
    // asks for another screen.
    frames(40);
  }
}

TEST_F(TransitionRenderTest, TheFullViewSpriteCoversAZoomedOutCamera) {
  Quarters::extra = [](Quarters& screen) {
    // At zoom 0.5 the view spans 2560 by 1440, so a cover of plain screen size would leave the
    // quarters showing around it.
    FlxG::camera->set_zoom(0.5);
    auto cover = runtime::make<tempra::states::transitions::FixedFlxBGSprite>();
    cover->set_color(0xFF102030);
    screen.add(cover.get());
  };
  FlxTransitionableState::skipNextTransOut = true;
  FlxTransitionableState::skipNextTransIn = true;
  FlxG::switchState(flixel::util::typeLimit::NextState::of<Quarters>());
  frames(2);
  const platform::image::Image shot = device_->readPixels();
  size_t uncovered = 0;
  // The mask drops alpha, and each mismatch adds one, so a single differing pixel out of 921600
  // fails the test.
  for (uint32_t p : shot.pixels) uncovered += (p & 0xFFFFFF) != 0x102030;
  EXPECT_EQ(uncovered, 0u);
}

}  // namespace
