/*
 * Moves a sprite between applies and checks the trail drawn from its recorded positions. Each
 * apply gets a copy of the target's current frame, may record the position, and returns an image
 * wide enough for all records, with older ones fainter. With the cache on, a record also keeps its
 * own bitmap; otherwise the current input is drawn in its place. The target must be moved before
 * the apply that is to record it.
 */
#include "flixel/addons/effects/chainable/FlxTrailEffect.h"

#include <gtest/gtest.h>

#include "flixel/addons/effects/EffectsFixture.h"
#include "flixel/animation/FlxAnimationController.h"

namespace effectstest {
namespace {

using flixel::addons::effects::chainable::FlxTrailEffect;

constexpr uint32_t kRed = 0xFFE04040;

class FlxTrailEffectTest : public EffectsTest {
 protected:
  void TearDown() override {
    for (auto& t : trails) t->destroy();
    EffectsTest::TearDown();
  }
  Ref<FlxTrailEffect> trail(const Ref<FlxSprite>& target, int length = 10, double alpha = 0.5, int delay = 1,
                            bool cache = false) {
    auto t = make<FlxTrailEffect>(target, length, alpha, delay, cache);
    trails.push_back(t);
    return t;
  }
  // What the effect sprite would hand over: a copy of the target's frame.
  static Ref<BitmapData> frameOf(FlxSprite& target) {
    // drawFrame brings `framePixels` up to date first. The clone keeps the target's own bitmap out
    // of reach of whatever apply does to its input.
    target.drawFrame();
    return target.framePixels->clone();
  }
  std::vector<Ref<FlxTrailEffect>> trails;
};

// A 4 x 4 target recorded at x = 0, 10, 20 and 30: copy i of 4 at i x 0.8 / 4.
TEST_F(FlxTrailEffectTest, CopiesFadeTowardsTheOldest) {
  auto target = solid(0, 0, 4, 4, kRed);
  auto t = trail(target, 4, 0.8);
  Ref<BitmapData> out;
  for (double x : {0.0, 10.0, 20.0, 30.0}) {
    target->set_x(x);
    out = t->apply(frameOf(*target));
  }
  // The records span x = 0 to 30 and the frame adds 4. The offset of -30 puts the newest image, at
  // the right end, back on the target.
  EXPECT_EQ(out->width(), 34);
  EXPECT_EQ(out->height(), 4);
  EXPECT_DOUBLE_EQ(t->offset->x, -30);
  EXPECT_DOUBLE_EQ(t->offset->y, 0);
  struct Probe {
    int x;
    uint32_t alpha;
  };
  // Each of the first four probes lies one pixel inside a record. Record 1 has alpha 0.8 x 1 / 4 =
  // 0.2, or 51 of 255, and record 0 has none. At 31 the opaque current image covers its own copy,
  // and 5 falls in the gap between two records.
  for (const Probe& p : {Probe{1, 0}, Probe{11, 51}, Probe{21, 102}, Probe{31, 255}, Probe{5, 0}}) {
    EXPECT_NEAR(int(alphaAt(*out, p.x, 1)), int(p.alpha), 1) << "x " << p.x;
    if (p.alpha) {
      EXPECT_EQ(out->getPixel32(p.x, 1) & 0xFFFFFF, kRed & 0xFFFFFF) << "x " << p.x;
    }
  }
}

TEST_F(FlxTrailEffectTest, ATrailOfLengthOneShowsNoCopy) {
  auto target = solid(0, 0, 4, 4, kRed);
  auto t = trail(target, 1);
  target->set_x(0);
  t->apply(frameOf(*target));
  target->set_x(10);
  auto out = t->apply(frameOf(*target));
  // Had the position at x = 0 still counted, the width would be 14.
  EXPECT_EQ(out->width(), 4);
  EXPECT_EQ(t->_recentPositions.size(), 1u);
  EXPECT_EQ(alphaAt(*out, 1, 1), 255u);
}

TEST_F(FlxTrailEffectTest, RecordsAreTakenEveryFramesDelayApplies) {
  // A record is taken on the last apply of each group of `delay`: with 2, on the second and the
  // fourth.
  for (auto [delay, counts] :
       {std::pair{1, std::vector<size_t>{1, 2, 3, 4}}, {2, {0, 1, 1, 2}}, {3, {0, 0, 1, 1}}}) {
    auto target = solid(0, 0, 4, 4, kRed);
    auto t = trail(target, 10, 0.5, delay);
    for (size_t i = 0; i < counts.size(); ++i) {
      auto input = frameOf(*target);
      auto out = t->apply(input);
      EXPECT_EQ(t->_recentPositions.size(), counts[i]) << "delay " << delay << ", apply " << i;
      if (counts[i] == 0) {
        EXPECT_EQ(out, input) << "nothing recorded: the input comes back";
      }
    }
  }
}

TEST_F(FlxTrailEffectTest, AStillTargetWithoutCacheGivesJustTheCurrentImage) {
  auto target = solid(5, 5, 4, 3, kRed);
  auto t = trail(target, 5);
  Ref<BitmapData> out;
  for (int i = 0; i < 4; ++i) out = t->apply(frameOf(*target));
  EXPECT_EQ(out->width(), 4);
  EXPECT_EQ(out->height(), 3);
  EXPECT_EQ(out->getPixel32(0, 0), kRed) << "every copy at (0, 0) is skipped, the image alone is opaque";
}

TEST_F(FlxTrailEffectTest, CachedRecordsKeepTheFrameAsItWasAndNeverOutnumberTheLength) {
  auto target = animated(4, 4);
  auto t = trail(target, 3, 0.9, 1, true);
  for (int i = 0; i < 8; ++i) {
    target->animation->set_frameIndex(i % 4);
    target->set_x(6 * i);
    t->apply(frameOf(*target));
    // Checked after each apply, so that an excess which a later apply trims would be noticed too.
    ASSERT_LE(t->_recentPixels.size(), 3u) << "apply " << i;
  }
  ASSERT_EQ(t->_recentPixels.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const BitmapData& record = *t->_recentPixels[i];
    EXPECT_EQ(record.width(), 4) << "one frame, not the sheet";
    // The last three of eight applies are numbers 5, 6 and 7, which showed frames 1, 2 and 3.
    EXPECT_EQ(record.getPixel32(1, 1), frameColor(int(5 + i) % 4)) << "record " << i;
  }
  t->set_length(2);
  EXPECT_EQ(t->_recentPositions.size(), 2u);
  EXPECT_EQ(t->_recentPixels.size(), 2u);
  // Applies 6 and 7 remain, so the first record is now frame 2. Positions and bitmaps have to be
  // dropped together to stay matched.
  EXPECT_EQ(t->_recentPixels[0]->getPixel32(1, 1), frameColor(2)) << "the oldest went";
  // A length below 1 becomes 1, and the setter returns the value it stored.
  EXPECT_EQ(t->set_length(-3), 1);
  EXPECT_EQ(t->_recentPositions.size(), 1u);
}

TEST_F(FlxTrailEffectTest, SwitchingTheCacheOffDisposesItAndClearForgetsEverything) {
  auto target = solid(0, 0, 4, 4, kRed);
  auto t = trail(target, 4, 0.5, 1, true);
  for (int i = 0; i < 3; ++i) t->apply(frameOf(*target));
  // Copying the references keeps the bitmaps reachable after the effect empties its own list.
  std::vector<Ref<BitmapData>> cached = t->_recentPixels;
  t->set_cachePixels(false);
  for (auto& b : cached) EXPECT_TRUE(b->disposed());
  EXPECT_TRUE(t->_recentPixels.empty());
  // A plain pointer, so the test does not itself keep the point in use while clear lets go of it.
  const auto* point = t->_recentPositions.front().ptr();
  t->clear();
  EXPECT_TRUE(t->_recentPositions.empty());
  EXPECT_TRUE(parked(point));
}

TEST_F(FlxTrailEffectTest, RecordsWithoutACachedBitmapUseTheInput) {
  auto target = solid(0, 0, 4, 4, kRed);
  auto t = trail(target, 4, 0.8);
  for (double x : {0.0, 10.0}) {
    target->set_x(x);
    t->apply(frameOf(*target));
  }
  // Switched on after two records, so only the third gets a bitmap and the two lists differ in
  // length from here on.
  t->set_cachePixels(true);
  target->set_x(20);
  auto out = t->apply(frameOf(*target));
  EXPECT_EQ(t->_recentPositions.size(), 3u);
  EXPECT_EQ(t->_recentPixels.size(), 1u);
  EXPECT_EQ(out->width(), 24);
  // Record 1 of 3 has alpha 0.8 / 3, about 68 of 255, and its left edge is at x = 10.
  EXPECT_NEAR(int(alphaAt(*out, 11, 1)), int(0.8 / 3 * 255), 1) << "the second record, drawn with the input";
}

}  // namespace
}  // namespace effectstest
