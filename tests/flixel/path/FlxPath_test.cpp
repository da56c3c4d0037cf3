/*
 * Checks how FlxPath steers an object along a list of nodes by setting its velocity. Calling
 * update on the path only steers and places the object, while update on the object runs the path
 * first and then moves by the resulting velocity, so each test picks the one it needs. The nodes,
 * speed and mode are handed over by start, and options that affect the first step are set before
 * it. Later tests cover editing the node list, anchors and the ownership between object and path.
 */
#include "flixel/path/FlxPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flixel/FlxObject.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "flixel/path/FlxPathAnchorMode.h"

namespace {

using flixel::FlxObject;
using flixel::math::FlxPoint;
using flixel::path::FlxPath;
using flixel::path::FlxPathAnchorMode;
using flixel::path::FlxPathDirection;
using flixel::path::FlxPathLoop;
using runtime::make;
using runtime::Ref;

// At the usual speed of 100 one frame covers 100 / 60, about 1.667 pixels, which is also the
// distance that counts as arrival.
constexpr double kFrame = 1.0 / 60;

FlxPath::Nodes points(std::initializer_list<std::pair<double, double>> xy) {
  FlxPath::Nodes list;
  for (auto [x, y] : xy) list.push_back(FlxPoint::get(x, y));
  return list;
}

// A 20 x 10 object at (0, 0) with a path of its own.
struct Follower {
  // Default member initialisers run before the constructor body, so both the object and the path
  // exist here although they are declared below.
  Follower() { object->set_path(path.get()); }
  Ref<FlxObject> object = make<FlxObject>(0, 0, 20, 10);
  Ref<FlxPath> path = make<FlxPath>();
};

TEST(FlxPath, HeadsForTheNextNodeThroughTheCentre) {
  struct Case {
    double nodeX, nodeY, vx, vy, angle;
  };
  // The first node is the object's centre, (10, 5), so the heading runs from there to the second
  // node. For (110, 105) the offset is (100, 100) and each axis gets 100 / sqrt(2) = 70.71. Angles
  // are in degrees, with negative values pointing up.
  const Case cases[] = {
      {100, 5, 100, 0, 0},
      {10, 105, 0, 100, 90},
      {10, -95, 0, -100, -90},
      {110, 105, 70.710678, 70.710678, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nodeX);
    Follower f;
    f.path->start(points({{10, 5}, {c.nodeX, c.nodeY}}), 100);
    f.path->update(kFrame);
    EXPECT_NEAR(f.object->velocity->x, c.vx, 1e-5);
    EXPECT_NEAR(f.object->velocity->y, c.vy, 1e-5);
    EXPECT_NEAR(f.path->angle, c.angle, 1e-9);
  }
}

TEST(FlxPath, ArrivalPlacesTheObjectOnTheNodeThroughItsAnchor) {
  Follower f;
  f.path->start(points({{10, 5}, {100, 5}}), 100);
  f.object->moves = false;
  // Puts the centre at 99, one pixel short of the node and so within a step of 1.667. The update
  // then sets the centre on the node itself, which gives x = 100 - 10 = 90.
  f.object->x = 89;
  f.path->update(kFrame);
  EXPECT_EQ(f.object->x, 90);
  EXPECT_EQ(f.object->y, 0);
  EXPECT_TRUE(f.path->get_finished());
}

TEST(FlxPath, ArrivalNeedsMoreThanOneStepOfDistance) {
  struct Case {
    double distance;
    bool reached;
  };
  // The comparison is strict: 1.5 is under the step and arrives, while a distance of exactly one
  // step does not.
  for (Case c : {Case{1.5, true}, Case{1.7, false}, Case{100 * kFrame, false}}) {
    SCOPED_TRACE(c.distance);
    Follower f;
    // Without centring, distances are measured from the object's position (0, 0), so the node's x
    // is the distance itself.
    f.path->set_autoCenter(false);
    f.path->start(points({{0, 0}, {c.distance, 0}}), 100);
    int reached = 0;
    f.path->onNodeReached.add([&](flixel::path::FlxTypedBasePath*) { ++reached; });
    f.path->update(kFrame);
    EXPECT_EQ(reached > 0, c.reached);
  }
}

TEST(FlxPath, XAxisLeavesTheVerticalVelocity) {
  Follower f;
  f.path->axes = flixel::util::FlxAxes::X;
  f.path->start(points({{10, 5}, {100, 60}}), 100);
  f.object->velocity->set(0, 7);
  f.path->update(kFrame);
  // The whole speed goes into x, not the share a slanted heading would give it, because the node's
  // y of 60 is left out.
  EXPECT_EQ(f.object->velocity->x, 100);
  EXPECT_EQ(f.object->velocity->y, 7);
}

TEST(FlxPath, SpeedZeroNeverTouchesTheVelocityNorArrives) {
  Follower f;
  // The nodes are only 0.5 apart, but at speed 0 a step has no length, so nothing counts as near
  // enough to arrive.
  f.path->start(points({{10, 5}, {10.5, 5}}), 0);
  f.object->velocity->set(3, 4);
  int reached = 0;
  f.path->onNodeReached.add([&](flixel::path::FlxTypedBasePath*) { ++reached; });
  for (int i = 0; i < 10; ++i) f.object->update(kFrame);
  EXPECT_EQ(reached, 0);
  EXPECT_EQ(f.object->velocity->x, 3);
  EXPECT_EQ(f.object->velocity->y, 4);
}

TEST(FlxPath, AutoRotateFacesTheMoveAndStopsTheSpin) {
  Follower f;
  f.path->angleOffset = 90;
  // The last argument turns on rotation. Heading left is 180 degrees, and the offset of 90 makes
  // 270, which is kept as it is and not wrapped to -90.
  f.path->start(points({{10, 5}, {-100, 5}}), 100, FlxPath::MODE_FORWARD, true);
  f.object->angularVelocity = 30;
  f.object->angularAcceleration = 5;
  f.path->update(kFrame);
  EXPECT_EQ(f.object->angle, 270);
  EXPECT_EQ(f.object->angularVelocity, 0);
  EXPECT_EQ(f.object->angularAcceleration, 0);
}

TEST(FlxPath, ModeCodes) {
  auto path = make<FlxPath>();
  // One mode code sets both the loop type and the direction, and get__mode packs the two back into
  // a code.
  path->set__mode(1);
  EXPECT_EQ(path->loopType, FlxPathLoop::STOP);
  EXPECT_EQ(path->direction, FlxPathDirection::BACKWARD);
  // The bounce code carries no direction, so the BACKWARD set by the previous code remains.
  path->set__mode(FlxPath::MODE_BOUNCE);
  EXPECT_EQ(path->loopType, FlxPathLoop::BOUNCE);
  EXPECT_EQ(path->direction, FlxPathDirection::BACKWARD) << "bounce keeps the direction";
  path->set__mode(FlxPath::MODE_WRAP_BACKWARD);
  EXPECT_EQ(path->get__mode(), 0x0100);
  path->set__mode(0x0777);
  EXPECT_EQ(path->get__mode(), 0x0100) << "an unknown code changes nothing";

  Follower f;
  // Walking backward starts at the last node, index 2 of three.
  f.path->start(points({{0, 0}, {1, 0}, {2, 0}}), 100, FlxPath::MODE_WRAP_BACKWARD);
  EXPECT_EQ(f.path->currentIndex, 2);
  EXPECT_TRUE(f.path->active);
}

TEST(FlxPath, StartCopiesTheListAndSharesItsPoints) {
  Follower f;
  FlxPath::Nodes list = points({{10, 5}, {50, 5}});
  // The path keeps a vector of its own, so the later push_back does not reach it. Its entries
  // refer to the same points, so moving list[1] does.
  f.path->start(list, 100);
  list.push_back(FlxPoint::get(99, 99));
  list[1]->set(60, 5);
  EXPECT_EQ(f.path->get_totalNodes(), 2);
  EXPECT_EQ(f.path->nodes[1]->x, 60);
}

TEST(FlxPath, StopPathDriftsOnUntilCancelled) {
  Follower f;
  // The object has to go from x 0 to x 3. The first update moves it to 1.667, leaving 1.333, which
  // is less than one step, so the second update arrives.
  f.path->start(points({{10, 5}, {13, 5}}), 100);
  // Set while the path is running, the flag goes straight to the object, and cancel later restores
  // the value the object had before.
  f.path->set_immovable(true);
  EXPECT_TRUE(f.object->immovable);
  f.object->update(kFrame);  // heads for the node
  f.object->update(kFrame);  // arrives: placed at x 3, then moved on
  // Finishing with the stop loop leaves the path active and the velocity untouched. Only cancel
  // clears both.
  EXPECT_TRUE(f.path->get_finished());
  EXPECT_TRUE(f.path->active);
  EXPECT_NEAR(f.object->x, 3 + 100 * kFrame, 1e-9);
  f.object->update(kFrame);
  EXPECT_NEAR(f.object->x, 3 + 200 * kFrame, 1e-9) << "drifting with the velocity it had";
  f.path->cancel();
  EXPECT_FALSE(f.path->active);
  EXPECT_FALSE(f.object->immovable) << "its own flag is back";
  EXPECT_EQ(f.object->velocity->x, 0);
}

TEST(FlxPath, ImmovableWhileNotFollowingIsOnlyStored) {
  Follower f;
  // The path was never started, so the flag must not reach the object yet.
  f.path->set_immovable(true);
  EXPECT_TRUE(f.path->immovable);
  EXPECT_FALSE(f.object->immovable);
}

TEST(FlxPath, OnCompleteRunsOncePerLap) {
  Follower f;
  int laps = 0;
  f.path->onComplete = runtime::makeFunction([&](runtime::Args) {
    ++laps;
    return runtime::Dynamic();
  });
  // Every node within one step of the one before: one node per update.
  f.path->start(points({{10, 5}, {11, 5}, {10.5, 5}}), 100, FlxPath::MODE_WRAP_FORWARD);
  // Three nodes make a lap and each update reaches one of them, so six updates are two laps.
  for (int i = 0; i < 6; ++i) f.path->update(kFrame);
  EXPECT_EQ(laps, 2);
}

TEST(FlxPath, NodeEditing) {
  struct Case {
    int index;
    double removedX;
  };
  // An index past the end removes the last node, and a negative one counts from the end: -1 is the
  // last node, while -9 goes too far back and stops at the first.
  for (Case c : {Case{2, 2}, Case{6, 2}, Case{-1, 2}, Case{0, 0}, Case{-9, 0}}) {
    SCOPED_TRACE(c.index);
    auto path = make<FlxPath>(points({{0, 0}, {1, 0}, {2, 0}}));
    FlxPoint removed = path->removeAt(c.index);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->x, c.removedX);
    EXPECT_EQ(path->get_totalNodes(), 2);
  }
  auto path = make<FlxPath>(points({{0, 0}, {1, 0}, {2, 0}}));
  // Unlike removeAt, addAt ignores a negative index, so the count stays at 3. An index past the
  // end appends.
  path->addAt(5, 5, -1);
  EXPECT_EQ(path->get_totalNodes(), 3);
  path->addAt(7, 7, 99);
  EXPECT_EQ(path->tail()->x, 7);
  EXPECT_FALSE(path->remove(FlxPoint::get(0, 0))) << "an equal point is not the node";
  FlxPoint head = path->head();
  EXPECT_EQ(path->remove(head).ptr(), head.ptr());
  // Removing from an empty path gives an empty point and does not fail.
  EXPECT_FALSE(make<FlxPath>()->removeAt(0));
}

TEST(FlxPath, ShortenedListEndsTheWalkQuietly) {
  Follower f;
  f.path->start(points({{10, 5}, {50, 5}, {90, 5}}), 100);
  int events = 0;
  f.path->onNodeReached.add([&](flixel::path::FlxTypedBasePath*) { ++events; });
  f.path->onFinish.add([&](flixel::path::FlxTypedBasePath*) { ++events; });
  // Cuts the list while the path is heading for index 1, which no longer exists. The path must
  // notice this before reading the node, and finish without signalling.
  f.path->nodes.resize(1);
  f.object->update(kFrame);
  EXPECT_TRUE(f.path->get_finished());
  EXPECT_EQ(events, 0);
}

TEST(FlxPath, ObjectsAndSpriteGroupsFollowFromTheirOwnUpdate) {
  Ref<FlxObject> object = make<FlxObject>(0, 0, 20, 10);
  Ref<flixel::group::FlxTypedSpriteGroup> group = make<flixel::group::FlxTypedSpriteGroup>();
  // A sprite group has an update of its own, so it is run through the same steps to show that it
  // drives its path too.
  for (FlxObject* follower : {object.get(), static_cast<FlxObject*>(group.get())}) {
    auto path = make<FlxPath>();
    follower->set_path(path.get());
    EXPECT_EQ(path->get_object(), follower);
    path->set_autoCenter(false);
    path->start(points({{0, 0}, {100, 0}}), 100);
    // Half a second at speed 100 gives 50 pixels, which holds only if the path sets the velocity
    // before the object moves.
    follower->update(0.5);
    EXPECT_EQ(follower->velocity->x, 100);
    EXPECT_NEAR(follower->x, 50, 1e-9) << "the path's velocity moves it in the same update";
    // Unlinking works in both directions: the path must also forget the object.
    follower->set_path(nullptr);
    EXPECT_FALSE(path->get_object());
  }
}

TEST(FlxPath, AnchorsAndTheWeakTarget) {
  Ref<FlxObject> object = make<FlxObject>(3, 4, 20, 10);
  using flixel::path::AnchorTools;
  // Copies the coordinates out before putting the point back, because a parked point can be handed
  // out again.
  auto at = [&](const Ref<runtime::EnumValue>& mode) {
    FlxPoint p = AnchorTools::computeAnchor(mode.get(), *object);
    std::pair<double, double> xy{p->x, p->y};
    p->put();
    return xy;
  };
  // The object is at (3, 4) and measures 20 by 10, so its centre is (13, 9). The custom anchor
  // adds its offset (1, 2) to the position.
  EXPECT_EQ(at(FlxPathAnchorMode::of(FlxPathAnchorMode::TOP_LEFT)), std::make_pair(3.0, 4.0));
  EXPECT_EQ(at(FlxPathAnchorMode::of(FlxPathAnchorMode::CENTER)), std::make_pair(13.0, 9.0));
  EXPECT_EQ(at(FlxPathAnchorMode::of(FlxPathAnchorMode::ORIGIN)), std::make_pair(3.0, 4.0)) << "not a sprite";
  EXPECT_EQ(at(FlxPathAnchorMode::of(FlxPathAnchorMode::CUSTOM, {runtime::toDynamic(FlxPoint::get(1, 2))})),
            std::make_pair(4.0, 6.0));

  auto path = make<FlxPath>();
  object->set_path(path.get());
  runtime::WeakRef<FlxObject> watch(object.get());
  // Drops the last owning reference to the object while the path is still held. Were the path to
  // own its object, the two would form a cycle and the watch would stay set.
  object = nullptr;
  EXPECT_FALSE(watch.get()) << "an object and its path do not keep each other alive";
}

}  // namespace
