// Sideways: the opponent swap, the flip, the invert and the free transform,
// on two four-lane fields and a third field.

#include <gtest/gtest.h>

#include <vector>

#include "tempra/modchart/ModchartFixture.h"
#include "tempra/modchart/modifiers/FlipModifier.h"
#include "tempra/modchart/modifiers/InvertModifier.h"
#include "tempra/modchart/modifiers/OpponentModifier.h"
#include "tempra/modchart/modifiers/PerspectiveModifier.h"
#include "tempra/modchart/modifiers/TransformModifier.h"

namespace {

using modchart_test::ModchartTest;
using namespace tempra::modchart::modifiers;

// The modifiers are registered anew for each test and no value is set here, so a test sees
// movement only from the names it sets itself.
class LaneTest : public ModchartTest {
 protected:
  void SetUp() override {
    ModchartTest::SetUp();
    make(3);
    manager->quickRegister(runtime::make<OpponentModifier>(manager.get()).get());
    manager->quickRegister(runtime::make<FlipModifier>(manager.get()).get());
    manager->quickRegister(runtime::make<InvertModifier>(manager.get()).get());
    manager->quickRegister(runtime::make<TransformModifier>(manager.get()).get());
  }
  std::vector<double> xs(int player) {
    std::vector<double> out;
    for (int lane = 0; lane < 4; ++lane) out.push_back(at(lane, player).x);
    return out;
  }
};

TEST_F(LaneTest, EachModifierMovesTheLanesOfItsPlayer) {
  using X = std::vector<double>;
  struct Case {
    const char* name;
    double value;
    int player;
    X lanes;
  };
  // At rest the lanes stand at 734, 846, 958 and 1070 for player 0, and at 102 to 438 for player
  // 1. Flip mirrors them, so at 0.5 all four meet at (734 + 1070) / 2 = 902. Invert trades lane 0
  // with 1 and 2 with 3. The swap at 0.5 stops at (102 + 734) / 2 = 418, and player 2 starts in
  // the centre, so a full swap leaves it there.
  const Case cases[] = {
      {"flip", 1, 0, {1070, 958, 846, 734}},
      {"flip", 0.5, 0, {902, 902, 902, 902}},
      {"invert", 1, 0, {846, 734, 1070, 958}},
      {"invert", 1, 1, {214, 102, 438, 326}},
      {"opponentSwap", 1, 0, {102, 214, 326, 438}},
      {"opponentSwap", 0.5, 1, {418, 530, 642, 754}},
      {"opponentSwap", 1, 2, {418, 530, 642, 754}},
      {"transformX", 100, 1, {202, 314, 426, 538}},
  };
  for (const Case& c : cases) {
    manager->setValue(c.name, c.value, c.player);
    EXPECT_EQ(xs(c.player), c.lanes) << c.name << " " << c.value << " player " << c.player;
    // The cases share one manager, so a value left set would add to the next case for the same
    // player.
    manager->setValue(c.name, 0, c.player);
    EXPECT_EQ(active(c.player), std::vector<std::string>{}) << "a value of 0 leaves nothing in effect";
  }
}

TEST_F(LaneTest, TheTransformAddsFieldAndLaneTermsOnEveryAxis) {
  manager->setValue("transformX", 100, 0);
  manager->setValue("transform2X", 50, 0);
  const std::vector<double> base = {734, 846, 958, 1070};
  std::vector<double> moved;
  for (int lane = 0; lane < 4; ++lane) moved.push_back(at(lane, 0).x - base[size_t(lane)]);
  // Lane 2 has its own term on top of the field's: 100 + 50 = 150.
  EXPECT_EQ(moved, (std::vector<double>{100, 100, 150, 100}));

  manager->setValue("transformY-a", 7, 0);
  manager->setValue("transform1Y", 3, 0);
  manager->setValue("transformZ", -0.5, 0);
  manager->setValue("transform1Z-a", -0.25, 0);
  const auto lane1 = at(1, 0);
  // The resting y of 50 takes 7 from the field's term and 3 from the lane's.
  EXPECT_DOUBLE_EQ(lane1.y, 60);
  EXPECT_DOUBLE_EQ(lane1.z, -0.75);
  EXPECT_DOUBLE_EQ(at(0, 0).z, -0.5);
  EXPECT_DOUBLE_EQ(at(0, 1).z, 0) << "the other player's depth is its own";
}

TEST_F(LaneTest, ModifiersInEffectAddUpInOrder) {
  manager->setValue("flip", 1, 0);
  manager->setValue("invert", 1, 0);
  manager->setValue("transformX", 10, 0);
  // The offsets are taken from the resting lane, not from where the modifier before left it: lane
  // 0 gets 336 from flip and 112 from invert, and so ends outside the four lanes.
  EXPECT_EQ(xs(0), (std::vector<double>{1070 + 112 + 10, 958 - 112 + 10, 846 + 112 + 10, 734 - 112 + 10}));
}

}  // namespace
