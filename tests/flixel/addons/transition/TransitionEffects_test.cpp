// The transition overlay and its two effects, on a 1280 x 720 game whose
// timers and tweens the tests advance by hand.
#include <gtest/gtest.h>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/addons/transition/Transition.h"
#include "flixel/addons/transition/TransitionFade.h"
#include "flixel/addons/transition/TransitionTiles.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/WarningRecorder.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace flixel::addons::transition {
namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using P = TransitionPhase;

// Builds a description whose defaults give a one-second transition with no direction on the top
// camera, so each test names just what it varies. The direction decides the kind of motion: (0, 0)
// fades in place, while other values slide a gradient or stagger the tiles.
Ref<TransitionData> describe(const char* type, double dx = 0, double dy = 0, double duration = 1,
                             Dynamic tileData = {}, TransitionCameraMode mode = TransitionCameraMode::TOP) {
  return make<TransitionData>(std::string(type), std::nullopt, duration, math::FlxPoint::get(dx, dy), tileData, nullptr,
                              mode);
}

// Timers first, then tweens, as the game's plug-ins run.
void advance(double seconds, int steps = 1) {
  // The time is cut into equal steps, and both managers get the same step. A timer created by a
  // tween that completes in one step gets its first time in the next, because the timers have
  // already run. Tests that wait for the finish callback therefore advance twice: once past the
  // tween, once for the final delay.
  for (int i = 0; i < steps; ++i) {
    util::FlxTimer::globalManager->update(seconds / steps);
    tweens::FlxTween::globalManager->update(seconds / steps);
  }
}

// Counts the calls made through fn. The function captures this Counter's address, so a copy's fn
// would still count in the original, and the Counter has to stay in place while anything may call
// it.
struct Counter {
  int calls = 0;
  Ref<runtime::Function> fn = runtime::makeFunction([this](runtime::Args) {
    ++calls;
    return Dynamic();
  });
};

// Checks the picture's size and the tweened property for each kind of direction, in both phases.
// OUT runs the same path as IN backwards, so each row gives both pairs of end values.
TEST(TransitionFade, SpritesAndTweensByDirection) {
  probe::Game g;
  struct Case {
    double dx, dy;
    int frameW, frameH;
    double scaleX, scaleY;
    const char* field;
    double inFrom, inTo, outFrom, outTo;
  };
  // A straight fade uses a strip twice the screen's length and one pixel thick, stretched across
  // by the scale: 2 x 720 = 1440 high, scaled 1280 times in width. Going down, y = 0 puts its
  // solid rows 0 to 719 over the screen and y = -1440 lifts it out of sight. Going up, y = -720
  // shows rows 720 to 1439. The diagonal picture is 2.5 x 1280 = 3200 wide, and at x = -1920 its
  // right edge meets the screen's, as -1920 + 3200 = 1280.
  const Case cases[] = {
      {0, 0, 1, 1, 1280, 720, "alpha", 0, 1, 1, 0},
      {0, 1, 1, 1440, 1280, 1, "y", -1440, 0, 0, -1440},
      {0, -1, 1, 1440, 1280, 1, "y", 720, -720, -720, 720},
      {1, 0, 2560, 1, 1, 720, "x", -2560, 0, 0, -2560},
      {-1, 0, 2560, 1, 1, 720, "x", 1280, -1280, -1280, 1280},
      {1, 1, 3200, 720, 1, 1, "x", -3200, 0, 0, -3200},
      {-1, 1, 3200, 720, 1, 1, "x", 1280, -1920, -1920, 1280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction (" << c.dx << ", " << c.dy << ")");
    for (bool in : {true, false}) {
      // A new fade is made for each phase, so that IN's end position can't pass for OUT's start.
      auto fade = make<TransitionFade>(describe("fade", c.dx, c.dy));
      FlxSprite& back = *fade->back;
      EXPECT_EQ(back.frameWidth, c.frameW);
      EXPECT_EQ(back.frameHeight, c.frameH);
      EXPECT_EQ(back.scale->x, c.scaleX);
      EXPECT_EQ(back.scale->y, c.scaleY);
      fade->start(in ? P::IN : P::OUT);
      // The tweened property differs from row to row (alpha, x or y), so it is read by name, and
      // read anew at each call because the tween changes it in between.
      auto value = [&] { return runtime::Reflect::getProperty(Dynamic(fade->back.get()), runtime::Symbol(c.field)).asFloat(); };
      EXPECT_DOUBLE_EQ(value(), in ? c.inFrom : c.outFrom);
      // Four steps of 0.2525 s: after three the tween stands at 0.7575 s, and the fourth carries
      // it past its one second, so the value read next is the end value.
      advance(1.01, 4);
      EXPECT_NEAR(value(), in ? c.inTo : c.outTo, 1e-6);
      fade->destroy();
    }
  }
}

TEST(TransitionFade, GraphicsAreSharedByKey) {
  probe::Game g;
  auto down = make<TransitionFade>(describe("fade", 0, 1));
  // The key joins the colour as a signed 32-bit number with the direction. White, 0xFFFFFFFF,
  // reads as -1, so the dash belongs to the number: "transition", "-1", "x0", "y1".
  EXPECT_EQ(down->back->graphic->key, "transition-1x0y1");
  EXPECT_EQ(down->back->graphic->bitmap->getPixel32(0, 100), 0xFFFFFFFFu) << "solid upper half";
  EXPECT_LT(down->back->graphic->bitmap->getPixel32(0, 1439) >> 24, 8u) << "fading lower half";
  auto again = make<TransitionFade>(describe("fade", 0, 1));
  // The same colour and direction give the same key, so the second fade must get the very same
  // graphic and not an equal copy.
  EXPECT_EQ(again->back->graphic, down->back->graphic);
  auto diagonal = make<TransitionFade>(describe("fade", -1, 1));
  // A diagonal to the left shows the picture mirrored. Only dx is negative here, so only flipX is
  // set.
  EXPECT_TRUE(diagonal->back->flipX);
  EXPECT_FALSE(diagonal->back->flipY);
  Ref<graphics::FlxGraphic> gradient = diagonal->getGradient();
  EXPECT_EQ(diagonal->getGradient(), gradient);
  // The game's size is part of this key because the picture is scaled to it: the width of 3200
  // checked below is 2.5 x 1280. For another size the same graphic would not fit.
  EXPECT_EQ(gradient->key, "flixel/images/transitions/diagonal_gradient.png:1280x720");
  EXPECT_TRUE(gradient->persist);
  EXPECT_EQ(gradient->width, 3200);
  // Opaque black, 0xFF000000, is -16777216 as a signed 32-bit number. A fractional direction goes
  // into the key unrounded, so 0.5 and 1 don't share a graphic.
  EXPECT_EQ(diagonal->getBitmapKey(0.5, -1, 0xFF000000), "transition-16777216x0.5y-1");
  for (auto& f : {down, again, diagonal}) f->destroy();
}

TEST(TransitionFade, StartUsesTheDescriptionsOwnOptions) {
  probe::Game g;
  auto data = describe("fade");
  // Held apart from the description, so that the checks can tell a record changed in place from
  // one that was replaced, and can still look into it after destroy.
  Ref<runtime::Anon> options = data->tweenOptions;
  auto fade = make<TransitionFade>(data);
  Counter done;
  fade->finishCallback = done.fn;
  fade->start(P::OUT);
  EXPECT_EQ(data->tweenOptions, options);
  EXPECT_TRUE(options->get(runtime::Symbol("onComplete")).asObject()) << "finishTween written in place";
  // One single step: the timers run before the tween ends, so the final delay is created too late
  // to get time in this call. The short step after it lets that delay run out.
  advance(1.01);
  EXPECT_EQ(done.calls, 0) << "the final delay is a timer of its own";
  advance(0.01);
  EXPECT_EQ(done.calls, 1);
  EXPECT_TRUE(fade->finished);
  // Another full second must bring no second callback.
  advance(1, 4);
  EXPECT_EQ(done.calls, 1);
  fade->destroy();
  EXPECT_TRUE(options->get(runtime::Symbol("onComplete")).isNull()) << "the record lets the fade go";
}

// The overlay of a state that goes before opening it is let go without
// destroy: a started fade must still go with it, and its tween, finishing
// later, reaches nothing.
TEST(TransitionFade, AStartedFadeLetGoWithoutDestroyGoes) {
  probe::Game g;
  auto data = describe("fade");
  // A weak reference doesn't keep the effect alive, so it turns false as soon as the last owner
  // lets go.
  runtime::WeakRef<TransitionEffect> effect;
  Counter done;
  {
    auto overlay = make<Transition>(data);
    effect = overlay->_effect;
    overlay->set_finishCallback(done.fn);
    // Starting writes the fade's completion into the options of the description, and the
    // description outlives the overlay here. If that completion owned the fade, the fade would
    // stay alive after the block ends.
    overlay->start(P::OUT);
  }
  EXPECT_FALSE(effect) << "the description's completion kept the fade";
  // The same two steps that bring the callback in the test above: enough for the tween and the
  // final delay, had the fade still been there to start one.
  advance(1.01);
  advance(0.01);
  EXPECT_EQ(done.calls, 0);
}

TEST(TransitionFade, AfterItsDescriptionIsDestroyedCoversTheGame) {
  probe::Game g;
  auto data = describe("fade", 1, 0);
  // Destroying the description first takes its direction and options away, so the fade asked for
  // with dx = 1 has to manage without either.
  data->destroy();
  auto fade = make<TransitionFade>(data);
  EXPECT_EQ(fade->back->scale->x, 1280) << "no direction: the plain fade";
  Counter done;
  fade->finishCallback = done.fn;
  fade->start(P::IN);
  // Starting doesn't put new options into the destroyed description, yet the fade still runs to
  // its callback, so code waiting for it isn't left hanging.
  EXPECT_FALSE(data->tweenOptions);
  advance(1.01);
  advance(0.01);
  EXPECT_EQ(done.calls, 1);
  fade->destroy();
}

TEST(TransitionTiles, GridAndDelaysByDirection) {
  probe::Game g;
  struct Case {
    double dx;
    double firstX, firstDelay, lastColumnDelay;
  };
  // The tiles are 32 pixels wide, so the 40th column waits 39 x 0.025 = 0.975 s. To the left the
  // first tile stands at 1280 - 32 = 1248 and the order runs back to x = 0. Without a direction no
  // tile waits.
  const Case cases[] = {{1, 0, 0, 0.975}, {-1, 1248, 0, 0.975}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    auto tiles = make<TransitionTiles>(describe("tiles", c.dx, 0));
    const auto& members = tiles->_grpSprites->get_members();
    // 1280 / 32 = 40 columns, and 720 / 32 = 22.5 rows, rounded up to 23 so that the bottom edge
    // is covered: 40 x 23 = 920. An ASSERT, because the indexes below need that many members.
    ASSERT_EQ(members.size(), 920u);
    // Tiles are stored row by row, so 0 to 39 are the first row and 40 begins the second.
    auto tile = [&](size_t i) { return static_cast<FlxTransitionSprite*>(members[i].get()); };
    EXPECT_EQ(tile(0)->x, c.firstX);
    EXPECT_DOUBLE_EQ(tile(0)->_delay, c.firstDelay);
    EXPECT_NEAR(tile(39)->_delay, c.lastColumnDelay, 1e-9);
    EXPECT_EQ(tile(39)->x, c.dx < 0 ? 0 : 1248);
    EXPECT_NEAR(tile(40)->_delay, c.firstDelay, 1e-9) << "rows start together";
    EXPECT_EQ(tile(40)->y, 32);
    EXPECT_NEAR(tile(1)->_delay, c.dx == 0 ? 0 : 0.025, 1e-9);
    tiles->destroy();
  }
}

TEST(TransitionTiles, MissingTileDataGetsTheDefaultRecord) {
  probe::Game g;
  auto data = describe("tiles");
  auto tiles = make<TransitionTiles>(data);
  // The constructor fills the default record into the description itself, where it can be read
  // back.
  ASSERT_FALSE(data->tileData.isNull());
  EXPECT_TRUE(runtime::Reflect::field(data->tileData, runtime::Symbol("asset")).isNull());
  EXPECT_EQ(runtime::Reflect::field(data->tileData, runtime::Symbol("width")).asInt(), 32);
  EXPECT_EQ(runtime::Reflect::field(data->tileData, runtime::Symbol("height")).asInt(), 32);
  auto* tile = static_cast<FlxTransitionSprite*>(tiles->_grpSprites->get_members()[0].get());
  // 544 / 32 = 17 frames. Frame 0 is the empty tile, frame 16 the full one, and 1 to 15 lie
  // between them, which is how the animations below divide the sheet.
  EXPECT_EQ(tile->graphic->width, 544) << "the diamond sheet";
  EXPECT_EQ(tile->status, P::FULL);
  auto frames = [&](const char* name) {
    std::vector<int> out;
    for (const Dynamic& f : tile->animation->getByName(name)->frames->items) out.push_back(f.asInt());
    return out;
  };
  std::vector<int> up;
  for (int i = 1; i <= 15; ++i) up.push_back(i);
  EXPECT_EQ(frames("in"), up);
  // Leaving plays the same fifteen frames backwards.
  EXPECT_EQ(frames("out"), std::vector<int>(up.rbegin(), up.rend()));
  EXPECT_EQ(frames("empty"), std::vector<int>{0});
  EXPECT_EQ(frames("full"), std::vector<int>{16});
  EXPECT_EQ(tile->animation->getByName("in")->frameRate, 40) << "a record without a frame rate";
  // Here a record is given, once with a null frame rate and once with 12. Null falls back to 40, a
  // given rate is kept, and both animations must follow it.
  for (Dynamic rate : {Dynamic(), Dynamic(12)}) {
    auto record = runtime::makeAnon({{runtime::Symbol("asset"), Dynamic()},
                                     {runtime::Symbol("width"), Dynamic(32)},
                                     {runtime::Symbol("height"), Dynamic(32)},
                                     {runtime::Symbol("frameRate"), rate}});
    auto rated = make<TransitionTiles>(describe("tiles", 0, 0, 1, Dynamic(record)));
    auto* t = static_cast<FlxTransitionSprite*>(rated->_grpSprites->get_members()[0].get());
    EXPECT_EQ(t->animation->getByName("in")->frameRate, rate.isNull() ? 40 : 12);
    EXPECT_EQ(t->animation->getByName("out")->frameRate, rate.isNull() ? 40 : 12);
    rated->destroy();
  }
  tiles->destroy();
}

TEST(TransitionTiles, FinishesOnceWhenEveryTileHasSettled) {
  probe::Game g;
  auto tiles = make<TransitionTiles>(describe("tiles", 1, 0));
  Counter done;
  tiles->finishCallback = done.fn;
  // New tiles are FULL, which is also where IN ends. Beginning at EMPTY makes the FULL check at
  // the end prove that the tiles really moved.
  tiles->setStatus(P::EMPTY);
  tiles->start(P::IN);
  double t = 0;
  // The limit of three seconds ends the loop if the callback never comes, so a failure shows as a
  // wrong count and not as a test that hangs.
  while (done.calls == 0 && t < 3) {
    tiles->update(1.0 / 60);
    advance(1.0 / 60);
    t += 1.0 / 60;
  }
  EXPECT_EQ(done.calls, 1);
  // Fifteen frames need 14 changes at 40 a second, 0.35 s, so the last column can't settle before
  // 0.975 + 0.35 = 1.325 s. An earlier finish would mean that the grid did not wait for it.
  EXPECT_GT(t, 0.975 + 14.0 / 40) << "the last column starts at 0.975 s and plays fifteen frames";
  EXPECT_LT(t, 1.5);
  for (const auto& m : tiles->_grpSprites->get_members())
    EXPECT_EQ(static_cast<FlxTransitionSprite*>(m.get())->status, P::FULL);
  // Half a second more with the grid still updated: settled tiles must not report the finish
  // again.
  for (int i = 0; i < 30; ++i) {
    tiles->update(1.0 / 60);
    advance(1.0 / 60);
  }
  EXPECT_EQ(done.calls, 1);
  tiles->destroy();
}


// Each tile listens to its own animation's end: a grid whose overlay goes
// without destroy must still go, tiles and all.
TEST(TransitionTiles, AGridLetGoWithoutDestroyGoes) {
  probe::Game g;
  runtime::WeakRef<TransitionEffect> effect;
  // The tile is watched apart from the grid, since a listener that owned its own tile would keep
  // that tile alive even after the group was gone.
  runtime::WeakRef<FlxSprite> tile;
  {
    auto overlay = make<Transition>(describe("tiles"));
    effect = overlay->_effect;
    tile = static_cast<FlxSprite*>(
        static_cast<TransitionTiles*>(overlay->_effect.get())->_grpSprites->get_members()[0].get());
    overlay->start(P::IN);
  }
  EXPECT_FALSE(effect);
  EXPECT_FALSE(tile) << "a tile's finish listener kept it";
}
TEST(TransitionTiles, UnusableTileSizesMakeNoGridAndFinishAtOnce) {
  probe::Game g;
  struct Case {
    const char* what;
    Dynamic width;
    Ref<math::FlxRect> region;
  };
  // No finite grid fits these: a width of zero divides the region into endless columns, half a
  // pixel leaves no whole pixel to a tile, and an infinite region never fills up.
  const Case cases[] = {
      {"zero width", Dynamic(0), nullptr},
      {"below one pixel", Dynamic(0.5), nullptr},
      {"infinite region", Dynamic(32), make<math::FlxRect>(0, 0, std::numeric_limits<double>::infinity(), 720)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto record = runtime::makeAnon({{runtime::Symbol("asset"), Dynamic()},
                                     {runtime::Symbol("width"), c.width},
                                     {runtime::Symbol("height"), Dynamic(32)}});
    auto data = describe("tiles", 1, 0, 1, Dynamic(record));
    if (c.region) data->region = c.region;
    // Made before the tiles, because the warning comes while they are constructed. Exactly one is
    // expected for the whole grid.
    WarningRecorder warnings;
    auto tiles = make<TransitionTiles>(data);
    EXPECT_EQ(warnings.lines.size(), 1u);
    EXPECT_TRUE(tiles->_grpSprites->get_members().empty());
    Counter done;
    tiles->finishCallback = done.fn;
    // With no tiles there is no animation whose end could report the finish, so the effect has to
    // finish by itself, within this one frame.
    tiles->start(P::IN);
    tiles->update(0.016);
    advance(0.016);
    EXPECT_EQ(done.calls, 1);
    tiles->destroy();
  }
}

TEST(TransitionEffect, CameraModes) {
  probe::Game g;
  auto top = make<TransitionFade>(describe("fade"));
  top->start(P::IN);
  EXPECT_EQ(top->get_camera(), FlxG::cameras->list.back().get());
  top->destroy();

  // Counted before the start, so that the test shows the NEW mode adding exactly one camera and
  // destroy taking it away again.
  const size_t before = FlxG::cameras->list.size();
  auto own = make<TransitionFade>(describe("fade", 0, 0, 1, {}, TransitionCameraMode::NEW));
  own->start(P::IN);
  ASSERT_EQ(FlxG::cameras->list.size(), before + 1);
  // This reference keeps the camera object readable after the effect has dropped it. A null scroll
  // is how the checks below recognise a destroyed camera.
  Ref<FlxCamera> first = own->_customCamera;
  EXPECT_EQ(first->bgColor, 0u);
  EXPECT_EQ(first->width, 1280);
  EXPECT_EQ(first->height, 720);
  EXPECT_EQ(std::count(FlxCamera::_defaultCameras->begin(), FlxCamera::_defaultCameras->end(), first), 0)
      << "not a default draw target";
  own->start(P::OUT);
  EXPECT_EQ(FlxG::cameras->list.size(), before + 1) << "a second start replaces the first camera";
  EXPECT_EQ(first->scroll.ptr(), nullptr) << "destroyed";
  Ref<FlxCamera> second = own->_customCamera;
  own->destroy();
  EXPECT_EQ(FlxG::cameras->list.size(), before);
  EXPECT_EQ(second->scroll.ptr(), nullptr) << "destroyed";
  // A second destroy finds the camera already gone and has to get by without it.
  own->destroy();
}

TEST(Transition, BuildsItsEffectOrRefuses) {
  probe::Game g;
  auto fade = make<Transition>(describe("fade"));
  EXPECT_NE(dynamic_cast<TransitionFade*>(fade->_effect.get()), nullptr);
  EXPECT_EQ(fade->_effect->scrollFactor->x, 0);
  EXPECT_EQ(static_cast<TransitionFade*>(fade->_effect.get())->back->scrollFactor->y, 0) << "fixed on screen";
  EXPECT_EQ(fade->get_bgColor(), 0u);
  Counter done;
  fade->set_finishCallback(done.fn);
  EXPECT_EQ(fade->_effect->finishCallback, done.fn);
  // Held so that the effect can still be examined after the overlay has let it go: destroy must
  // also clear the callback stored on the effect, not just the overlay's link to it.
  Ref<TransitionEffect> effect = fade->_effect;
  fade->destroy();
  EXPECT_FALSE(fade->_effect);
  EXPECT_FALSE(effect->finishCallback);
  EXPECT_FALSE(fade->get_finishCallback());
  // The second destroy runs with no effect left.
  fade->destroy();

  EXPECT_NE(dynamic_cast<TransitionTiles*>(make<Transition>(describe("tiles"))->_effect.get()), nullptr);
  struct Case {
    const char* what;
    std::function<void()> build;
    const char* error;
  };
  // Each build must throw, and the text must contain the given part. "none" is a known type that
  // still has no effect to build, so it has a message of its own, while an unknown type is quoted
  // back.
  const Case cases[] = {
      {"none", [] { make<Transition>(describe("none")); }, "Unexpected TransitionType: NONE"},
      {"unknown type", [] { make<Transition>(describe("wipe")); }, "\"wipe\""},
      {"null type",
       [] {
         auto d = describe("fade");
         d->type.reset();
         make<Transition>(d);
       },
       "null"},
      {"no description", [] { make<Transition>(nullptr); }, "TransitionData"},
      {"by name with another class",
       [] {
         // Built by class name, the arguments are checked only at run time, so a string where the
         // description belongs must end in an error that names the expected class.
         runtime::Type::createInstance(runtime::Type::resolveClass("flixel.addons.transition.Transition"),
                                       std::vector<Dynamic>{Dynamic(std::string("fade"))});
       },
       "TransitionData"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.build();
      ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace flixel::addons::transition
