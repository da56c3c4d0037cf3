/*
 * Checks how an emitter launches particles, when it stops emitting and when it ends itself.
 * `start` only arms a run; later updates make the launches through the virtual `emitParticle`,
 * which the recording subclass uses to list them in order. The fixture swaps the global random
 * generator for a seeded one, so a test can replay the draws with a second generator of the same
 * seed. That makes the number and order of draws part of what is tested, and the golden image at
 * the end depends on them too.
 */
#include "flixel/effects/particles/FlxTypedEmitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/animation/SpriteFixture.h"
#include "flixel/math/FlxRandom.h"
#include "platform/display/BitmapData.h"
#include "support/Golden.h"

namespace {

using flixel::FlxG;
using flixel::effects::particles::FlxEmitterMode;
using flixel::effects::particles::FlxParticle;
using flixel::effects::particles::FlxTypedEmitter;
using flixel::math::FlxRandom;
using runtime::make;
using runtime::Ref;

// An emitter that records every particle it launches, as the game's own
// emitters override the launch.
class RecordingEmitter : public FlxTypedEmitter {
  RUNTIME_OBJECT(RecordingEmitter)
 public:
  FlxParticle* emitParticle() override {
    FlxParticle* p = FlxTypedEmitter::emitParticle();
    // The list does not own the particles, so its pointers are good only while the emitter's
    // members live. A relaunched particle is listed again.
    launched.push_back(p);
    return p;
  }
  std::vector<FlxParticle*> launched;
};

class EmitterTest : public spritetest::SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    random = FlxG::random;
    // A fresh generator for each test keeps the draws independent of the tests that ran before.
    FlxG::random = make<FlxRandom>(4321);
  }
  void TearDown() override {
    FlxG::random = random;
    SpriteTest::TearDown();
  }
  Ref<RecordingEmitter> emitter(int particles = 0) {
    auto e = make<RecordingEmitter>();
    // With no particles the group starts empty. A continuous run then adds members as it launches,
    // while an explosion has nothing to launch.
    if (particles > 0) e->makeParticles(4, 4, 0xFFFFFFFF, particles);
    return e;
  }
  Ref<FlxRandom> random;
};

TEST_F(EmitterTest, Defaults) {
  auto e = make<FlxTypedEmitter>();
  EXPECT_FALSE(e->exists);
  EXPECT_EQ(e->frequency, 0.1);
  EXPECT_EQ(e->launchMode, FlxEmitterMode::CIRCLE);
  EXPECT_EQ(std::vector<double>({e->speed->start->min, e->speed->start->max, e->speed->end->min, e->speed->end->max}),
            std::vector<double>({0, 100, 0, 100}));
  EXPECT_EQ(std::vector<double>({e->launchAngle->min, e->launchAngle->max, e->lifespan->min, e->lifespan->max}),
            std::vector<double>({-180, 180, 3, 3}));
  EXPECT_EQ(std::vector<double>({e->velocity->start->min->x, e->velocity->start->min->y, e->velocity->end->max->x,
                                 e->velocity->end->max->y}),
            std::vector<double>({-100, -100, 100, 100}));
  EXPECT_EQ(e->color->start->min, 0xFFFFFFFFu);
  EXPECT_EQ(e->color->end->max, 0xFFFFFFFFu);
  EXPECT_FALSE(e->get_solid());
}

TEST_F(EmitterTest, ExplosionWithoutMembersFinishesAtOnce) {
  auto e = emitter();
  e->start();
  e->update(0.1);
  EXPECT_TRUE(e->launched.empty());
  EXPECT_FALSE(e->emitting);
  EXPECT_TRUE(e->_waitForKill);
}

TEST_F(EmitterTest, ExplosionLaunchesAtMostEveryMember) {
  auto e = emitter(4);
  // Ten are asked for, but an explosion does not grow the group, so the four members are the
  // ceiling.
  e->start(true, 0.1, 10);
  EXPECT_TRUE(e->launched.empty()) << "nothing before the next update";
  e->update(0.01);
  EXPECT_EQ(e->launched.size(), 4u);
  EXPECT_EQ(e->countLiving(), 4);
}

TEST_F(EmitterTest, ContinuousRuns) {
  struct Case {
    const char* name;
    double frequency;
    std::vector<double> updates;
    size_t launches;
    double timer;
  };
  // An update of 0.35 at a frequency of 0.1 launches three and carries 0.05 over in the timer.
  // Without a positive frequency the length of the update does not matter and the timer stays at
  // 0.
  const Case cases[] = {
      {"three in one long update", 0.1, {0.35}, 3, 0.05},
      {"no frequency: one per update", 0, {0.5, 0.001, 2}, 3, 0},
      {"negative frequency", -1, {0.5, 0.5}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = emitter();
    e->start(false, c.frequency);
    for (double dt : c.updates) e->update(dt);
    EXPECT_EQ(e->launched.size(), c.launches);
    EXPECT_NEAR(e->_timer, c.timer, 1e-9);
  }
}

TEST_F(EmitterTest, QuantityEndsTheRunAndTheLongestLifespanEndsTheEmitter) {
  auto e = emitter();
  e->start(false, 0.1, 5);
  // Ten updates of 0.15 s leave time for 15 launches at this frequency, so the quantity of 5 is
  // what ends the run.
  for (int i = 0; i < 10; ++i) e->update(0.15);
  EXPECT_EQ(e->launched.size(), 5u);
  EXPECT_FALSE(e->emitting);
  double before = e->_timer;
  int updates = 0;
  // Keeps the timer from before the last update, to show that the emitter ended on the very update
  // that took it past 3, the default longest lifespan.
  while (e->alive && updates < 100) {
    before = e->_timer;
    e->update(0.25);
    ++updates;
  }
  EXPECT_FALSE(e->exists);
  EXPECT_LE(before, 3);
  EXPECT_GT(e->_timer, 3);
  EXPECT_EQ(e->countLiving(), 0);
}

TEST_F(EmitterTest, NoPositiveLifespanNeverEndsTheEmitter) {
  auto e = emitter();
  // Particles with a zero lifespan never die of age, so the emitter has no moment at which to end
  // and goes on waiting.
  e->lifespan->set(0);
  e->start(false, 0, 1);
  for (int i = 0; i < 50; ++i) e->update(1);
  EXPECT_TRUE(e->exists);
  EXPECT_TRUE(e->_waitForKill);
}

TEST_F(EmitterTest, QuantitiesOfUnfinishedRunsAdd) {
  auto e = emitter();
  e->start(false, 0, 2);
  e->start(false, 0, 3);
  EXPECT_EQ(e->_quantity, 5);
  for (int i = 0; i < 10; ++i) e->update(0.1);
  EXPECT_EQ(e->launched.size(), 5u);
}

TEST_F(EmitterTest, FullGroupRelaunchesInRotation) {
  auto e = emitter(3);
  // The lifespan far outlasts the 0.6 s run, so no member is free again and launches four to six
  // must take living ones.
  e->lifespan->set(100);
  e->start(false, 0);
  for (int i = 0; i < 6; ++i) e->update(0.1);
  ASSERT_EQ(e->launched.size(), 6u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(e->launched[i], e->launched[i + 3]) << "alive, and still taken";
  EXPECT_EQ(e->length, 3);
}

TEST_F(EmitterTest, FocusOnCentresTheBox) {
  auto e = emitter();
  auto object = make<flixel::FlxObject>(100, 0, 10, 10);
  e->setSize(5, 5);
  // The object's middle is (105, 5). An exact half of 5 would put the corner at 102.5 and 2.5;
  // whole numbers are expected, 103 and 3.
  e->focusOn(object.get());
  EXPECT_EQ(e->x, 103);
  EXPECT_EQ(e->y, 3);
}

// Every range active with distinct bounds: a launch takes its draws in the
// documented order, which a second generator of the same seed replays.
TEST_F(EmitterTest, LaunchDrawsFollowTheirOrder) {
  for (bool keepRatio : {false, true}) {
    SCOPED_TRACE(keepRatio);
    // Seeded again on each pass, before the emitter is made. A draw added anywhere before the
    // launch would shift every comparison below.
    FlxG::random = make<FlxRandom>(777);
    auto e = emitter(1);
    e->keepScaleRatio = keepRatio;
    e->setSize(10, 20);
    e->lifespan->set(1, 2);
    e->launchAngle->set(10, 20);
    e->speed->set(30, 40, 50, 60);
    e->angularAcceleration->set(1, 2);
    e->angularVelocity->set(3, 4, 5, 6);
    e->angularDrag->set(7, 8);
    e->angle->set(9, 10);
    // The bounds come as min x, min y, max x, max y, first for the start and then for the end, so
    // the start's x lies in 1 to 2 and its y in 3 to 4.
    e->scale->set(1, 3, 2, 4, 5, 7, 6, 8);
    e->alpha->set(0.1, 0.2, 0.3, 0.4);
    e->color->set(0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u);
    e->drag->set(1, 3, 2, 4, 5, 7, 6, 8);
    e->acceleration->set(11, 13, 12, 14, 15, 17, 16, 18);
    e->elasticity->set(0.5, 0.6, 0.7, 0.8);
    FlxParticle* p = e->emitParticle();

    auto ref = make<FlxRandom>(777);
    auto f = [&](double a, double b) { return ref->randomFloat(a, b); };
    // Declarators are initialised from left to right, so this line fixes the order of four draws.
    // Reordering them breaks the replay.
    const double lifespan = f(1, 2), angle = f(10, 20) * M_PI / 180, s0 = f(30, 40), s1 = f(50, 60);
    EXPECT_EQ(p->lifespan, lifespan);
    EXPECT_DOUBLE_EQ(p->velocityRange->start->x, std::cos(angle) * s0);
    EXPECT_DOUBLE_EQ(p->velocityRange->end->y, std::sin(angle) * s1);
    EXPECT_EQ(p->angularAcceleration, f(1, 2));
    EXPECT_EQ(p->angularVelocityRange->start, f(3, 4));
    EXPECT_EQ(p->angularVelocityRange->end, f(5, 6));
    EXPECT_EQ(p->angularDrag, f(7, 8));
    EXPECT_EQ(p->angle, f(9, 10));
    // With the ratio kept, y copies x and takes no draw, which moves all later draws forward.
    const double sx = f(1, 2), sy = keepRatio ? sx : f(3, 4), ex = f(5, 6), ey = keepRatio ? ex : f(7, 8);
    EXPECT_EQ(std::vector<double>({p->scaleRange->start->x, p->scaleRange->start->y, p->scaleRange->end->x,
                                   p->scaleRange->end->y}),
              std::vector<double>({sx, sy, ex, ey}));
    EXPECT_EQ(p->alphaRange->start, f(0.1, 0.2));
    EXPECT_EQ(p->alphaRange->end, f(0.3, 0.4));
    EXPECT_EQ(p->colorRange->start, uint32_t(ref->color(0xFF102030u, 0xFF405060u)));
    EXPECT_EQ(p->colorRange->end, uint32_t(ref->color(0xFF708090u, 0xFFA0B0C0u)));
    // Draws inside a braced list run from left to right; as plain call arguments their order would
    // not be fixed.
    EXPECT_EQ(std::vector<double>({p->dragRange->start->x, p->dragRange->start->y, p->dragRange->end->x,
                                   p->dragRange->end->y}),
              std::vector<double>({f(1, 2), f(3, 4), f(5, 6), f(7, 8)}));
    EXPECT_EQ(std::vector<double>({p->accelerationRange->start->x, p->accelerationRange->start->y,
                                   p->accelerationRange->end->x, p->accelerationRange->end->y}),
              std::vector<double>({f(11, 12), f(13, 14), f(15, 16), f(17, 18)}));
    EXPECT_EQ(p->elasticityRange->start, f(0.5, 0.6));
    EXPECT_EQ(p->elasticityRange->end, f(0.7, 0.8));
    EXPECT_EQ(p->x, f(0, 10) - p->width / 2);
    EXPECT_EQ(p->y, f(0, 20) - p->height / 2);
    EXPECT_TRUE(p->velocityRange->active && p->scaleRange->active && p->colorRange->active);
  }
}

TEST_F(EmitterTest, EqualBoundsTakeNoDraw) {
  auto e = emitter(1);
  e->color->active = false;
  // The default launch angle and speed have unequal bounds and would draw before the position, so
  // velocity is switched off.
  e->velocity->active = false;
  e->setSize(10, 0);
  auto ref = make<FlxRandom>(4321);
  FlxParticle* p = e->emitParticle();
  EXPECT_EQ(p->x, ref->randomFloat(0, 10) - 2) << "the box's x is the first draw";
  EXPECT_EQ(p->lifespan, 3);
  EXPECT_FALSE(p->alphaRange->active) << "equal ends do not interpolate";
}

TEST_F(EmitterTest, DerivedAngularVelocityWithAZeroLifespanIsZero) {
  auto e = emitter(1);
  e->ignoreAngularVelocity = true;
  e->angle->set(0, 0, 90, 90);
  e->lifespan->set(0);
  EXPECT_EQ(e->emitParticle()->angularVelocity, 0);
  e->lifespan->set(2);
  // The turn from 0 to 90 degrees is spread over the lifespan: 90 / 2 = 45 per second.
  EXPECT_EQ(e->emitParticle()->angularVelocity, 45);
}

TEST_F(EmitterTest, DestroyReturnsThePointsAndMembers) {
  auto e = emitter(3);
  // This reference keeps the particle alive after the group lets go of it, so it can still be
  // inspected.
  Ref<flixel::FlxBasic> member = e->members[0];
  e->destroy();
  EXPECT_FALSE(e->velocity);
  EXPECT_FALSE(e->_point);
  EXPECT_FALSE(static_cast<FlxParticle*>(member.get())->velocityRange) << "members destroyed";
}

// Fifty 4 x 4 particles of a seeded emitter after one second of fixed
// steps, stamped into a picture where they are.
TEST_F(EmitterTest, SeededRunMatchesItsGoldenImage) {
  auto e = emitter();
  e->makeParticles(4, 4, 0xFFFFCC33, 50);
  e->setPosition(80, 60);
  e->alpha->set(1, 1, 0, 0);
  // One launch per 0.02 s makes about fifty in the second that is run, and none reaches the
  // default lifespan of 3 s. Alpha falls from 1 towards 0, so older particles are fainter.
  e->start(false, 0.02);
  for (int i = 0; i < 60; ++i) e->update(1.0 / 60);
  auto canvas = make<flixel::FlxSprite>();
  canvas->makeGraphic(160, 120, 0xFF000000, true);
  for (const auto& member : e->members) {
    auto* p = static_cast<FlxParticle*>(member.get());
    // Members not yet launched do not exist and are left out. The casts drop the fraction, so
    // stamps land on whole pixels.
    if (p->exists) canvas->stamp(p, static_cast<int>(p->x), static_cast<int>(p->y));
  }
  EXPECT_TRUE(testsupport::matchesGolden(canvas->get_pixels()->toImage(), "flixel-effects/emitter-seeded"));
}

}  // namespace
