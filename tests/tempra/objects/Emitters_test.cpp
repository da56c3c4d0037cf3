/*
 * Checks how particle emitters launch their particles, give back what they hold, and can be made
 * by scripts. The tests share one pattern: make an emitter, change its ranges, start it, then step
 * it by hand with update, since ranges have to be set before the launch that reads them. Random
 * choices are checked either against inclusive bounds or against a second generator with the same
 * seed. The last test draws a whole seeded snowfall through a camera and compares the pixels with
 * a stored picture.
 */
#include <gtest/gtest.h>

#include "flixel/FlxCamera.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/math/FlxBasePoint.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "runtime/Type.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/objects/CustomEmitter.h"
#include "tempra/objects/FlxPoint2.h"
#include "tempra/objects/ObjectFixture.h"
#include "tempra/objects/Snow.h"
#include "tempra/objects/SnowEmitter.h"

namespace {

using flixel::effects::particles::FlxParticle;
using runtime::Dynamic;
using runtime::Ref;
using tempra::objects::CustomEmitter;
using tempra::objects::FlxPoint2;
using tempra::objects::Snow;
using tempra::objects::SnowEmitter;

// Sixty of these steps make one simulated second.
constexpr double kFrame = 1.0 / 60;

class EmitterTest : public objects_test::ObjectTest {
 protected:
  // An emitter of `count` plain particles, all launched at once.
  static Ref<CustomEmitter> burst(int count) {
    // The count is given twice, once to the emitter and once for the particles made in advance.
    // Nothing moves yet: a test first sets its ranges and then calls start(true).
    auto emitter = runtime::make<CustomEmitter>(10, 20, count);
    emitter->makeParticles(2, 2, 0xFFFFFFFF, count);
    return emitter;
  }
  static std::vector<std::pair<double, double>> scrollFactors(const CustomEmitter& emitter) {
    std::vector<std::pair<double, double>> out;
    for (const auto& member : emitter.members) {
      // The cast is unchecked and relies on burst having filled the emitter with particles.
      // Members that do not exist are skipped, so the length of the result is also the number
      // launched.
      auto* particle = static_cast<FlxParticle*>(member.get());
      if (particle->exists) out.emplace_back(particle->scrollFactor->x, particle->scrollFactor->y);
    }
    return out;
  }
};

// Each case changes the ranges between making the emitter and starting it, then runs a single
// frame. The values are random, so they are held to bounds, and a range of one value has equal
// bounds and must match exactly.
TEST_F(EmitterTest, ScrollFactorRangesPerParticle) {
  struct Case {
    const char* name;
    std::function<void(FlxPoint2&)> setUp;
    std::pair<double, double> low, high;
  };
  // The pairs are (x, y) corners, not (minimum, maximum). In the last row x runs from 0.2 to 0.4
  // and y from 0.5 to 0.9, so low is {0.2, 0.5} and high is {0.4, 0.9}.
  const Case cases[] = {
      {"defaults scroll with the world", [](FlxPoint2&) {}, {1, 1}, {1, 1}},
      {"inactive ranges pin to the screen", [](FlxPoint2& s) { s.active = false; }, {0, 0}, {0, 0}},
      {"x range of one value", [](FlxPoint2& s) { s.x->set(0.8, 0.8); }, {0.8, 1}, {0.8, 1}},
      {"wide ranges", [](FlxPoint2& s) { s.x->set(0.2, 0.4), s.y->set(0.5, 0.9); }, {0.2, 0.5}, {0.4, 0.9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<CustomEmitter> emitter = burst(6);
    c.setUp(*emitter->scrollFactor);
    emitter->start(true);
    emitter->update(kFrame);
    auto seen = scrollFactors(*emitter);
    // Without this check an emitter that launched nothing would pass, because the loop below would
    // have nothing to look at.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [x, y] : seen) {
      EXPECT_GE(x, c.low.first);
      EXPECT_LE(x, c.high.first);
      EXPECT_GE(y, c.low.second);
      EXPECT_LE(y, c.high.second);
    }
    emitter->destroy();
  }
}

// Both ranges are narrowed to one value, so what a listener sees is exact. If the signal were sent
// before the scroll factor was applied, the listener would record some other pair.
TEST_F(EmitterTest, ListenersSeeTheScrollFactorAlreadySet) {
  Ref<CustomEmitter> emitter = burst(3);
  emitter->scrollFactor->x->set(0.25, 0.25);
  emitter->scrollFactor->y->set(0.75, 0.75);
  std::vector<std::pair<double, double>> seen;
  emitter->onEmit->add(runtime::makeFunction([&](runtime::Args args) {
    auto* particle = args[0].as<FlxParticle>();
    seen.emplace_back(particle->scrollFactor->x, particle->scrollFactor->y);
    return Dynamic();
  }));
  emitter->start(true);
  emitter->update(kFrame);
  // One call for each of the three particles, all with the same pair.
  EXPECT_EQ(seen, (std::vector<std::pair<double, double>>(3, {0.25, 0.75})));
  emitter->destroy();
}

TEST_F(EmitterTest, SecondDestroyOnlyTraces) {
  Ref<CustomEmitter> emitter = burst(2);
  // The signal and the range are held here because destroy clears the emitter's own fields, and
  // their state afterwards could not be read through it.
  Ref<flixel::util::FlxSignal1> signal = emitter->onEmit;
  int heard = 0;
  // One handler is added so that the later count of zero shows a removal.
  signal->add(runtime::makeFunction([&](runtime::Args) { return Dynamic(++heard); }));
  Ref<flixel::math::FlxBasePoint> range = emitter->scrollFactor->x.ref();
  emitter->destroy();
  EXPECT_FALSE(emitter->onEmit);
  EXPECT_FALSE(emitter->scrollFactor);
  EXPECT_EQ(signal->numHandlers(), 0u);
  EXPECT_TRUE(signal->isDestroyed());
  EXPECT_TRUE(range->_inPool) << "the range went back to the pool";
  // The first destroy must be silent, so the single trace below can only come from the second one,
  // which finds onEmit already null.
  EXPECT_TRUE(traces.empty());
  emitter->destroy();
  EXPECT_EQ(traces, std::vector<std::string>{"on emit is null ?"});
}

TEST_F(EmitterTest, PointPairPutsBothPointsBack) {
  // The arguments are x minimum, y minimum and x maximum. Each axis is itself a point whose x is
  // the minimum and y the maximum, so x holds (1, 3), and y, with no maximum given, holds (2, 2).
  auto pair = runtime::make<FlxPoint2>(1, 2, 3);
  EXPECT_TRUE(pair->active);
  EXPECT_EQ(pair->x->x, 1);
  EXPECT_EQ(pair->x->y, 3);
  EXPECT_EQ(pair->y->x, 2);
  EXPECT_EQ(pair->y->y, 2) << "the maximum defaults to the minimum";
  pair->destroy();
  EXPECT_TRUE(pair->x) << "destroy releases nothing";
  // Taken before put, which empties both fields. Only these references can still show that the
  // points reached the pool.
  Ref<flixel::math::FlxBasePoint> x = pair->x.ref(), y = pair->y.ref();
  pair->put();
  EXPECT_TRUE(x->_inPool);
  EXPECT_TRUE(y->_inPool);
  EXPECT_FALSE(pair->x);
  EXPECT_FALSE(pair->y);
  // The points are already gone, so a second put has to cope with null fields. The test passes by
  // getting through it.
  pair->put();
}

TEST_F(EmitterTest, SnowEmitterSettings) {
  // The arguments are x, y and the width of the strip that snow falls from.
  auto snow = runtime::make<SnowEmitter>(5, -10, 1280);
  EXPECT_TRUE(snow->autoKill);
  EXPECT_EQ(snow->x, 5);
  EXPECT_EQ(snow->y, -10);
  EXPECT_EQ(snow->width, 1280);
  EXPECT_EQ(snow->particleClass, Snow::staticClassSlot());
  EXPECT_EQ(snow->length, 0);
  using V = std::vector<double>;
  // Ranges are compared as whole lists, so a failure prints all the numbers together. Where a
  // range has two ends, the order is start minimum, start maximum, end minimum, end maximum.
  EXPECT_EQ((V{snow->launchAngle->min, snow->launchAngle->max}), (V{100, 160}));
  EXPECT_EQ((V{snow->angularVelocity->start->min, snow->angularVelocity->start->max,
               snow->angularVelocity->end->min, snow->angularVelocity->end->max}),
            (V{-80, 100, -80, 100}));
  EXPECT_EQ((V{snow->lifespan->min, snow->lifespan->max}), (V{10, 10}));
  EXPECT_EQ(
      (V{snow->speed->start->min, snow->speed->start->max, snow->speed->end->min, snow->speed->end->max}),
      (V{500, 700, 500, 700}));
  // A flake starts fully opaque and fades towards a random end value between 0 and 1.
  EXPECT_EQ(
      (V{snow->alpha->start->min, snow->alpha->start->max, snow->alpha->end->min, snow->alpha->end->max}),
      (V{1, 1, 0, 1}));
  snow->destroy();
}

TEST_F(EmitterTest, SnowKeepsItsFrameUntilLaunchedAgain) {
  writeAtlas("snow_particles", {{"snow", 5}});
  // The twin has the same seed as the game's generator and has to draw in step with it: one draw
  // when a flake is made and one for each launch. An extra draw on either side would shift all the
  // later frames.
  auto twin = runtime::make<flixel::math::FlxRandom>(seed);
  auto flake = runtime::make<Snow>();
  // The draw runs from 0 to 7 but the sheet has five frames, so a draw of 6 shows frame 1.
  EXPECT_EQ(flake->animation->frameIndex, twin->randomInt(0, 7) % 5) << "wraps past the sheet's end";
  EXPECT_TRUE(flake->animation->exists("snow"));
  EXPECT_EQ(flake->animation->get_curAnim(), nullptr) << "never played";
  const int32_t first = flake->animation->frameIndex;
  // Thirty frames are half a second, so a lifespan of 5 keeps the flake from dying during the
  // loop.
  flake->lifespan = 5;
  flake->set_exists(true);
  for (int i = 0; i < 30; ++i) flake->update(kFrame);
  EXPECT_EQ(flake->animation->frameIndex, first);

  std::vector<int32_t> drawn, expected;
  for (int i = 0; i < 8; ++i) {
    // Each reset stands for a launch and must pick a frame again.
    flake->reset(0, 0);
    drawn.push_back(flake->animation->frameIndex);
    expected.push_back(twin->randomInt(0, 7) % 5);
  }
  EXPECT_EQ(drawn, expected);
  EXPECT_TRUE(flake->visible);
}

TEST_F(EmitterTest, SnowWithoutItsSheetHasNoFrame) {
  // No atlas was written in this test, so the flake finds no picture.
  auto flake = runtime::make<Snow>();
  flake->reset(1, 2);
  EXPECT_EQ(flake->animation->frameIndex, -1);
  EXPECT_FALSE(flake->frame);
  auto snow = runtime::make<SnowEmitter>(0, 0, 100);
  // A steady stream with 0.01 seconds between flakes. Ten frames cover about 0.17 seconds, enough
  // for several launches even though the flakes have no frame.
  snow->start(false, 0.01);
  for (int i = 0; i < 10; ++i) snow->update(kFrame);
  EXPECT_GT(snow->length, 0);
  snow->destroy();
}

TEST_F(EmitterTest, ScriptsMakeTheEmittersByName) {
  for (const char* name : {"tempra.objects.CustomEmitter", "tempra.objects.SnowEmitter",
                           "tempra.objects.Snow", "tempra.objects.FlxPoint2"}) {
    const runtime::ClassInfo* cls = runtime::Type::resolveClass(name);
    ASSERT_NE(cls, nullptr) << name;
    // Made without arguments, so each constructor must manage on its defaults.
    EXPECT_FALSE(runtime::Type::createInstance(cls).isNull()) << name;
  }
  // Whole numbers are passed although width is read back as a float, as a script may write either.
  const Dynamic args[] = {Dynamic(1), Dynamic(2), Dynamic(300)};
  Dynamic snow = runtime::Type::createInstance(runtime::Type::resolveClass("tempra.objects.SnowEmitter"),
                                               runtime::Args(args, 3));
  EXPECT_TRUE(runtime::Reflect::field(snow, runtime::Symbol("autoKill")).asBool());
  EXPECT_EQ(runtime::Reflect::field(snow, runtime::Symbol("width")).asFloat(), 300);
  Dynamic range = runtime::Reflect::field(snow, runtime::Symbol("scrollFactor"));
  EXPECT_TRUE(runtime::Reflect::field(range, runtime::Symbol("active")).asBool());
  EXPECT_FALSE(runtime::Reflect::field(snow, runtime::Symbol("onEmit")).isNull());
}

// A seeded snow emitter across the top of a 1280 x 720 world, one second
// after it started, seen whole by a camera at a quarter zoom, scrolled
// 40 pixels right: particles scroll at 0.5 to 1.
TEST_F(EmitterTest, GoldenSeededSnowAfterOneSecond) {
  ZINDLE_REQUIRE_GL(device);
  // Eight colours for eight frames: each draw from 0 to 7 keeps its own frame, and a changed draw
  // shows up as a changed colour.
  writeAtlas(
      "snow_particles", {{"snow", 8}}, 16,
      {0xFFFFFFFF, 0xFFC0E0FF, 0xFF80C0FF, 0xFFFFE0C0, 0xFFE0FFE0, 0xFFFFC0FF, 0xFFC0C0C0, 0xFF80FFFF});
  tempra::data::ClientPrefs::globalAntialiasing = false;
  // The scale is global and an earlier test may have left another one there, so it is put back to
  // 1 if it exists.
  if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
  flixel::graphics::FlxGraphic::setDevice(device);
  flixel::graphics::tile::TileCanvas::setDevice(device);
  // The 1280 x 720 view at a zoom of 0.25 comes to exactly 320 x 180 pixels.
  auto target = device->createRenderTarget(320, 180);
  device->setTarget(target.get());
  device->clear(0);
  {
    // The inner block ends before the device is unset below, so the camera and the emitter are let
    // go while it is still in place.
    auto camera = runtime::make<flixel::FlxCamera>(0, 0, 1280, 720, 0.25);
    camera->bgColor = 0xFF102040;
    // The mask removes the alpha byte, turning 0xFF102040 into 0x102040. The opacity is passed
    // separately as 1.
    camera->fill(camera->bgColor & 0xFFFFFF, false, 1);
    camera->scroll->set(40, 0);
    auto snow = runtime::make<SnowEmitter>(0, -40, 1280);
    // The camera's 40 pixels shift a flake by 20 at a factor of 0.5 and by 40 at 1, which is 5 and
    // 10 pixels in the picture.
    snow->scrollFactor->x->set(0.5, 1);
    snow->start(false, 0.02);
    for (int i = 0; i < 60; ++i) snow->update(kFrame);
    // Flakes are created during the updates, so the camera can be given to them only now.
    for (const auto& member : snow->members) member->set_camera(camera.get());
    // The order matters: draw queues the flakes on the camera, render turns the queue into canvas
    // content, and presentCanvas puts that on the target, which is then read back.
    snow->draw();
    camera->render();
    camera->presentCanvas();
    EXPECT_TRUE(testsupport::matchesGolden(device->readPixels(), "tempra-objects/snow-seeded"));
    camera->clearDrawStack();
    snow->destroy();
  }
  // The device settings are static and would otherwise still point at this device when later tests
  // run.
  device->setTarget(nullptr);
  flixel::graphics::tile::TileCanvas::setDevice(nullptr);
  flixel::graphics::FlxGraphic::setDevice(nullptr);
}

}  // namespace
