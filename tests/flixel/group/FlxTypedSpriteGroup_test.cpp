/*
 * Checks how a sprite group passes its own properties on to its members. Joining the group shifts
 * a sprite by the group's position and hands it alpha, scroll factor, cameras and clip rectangle;
 * later setter calls forward differences, factors or plain copies, depending on the property. Size
 * and bounds go the other way and are measured from the members. The overlap test borrows the
 * global world bounds and must put them back.
 */
#include "flixel/group/FlxTypedSpriteGroup.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "WarningRecorder.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/math/FlxRect.h"
#include "runtime/Type.h"

namespace flixel::group {
namespace {

using math::FlxRect;
using runtime::make;
using runtime::Ref;

// The explicit size makes measurements and overlaps independent of any graphic.
Ref<FlxSprite> sprite(double x = 0, double y = 0, double width = 10, double height = 10) {
  auto s = make<FlxSprite>(x, y);
  s->setSize(width, height);
  return s;
}

TEST(FlxTypedSpriteGroup, AddPositionsTheSpriteByTheGroup) {
  auto g = make<FlxTypedSpriteGroup>(100, 50);
  auto camera = make<FlxCamera>(0, 0, 100, 100);
  const CameraList cameras{camera};
  g->set_alpha(0.5);
  g->scrollFactor->set(0.25, 0.75);
  g->set_cameras(&cameras);
  g->set_clipRect(FlxRect::get(110, 60, 30, 40));
  auto s = sprite(5, 7);
  g->add(s.get());
  EXPECT_DOUBLE_EQ(s->x, 105);
  EXPECT_DOUBLE_EQ(s->y, 57);
  EXPECT_DOUBLE_EQ(s->alpha, 0.5);
  EXPECT_DOUBLE_EQ(s->scrollFactor->x, 0.25);
  EXPECT_DOUBLE_EQ(s->scrollFactor->y, 0.75);
  ASSERT_TRUE(s->_cameras.has_value());
  EXPECT_EQ(*s->_cameras, cameras);
  // The clip rectangle in the member's own coordinates.
  ASSERT_NE(s->clipRect, nullptr);
  // The sprite lands at 5 + 100 = 105 and 7 + 50 = 57, so the rectangle becomes x = 105 and y =
  // 53, with its size unchanged. The member gets its own rectangle, so changing one does not alter
  // the other.
  EXPECT_DOUBLE_EQ(s->clipRect->x, 110 - 105 + 100);
  EXPECT_DOUBLE_EQ(s->clipRect->y, 60 - 57 + 50);
  EXPECT_DOUBLE_EQ(s->clipRect->width, 30);
  EXPECT_NE(s->clipRect.get(), g->clipRect.get());
}

TEST(FlxTypedSpriteGroup, RemoveTakesOnlyThePositionBack) {
  auto g = make<FlxTypedSpriteGroup>(100, 50);
  auto camera = make<FlxCamera>(0, 0, 100, 100);
  const CameraList cameras{camera};
  g->set_cameras(&cameras);
  g->set_alpha(0.5);
  auto s = sprite(5, 7);
  g->add(s.get());
  EXPECT_EQ(g->remove(s.get()), s.get());
  // Removal subtracts the group position again, 105 - 100 = 5, and drops the camera list, but the
  // alpha taken on when joining stays.
  EXPECT_DOUBLE_EQ(s->x, 5);
  EXPECT_DOUBLE_EQ(s->y, 7);
  EXPECT_FALSE(s->_cameras.has_value());
  EXPECT_DOUBLE_EQ(s->alpha, 0.5);
}

TEST(FlxTypedSpriteGroup, RemovingASpriteThatIsNoMemberLeavesItAlone) {
  auto g = make<FlxTypedSpriteGroup>(100, 50);
  auto camera = make<FlxCamera>(0, 0, 100, 100);
  auto outsider = sprite(5, 7);
  outsider->set_camera(camera.get());
  // Membership has to be settled before anything is undone; otherwise the outsider would move to 5
  // - 100 = -95 and lose its camera.
  EXPECT_EQ(g->remove(outsider.get()), nullptr);
  EXPECT_DOUBLE_EQ(outsider->x, 5);
  EXPECT_DOUBLE_EQ(outsider->y, 7);
  ASSERT_TRUE(outsider->_cameras.has_value());
  EXPECT_EQ(outsider->_cameras->at(0), camera);
  EXPECT_EQ(g->remove(nullptr), nullptr);
}

TEST(FlxTypedSpriteGroup, PositionChangesReachMembersOnlyWhileTheGroupExistsAndChanges) {
  auto g = make<FlxTypedSpriteGroup>();
  auto a = sprite(10, 0);
  auto hidden = sprite(20, 0);
  g->add(a.get());
  g->add(hidden.get());
  hidden->exists = false;

  // Members move by the difference, 10 - 0 = 10, and keep their distances to the group.
  g->set_x(10);  // reaches members that do not exist themselves
  EXPECT_DOUBLE_EQ(a->x, 20);
  EXPECT_DOUBLE_EQ(hidden->x, 30);
  g->set_x(10);  // unchanged
  EXPECT_DOUBLE_EQ(a->x, 20);

  g->exists = false;
  // The group stores 15 although its members stay put. The step from 10 to 15 is not made up
  // later: the next change moves them by 16 - 15 = 1 only.
  g->set_x(15);
  EXPECT_DOUBLE_EQ(a->x, 20);
  EXPECT_DOUBLE_EQ(g->x, 15);
  g->exists = true;
  g->set_x(16);  // only the new difference
  EXPECT_DOUBLE_EQ(a->x, 21);

  // Moves by 26 - 16 = 10, which takes a from 21 to 31. The hidden member was already at 31 after
  // set_x(16) and would reach 41 if it were not skipped.
  g->setPosition(26, 0);  // only members that exist
  EXPECT_DOUBLE_EQ(a->x, 31);
  EXPECT_DOUBLE_EQ(hidden->x, 31);
  EXPECT_DOUBLE_EQ(g->x, 26);
}

TEST(FlxTypedSpriteGroup, FlagAndColourChangesAreCopied) {
  auto g = make<FlxTypedSpriteGroup>();
  auto a = sprite();
  g->add(a.get());
  g->set_flipX(true);
  g->set_color(0xFF00FF00);
  g->set_immovable(true);
  g->set_visible(false);
  g->set_angle(30);
  EXPECT_TRUE(a->flipX);
  EXPECT_EQ(a->color, 0xFF00FF00u);
  EXPECT_TRUE(a->immovable);
  EXPECT_FALSE(a->visible);
  EXPECT_DOUBLE_EQ(a->angle, 30);
  // A member's own change is not undone by setting the same group value.
  a->set_flipX(false);
  // The group already holds true, so nothing is forwarded and the member keeps its own value.
  g->set_flipX(true);
  EXPECT_FALSE(a->flipX);
}

TEST(FlxTypedSpriteGroup, AlphaActsAsAFactor) {
  // One alpha change of the group: groupFrom and memberFrom are the values before it, groupTo is
  // the value passed to the setter, and memberTo is the member's expected result.
  struct Case {
    const char* name;
    bool directAlpha;
    double groupFrom, groupTo;
    double memberFrom;
    double memberTo;
  };
  // In factor mode the member is multiplied by new over old: 0.25 / 0.5 = 0.5 turns 0.8 into 0.4.
  // With the group at 0 there is no such quotient, so the value is copied. A group value of 2 is
  // first cut to 1, giving the factor 1 / 0.5 = 2 and a member at 0.4 instead of 0.8.
  const Case cases[] = {
      {"halves", false, 0.5, 0.25, 0.8, 0.4},
      {"member at 0 goes to 1", false, 0.5, 0.25, 0, 1},
      {"direct", true, 0.5, 0.25, 0.8, 0.25},
      {"from group alpha 0 the value is copied", false, 0, 0.3, 0.9, 0.3},
      {"clamped above 1", false, 0.5, 2, 0.2, 0.4},
  };
  for (const Case& c : cases) {
    auto g = make<FlxTypedSpriteGroup>();
    g->set_alpha(c.groupFrom);
    auto a = sprite();
    g->add(a.get());
    // Set after add, because joining the group changes the member's alpha as well.
    a->set_alpha(c.memberFrom);
    g->directAlpha = c.directAlpha;
    g->set_alpha(c.groupTo);
    EXPECT_DOUBLE_EQ(a->alpha, c.memberTo) << c.name;
  }
}

TEST(FlxTypedSpriteGroup, SizeIsMeasuredFromTheMembers) {
  auto g = make<FlxTypedSpriteGroup>(7, 9);
  // An empty group has size 0, and its bounds collapse to its own position (7, 9).
  EXPECT_DOUBLE_EQ(g->get_width(), 0);
  EXPECT_DOUBLE_EQ(g->findMinX(), 7);
  EXPECT_DOUBLE_EQ(g->findMaxY(), 9);

  auto a = sprite(3, 0, 20, 10);
  auto b = sprite(43, 20, 5, 30);
  g->add(a.get());  // lands at x 10
  g->add(b.get());  // lands at x 50
  // The first sprite covers x 10 to 30 and y 9 to 19, the second x 50 to 55 and y 29 to 59. That
  // gives a width of 55 - 10 = 45 and a height of 59 - 9 = 50.
  EXPECT_DOUBLE_EQ(g->get_width(), 45);
  EXPECT_DOUBLE_EQ(g->get_height(), 50);
  g->set_width(500);  // stores nothing
  EXPECT_DOUBLE_EQ(g->get_width(), 45);
  EXPECT_DOUBLE_EQ(g->width, 0);

  // Members removed without closing their slots leave nothing to measure.
  g->remove(a.get());
  g->remove(b.get());
  // The two emptied slots still count in the length, so measuring must skip null entries and then
  // fall back to the group position as for an empty group.
  EXPECT_EQ(g->get_length(), 2);
  EXPECT_DOUBLE_EQ(g->get_width(), 0);
  EXPECT_DOUBLE_EQ(g->get_height(), 0);
  EXPECT_DOUBLE_EQ(g->findMinX(), 7);
  EXPECT_DOUBLE_EQ(g->findMaxX(), 7);
  EXPECT_DOUBLE_EQ(g->findMinY(), 9);
  EXPECT_DOUBLE_EQ(g->findMaxY(), 9);
}

TEST(FlxTypedSpriteGroup, NestedGroupIsMeasuredByItsMembers) {
  auto outer = make<FlxTypedSpriteGroup>();
  auto inner = make<FlxTypedSpriteGroup>();
  inner->add(sprite(100, 0, 10, 10).get());
  outer->add(sprite(0, 0, 10, 10).get());
  outer->add(inner.get());
  // The inner group sits at x 0 but its sprite covers 100 to 110, so the outer extent runs from 0
  // to 110.
  EXPECT_DOUBLE_EQ(outer->get_width(), 110);
}

TEST(FlxTypedSpriteGroup, PointsAreCopiedWhole) {
  auto g = make<FlxTypedSpriteGroup>();
  auto a = sprite(30, 0);
  g->add(a.get());
  // Changing one coordinate through the point itself is enough to reach the members, and it sends
  // both x and y; the member's y stays 1 because the group's y is 1.
  g->scale->set_x(2);
  EXPECT_DOUBLE_EQ(a->scale->x, 2);
  EXPECT_DOUBLE_EQ(a->scale->y, 1);
  g->offset->set(3, 4);
  EXPECT_DOUBLE_EQ(a->offset->x, 3);
  EXPECT_DOUBLE_EQ(a->offset->y, 4);
  // Unlike scale and offset, the origin is converted for each member: for the sprite at x 30 it
  // becomes 10 - 30 = -20, so both origins mark the same spot.
  g->origin->set(10, 10);
  EXPECT_DOUBLE_EQ(a->origin->x, -20);
  EXPECT_DOUBLE_EQ(a->origin->y, 10);
}

TEST(FlxTypedSpriteGroup, CameraListReachesMembersOnlyWhenItIsAnotherList) {
  auto g = make<FlxTypedSpriteGroup>();
  auto camera = make<FlxCamera>(0, 0, 100, 100);
  const CameraList cameras{camera};
  g->set_cameras(&cameras);
  auto a = sprite();
  g->add(a.get());
  // Cleared so that any list found on the member later must come from a new copy.
  a->set_cameras(nullptr);
  g->set_cameras(g->get_cameras());  // the very list the group holds
  EXPECT_FALSE(a->_cameras.has_value());
  // Same camera but another list object: the group compares identity, not content, so this one is
  // forwarded.
  const CameraList equal{camera};
  g->set_cameras(&equal);
  ASSERT_TRUE(a->_cameras.has_value());
  EXPECT_EQ(*a->_cameras, equal);
}

TEST(FlxTypedSpriteGroup, CloneAddsCopiesOfTheMembers) {
  auto g = make<FlxTypedSpriteGroup>(100, 0);
  g->add(sprite(10, 0).get());
  ASSERT_DOUBLE_EQ(static_cast<FlxSprite*>(g->get_members()[0].get())->x, 110);
  Ref<FlxSprite> copy = g->clone();
  auto* copyGroup = dynamic_cast<FlxTypedSpriteGroup*>(copy.get());
  ASSERT_NE(copyGroup, nullptr);
  ASSERT_EQ(copyGroup->get_length(), 1);
  // A sprite's copy starts at (0, 0); joining the new group adds its x.
  EXPECT_DOUBLE_EQ(static_cast<FlxSprite*>(copyGroup->get_members()[0].get())->x, 100);
  // The copy must hold sprites of its own, or moving one group would also move the other's
  // members.
  EXPECT_NE(copyGroup->get_members()[0], g->get_members()[0]);
}

TEST(FlxTypedSpriteGroup, KillAndReviveActOnTheInnerGroup) {
  auto g = make<FlxTypedSpriteGroup>();
  auto a = sprite();
  g->add(a.get());
  g->kill();
  EXPECT_FALSE(g->exists);
  EXPECT_FALSE(a->exists);
  // The member no longer exists at this point, so revive must not pass over members whose exists
  // flag is false.
  g->revive();
  EXPECT_TRUE(g->alive && g->exists);
  EXPECT_TRUE(a->alive && a->exists);
}

TEST(FlxTypedSpriteGroup, NullSpritesGoToTheInnerGroupAndItsWarning) {
  auto g = make<FlxTypedSpriteGroup>();
  // Has to be created before the call, since it only hears warnings sent during its lifetime.
  WarningRecorder warnings;
  EXPECT_EQ(g->add(nullptr), nullptr);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("Cannot add a `null` object to a FlxGroup."), std::string::npos);
}

TEST(FlxTypedSpriteGroup, OverlapsPointAsksVisibleMembers) {
  auto g = make<FlxTypedSpriteGroup>();
  auto a = sprite(0, 0);
  auto b = sprite(50, 0);
  g->add(a.get());
  g->add(b.get());
  // Only b covers x 55, as it spans 50 to 60, so hiding it leaves nothing at that point. Each call
  // gets a new weak point because the callee may recycle it.
  EXPECT_TRUE(g->overlapsPoint(math::FlxPoint::weak(55, 5)));
  b->visible = false;
  EXPECT_FALSE(g->overlapsPoint(math::FlxPoint::weak(55, 5)));
  EXPECT_TRUE(g->overlapsPoint(math::FlxPoint::weak(5, 5)));
}

TEST(FlxTypedSpriteGroup, DestroyReleasesThePointsAndTheGroup) {
  auto g = make<FlxTypedSpriteGroup>();
  auto a = sprite();
  g->add(a.get());
  // The local Ref keeps the sprite group object itself alive, so its released fields can still be
  // inspected.
  g->destroy();
  EXPECT_EQ(g->group, nullptr);
  EXPECT_FALSE(g->scale);
  EXPECT_FALSE(g->origin);
}

TEST(FlxTypedSpriteGroup, OverlapTestsReachTheMembers) {
  auto g = make<FlxTypedSpriteGroup>();
  auto a = sprite(10, 10);
  auto b = sprite(15, 15);
  g->add(a.get());
  g->add(b.get());
  const double saved[] = {FlxG::worldBounds->x, FlxG::worldBounds->y, FlxG::worldBounds->width,
                          FlxG::worldBounds->height};
  // The bounds must enclose both sprites, which lie between 10 and 25, because overlap checks only
  // look inside the world bounds.
  FlxG::worldBounds->set(0, 0, 100, 100);
  std::vector<std::pair<FlxObject*, FlxObject*>> seen;
  // With no second argument the group is tested against itself. The callback gets the two member
  // sprites, not the group, and the pair is reported once.
  FlxG::overlap(g.get(), nullptr, [&](FlxObject* x, FlxObject* y) { seen.emplace_back(x, y); });
  FlxG::worldBounds->set(saved[0], saved[1], saved[2], saved[3]);
  EXPECT_EQ(seen, (std::vector<std::pair<FlxObject*, FlxObject*>>{{a.get(), b.get()}}));
}

TEST(FlxTypedSpriteGroup, RegisteredUnderBothNames) {
  for (const char* name : {"flixel.group.FlxSpriteGroup", "flixel.group.FlxTypedSpriteGroup"}) {
    runtime::Dynamic made = runtime::Type::createInstance(runtime::Type::resolveClass(name));
    auto* g = made.as<FlxTypedSpriteGroup>();
    ASSERT_NE(g, nullptr) << name;
    EXPECT_EQ(g->flixelType, 4) << name;
    // A sprite group is no FlxTypedGroup itself, so resolveGroup has to hand out the inner group.
    EXPECT_EQ(FlxTypedGroup::resolveGroup(g), g->group.get()) << name;
  }
}

}  // namespace
}  // namespace flixel::group
