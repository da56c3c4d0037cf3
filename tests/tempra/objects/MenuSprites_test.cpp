// The story-style menu item and the rank icon: gliding to a slot, the
// flash that keeps its pace at any frame rate, grades for accuracies and
// following another sprite.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "tempra/objects/MenuItem.h"
#include "tempra/objects/ObjectsFixture.h"
#include "tempra/objects/RankIcon.h"

namespace objects_test {
namespace {

using flixel::FlxG;
using runtime::make;
using tempra::objects::MenuItem;
using tempra::objects::RankIcon;

// FlxG::elapsed is a global that tests here overwrite, so it is saved after the base set-up and
// put back before the base tears down. The images must exist before a test makes a MenuItem or a
// RankIcon, as both load by file name.
class MenuSpritesTest : public ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    elapsed_ = FlxG::elapsed;
    writePng("assets/shared/images/storymenu/week1.png", 300, 80);
    std::vector<Glyph> grades;
    for (const char* g : {"S", "A", "B", "C", "D", "F"}) grades.push_back({g, 40, 40, 4});
    writePng("assets/shared/images/menu/common/ranks.png", 40, 40);
    write("assets/shared/images/menu/common/ranks.xml", sparrow(grades, "ranks.png"));
  }
  void TearDown() override {
    FlxG::elapsed = elapsed_;
    ObjectsTest::TearDown();
  }

 private:
  double elapsed_ = 0;
};

// The numbers put slot 0 at y 480 and slot 2 at 720, so 120 px per slot. A step of a whole second
// lands exactly on the slot and not past it. The next 0.05 s covers 0.51 of the 240 px back up:
// 720 - 122.4 = 597.6.
TEST_F(MenuSpritesTest, AMenuItemGlidesToItsSlot) {
  FlxG::elapsed = 1.0 / 60;
  auto item = make<MenuItem>(0, 0, "week1");
  EXPECT_EQ(item->frameWidth, 300);
  item->targetY = 2;
  item->update(1);
  EXPECT_DOUBLE_EQ(item->y, 720);
  item->targetY = 0;
  item->update(0.05);
  EXPECT_DOUBLE_EQ(item->y, 720 + (480 - 720) * 0.51);
}

// The flash counts updates, not seconds: fakeFramerate is fixed from the frame time at creation
// and is the period in updates. The strings fit a counter raised before each update's colour is
// chosen, tinted when counter % period >= period / 2 rounded down. With period 6, counts 1 and 2
// are white, 3 to 5 tinted, 6 to 8 white again. An item that isn't flashing stays at count 0,
// which is white unless the period is 1, where 0 >= 0 tints it too.
TEST_F(MenuSpritesTest, TheFlashKeepsItsPaceWhateverTheFrameTimeAtCreation) {
  struct Case {
    double frameTime;
    int fakeFramerate;
    const char* flashing;  // one update after another: w white, t tinted
    const char* still;
  };
  const Case cases[] = {
      {1.0 / 60, 6, "wwtttwwwttt", "wwwwww"},
      {1.0 / 30, 3, "ttwttw", "wwww"},
      {0.1, 1, "tttt", "tttt"},
      {0, 6, "wwtttw", "wwww"},  // no frame time yet counts as 1/60 s
      {0.3, 1, "tttt", "tttt"},  // never 0, it divides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("frame time " + std::to_string(c.frameTime));
    FlxG::elapsed = c.frameTime;
    auto still = make<MenuItem>(0, 0, "week1");
    auto flashing = make<MenuItem>(0, 0, "week1");
    EXPECT_EQ(flashing->fakeFramerate, c.fakeFramerate);
    flashing->startFlashing();
    std::string seenFlashing, seenStill;
    for (size_t i = 0; i < std::string(c.flashing).size(); ++i) {
      flashing->update(1.0 / 60);
      // The question mark stands for a colour that is neither white nor the tint, so a
      // half-applied colour shows up in the compared string.
      seenFlashing += flashing->color == MenuItem::FLASH_COLOR ? 't' : flashing->color == 0xFFFFFFFF ? 'w' : '?';
    }
    for (size_t i = 0; i < std::string(c.still).size(); ++i) {
      still->update(1.0 / 60);
      seenStill += still->color == MenuItem::FLASH_COLOR ? 't' : still->color == 0xFFFFFFFF ? 'w' : '?';
    }
    EXPECT_EQ(seenFlashing, c.flashing);
    EXPECT_EQ(seenStill, c.still);
  }
}

// Each limit belongs to the better grade: 98 is still S and 97.99 already A. NaN compares false
// with every limit, so it ends at F like a negative accuracy.
TEST_F(MenuSpritesTest, AccuraciesGetTheirGradesAndOffsets) {
  struct Case {
    double accuracy;
    const char* grade;
    double ox, oy;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {100, "S", 0, 0},      {98, "S", 0, 0},       {97.99, "A", -25, -10}, {90, "A", -25, -10},
      {89.99, "B", -50, -10}, {80, "B", -50, -10},  {75, "C", -50, -15},    {70, "C", -50, -15},
      {60, "D", -55, -8},    {59.99, "F", -50, -15}, {-5, "F", -50, -15},   {nan, "F", -50, -15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accuracy);
    auto icon = make<RankIcon>();
    EXPECT_EQ(icon->animation->get_curAnim(), nullptr) << "nothing plays before a grade";
    icon->setRank(c.accuracy);
    EXPECT_TRUE(icon->visible);
    EXPECT_EQ(icon->rank, c.grade);
    // This has to stop the test on failure, because the next line dereferences the playing
    // animation's name.
    ASSERT_NE(icon->animation->get_curAnim(), nullptr);
    EXPECT_EQ(*icon->animation->get_name(), c.grade);
    EXPECT_EQ(icon->offset->x, c.ox);
    EXPECT_EQ(icon->offset->y, c.oy);
  }
}

// 75 and 72 are both C, so the frame reached must survive the second call. An accuracy of exactly
// 0 means no score, unlike -5, which gets an F: it hides the icon but leaves the grade and its
// animation alone. A later real grade has to show the icon again.
TEST_F(MenuSpritesTest, NoScoreHidesTheIconAndTheSameGradeDoesNotRestart) {
  auto icon = make<RankIcon>();
  icon->setRank(75);
  icon->update(0.1);  // two frames in at 24 per second
  const int frame = icon->animation->get_curAnim()->curFrame;
  EXPECT_GT(frame, 0);
  icon->setRank(72);
  EXPECT_EQ(icon->animation->get_curAnim()->curFrame, frame);
  icon->setRank(0);
  EXPECT_FALSE(icon->visible);
  EXPECT_EQ(icon->rank, "C");
  EXPECT_EQ(icon->animation->get_curAnim()->curFrame, frame);
  icon->setRank(99);
  EXPECT_TRUE(icon->visible);
  EXPECT_EQ(icon->rank, "S");
}

TEST_F(MenuSpritesTest, ARankIconFollowsPositionScrollAndAlphaOfItsTracker) {
  // The test holds this reference to the end, since the icon is handed a raw pointer. Both scroll
  // factors differ from a sprite's default of 1, so a match can't come from an icon that copied
  // nothing.
  auto tracked = make<flixel::FlxSprite>(300, 200);
  tracked->scrollFactor->set(0, 0.5);
  tracked->set_alpha(0.7);
  auto icon = make<RankIcon>(40, -10, tracked.get());
  EXPECT_EQ(icon->xAdd, 40);
  EXPECT_EQ(icon->yAdd, -10);
  icon->update(0.016);
  EXPECT_EQ(icon->x, 340);
  EXPECT_EQ(icon->y, 190);
  EXPECT_EQ(icon->scrollFactor->x, 0);
  EXPECT_EQ(icon->scrollFactor->y, 0.5);
  EXPECT_DOUBLE_EQ(icon->alpha, 0.7);
  // Without a tracker the same two arguments are the icon's own position and update leaves them
  // alone.
  auto alone = make<RankIcon>(40, -10);
  alone->update(0.016);
  EXPECT_EQ(alone->x, 40);
  EXPECT_EQ(alone->y, -10);
}

}  // namespace
}  // namespace objects_test
