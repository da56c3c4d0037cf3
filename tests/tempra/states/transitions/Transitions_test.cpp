/*
 * Drives real screen switches frame by frame and checks the overlays played on arrival and
 * departure: the class chosen, the camera, the movement and the length. Tests steer them through
 * static state, namely the two class choices, the skip flags and a camera set-up hook, which has
 * to be in place before the new screen is created. The overlay is then read from the current
 * state's substate, where status 1 marks an arrival and 0 a departure. Time advances in steps of
 * 0.02 s, so lengths are checked as frame counts with a little slack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "platform/display/BitmapData.h"
#include "runtime/Registry.h"
#include "tempra/backend/MusicBeatState.h"
#include "tempra/states/transitions/FadeTransition.h"
#include "tempra/states/transitions/SwipeTransition.h"
#include "tempra/support/ScreenGame.h"

namespace {

using flixel::FlxG;
using flixel::addons::transition::FlxTransitionableState;
using runtime::Dynamic;
using runtime::Ref;
using tempra::backend::MusicBeatState;
using tempra::states::transitions::BaseTransitionState;
using tempra::states::transitions::FadeTransition;
using tempra::states::transitions::SwipeTransition;

// A screen whose create first runs a set-up of its cameras.
class Screen : public MusicBeatState {
 public:
  static std::function<void()> setUp;
  void create() override {
    // Has to come before the base create, which asks for the arrival overlay; cameras changed
    // later would not be the ones the overlay is built for.
    if (setUp) setUp();
    MusicBeatState::create();
  }
};
std::function<void()> Screen::setUp;

// Wrapped in a Dynamic because the class choices are Dynamic, which also lets a test put something
// there that is no class.
Dynamic classOf(const char* name) { return Dynamic(runtime::Registry::findClass(name)); }

class TransitionsTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    Screen::setUp = nullptr;
    FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::of<Screen>());
    frame();
  }
  void TearDown() override {
    // The hook may hold references to a test's locals, so it is dropped before another test could
    // create a screen and call it.
    Screen::setUp = nullptr;
    // The music slot is global and would otherwise carry a test's sound into the next one.
    if (FlxG::sound) FlxG::sound->music = nullptr;
    ScreenGameTest::TearDown();
  }
  // A new screen at once: its own departure is skipped.
  void open() {
    // The flag is read when the switch is requested, and the frame then creates the new screen.
    // The arrival flag is left alone, so with it unset the new overlay is already open on return.
    FlxTransitionableState::skipNextTransOut = true;
    FlxG::switchState(flixel::util::typeLimit::NextState::of<Screen>());
    frame();
  }
  // Gives null without a state, without a substate, and also for a substate that is not a
  // transition.
  BaseTransitionState* overlay() const {
    return state() ? dynamic_cast<BaseTransitionState*>(state()->subState.get()) : nullptr;
  }
  // Frames until the current state changes, at most `limit`; -1 if none.
  int framesUntilSwitch(int limit) {
    // Call this before the switch happens. The old pointer is only compared, not followed, since
    // the switch may have destroyed the screen behind it.
    flixel::FlxState* first = state();
    for (int n = 1; n <= limit; ++n) {
      frame();
      if (state() != first) return n;
    }
    return -1;
  }
  // With no overlay open at the start this answers 1, not -1, so a test has to assert first that
  // there is one.
  int framesUntilClosed(int limit) {
    for (int n = 1; n <= limit; ++n) {
      frame();
      if (!overlay()) return n;
    }
    return -1;
  }
};

TEST_F(TransitionsTest, AnArrivingScreenOpensItsOverlayUnlessTheArrivalIsSkipped) {
  struct Case {
    const char* name;
    Dynamic out, fallback;
    bool skip;
    const char* expected;  // null: no overlay
  };
  const Dynamic swipe = classOf("tempra.states.transitions.SwipeTransition");
  const Dynamic fade = classOf("tempra.states.transitions.FadeTransition");
  const Case cases[] = {
      {"nothing chosen: the swipe", Dynamic(), swipe, false, "tempra.states.transitions.SwipeTransition"},
      {"the arrival class", fade, swipe, false, "tempra.states.transitions.FadeTransition"},
      {"the default class", Dynamic(), fade, false, "tempra.states.transitions.FadeTransition"},
      {"skipped", fade, swipe, true, nullptr},
  };
  for (const Case& c : cases) {
    // Despite its name, transitionOutState chooses the arrival overlay; the default class counts
    // only when this is null, as the first and third cases show.
    MusicBeatState::transitionOutState = c.out;
    MusicBeatState::_defaultTransState = c.fallback;
    FlxTransitionableState::skipNextTransOut = true;
    FlxTransitionableState::skipNextTransIn = c.skip;
    FlxG::switchState(flixel::util::typeLimit::NextState::of<Screen>());
    frame();
    // One arrival uses the flag up, whether it was set or not, so a skip does not carry over to
    // the next screen.
    EXPECT_FALSE(FlxTransitionableState::skipNextTransIn) << c.name;
    if (!c.expected) {
      EXPECT_EQ(overlay(), nullptr) << c.name;
      continue;
    }
    ASSERT_NE(overlay(), nullptr) << c.name;
    EXPECT_EQ(overlay()->getClass()->name(), c.expected) << c.name;
    EXPECT_EQ(overlay()->status, 1) << c.name;
    // It closes itself.
    EXPECT_GT(framesUntilClosed(60), 0) << c.name;
  }
  // The default is static and other tests expect the swipe from it, so the value the cases changed
  // is put back.
  MusicBeatState::_defaultTransState = swipe;
  // After a skipped arrival the next screen opens one again.
  open();
  EXPECT_NE(overlay(), nullptr);
}

// A screen that fails before its arrival overlay opens is destroyed with the
// overlay still only asked for; the overlay's callback must not keep it.
TEST_F(TransitionsTest, AScreenThatGoesBeforeItsArrivalOpensLetsTheOverlayGo) {
  auto screen = runtime::make<Screen>();
  FlxTransitionableState::skipNextTransIn = false;
  // Called directly, with no game frame after it, so the overlay is requested but not yet opened.
  screen->create();
  // A weak reference watches the overlay without keeping it alive. A strong hold from its callback
  // on the screen could close a ring of screen, overlay and callback that would never be freed.
  runtime::WeakRef<flixel::FlxSubState> arrival(screen->_requestedSubState);
  ASSERT_TRUE(arrival);
  screen->destroy();
  screen = nullptr;
  EXPECT_FALSE(arrival);
}

TEST_F(TransitionsTest, LeavingStopsTheMusicsFadeAndSwitchesWhenTheOverlayEnds) {
  struct Case {
    const char* name;
    Dynamic in;
    const char* expected;
  };
  const Case cases[] = {
      {"the default", Dynamic(), "tempra.states.transitions.SwipeTransition"},
      {"the departure class", classOf("tempra.states.transitions.FadeTransition"),
       "tempra.states.transitions.FadeTransition"},
  };
  for (const Case& c : cases) {
    MusicBeatState::transitionInState = c.in;
    auto music = runtime::make<flixel::sound::FlxSound>();
    // At 10 s long the tween cannot run out by itself here, so if it is finished after the switch
    // request, the request ended it.
    Ref<flixel::tweens::FlxTween> fade = flixel::tweens::FlxTween::num(0, 1, 10);
    music->fadeTween = fade;
    music->onComplete = runtime::makeFunction([](runtime::Args) { return Dynamic(); });
    FlxG::sound->music = music;
    flixel::FlxState* leaving = state();
    FlxG::switchState(flixel::util::typeLimit::NextState::of<Screen>());
    // Checked before any frame runs: the fade and the completion callback must already be gone
    // when switchState returns, not when the overlay opens.
    EXPECT_TRUE(fade->finished) << c.name;
    EXPECT_EQ(music->onComplete, nullptr) << c.name;
    // The request does not change the state yet; this frame opens the departure overlay over the
    // leaving screen.
    frame();
    ASSERT_NE(overlay(), nullptr) << c.name;
    EXPECT_EQ(overlay()->getClass()->name(), c.expected) << c.name;
    EXPECT_EQ(overlay()->status, 0) << c.name;
    // 0.48 s of 0.02 s steps, then the switch at the next step.
    const int n = framesUntilSwitch(40);
    EXPECT_GE(n, 24) << c.name;
    EXPECT_LE(n, 26) << c.name;
    EXPECT_NE(state(), leaving) << c.name;
    FlxG::sound->music = nullptr;
    // Gives the new screen's arrival overlay time to end, so the next case leaves from a screen
    // with nothing open over it.
    frames(40);
  }
}

TEST_F(TransitionsTest, ASkippedDepartureSwitchesAtOnceOnlyOnce) {
  FlxTransitionableState::skipNextTransOut = true;
  FlxG::switchState(flixel::util::typeLimit::NextState::of<Screen>());
  // The request itself uses up the flag, before the switch takes place in the next frame.
  EXPECT_FALSE(FlxTransitionableState::skipNextTransOut);
  EXPECT_EQ(framesUntilSwitch(1), 1);
  // Waits out the arrival overlay; otherwise the overlay found below could be that one instead of
  // the departure's.
  frames(40);
  FlxG::switchState(flixel::util::typeLimit::NextState::of<Screen>());
  frame();
  ASSERT_NE(overlay(), nullptr) << "the next departure plays its overlay";
  EXPECT_EQ(overlay()->status, 0);
}

TEST_F(TransitionsTest, TheFadeClearsAndDarkensOnTheTopCamera) {
  MusicBeatState::transitionOutState = classOf("tempra.states.transitions.FadeTransition");
  MusicBeatState::transitionInState = classOf("tempra.states.transitions.FadeTransition");
  Ref<flixel::FlxCamera> top;
  Screen::setUp = [&top] {
    top = runtime::make<flixel::FlxCamera>();
    // The false keeps this camera from being a default draw target, so the overlay is on it only
    // if it picks the topmost camera itself.
    FlxG::cameras->add(top.get(), false);
  };
  open();
  auto* fade = dynamic_cast<FadeTransition*>(overlay());
  ASSERT_NE(fade, nullptr);
  ASSERT_NE(fade->sprite, nullptr);
  ASSERT_TRUE(fade->sprite->_cameras.has_value());
  EXPECT_EQ(*fade->sprite->_cameras, flixel::CameraList{top});
  EXPECT_EQ(*fade->_cameras, flixel::CameraList{top});
  EXPECT_EQ(fade->sprite->color & 0xFFFFFF, 0u);
  EXPECT_DOUBLE_EQ(fade->sprite->alpha, 1);
  // 20 steps of 0.02 s make 0.4 s, half of the 0.8 s fade; about 20 more should then close it.
  frames(20);
  EXPECT_NEAR(fade->sprite->alpha, 0.5, 0.03) << "half way through 0.8 s";
  const int closed = framesUntilClosed(40);
  EXPECT_GE(closed, 19);
  EXPECT_LE(closed, 22);

  // The new screen runs the hook again and writes to `top`, so that local has to outlive this
  // switch.
  FlxG::switchState(flixel::util::typeLimit::NextState::of<Screen>());
  frame();
  // Fetched anew, because the arrival's overlay has closed and the old pointer no longer belongs
  // to the current one.
  fade = dynamic_cast<FadeTransition*>(overlay());
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->status, 0);
  EXPECT_NEAR(fade->sprite->alpha, 0, 0.05);
  // With the frame that opened the overlay this makes 12 of the 24 steps.
  frames(11);
  EXPECT_NEAR(fade->sprite->alpha, 0.5, 0.05) << "half way through 0.48 s";
  const int switched = framesUntilSwitch(40);
  EXPECT_GE(switched, 11);
  EXPECT_LE(switched, 15);
}

// The opaque end of the soft edge: rotation 90 puts it at the top, 270 at
// the bottom.
bool opaqueAtTop(flixel::FlxSprite& gradient) {
  auto* pixels = gradient.get_pixels().get();
  const uint32_t top = pixels->getPixel32(0, 0), bottom = pixels->getPixel32(0, pixels->height() - 1);
  // Shifting by 24 leaves just the alpha byte, so the colour does not matter; equal alphas count
  // as not opaque at the top.
  return (top >> 24) > (bottom >> 24);
}

TEST_F(TransitionsTest, TheSwipeRevealsDownwardsAndCoversDownwards) {
  open();
  auto* swipe = dynamic_cast<SwipeTransition*>(overlay());
  ASSERT_NE(swipe, nullptr);
  EXPECT_FALSE(opaqueAtTop(*swipe->gradient)) << "arrival: rotation 270";
  // Starts one full view height above the screen, with the fill below it still hiding everything.
  EXPECT_DOUBLE_EQ(swipe->gradient->y, -720);
  EXPECT_DOUBLE_EQ(swipe->gradient->get_height(), 720);
  frames(15);
  // From -720 to 0 in 15 steps is 48 pixels a step, so the slack of 50 allows for about one step.
  EXPECT_NEAR(swipe->gradient->y, 0, 50) << "half way through 0.6 s";
  // With the gradient at 0 the fill's top is at 720, just past the lower edge, and the screen
  // shows only through the gradient.
  EXPECT_DOUBLE_EQ(swipe->gradientFill->y, swipe->gradient->y + 720) << "the fill is pushed out below";
  const int closed = framesUntilClosed(40);
  EXPECT_GE(closed, 14);
  EXPECT_LE(closed, 17);

  FlxG::switchState(flixel::util::typeLimit::NextState::of<Screen>());
  frame();
  swipe = dynamic_cast<SwipeTransition*>(overlay());
  ASSERT_NE(swipe, nullptr);
  EXPECT_TRUE(opaqueAtTop(*swipe->gradient)) << "departure: rotation 90";
  frames(11);
  EXPECT_NEAR(swipe->gradient->y, 0, 70) << "half way through 0.48 s";
  frame();
  // Here the fill follows from above: once the gradient has moved down to 720, the fill lies at 0
  // and covers the whole view.
  EXPECT_DOUBLE_EQ(swipe->gradientFill->y, swipe->gradient->y - 720) << "the fill trails above";
  const int switched = framesUntilSwitch(40);
  EXPECT_GE(switched, 11);
  EXPECT_LE(switched, 14);
}

TEST_F(TransitionsTest, TheSwipeCoversAZoomedOutView) {
  struct Case {
    const char* name;
    double zoom;
    double width, height;
  };
  // The expected size is the screen divided by the zoom: 1280 / 0.5 = 2560. Zooms that are zero,
  // negative, tiny or not a number all count as 0.001, giving 1280 / 0.001 = 1280000.
  const Case cases[] = {
      {"zoom 0.5", 0.5, 2560, 1440},
      {"zoom 1", 1, 1280, 720},
      {"zoom 0", 0, 1280000, 720000},
      {"a zoom below the least", 0.0004, 1280000, 720000},
      {"a negative zoom", -2, 1280000, 720000},
      {"no number", std::nan(""), 1280000, 720000},
  };
  for (const Case& c : cases) {
    Screen::setUp = [&c] { FlxG::camera->zoom = c.zoom; };
    open();
    auto* swipe = dynamic_cast<SwipeTransition*>(overlay());
    ASSERT_NE(swipe, nullptr) << c.name;
    flixel::FlxSprite& gradient = *swipe->gradient;
    flixel::FlxSprite& fill = *swipe->gradientFill;
    EXPECT_DOUBLE_EQ(gradient.scale->x, c.width) << c.name;
    EXPECT_DOUBLE_EQ(gradient.get_width(), 1) << c.name << ": the hitbox stays one pixel wide";
    EXPECT_DOUBLE_EQ(gradient.get_height(), c.height) << c.name;
    // The one-pixel hitbox sits in the middle of the screen at 639.5, and the horizontal scale
    // widens the picture evenly to both sides.
    EXPECT_DOUBLE_EQ(gradient.x, (1280 - 1) / 2.0) << c.name;
    EXPECT_DOUBLE_EQ(gradient.y, -c.height) << c.name;
    EXPECT_DOUBLE_EQ(fill.get_width(), c.width) << c.name;
    EXPECT_DOUBLE_EQ(fill.get_height(), c.height) << c.name;
    // At zoom 0.5 this is -640, so the fill reaches from -640 to 1920, an equal overhang of 640 on
    // each side.
    EXPECT_DOUBLE_EQ(fill.x, (1280 - c.width) / 2) << c.name;
    // The bitmap stays within a texture; stretched, it still spans the view.
    const int bitmapHeight = gradient.get_pixels()->height();
    EXPECT_LE(bitmapHeight, 16384) << c.name;
    // A view 720000 high has to be stretched at least about 44 times from a bitmap of at most
    // 16384 rows.
    EXPECT_NEAR(bitmapHeight * gradient.scale->y, c.height, 1e-6) << c.name;
    if (bitmapHeight != c.height) {
      // A vertical stretch must grow downwards from y; around a centred origin it would also
      // spread upwards and no longer meet the fill.
      EXPECT_DOUBLE_EQ(gradient.origin->y, 0) << c.name;
    }
  }
}

TEST_F(TransitionsTest, WithoutACameraAnOverlayFinishesOnItsFirstUpdate) {
  for (const char* cls : {"tempra.states.transitions.SwipeTransition", "tempra.states.transitions.FadeTransition"}) {
    MusicBeatState::transitionOutState = classOf(cls);
    MusicBeatState::transitionInState = classOf(cls);
    // Empties the camera list before the overlay is requested. The new screen after the departure
    // runs this too.
    Screen::setUp = [] {
      while (!FlxG::cameras->list.empty()) FlxG::cameras->remove(FlxG::cameras->list.back().get());
    };
    open();
    ASSERT_NE(overlay(), nullptr) << cls;
    EXPECT_EQ(framesUntilClosed(3), 1) << cls;
    FlxG::switchState(flixel::util::typeLimit::NextState::of<Screen>());
    // One frame to open the overlay and one to switch, instead of the 24 steps of a normal
    // departure.
    EXPECT_LE(framesUntilSwitch(3), 2) << cls << ": the departure does not wait";
  }
}

TEST_F(TransitionsTest, AClassThatCannotOpenAsAnOverlayIsReportedOnceAndTheSwipePlays) {
  struct Case {
    const char* name;
    Dynamic chosen;
  };
  // Three ways to be unusable: a class that is no substate, a string naming a valid class instead
  // of the class itself, and a substate that is no transition.
  const Case cases[] = {
      {"not an overlay", classOf("flixel.FlxSprite")},
      {"not a class", Dynamic("tempra.states.transitions.FadeTransition")},
      {"a plain overlay", classOf("tempra.backend.MusicBeatSubstate")},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the count at the end covers this choice alone.
    warnings.clear();
    MusicBeatState::transitionOutState = c.chosen;
    MusicBeatState::transitionInState = c.chosen;
    // Three arrivals and the departure below meet the same bad choice four times, yet a single
    // warning is expected, so the report is shared between both directions.
    for (int i = 0; i < 3; ++i) {
      open();
      ASSERT_NE(dynamic_cast<SwipeTransition*>(overlay()), nullptr) << c.name;
      EXPECT_EQ(overlay()->status, 1) << c.name;
    }
    FlxG::switchState(flixel::util::typeLimit::NextState::of<Screen>());
    frame();
    ASSERT_NE(dynamic_cast<SwipeTransition*>(overlay()), nullptr) << c.name;
    EXPECT_EQ(overlay()->status, 0) << c.name;
    EXPECT_EQ(warnings.size(), 1u) << c.name;
    frames(40);
  }
}

TEST_F(TransitionsTest, WithoutACallbackFinishingDoesNothing) {
  auto fade = runtime::make<FadeTransition>(1);
  // No callback has been set at this point, so the call has to return quietly.
  fade->onFinish();
  int called = 0;
  fade->setCallback(runtime::makeFunction([&](runtime::Args) {
    ++called;
    return Dynamic();
  }));
  fade->onFinish();
  EXPECT_EQ(called, 1);
  fade->destroy();
  // Destroying the overlay must release the callback, and with it whatever the callback holds.
  EXPECT_EQ(fade->finishCallback, nullptr);
}

}  // namespace
