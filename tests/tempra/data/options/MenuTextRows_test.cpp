/*
 * Checks the two text classes of the key binding list by themselves: how a row picks its font,
 * where it belongs in the list and how it glides there, and how an attached text follows the row
 * it tracks. The tests create the objects directly, set their public fields and call update() with
 * a chosen time step, so the results can be worked out by hand. Nothing moves between calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/Paths.h"
#include "tempra/data/options/AttachedControlText.h"
#include "tempra/data/options/OptionsFixture.h"

namespace {

using namespace options_test;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::options::AttachedControlText;
using tempra::data::options::ControlText;

using MenuTextRowsTest = OptionsTest;

// Rows start at the origin, which lets the glide tests read a position as the distance covered.
Ref<ControlText> row(const std::string& text = "Left") { return runtime::make<ControlText>(0, 0, text); }

TEST_F(MenuTextRowsTest, TheFontIsTheModsBahnWhenItShipsOne) {
  Ref<ControlText> plain = row();
  EXPECT_EQ(plain->get_font().value_or(""), root + "/assets/fonts/bahn.ttf");
  EXPECT_EQ(plain->get_size(), 25);
  EXPECT_EQ(plain->get_alignment(), "left");
  EXPECT_EQ(plain->color & 0xFFFFFF, 0xFFFFFFu);
  // The mod's copy arrives after the first row exists, and a second row is then made to pick it
  // up, since the font is looked up when a row is constructed.
  fs::create_directories(root + "/content/fonts");
  fs::copy_file(root + "/assets/fonts/bahn.ttf", root + "/content/fonts/bahn.ttf");
  EXPECT_EQ(row()->get_font().value_or(""), root + "/" + tempra::Paths::modFolders("fonts/bahn.ttf"));
}

// The list height is 0.48 * 720 = 345.6 for target 0, plus 1.3 * yMult for each step. With yMult
// 30 that is 39, so target -2 lands at 267.6.
TEST_F(MenuTextRowsTest, SnapPlacesTheRowAtItsListHeightAndLeavesX) {
  for (int targetY : {-2, 0, 1, 5}) {
    Ref<ControlText> text = row();
    text->x = 123;
    text->yMult = 30;
    text->targetY = targetY;
    text->snap();
    EXPECT_NEAR(text->y, 345.6 + 39 * targetY, 1e-9) << targetY;
    EXPECT_DOUBLE_EQ(text->x, 123) << targetY;
  }
}

// In a sixtieth of a second a row covers 0.16 of what is left, so 0.84 remains. At 30 frames a
// second each update must leave 0.84 squared, and after a full second 0.84 to the 60th remains at
// any rate.
TEST_F(MenuTextRowsTest, AGlidingRowCoversTheSameDistanceASecondAtAnyFrameRate) {
  for (int fps : {30, 60, 144}) {
    Ref<ControlText> text = row();
    text->isMenuItem = true;
    text->yMult = 30;
    text->targetY = 2;
    text->xAdd = 10;
    text->update(1.0 / 60);
    if (fps == 60) {
      // The row is heading for x 140, so the first step brings it to 22.4.
      EXPECT_NEAR(text->x, 140 * 0.16, 1e-9);
      EXPECT_NEAR(text->y, (345.6 + 78) * 0.16, 1e-9);
    }
    // Undoes the single step, so the full second starts from the origin again.
    text->x = text->y = 0;
    for (int i = 0; i < fps; ++i) text->update(1.0 / fps);
    EXPECT_NEAR(text->x, 140 * (1 - std::pow(0.84, 60)), 1e-6) << fps;
  }
}

TEST_F(MenuTextRowsTest, ARowMovesOnlyAsAMenuItemAndForceXHoldsIt) {
  Ref<ControlText> still = row();
  still->targetY = 3;
  still->update(0.5);
  EXPECT_DOUBLE_EQ(still->x, 0);
  EXPECT_DOUBLE_EQ(still->y, 0);
  Ref<ControlText> held = row();
  held->isMenuItem = true;
  // Pins x at once, while y goes on gliding.
  held->forceX = 500;
  held->update(1.0 / 60);
  EXPECT_DOUBLE_EQ(held->x, 500);
  EXPECT_GT(held->y, 0);
}

TEST_F(MenuTextRowsTest, AnAttachedTextFollowsItsTrackerAndKeepsItsOwnAlpha) {
  Ref<ControlText> tracker = row();
  // The tracker is hidden and faint so that copying shows: visibility is copied by default, alpha
  // not until copyAlpha is set. The position is the tracker's plus the offsets, 100 + 200 and 200
  // + 5.
  tracker->setPosition(100, 200);
  tracker->set_visible(false);
  tracker->set_alpha(0.3);
  auto text = runtime::make<AttachedControlText>(std::string("A"), 200.0, 5.0);
  text->setPosition(7, 8);
  text->update(1.0 / 60);
  EXPECT_DOUBLE_EQ(text->x, 7) << "no tracker: stays where it was put";
  text->set_sprTracker(tracker.get());
  text->update(1.0 / 60);
  EXPECT_DOUBLE_EQ(text->x, 300);
  EXPECT_DOUBLE_EQ(text->y, 205);
  EXPECT_FALSE(text->visible);
  EXPECT_DOUBLE_EQ(text->alpha, 1);
  text->copyAlpha = true;
  text->update(1.0 / 60);
  EXPECT_DOUBLE_EQ(text->alpha, 0.3);
}

TEST_F(MenuTextRowsTest, BothAreMadeByNameWithTheirMembers) {
  // In constructor order: the text, then the x and y offsets.
  const Dynamic argv[] = {Dynamic("Key"), Dynamic(200), Dynamic(4)};
  const Dynamic attached = runtime::Type::createInstance(
      runtime::Type::resolveClass("tempra.data.options.AttachedControlText"), runtime::Args(argv, 3));
  ASSERT_NE(attached.as<AttachedControlText>(), nullptr);
  EXPECT_EQ(attached.as<AttachedControlText>()->get_text(), "Key");
  EXPECT_DOUBLE_EQ(attached.as<AttachedControlText>()->offsetX, 200);
  for (const char* member : {"forceX", "targetY", "yMult", "xAdd", "yAdd", "isMenuItem", "snap", "offsetX",
                             "offsetY", "sprTracker", "copyVisible", "copyAlpha"})
    EXPECT_TRUE(runtime::Reflect::hasField(attached, runtime::Symbol(member))) << member;
  const Dynamic plain =
      runtime::Type::createInstance(runtime::Type::resolveClass("tempra.data.options.ControlText"), {});
  ASSERT_NE(plain.as<ControlText>(), nullptr);
  // Negative infinity means that x is not pinned, so any finite number, 0 included, can serve as a
  // forced position.
  EXPECT_EQ(plain.as<ControlText>()->forceX, -std::numeric_limits<double>::infinity());
  EXPECT_DOUBLE_EQ(plain.as<ControlText>()->yMult, 120);
}

}  // namespace
