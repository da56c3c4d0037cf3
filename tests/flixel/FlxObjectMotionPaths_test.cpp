// An object of the engine's own class with plain points moves without
// anyone seeing its half-way values; one whose class or points can see them
// is moved through every setter. Both must end on the same bits.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/math/FlxCallbackPoint.h"

namespace flixel {
namespace {

using math::FlxBasePoint;
using math::FlxCallbackPoint;
using runtime::make;
using runtime::Ref;

// Every write the general step makes, in order.
using Heard = std::vector<std::string>;

// A null list means nobody records, so an overriding class can also be used just for its
// overrides.
void hear(Heard* heard, const char* what, double value) {
  if (heard) heard->push_back(std::string(what) + "=" + std::to_string(value));
}

// Each setter records the value before passing it to the base, so the list follows the order in
// which the step makes its writes. The overrides themselves are what make this a class that can
// see half-way values.
class SeenObject : public FlxObject {
 public:
  double set_x(double value) override {
    hear(heard, "x", value);
    return FlxObject::set_x(value);
  }
  double set_y(double value) override {
    hear(heard, "y", value);
    return FlxObject::set_y(value);
  }
  double set_angle(double value) override {
    hear(heard, "angle", value);
    return FlxObject::set_angle(value);
  }
  // Null while the object is being constructed, so those writes go unrecorded. The list is not
  // owned and must outlive the updates that write to it.
  Heard* heard = nullptr;
};

// Overrides set_x alone: one watched setter must be enough, and writes to y and angle are not
// recorded.
class SeenSprite : public FlxSprite {
 public:
  double set_x(double value) override {
    hear(heard, "x", value);
    return FlxSprite::set_x(value);
  }
  Heard* heard = nullptr;
};

// A point that reports its changes, recording them.
math::FlxPoint reporting(Heard& heard, const char* name, const FlxBasePoint& from) {
  // The callback keeps a reference to the list and the bare name pointer, so the list must outlive
  // the point and the name should be a literal.
  auto point = make<FlxCallbackPoint>([&heard, name](FlxBasePoint* p) {
    heard.push_back(std::string(name) + "=" + std::to_string(p->x) + "," + std::to_string(p->y));
  });
  // Writing the fields directly does not call the callback, so copying the start values leaves no
  // entry in the list.
  point->x = from.x;
  point->y = from.y;
  return math::FlxPoint(point.get());
}

struct Motion {
  const char* name;
  double vx, vy, ax, ay, dragX, dragY, maxX, maxY;
  double angularVelocity, angularAcceleration, angularDrag, maxAngular;
  // Frame lengths in seconds, run one after another on the same object, so rounding from one step
  // carries into the next.
  std::vector<double> steps;
};

// The rows hold no expected results, since the kinds of object are compared with each other. The
// second row of limits shows why several steps are needed: 10 + 300 * 0.05 = 25, then 40, so its
// limit is first reached in the second step.
const Motion kMotions[] = {
    {"at rest", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10000, {1.0 / 60, 0.5}},
    {"steady velocity", 12.5, -3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10000, {1.0 / 60, 1.0 / 60, 0.1}},
    {"accelerating into the limit", 10, -10, 300, -200, 0, 0, 40, 30, 0, 0, 0, 10000, {0.05, 0.05, 0.2, 0.3}},
    {"drag to a stop", 50, -20, 0, 0, 100, 100, 0, 0, 0, 0, 0, 10000, {0.1, 0.2, 0.3, 0.4}},
    {"acceleration wins over drag", -5, 5, 20, -20, 1000, 1000, 0, 0, 0, 0, 0, 10000, {0.1, 0.1}},
    {"over the limit from the start", 500, -500, 0, 0, 0, 0, 100, 50, 0, 0, 0, 10000, {0.01}},
    {"turning", 0, 0, 0, 0, 0, 0, 0, 0, 90, 0, 0, 10000, {1.0 / 60, 0.25}},
    {"angular acceleration to its limit", 1, 1, 0, 0, 0, 0, 0, 0, 10, 400, 0, 60, {0.1, 0.1, 0.2}},
    {"angular drag", 3, 0, 0, 0, 0, 0, 0, 0, -45, 0, 90, 10000, {0.2, 0.3, 0.4}},
    {"everything at once", 7, -9, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, {0.013, 0.17, 0.5, 1.9}},
    {"negative zero", -0.0, -0.0, -0.0, 0, 0, 0, 0, 0, -0.0, 0, 0, 10000, {0.1}},
    {"not a number", std::numeric_limits<double>::quiet_NaN(), 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10000, {0.1}},
    // Velocities that no acceleration or drag changes, at and around their
    // limits: the cases a quick test of "nothing changes" must tell apart.
    {"exactly at the limit", 40, -30, 0, 0, 0, 0, 40, 30, 0, 0, 0, 10000, {0.1, 0.2}},
    {"just over the limit", 40.5, -30.25, 0, 0, 0, 0, 40, 30, 0, 0, 0, 10000, {0.1}},
    {"a negative limit", 3, -3, 0, 0, 0, 0, -5, -5, 2, 0, 0, -1, {0.1}},
    {"an infinite velocity without a limit", std::numeric_limits<double>::infinity(), 2, 0, 0, 0, 0,
     std::numeric_limits<double>::infinity(), 10, 0, 0, 0, 10000, {0.1}},
    {"an infinite velocity over its limit", -std::numeric_limits<double>::infinity(), 2, 0, 0, 0, 0, 50, 10, 0, 0,
     0, 10000, {0.1}},
    {"negative zero acceleration and drag", 6, -6, -0.0, -0.0, -0.0, -0.0, 10, 10, 5, -0.0, -0.0, 10000, {0.1}},
};

void prepare(FlxObject& o, const Motion& m) {
  o.x = 3.25;
  o.y = -7.5;
  o.angle = 12;
  // Writes into the points the object already has; putting new ones in their place would lose a
  // reporting or shared point. With shared points the later set wins: if acceleration is velocity,
  // both end up holding ax and ay.
  o.velocity->set(m.vx, m.vy);
  o.acceleration->set(m.ax, m.ay);
  o.drag->set(m.dragX, m.dragY);
  o.maxVelocity->set(m.maxX, m.maxY);
  o.angularVelocity = m.angularVelocity;
  o.angularAcceleration = m.angularAcceleration;
  o.angularDrag = m.angularDrag;
  o.maxAngular = m.maxAngular;
}

// Comparing doubles would call 0.0 and -0.0 equal and a NaN different from itself; comparing the
// bit patterns does neither.
uint64_t bits(double v) { return std::bit_cast<uint64_t>(v); }

using State = std::vector<uint64_t>;
// Besides the moving values it takes one coordinate each of acceleration, drag and maxVelocity, so
// a step that changed one of these inputs would show up.
State stateOf(const FlxObject& o) {
  return {bits(o.x),           bits(o.y),           bits(o.angle),          bits(o.velocity->x),
          bits(o.velocity->y), bits(o.last->x),     bits(o.last->y),        bits(o.angularVelocity),
          bits(o.acceleration->x), bits(o.drag->y), bits(o.maxVelocity->x)};
}

State run(FlxObject& o, const Motion& m) {
  prepare(o, m);
  for (double elapsed : m.steps) o.update(elapsed);
  return stateOf(o);
}

TEST(FlxObjectMotionPaths, EveryKindOfObjectEndsOnTheSameBits) {
  for (const Motion& m : kMotions) {
    const State plain = run(*make<FlxObject>(), m);
    const State sprite = run(*make<FlxSprite>(), m);
    Heard heard;
    auto seen = make<SeenObject>();
    seen->heard = &heard;
    const State overridden = run(*seen, m);
    auto seenSprite = make<SeenSprite>();
    const State overriddenSprite = run(*seenSprite, m);
    auto reported = make<FlxObject>();
    // Swapped in before run, because prepare fills whichever point it finds. The list only serves
    // the callback here; the comparison is on the final bits.
    reported->velocity = reporting(heard, "velocity", *reported->velocity);
    const State reportedVelocity = run(*reported, m);
    auto watched = make<FlxObject>();
    watched->last = reporting(heard, "last", *watched->last);
    const State reportedLast = run(*watched, m);
    EXPECT_EQ(plain, overridden) << m.name;
    EXPECT_EQ(plain, sprite) << m.name;
    EXPECT_EQ(sprite, overriddenSprite) << m.name;
    EXPECT_EQ(plain, reportedVelocity) << m.name;
    EXPECT_EQ(plain, reportedLast) << m.name;
  }
}

// Points shared between the motion values read the same as separate ones
// holding the same numbers.
TEST(FlxObjectMotionPaths, SharedPointsReadAsTheGeneralStepReadsThem) {
  // The row "everything at once", in which no value is 0, so reading a wrong or outdated point
  // changes the result. It is picked by position: a row inserted above it would shift the choice.
  const Motion& m = kMotions[9];
  for (int shared = 0; shared < 3; ++shared) {
    auto plain = make<FlxObject>();
    auto seen = make<SeenObject>();
    for (FlxObject* o : {static_cast<FlxObject*>(plain.get()), static_cast<FlxObject*>(seen.get())}) {
      // Each write to velocity during a step now changes the acceleration read after it, so a path
      // that copies its inputs beforehand would end on other bits.
      if (shared == 0) o->acceleration = o->velocity;
      if (shared == 1) o->drag = o->velocity;
      if (shared == 2) o->maxVelocity = o->velocity;
    }
    EXPECT_EQ(run(*plain, m), run(*seen, m)) << shared;
  }
}

// A class or point that can see the step hears each write where it is made.
TEST(FlxObjectMotionPaths, OverridesAndReportingPointsHearEveryWriteInOrder) {
  Heard heard;
  auto o = make<SeenObject>();
  o->heard = &heard;
  o->velocity->set(10, 20);
  o->acceleration->set(2, 4);
  o->angularVelocity = 8;
  // Replaced after the start values are set, so the list begins with the update itself.
  o->velocity = reporting(heard, "velocity", *o->velocity);
  o->last = reporting(heard, "last", *o->last);
  // Velocity changes in two halves around the position: 2 * 0.5 = 1 is added as 0.5 and 0.5, and x
  // moves by the middle value, 10.5 * 0.5 = 5.25. For y the middle value is 21, which gives 10.5.
  // The x axis is finished before y begins, after last and angle (8 * 0.5 = 4).
  o->update(0.5);
  EXPECT_EQ(heard, (Heard{"last=0.000000,0.000000", "angle=4.000000",
                          "velocity=10.500000,20.000000", "velocity=11.000000,20.000000", "x=5.250000",
                          "velocity=11.000000,21.000000", "velocity=11.000000,22.000000", "y=10.500000"}));
}

// Each of these still hears its writes when the others are the engine's own.
TEST(FlxObjectMotionPaths, OneWatcherIsEnoughToBeTold) {
  Heard objectHeard;
  auto o = make<SeenObject>();
  o->heard = &objectHeard;
  o->velocity->set(1, 1);
  o->update(1);
  // The angle is written even though nothing turns, so the setter hears a 0.
  EXPECT_EQ(objectHeard, (Heard{"angle=0.000000", "x=1.000000", "y=1.000000"}));

  Heard spriteHeard;
  auto s = make<SeenSprite>();
  s->heard = &spriteHeard;
  s->velocity->set(2, 0);
  s->update(1);
  EXPECT_EQ(spriteHeard, (Heard{"x=2.000000"}));

  Heard pointsHeard;
  auto p = make<FlxSprite>();
  p->velocity = reporting(pointsHeard, "velocity", *p->velocity);
  p->last = reporting(pointsHeard, "last", *p->last);
  p->velocity->x = 3;
  p->update(1);
  // The velocity reports four times, twice for each axis, although no acceleration changes it: a
  // watcher is told of each write, not of each change.
  EXPECT_EQ(pointsHeard, (Heard{"last=0.000000,0.000000", "velocity=3.000000,0.000000",
                                "velocity=3.000000,0.000000", "velocity=3.000000,0.000000",
                                "velocity=3.000000,0.000000"}));
}

}  // namespace
}  // namespace flixel
