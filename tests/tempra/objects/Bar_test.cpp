// The two-colour bar: the value it samples as a percentage, the clips of
// its two parts, and what moves, recolours and redraws them.
#include "tempra/objects/Bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flixel/math/FlxRect.h"
#include "runtime/Function.h"
#include "tempra/objects/ObjectFixture.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::objects::Bar;

// Setup writes a 100 x 10 frame picture, so the bars built from it have a fill of known size. The
// source given to a bar reads `value` through the fixture's address each time it is called, so a
// test assigns `value` and then calls update to move the bar.
class TwoColourBar : public objects_test::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    writePng("assets/shared/images/healthBar.png", 100, 10, 0xFF101010);
  }
  Ref<Bar> bar(double lo = 0, double hi = 2, double x = 20, double y = 30) {
    auto source = runtime::makeFunction([this](runtime::Args) { return Dynamic::rawFloat(value); });
    return runtime::make<Bar>(x, y, "healthBar", source, lo, hi);
  }
  // A part with no clip rectangle gives an empty list, so a comparison with four numbers fails
  // instead of following a null pointer.
  static std::vector<double> clip(const flixel::FlxSprite& part) {
    const auto& r = part.clipRect;
    return r ? std::vector<double>{r->x, r->y, r->width, r->height} : std::vector<double>{};
  }
  double value = 0;
};

TEST_F(TwoColourBar, TheSampledValueBecomesAPercentageOfTheBounds) {
  auto b = bar(0, 2);
  for (const auto& [v, p] :
       {std::pair{1.0, 50.0}, std::pair{3.0, 100.0}, std::pair{-1.0, 0.0}, std::pair{0.5, 25.0}}) {
    // With bounds 0..2, the value 1 lies halfway and reads 50, while 3 and -1 fall outside and are
    // held at 100 and 0. The 0.5 has to come last, because the check after the loop expects its 25
    // to be still there.
    value = v;
    b->update(0);
    EXPECT_DOUBLE_EQ(b->percent, p) << v;
  }
  value = 1;
  // A sample of 1 would read 50, so a percentage still at 25 shows that the source was not used.
  b->enabled = false;
  b->update(0);
  EXPECT_DOUBLE_EQ(b->percent, 25) << "not sampled while disabled";
  b->enabled = true;
  b->valueFunction = nullptr;
  b->update(0);
  EXPECT_DOUBLE_EQ(b->percent, 0) << "no function reads 0";
}

TEST_F(TwoColourBar, BadBoundsOrValuesNeverMakeTheBarNonFinite) {
  // Equal bounds leave a range of zero, and (1 - 1) / (1 - 1) would be NaN.
  auto b = bar(1, 1);
  value = 1;
  b->update(0);
  EXPECT_DOUBLE_EQ(b->percent, 0) << "equal bounds";
  // Valid bounds and a reading of 50 come first, so that a kept percentage can be told from a
  // reset to 0.
  b->setBounds(0, 2);
  value = 1;
  b->update(0);
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    value = bad;
    b->update(0);
    EXPECT_DOUBLE_EQ(b->percent, 50) << "the last percentage stays";
  }
  b->set_percent(std::nan(""));
  EXPECT_DOUBLE_EQ(b->percent, 50);
  for (double v : clip(*b->leftBar)) EXPECT_TRUE(std::isfinite(v));
  for (double v : clip(*b->rightBar)) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(TwoColourBar, ThePartsAreClippedAtTheSplitInsideTheFillArea) {
  auto b = bar(0, 100);
  EXPECT_EQ(b->barWidth, 100);
  EXPECT_EQ(b->barHeight, 10);
  b->set_percent(30);
  // The split is 30% of the 100-pixel width. The left clip begins 3 pixels in and is 30 wide, and
  // the right one begins at 3 + 30 = 33 with the other 70.
  EXPECT_EQ(clip(*b->leftBar), (std::vector<double>{3, 3, 30, 10}));
  EXPECT_EQ(clip(*b->rightBar), (std::vector<double>{33, 3, 70, 10}));
  EXPECT_DOUBLE_EQ(b->barCenter, 20 + 30 + 3);
  b->set_leftToRight(false);
  b->set_percent(25);
  // With the direction reversed the left part gets the remainder, 100 - 25 = 75.
  EXPECT_EQ(clip(*b->leftBar), (std::vector<double>{3, 3, 75, 10}))
      << "the left part shrinks as the value grows";
  b->set_percent(33.3);
  // 100 - 33.3 is 66.7, which rounds to 67.
  EXPECT_EQ(clip(*b->leftBar)[2], 67) << "rounded to whole pixels";
}

TEST_F(TwoColourBar, TheSamePercentageDoesNotRedraw) {
  auto b = bar(0, 100);
  b->set_percent(40);
  const double left = b->leftBar->x;
  // Moving the frame directly does not place the parts again, so the left part's x tells whether a
  // redraw ran: it stays at 40 and takes up the 5 pixels at 41.
  b->bg->set_x(b->bg->x + 5);
  b->set_percent(40);
  EXPECT_DOUBLE_EQ(b->leftBar->x, left);
  b->set_percent(41);
  EXPECT_DOUBLE_EQ(b->leftBar->x, left + 5);
}

TEST_F(TwoColourBar, ColoursTintOnlyThePartsNamed) {
  auto b = bar();
  EXPECT_EQ(b->leftBar->color, 0xFFFFFFFFu);
  EXPECT_EQ(b->rightBar->color, 0xFF000000u);
  // An empty optional leaves that part's tint as it was.
  b->setColors(std::nullopt, 0xFF336699u);
  EXPECT_EQ(b->leftBar->color, 0xFFFFFFFFu);
  EXPECT_EQ(b->rightBar->color, 0xFF336699u);
  b->setColors(0xFFAA0000u, std::nullopt);
  EXPECT_EQ(b->leftBar->color, 0xFFAA0000u);
  EXPECT_EQ(b->rightBar->color, 0xFF336699u);
}

TEST_F(TwoColourBar, TheFrameOffsetMovesTheFrameAndThePartsStayBehind) {
  auto b = bar();
  b->set_bgOffset(flixel::math::FlxPoint::get(4, 4));
  EXPECT_DOUBLE_EQ(b->bg->x, 24);
  EXPECT_DOUBLE_EQ(b->bg->y, 34);
  // The parts are placed from the frame, so the redraw must take the offset off again: 24 - 4 = 20
  // and 34 - 4 = 30.
  b->updateBar();
  EXPECT_DOUBLE_EQ(b->leftBar->x, 20);
  EXPECT_DOUBLE_EQ(b->rightBar->y, 30);
}

TEST_F(TwoColourBar, TheFrameImageSetsTheFillSizeAndIsDrawnOnTop) {
  writePng("assets/shared/images/wide.png", 601, 19);
  auto b = runtime::make<Bar>(0, 0, "wide");
  EXPECT_EQ(b->barWidth, 601);
  EXPECT_EQ(b->barHeight, 19);
  EXPECT_DOUBLE_EQ(b->leftBar->get_width(), 601);
  EXPECT_DOUBLE_EQ(b->bounds->max.asFloat(), 1);
  // A group draws its members in order, so the frame has to be last to cover the edges of both
  // parts.
  const auto& members = b->get_members();
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].get(), b->leftBar.get());
  EXPECT_EQ(members[1].get(), b->rightBar.get());
  EXPECT_EQ(members[2].get(), b->bg.get());
}

TEST_F(TwoColourBar, WithoutItsPictureTheBarIsMadeAndDrawsNothing) {
  auto source = runtime::makeFunction([this](runtime::Args) { return Dynamic::rawFloat(value); });
  Ref<Bar> b;
  ASSERT_NO_THROW(b = runtime::make<Bar>(0, 0, "hud/missingBar", source, 0, 2))
      << "a missing picture is no reason to stop the song";
  value = 1;
  ASSERT_NO_THROW(b->update(0.016));
  ASSERT_NO_THROW(b->draw());
  for (const flixel::FlxSprite* part : {b->bg.get(), b->leftBar.get(), b->rightBar.get()}) {
    EXPECT_FALSE(part->visible);
    EXPECT_FALSE(part->graphic) << "not even the placeholder picture";
  }
}

}  // namespace
