/*
 * Checks a trail of ghost sprites that follows a target by replaying records of its past state.
 * Each update counts towards the delay; when it is reached, the trail records the target's
 * position, angle, scale, frame, flips and animation at the front of its lists and hands record i
 * to ghost i. The tests therefore change the target first, update the trail, and then read the
 * ghosts and the lists. They also cover which values are recorded, who owns the recorded points,
 * and that the target's own animation is left alone.
 */
#include "flixel/addons/effects/FlxTrail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "flixel/addons/effects/EffectsFixture.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

namespace effectstest {
namespace {

using flixel::addons::effects::FlxTrail;

// Tests that need a ghost after each update pass a delay of 1; the helper's defaults are 10 ghosts
// and a delay of 3.
class FlxTrailTest : public EffectsTest {
 protected:
  Ref<FlxTrail> trail(const Ref<FlxSprite>& target, const Dynamic& graphic = {}, int length = 10,
                      int delay = 3) {
    auto t = keep(make<FlxTrail>(target, graphic, length, delay));
    t->set_camera(camera.get());
    return t;
  }
  // Index 0 is the ghost nearest the target. The index must be below the member count and the
  // member must be a sprite, since the cast result is dereferenced unchecked.
  static FlxSprite& ghost(FlxTrail& t, size_t i) {
    return *dynamic_cast<FlxSprite*>(t.group->members[i].get());
  }
  static void updates(FlxTrail& t, int count) {
    for (int i = 0; i < count; ++i) t.update(1.0 / 60);
  }
};

TEST_F(FlxTrailTest, DefaultGhostsFadeByTheDifferenceAndTheTenthIsKilled) {
  auto t = trail(animated());
  ASSERT_EQ(t->group->members.size(), 10u);
  // Built by repeated subtraction, not as 0.4 - i * 0.05, so that it collects the same rounding as
  // the ghosts. Near zero that remainder is the whole value, and a product would leave a different
  // one.
  double expected = 0.4;
  for (size_t i = 0; i < 10; ++i, expected -= 0.05) {
    FlxSprite& g = ghost(*t, i);
    EXPECT_DOUBLE_EQ(g.alpha, std::max(0.0, expected)) << "ghost " << i;
    // New ghosts stay hidden until a record exists for them.
    EXPECT_FALSE(g.exists) << "ghost " << i;
    EXPECT_FALSE(g.active) << "ghost " << i;
    EXPECT_FALSE(g.get_solid()) << "ghost " << i;
  }
  // On paper the ninth ghost is at 0.4 - 8 x 0.05 = 0, but the subtractions leave a tiny positive
  // rest. The tenth would be at -0.05 and is clamped.
  EXPECT_GT(ghost(*t, 8).alpha, 0);
  EXPECT_LT(ghost(*t, 8).alpha, 1e-15);
  EXPECT_TRUE(ghost(*t, 8).alive) << "the floating remainder keeps the ninth alive";
  EXPECT_DOUBLE_EQ(ghost(*t, 9).alpha, 0);
  EXPECT_FALSE(ghost(*t, 9).alive) << "the tenth is clamped to 0 and killed";
  EXPECT_FALSE(t->get_solid());
}

TEST_F(FlxTrailTest, IncreaseLengthIgnoresAmountsBelowOne) {
  auto t = trail(animated(), {}, 3);
  for (int amount : {0, -1, -5}) {
    t->increaseLength(amount);
    EXPECT_EQ(t->_trailLength, 3) << amount;
    EXPECT_EQ(t->group->members.size(), 3u) << amount;
  }
  t->increaseLength(2);
  EXPECT_EQ(t->_trailLength, 5);
  // An added ghost continues the fade where the third one stopped: 0.4, 0.35, 0.3, 0.25, then 0.2
  // for index 4.
  EXPECT_NEAR(ghost(*t, 4).alpha, 0.4 - 4 * 0.05, 1e-12);
}

// With the default delay of 3 a record is taken on every third update, and
// the nearest ghost stands on the newest record, not on the target.
TEST_F(FlxTrailTest, GhostsMoveOnlyWhenARecordIsTaken) {
  auto target = animated();
  // Ghosts are placed at the target's position less its offset, so a target at x 30 is recorded as
  // 28 and one at 60 as 58.
  target->offset->set(2, 1);
  auto t = trail(target);
  struct Step {
    double targetX;
    bool shown;
    double ghostX;
  };
  // Updates 3 and 6 take records. In between, the target moves on while the nearest ghost keeps
  // its place, as at update 5 with the target at 50 and the ghost at 28.
  const Step steps[] = {{10, false, 0}, {20, false, 0}, {30, true, 28}, {40, true, 28},
                        {50, true, 28}, {60, true, 58}, {70, true, 58}};
  int n = 0;
  for (const Step& s : steps) {
    ++n;
    target->set_x(s.targetX);
    target->set_y(5 * n);
    t->update(1.0 / 60);
    EXPECT_EQ(ghost(*t, 0).exists, s.shown) << "update " << n;
    if (s.shown) {
      EXPECT_DOUBLE_EQ(ghost(*t, 0).x, s.ghostX) << "update " << n;
    }
  }
  // The height is that of update 6, 30 less the offset of 1. Update 7 moved the target to 35 but
  // took no record.
  EXPECT_DOUBLE_EQ(ghost(*t, 0).y, 5 * 6 - 1);
  EXPECT_DOUBLE_EQ(ghost(*t, 1).x, 28) << "the older record moved one ghost back";
  // Two records exist after seven updates, so the third ghost has nothing to show.
  EXPECT_FALSE(ghost(*t, 2).exists);
}

TEST_F(FlxTrailTest, RecordsKeepTheNewestFirstUpToTheLength) {
  auto target = animated();
  auto t = trail(target, {}, 3, 1);
  // Five records go into lists of three, so those of updates 1 and 2 drop off the end.
  for (int i = 1; i <= 5; ++i) {
    target->set_x(i);
    target->set_angle(10 * i);
    target->scale->set(i, 2 * i);
    t->update(0.01);
  }
  ASSERT_EQ(t->_recentPositions.size(), 3u);
  ASSERT_EQ(t->_recentAngles.size(), 3u);
  ASSERT_EQ(t->_recentScales.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // The value that update 5 - i gave the target: 5, 4 and 3 from the front. The angles are then
    // 50, 40, 30 and the vertical scales 10, 8, 6.
    const double k = 5.0 - double(i);
    EXPECT_DOUBLE_EQ(t->_recentPositions[i]->x, k);
    EXPECT_DOUBLE_EQ(t->_recentAngles[i], 10 * k);
    EXPECT_DOUBLE_EQ(t->_recentScales[i]->y, 2 * k);
    EXPECT_DOUBLE_EQ(ghost(*t, i).x, k);
    EXPECT_DOUBLE_EQ(ghost(*t, i).angle, 10 * k);
    EXPECT_DOUBLE_EQ(ghost(*t, i).scale->x, k);
  }
}

TEST_F(FlxTrailTest, DisabledValuesAreNeitherRecordedNorShown) {
  auto target = animated();
  auto t = trail(target, {}, 3, 1);
  // The first argument turns the angle off and the last the scale, while both position axes stay
  // on. One position is recorded and the ghost keeps its starting angle of 0 and scale of 1.
  t->changeValuesEnabled(false, true, true, false);
  target->set_angle(45);
  target->scale->set(3, 3);
  t->update(0.01);
  EXPECT_TRUE(t->_recentAngles.empty());
  EXPECT_TRUE(t->_recentScales.empty());
  EXPECT_EQ(t->_recentPositions.size(), 1u);
  EXPECT_DOUBLE_EQ(ghost(*t, 0).angle, 0);
  EXPECT_DOUBLE_EQ(ghost(*t, 0).scale->x, 1);
}

TEST_F(FlxTrailTest, ATrailWithAGraphicRecordsNoFramesFlipsOrAnimations) {
  auto target = animated();
  target->animation->play("all");
  target->set_flipX(true);
  auto t = trail(target, Dynamic(bitmap(6, 4, 0xFF00FF00)), 3, 1);
  // The flag stays on, so it is the given graphic that stops the recording. Frame numbers of the
  // target would mean nothing in a 6 x 4 picture of its own.
  EXPECT_TRUE(t->framesEnabled);
  for (int i = 0; i < 3; ++i) {
    target->update(0.05);
    t->update(0.05);
  }
  EXPECT_TRUE(t->_recentFrames.empty());
  EXPECT_TRUE(t->_recentFlipX.empty());
  EXPECT_TRUE(t->_recentFlipY.empty());
  EXPECT_TRUE(t->_recentAnimations.empty());
  EXPECT_EQ(ghost(*t, 0).frameWidth, 6);
  EXPECT_FALSE(ghost(*t, 0).flipX);
}

TEST_F(FlxTrailTest, GhostsOfAnAnimatedTargetShowTheRecordedFramesAndFlips) {
  auto target = animated(4, 10, 10);
  // Starts on frame 3 and carries a horizontal flip of its own, separate from the sprite's flipX.
  target->animation->add("mirrored", std::vector<int32_t>{3, 2}, 10, true, true);
  target->animation->play("all");
  auto t = trail(target, {}, 4, 1);
  struct Record {
    bool flipX, flipY;
  };
  const Record records[] = {{false, false}, {true, false}, {false, true}};
  for (const Record& r : records) {
    target->set_flipX(r.flipX);
    target->set_flipY(r.flipY);
    // The trail records before the target advances, so the three records hold frames 0, 1 and 2.
    // In the other order they would begin at frame 1.
    t->update(0.1);
    target->update(0.11);
  }
  // Newest first: frames 2, 1, 0 of "all".
  for (size_t i = 0; i < 3; ++i) {
    FlxSprite& g = ghost(*t, i);
    // The table is in the order of recording and the ghosts are newest first, so ghost 0 matches
    // records[2].
    const Record& r = records[2 - i];
    EXPECT_EQ(g.animation->frameIndex, int32_t(2 - i)) << "ghost " << i;
    EXPECT_EQ(g.flipX, r.flipX) << "ghost " << i;
    EXPECT_EQ(g.flipY, r.flipY) << "ghost " << i;
  }
  // With the sprite's own flips off, a true checkFlipX below can come from nothing but the
  // animation.
  target->set_flipX(false);
  target->set_flipY(false);
  target->animation->play("mirrored");
  t->update(0.1);
  FlxSprite& newest = ghost(*t, 0);
  ASSERT_NE(newest.animation->get_curAnim(), nullptr);
  EXPECT_EQ(*newest.animation->get_curAnim()->name, "mirrored");
  EXPECT_NE(newest.animation->get_curAnim(), target->animation->get_curAnim()) << "the ghost's own copy";
  EXPECT_EQ(newest.animation->frameIndex, 3);
  EXPECT_TRUE(newest.checkFlipX()) << "the recorded animation's flip shows";
}

// A target that goes idle, sings, and goes idle again: playing the recorded
// animations on the ghosts must not stop or restart the target's own.
TEST_F(FlxTrailTest, GhostsLeaveTheTargetsAnimationRunning) {
  auto target = animated(4, 10, 10);
  // The two animations share no frames and both loop, so neither finishes by itself during the
  // test.
  target->animation->add("idle", std::vector<int32_t>{0, 1}, 10, true);
  target->animation->add("sing", std::vector<int32_t>{2, 3}, 10, true);
  auto t = trail(target, {}, 3, 1);
  // Three records fill the three ghosts, with idle on the first and last and sing between them, so
  // handing out the records switches animations on the ghosts.
  for (const char* name : {"idle", "sing", "idle"}) {
    target->animation->play(name);
    target->update(0.05);
    t->update(0.05);
  }
  flixel::animation::FlxAnimation* idle = target->animation->get_curAnim();
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(*idle->name, "idle");
  EXPECT_FALSE(idle->paused);
  EXPECT_FALSE(idle->finished);
  const int32_t before = target->animation->frameIndex;
  // Idle has run 0.05 s since it was played. Another 0.1 s takes it past the 0.1 s that a frame
  // lasts at 10 frames a second, so the index has to change unless the animation was stopped.
  target->update(0.1);
  EXPECT_NE(target->animation->frameIndex, before) << "the idle animation still advances";
  // Shifts the records through the ghosts again without updating the target.
  for (int i = 0; i < 3; ++i) t->update(0.05);
  EXPECT_FALSE(target->animation->get_curAnim()->paused);
}

// Ghosts own their points: the record's scale and the made-time origin are
// copied, so giving the records back leaves the ghosts' points alone.
TEST_F(FlxTrailTest, GhostsCopyRecordedPointsAndResetTrailGivesTheRecordsBack) {
  auto target = animated();
  // Set before the trail is made, because the trail copies the origin at that moment; the scale
  // below is read at each record and may be set later.
  target->origin->set(3, 4);
  auto t = trail(target, {}, 3, 1);
  target->scale->set(2, 5);
  t->update(0.01);
  t->update(0.01);
  FlxSprite& g = ghost(*t, 0);
  EXPECT_NE(g.scale.ptr(), t->_recentScales[0].ptr());
  EXPECT_NE(g.origin.ptr(), t->_spriteOrigin.ptr());
  EXPECT_DOUBLE_EQ(g.scale->y, 5);
  EXPECT_DOUBLE_EQ(g.origin->x, 3);
  EXPECT_DOUBLE_EQ(g.origin->y, 4);

  // The addresses are gathered first because resetTrail empties the lists. The ghosts' own points
  // must not be among those given back.
  std::vector<const flixel::math::FlxBasePoint*> records;
  for (auto& p : t->_recentPositions) records.push_back(p.ptr());
  for (auto& p : t->_recentScales) records.push_back(p.ptr());
  t->resetTrail();
  for (const auto* p : records) EXPECT_TRUE(parked(p));
  EXPECT_FALSE(parked(g.scale.ptr()));
  EXPECT_FALSE(parked(g.origin.ptr()));
  EXPECT_TRUE(t->_recentPositions.empty() && t->_recentScales.empty() && t->_recentFrames.empty());
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(ghost(*t, i).exists);

  // The ghosts come back one per record, nearest first.
  for (size_t shown = 1; shown <= 3; ++shown) {
    // With delay 1 each update adds one record, so after the reset one more ghost appears each
    // time.
    t->update(0.01);
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(ghost(*t, i).exists, i < shown) << shown << " records, ghost " << i;
  }
}

TEST_F(FlxTrailTest, DestroyGivesTheRecordPointsBackOnce) {
  auto target = animated();
  auto t = make<FlxTrail>(target, Dynamic(), 3, 1);
  t->update(0.01);
  t->update(0.01);
  std::vector<const flixel::math::FlxBasePoint*> records;
  for (auto& p : t->_recentPositions) records.push_back(p.ptr());
  for (auto& p : t->_recentScales) records.push_back(p.ptr());
  // Read before destroy, which takes the ghosts down along with their points.
  const auto* ghostScale = ghost(*t, 0).scale.ptr();
  t->destroy();
  for (const auto* p : records) EXPECT_TRUE(parked(p));
  EXPECT_TRUE(parked(ghostScale)) << "the ghost gave its own point back itself";
  EXPECT_EQ(t->target, nullptr);
}

TEST_F(FlxTrailTest, ChangeGraphicLoadsItIntoEveryGhost) {
  auto t = trail(animated(), {}, 3);
  t->changeGraphic(Dynamic(bitmap(7, 3)));
  // The target's frames are replaced in each ghost, as the width of the new 7 x 3 bitmap shows.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ghost(*t, i).frameWidth, 7);
  EXPECT_FALSE(t->_graphic.isNull());
}

TEST_F(FlxTrailTest, GoldenCircle) {
  ZINDLE_REQUIRE_GL(device);
  addontest::GlCanvas canvas(*device, 160, 120);
  auto view = make<FlxCamera>(0, 0, 160, 120, 1);
  auto target = animated(4, 12, 12);
  target->set_camera(view.get());
  target->animation->play("all");
  // Eight ghosts, a record on every second update, and alphas from 0.6 down to 0.6 - 7 x 0.07 =
  // 0.11. The 30 updates take 15 records, of which the newest 8 remain.
  auto t = keep(make<FlxTrail>(target, Dynamic(), 8, 2, 0.6, 0.07));
  t->set_camera(view.get());
  for (int i = 0; i < 30; ++i) {
    // A full turn takes 40 steps, so the last of the 30 stands at 29 x 9 = 261 degrees and the
    // path stays open.
    const double a = 2 * std::numbers::pi * i / 40;
    target->setPosition(74 + 45 * std::cos(a), 54 + 40 * std::sin(a));
    target->set_angle(i * 6);
    t->update(1.0 / 60);
    target->update(1.0 / 60);
  }
  // The trail is drawn first so that the target lies on top of its ghosts.
  t->draw();
  target->draw();
  EXPECT_TRUE(testsupport::matchesGolden(canvas.present(*view), "flixel-addons/trail", 3));
}

}  // namespace
}  // namespace effectstest
