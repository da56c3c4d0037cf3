/*
 * Exercises FlxObject's motion, overlap, screen-position and lifecycle behaviour by setting its
 * public fields, calling a method and reading the fields back. SetUp replaces the global game size
 * and default camera list, so calls that name no camera fall through to the fixture's 1280 x 720
 * camera, and TearDown puts the earlier globals back. Several tests scroll that camera to tell
 * world space from screen space; gtest builds a new fixture per test, so no scroll carries over.
 * Many boxes sit exactly on an edge, because the strictness of the comparisons is what is being
 * pinned down.
 */
#include "flixel/FlxObject.h"

#include <gtest/gtest.h>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxRect.h"

namespace flixel {
namespace {

using math::FlxPoint;
using runtime::make;

// A fixed-size game and one camera that objects draw to by default.
class FlxObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedWidth_ = FlxG::width;
    savedHeight_ = FlxG::height;
    savedDefaults_ = FlxCamera::_defaultCameras;
    FlxG::width = 1280;
    FlxG::height = 720;
    camera = make<FlxCamera>(0, 0, 1280, 720);
    cameras = {camera};
    // The global now points into this fixture, so TearDown has to restore it before the member
    // list is gone.
    FlxCamera::_defaultCameras = &cameras;
  }
  void TearDown() override {
    FlxCamera::_defaultCameras = savedDefaults_;
    FlxG::width = savedWidth_;
    FlxG::height = savedHeight_;
  }

  runtime::Ref<FlxCamera> camera;
  CameraList cameras;

 private:
  int32_t savedWidth_ = 0;
  int32_t savedHeight_ = 0;
  CameraList* savedDefaults_ = nullptr;
};

TEST_F(FlxObjectTest, MotionAlongX) {
  struct Case {
    const char* name;
    double velocity, acceleration, drag, max;
    double expectedDx, expectedVelocity;
  };
  // The distance is the mean of the old and new velocity times the elapsed time. With drag 200 a
  // velocity of 100 ends at 0, not at -100, so the object moves (100 + 0) / 2 = 50; with the cap
  // it moves (0 + 10000) / 2 = 5000.
  const Case cases[] = {
      {"acceleration from rest", 0, 100, 0, 10000, 50, 100},
      {"drag slows", 100, 0, 50, 10000, 75, 50},
      {"drag stops at zero", 100, 0, 200, 10000, 50, 0},
      {"no limit with max 0", 0, 100000, 0, 0, 50000, 100000},
      {"default limit caps", 0, 100000, 0, 10000, 5000, 10000},
  };
  for (const Case& c : cases) {
    auto o = make<FlxObject>(10, 0, 5, 5);
    o->velocity->set_x(c.velocity);
    o->acceleration->set_x(c.acceleration);
    o->drag->set_x(c.drag);
    o->maxVelocity->set_x(c.max);
    o->update(1);
    EXPECT_DOUBLE_EQ(o->x - 10, c.expectedDx) << c.name;
    EXPECT_DOUBLE_EQ(o->velocity->x, c.expectedVelocity) << c.name;
    EXPECT_DOUBLE_EQ(o->last->x, 10) << c.name;
  }
}

TEST_F(FlxObjectTest, AngularMotionUsesTheSameHalfSteps) {
  auto o = make<FlxObject>();
  o->angularAcceleration = 90;
  o->update(1);
  EXPECT_DOUBLE_EQ(o->angle, 45);
  EXPECT_DOUBLE_EQ(o->angularVelocity, 90);
}

TEST_F(FlxObjectTest, WithoutMovesOnlyLastAndTouchingChange) {
  auto o = make<FlxObject>(3, 4);
  o->moves = false;
  o->velocity->set(100, 100);
  o->touching = util::FlxDirectionFlags::LEFT;
  o->update(1);
  EXPECT_EQ(o->x, 3);
  EXPECT_EQ(o->velocity->x, 100);
  EXPECT_EQ(o->touching, util::FlxDirectionFlags::NONE);
  EXPECT_EQ(o->wasTouching, util::FlxDirectionFlags::LEFT);
  // The contact has moved to wasTouching and touching is empty, so it no longer counts as new.
  EXPECT_TRUE(o->justTouched(util::FlxDirectionFlags::LEFT) == false);
}

TEST_F(FlxObjectTest, ScreenPositionFloorsBeforeTheScroll) {
  auto o = make<FlxObject>(10.7, 4);
  o->pixelPerfectPosition = true;
  camera->scroll->set(0.5, 0);
  // The x of 10.7 is floored to 10 and then loses the scroll of 0.5. Flooring after the
  // subtraction would turn 10.2 into 10 instead of 9.5.
  FlxPoint p = o->getScreenPosition();
  EXPECT_DOUBLE_EQ(p->x, 9.5);
  p->put();
  o->scrollFactor->set(0, 0);
  o->pixelPerfectPosition = false;
  camera->scroll->set(300, 200);
  p = o->getScreenPosition(nullptr, camera.get());
  EXPECT_DOUBLE_EQ(p->x, 10.7);
  EXPECT_DOUBLE_EQ(p->y, 4);
  p->put();
}

TEST_F(FlxObjectTest, ScreenCenterPerAxis) {
  auto o = make<FlxObject>(1, 2, 100, 50);
  o->screenCenter();
  // (1280 - 100) / 2 = 590, and (720 - 50) / 2 = 335 for y.
  EXPECT_EQ(o->x, 590);
  EXPECT_EQ(o->y, 335);
  auto onlyY = make<FlxObject>(1, 2, 100, 50);
  onlyY->screenCenter(util::FlxAxes::Y);
  EXPECT_EQ(onlyY->x, 1);
  EXPECT_EQ(onlyY->y, 335);
  onlyY->screenCenter(util::FlxAxes::NONE);
  EXPECT_EQ(onlyY->x, 1);
}

TEST_F(FlxObjectTest, BoxOverlapsAreStrict) {
  auto a = make<FlxObject>(0, 0, 10, 10);
  auto touchingEdge = make<FlxObject>(10, 0, 10, 10);
  auto overlapping = make<FlxObject>(9.5, 0, 10, 10);
  EXPECT_FALSE(a->overlaps(touchingEdge.get()));
  EXPECT_TRUE(a->overlaps(overlapping.get()));
  // overlapsAt tests the box as if it stood at the given position: at x 1 it reaches 11 and passes
  // the edge at 10, while at x -1 it ends at 9, short of 9.5.
  EXPECT_TRUE(a->overlapsAt(1, 0, touchingEdge.get()));
  EXPECT_FALSE(a->overlapsAt(-1, 0, overlapping.get()));
}

TEST_F(FlxObjectTest, ScreenSpaceOverlapIgnoresTheGivenPosition) {
  auto a = make<FlxObject>(0, 0, 10, 10);
  auto b = make<FlxObject>(5, 5, 10, 10);
  b->scrollFactor->set(0, 0);
  camera->scroll->set(100, 0);  // a moves off b on screen; b stays
  EXPECT_TRUE(a->overlaps(b.get()));
  EXPECT_FALSE(a->overlaps(b.get(), true));
  // On screen a spans -100 to -90 and b spans 5 to 15. The x handed to overlapsAt has no say in
  // this mode, so the three values must agree with plain overlaps.
  for (double x : {-500.0, 0.0, 500.0}) EXPECT_EQ(a->overlapsAt(x, 0, b.get(), true), a->overlaps(b.get(), true));
}

TEST_F(FlxObjectTest, OverlapsAGroupThroughItsMembers) {
  auto a = make<FlxObject>(0, 0, 10, 10);
  auto outer = make<group::FlxTypedGroup>();
  auto inner = make<group::FlxTypedGroup>();
  auto far = make<FlxObject>(100, 100, 1, 1);
  auto near = make<FlxObject>(5, 5, 1, 1);
  outer->add(far.get());
  outer->add(inner.get());
  EXPECT_FALSE(a->overlaps(outer.get()));
  inner->add(near.get());
  outer->remove(far.get());  // a null slot on the way
  // The hit is two levels down, so the search has to step over the empty slot and descend into the
  // inner group.
  EXPECT_TRUE(a->overlaps(outer.get()));
}

TEST_F(FlxObjectTest, OverlapsPointIncludesOnlyTheLeftAndTopEdges) {
  auto o = make<FlxObject>(2, 3, 4, 5);
  EXPECT_TRUE(o->overlapsPoint(FlxPoint::weak(2, 3)));
  EXPECT_FALSE(o->overlapsPoint(FlxPoint::weak(6, 3)));
  EXPECT_FALSE(o->overlapsPoint(FlxPoint::weak(2, 8)));
  camera->scroll->set(10, 0);
  // The point is taken as a world point even with the screen-space flag: a scroll of 10 moves both
  // it and the box's left edge from 2 to -8, so they still meet.
  EXPECT_TRUE(o->overlapsPoint(FlxPoint::weak(2, 3), true));
}

TEST_F(FlxObjectTest, IsOnScreenAgainstTheCameraView) {
  auto o = make<FlxObject>(-10, 0, 10, 10);
  EXPECT_FALSE(o->isOnScreen());
  o->set_x(-9);
  EXPECT_TRUE(o->isOnScreen());
  o->set_x(1280);
  EXPECT_FALSE(o->isOnScreen());
}

TEST_F(FlxObjectTest, ResetRevivesAndStopsButKeepsAcceleration) {
  auto o = make<FlxObject>();
  o->acceleration->set(7, 7);
  o->velocity->set(3, 3);
  o->hurt(1);
  EXPECT_FALSE(o->exists || o->alive);
  o->reset(5, 6);
  EXPECT_TRUE(o->exists && o->alive);
  // reset moves last along with the position, so the jump to (5, 6) does not look like motion.
  EXPECT_EQ(o->last->x, 5);
  EXPECT_EQ(o->last->y, 6);
  EXPECT_EQ(o->velocity->x, 0);
  EXPECT_EQ(o->acceleration->x, 7);
}

TEST_F(FlxObjectTest, SolidMapsToAllowCollisions) {
  auto o = make<FlxObject>();
  EXPECT_TRUE(o->get_solid());
  o->set_solid(false);
  EXPECT_EQ(o->allowCollisions, util::FlxDirectionFlags::NONE);
  o->set_solid(true);
  EXPECT_EQ(o->allowCollisions, util::FlxDirectionFlags::ANY);
  EXPECT_EQ(o->flixelType, 1);
}

TEST_F(FlxObjectTest, InWorldBoundsIsStrict) {
  // The fixture does not cover the world bounds, so this test restores them itself. The checks are
  // EXPECT rather than ASSERT, so a failed one still reaches the restoring line.
  auto saved = FlxG::worldBounds;
  FlxG::worldBounds = math::FlxRect::get(0, 0, 100, 100);
  auto o = make<FlxObject>(-10, 0, 10, 10);
  EXPECT_FALSE(o->inWorldBounds());
  o->set_x(-9);
  EXPECT_TRUE(o->inWorldBounds());
  FlxG::worldBounds = saved;
}

TEST_F(FlxObjectTest, DestroyReturnsItsPointsAndLeavesTheContainer) {
  auto o = make<FlxObject>(1, 1);
  o->destroy();
  EXPECT_FALSE(o->velocity);
  EXPECT_FALSE(o->_point);
  EXPECT_FALSE(o->_rect);
  EXPECT_FALSE(o->exists);
}

TEST_F(FlxObjectTest, DebugText) {
  auto o = make<FlxObject>(1, 2, 3, 4);
  EXPECT_EQ(o->toString(), "(x: 1 | y: 2 | w: 3 | h: 4 | visible: true | velocity: (x: 0 | y: 0))");
}

TEST_F(FlxObjectTest, BoundingBoxFloorsOnlyForPixelPerfectRendering) {
  auto o = make<FlxObject>(1.5, 2.5, 3.5, 4.5);
  camera->pixelPerfectRender = false;
  EXPECT_DOUBLE_EQ(o->getBoundingBox()->width, 3.5);
  camera->pixelPerfectRender = true;
  EXPECT_TRUE(o->isPixelPerfectRender());
  math::FlxRect* box = o->getBoundingBox();
  EXPECT_EQ(box->x, 1);
  // The width is floored on its own, 3.5 to 3, not derived from a floored right edge.
  EXPECT_EQ(box->width, 3);
  o->set_pixelPerfectRender(false);  // the object's own setting wins
  EXPECT_FALSE(o->isPixelPerfectRender());
  // An empty value removes the object's own setting, and the next check follows the camera again.
  EXPECT_FALSE(o->set_pixelPerfectRender(std::nullopt));
  EXPECT_TRUE(o->isPixelPerfectRender());
}

TEST_F(FlxObjectTest, RotatedBoundsOfAQuarterTurn) {
  auto o = make<FlxObject>(0, 0, 10, 20);
  o->angle = 90;
  auto bounds = o->getRotatedBounds();
  // The tolerance is needed because the cosine of 90 degrees is not exactly zero in floating
  // point.
  EXPECT_NEAR(bounds->width, 20, 1e-9);
  EXPECT_NEAR(bounds->height, 10, 1e-9);
  bounds->put();
}

}  // namespace
}  // namespace flixel
