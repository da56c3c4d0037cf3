/*
 * Checks a single particle without an emitter: its life from reset to death, the stepping of its
 * ranges, colour blending, the return of pooled points and its runtime type. Most tests start from
 * `launched`, which turns the ranges off so that a test can switch on just the one it examines.
 */
#include "flixel/effects/particles/FlxParticle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flixel/math/FlxBasePoint.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"

namespace {

using flixel::effects::particles::FlxParticle;
using flixel::effects::particles::interpolateColor;
using runtime::make;
using runtime::Ref;

// A particle as an emitter leaves it: launched, every range off.
Ref<FlxParticle> launched(double lifespan) {
  auto p = make<FlxParticle>();
  p->reset(0, 0);
  p->lifespan = lifespan;
  // Collects pointers to the flags, since a list of plain bools would only switch off copies.
  for (auto* range : {&p->velocityRange->active, &p->angularVelocityRange->active, &p->scaleRange->active,
                      &p->alphaRange->active, &p->colorRange->active, &p->dragRange->active,
                      &p->accelerationRange->active, &p->elasticityRange->active})
    *range = false;
  return p;
}

TEST(FlxParticle, ExistsOnlyOnceReset) {
  auto p = make<FlxParticle>();
  EXPECT_FALSE(p->exists);
  p->visible = false;
  p->reset(4, 5);
  EXPECT_TRUE(p->exists);
  EXPECT_TRUE(p->visible);
  EXPECT_EQ(p->x, 4);
  EXPECT_EQ(p->age, 0);
}

TEST(FlxParticle, ZeroLifespanNeverAgesNorDies) {
  auto p = launched(0);
  p->velocity->set(60, 0);
  for (int i = 0; i < 100; ++i) p->update(0.1);
  EXPECT_EQ(p->age, 0);
  EXPECT_TRUE(p->alive);
  EXPECT_NEAR(p->x, 600, 1e-6);
}

TEST(FlxParticle, ZeroLifespanWithActiveRangesWritesNoNaN) {
  auto p = make<FlxParticle>();  // never launched: every range active
  p->reset(0, 0);
  // Stepping by elapsed over lifespan would divide by zero here, so the range must be left alone:
  // alpha stays 1 although its range ends at 0.
  p->alphaRange->end = 0;
  p->update(0.1);
  EXPECT_FALSE(std::isnan(p->alpha));
  EXPECT_FALSE(std::isnan(p->velocity->x));
  EXPECT_EQ(p->alpha, 1);
}

TEST(FlxParticle, ReachingTheLifespanKillsAfterOneLastMove) {
  auto p = launched(0.5);
  p->velocity->set(10, 0);
  p->update(0.25);
  EXPECT_TRUE(p->alive);
  // 0.25 + 0.25 is exactly 0.5 in binary, so this tests that reaching the lifespan is enough to
  // die. The distance is 10 * 0.5 = 5.
  p->update(0.25);
  EXPECT_FALSE(p->alive);
  EXPECT_FALSE(p->exists);
  EXPECT_NEAR(p->x, 5, 1e-9) << "the motion of the last update still ran";
}

TEST(FlxParticle, AlphaFallsByElapsedOverLifespanAndHoldsAtZero) {
  auto p = launched(2);
  p->alphaRange->set(1, 0);
  p->alphaRange->active = true;
  p->update(0.5);
  EXPECT_NEAR(p->alpha, 0.75, 1e-12);
  p->update(0.5);
  EXPECT_NEAR(p->alpha, 0.5, 1e-12);
  // The step is taken from the current alpha, not worked out from the age: 0.1 - 0.5 / 2 = -0.15,
  // which is held at 0.
  p->alpha = 0.1;
  p->update(0.5);
  EXPECT_EQ(p->alpha, 0) << "the setter clamps an overshoot";
}

TEST(FlxParticle, ColourChannelsAreTruncated) {
  struct Case {
    uint32_t from, to;
    double fraction;
    uint32_t expected;
  };
  // Halfway, 255 * 0.5 = 127.5 becomes 0x7F; at 0.999, 254.745 becomes 0xFE, where rounding would
  // give 0xFF. Alpha is blended like the other channels.
  const Case cases[] = {
      {0x00000000, 0xFFFFFFFF, 0.5, 0x7F7F7F7F},
      {0xFF000000, 0xFF0000FF, 0.999, 0xFF0000FE},
      {0xFFFF0000, 0xFF000000, 0.5, 0xFF7F0000},
      {0x80102030, 0x80102030, 0.3, 0x80102030},
  };
  for (const Case& c : cases) EXPECT_EQ(interpolateColor(c.from, c.to, c.fraction), c.expected) << c.fraction;

  auto p = launched(2);
  p->colorRange->set(0xFF000000u, 0xFFFFFFFFu);
  p->colorRange->active = true;
  p->update(1);
  EXPECT_EQ(p->color & 0xFFFFFF, 0x7F7F7Fu);
}

TEST(FlxParticle, DestroyReturnsTheEightPoints) {
  auto p = make<FlxParticle>();
  // Counted after the particle is made, as making it may take points from the pool. Four ranges
  // hold a start and an end point, 4 * 2 = 8; the others hold plain numbers.
  const int32_t freeBefore = flixel::math::FlxBasePoint::pool().get_length();
  std::vector<flixel::math::FlxBasePoint*> owned;
  for (auto* range : {&p->velocityRange, &p->scaleRange, &p->dragRange, &p->accelerationRange}) {
    owned.push_back((*range)->start.ptr());
    owned.push_back((*range)->end.ptr());
  }
  p->destroy();
  EXPECT_GE(flixel::math::FlxBasePoint::pool().get_length(), freeBefore + 8);
  EXPECT_FALSE(p->velocityRange);
  EXPECT_FALSE(p->colorRange);
  EXPECT_FALSE(p->elasticityRange);
}

TEST(FlxParticle, TypeTestsSeeTheInterfaces) {
  auto p = make<FlxParticle>();
  runtime::Dynamic value(static_cast<runtime::Object*>(p.get()));
  for (const char* name : {"flixel.effects.particles.IFlxParticle", "flixel.IFlxSprite", "flixel.FlxSprite"}) {
    const runtime::ClassInfo* cls = runtime::Registry::findClass(name);
    ASSERT_TRUE(cls) << name;
    EXPECT_TRUE(runtime::Type::isOfType(value, cls)) << name;
  }
  // Being a sprite is not enough to pass as the interface. The loop above has already asserted
  // that this name is registered, so the false result does not come from a failed lookup.
  auto plain = make<flixel::FlxSprite>();
  EXPECT_FALSE(runtime::Type::isOfType(runtime::Dynamic(static_cast<runtime::Object*>(plain.get())),
                                       runtime::Registry::findClass("flixel.IFlxSprite")));
}

}  // namespace
