/*
 * Tests the transform tool, which puts four handles around the selected sprite and turns or scales
 * it as one of them is dragged. Expected values come from comparing the pointer's offset from the
 * sprite's pivot at the press with its offset now: the change of angle gives the rotation, and the
 * ratio along an axis gives the scale. The tool goes from IDLE to SELECTED on activation, to
 * TRANSFORM during a drag, and back to SELECTED on release. The sprite has to be selected before
 * the tool is activated.
 */
#include <gtest/gtest.h>

#include <string>

#include "flixel/system/debug/Tooltip.h"
#include "flixel/system/debug/interaction/LayerFixture.h"
#include "flixel/system/debug/interaction/tools/Transform.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "runtime/Error.h"

namespace interactiontest {
namespace {

namespace tools = flixel::system::debug::interaction::tools;
using tools::_Transform::State;

// The target is 100 by 50 at (300, 200) with its origin at (50, 25), so the pivot is at (350,
// 225). The drag coordinates in the tests are worked out from that point.
class TransformTool : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    target = sprite(300, 200, 100, 50);
    ASSERT_EQ(target->origin->x, 50);
    ASSERT_EQ(target->origin->y, 25);
    layer->selectedItems->add(target);
    transform = tool<tools::Transform>();
    layer->setActiveTool(transform);
    ASSERT_EQ(transform->state.kind, State::SELECTED);
  }
  // Presses at one point, drags to another and holds there.
  void grab(double x, double y, double toX, double toY) {
    // Press and move each get their own update, and one more runs beforehand with the pointer
    // already on the handle. The button is still down on return, so a test that needs the drag to
    // end has to release it.
    moveTo(x, y);
    step();
    press(x, y);
    step();
    moveTo(toX, toY);
    step();
  }
  std::string tooltipText() const { return transform->tooltip->textField->get_text(); }

  flixel::FlxSprite* target = nullptr;
  tools::Transform* transform = nullptr;
};

TEST_F(TransformTool, HandlesSitTwoPixelsBeyondTheCornersOnTheLinesFromThePivot) {
  EXPECT_FALSE(layer->shouldDrawItemsSelection);
  struct Case {
    const char* type;
    double x, y;
  };
  // A corner is (50, 25) from the pivot, at a distance of 55.9017. Going 2 pixels further adds 2 *
  // 50 / 55.9017 = 1.78885 across and 2 * 25 / 55.9017 = 0.89443 down. The order of the rows is
  // the order of the markers.
  const Case cases[] = {{"transformRotate", 300 - 1.78885, 200 - 0.89443},
                        {"transformScaleX", 400 + 1.78885, 200 - 0.89443},
                        {"transformScaleXY", 400 + 1.78885, 250 + 0.89443},
                        {"transformScaleY", 300 - 1.78885, 250 + 0.89443}};
  ASSERT_EQ(transform->markers.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(transform->markers[i]->type, cases[i].type);
    EXPECT_NEAR(transform->markers[i]->x, cases[i].x, 1e-4) << cases[i].type;
    EXPECT_NEAR(transform->markers[i]->y, cases[i].y, 1e-4) << cases[i].type;
  }
  layer->setActiveTool(nullptr);
  EXPECT_EQ(transform->state.kind, State::IDLE);
  EXPECT_TRUE(layer->shouldDrawItemsSelection);
}

TEST_F(TransformTool, AQuarterTurnOfTheRotateHandleAddsNinetyDegrees) {
  grab(298, 199, 376, 173);  // (-52, -26) from the pivot, then (26, -52)
  EXPECT_EQ(transform->state.kind, State::TRANSFORM);
  EXPECT_NEAR(target->angle, 90, 1e-9);
  // The digits are cut, so 1.5707 radians reads 1.57.
  EXPECT_EQ(tooltipText(), "deg: 90.0\n rad: 1.57");
  EXPECT_TRUE(transform->tooltip->visible);
  // The quarter turn takes the corner offset (-50, -25) to (25, -50), so the marker sits at 350 +
  // 25 plus its 2 pixel overhang along that line.
  EXPECT_NEAR(transform->markers[0]->x, 350 + 25 + 25 * 2 / 55.9017, 1e-3) << "the handles follow the turn";
}

TEST_F(TransformTool, DoublingTheOffsetAlongTheSpritesXAxisDoublesScaleX) {
  // The pointer also moves 9 pixels up, but just the offset along the x axis counts: 104 / 52 = 2,
  // and the width becomes 100 * 2.
  grab(402, 199, 454, 190);  // 52 right of the pivot, then 104
  EXPECT_DOUBLE_EQ(target->scale->x, 2);
  EXPECT_DOUBLE_EQ(target->scale->y, 1);
  EXPECT_EQ(tooltipText(), "scale.x: 2.00\n width: 200");

  release(454, 190);
  step();
  EXPECT_EQ(transform->state.kind, State::SELECTED) << "the release ends the drag";
  EXPECT_FALSE(transform->tooltip->visible) << "in the same step";
}

TEST_F(TransformTool, TheOtherScaleHandlesNameHeightAndSize) {
  grab(298, 251, 298, 277);  // 26 below the pivot, then 52
  EXPECT_NEAR(target->scale->y, 2, 1e-9);
  // The digits are cut, so a scale a hair under 2 reads 1.99.
  const auto cut = [](double v) { return tools::Transform::numberText(v, 2); };
  const auto px = [](double v) { return std::to_string(int(v)); };
  // The expected text is built from the actual scale, because a value slightly off 2 would change
  // the cut digits and the whole pixels.
  EXPECT_EQ(tooltipText(), "scale.y: " + cut(target->scale->y) + "\n height: " + px(target->scale->y * 50));
  release(298, 277);
  step();
  // The scale is put back by hand, so the handles still sit where the last drag left them until
  // activate() places them again.
  target->scale->set(1, 1);
  transform->activate();  // the handles back on the corners
  // The drag ends at (428, 264), which is (78, 39) from the pivot, and both 78 / 52 and 39 / 26
  // give 1.5.
  grab(402, 251, 350 + 52 * 1.5, 225 + 26 * 1.5);  // (52, 26) from the pivot, then half as far again
  EXPECT_NEAR(target->scale->x, 1.5, 1e-9);
  EXPECT_NEAR(target->scale->y, 1.5, 1e-9);
  EXPECT_EQ(tooltipText(), "scale - { x: " + cut(target->scale->x) + " | y: " + cut(target->scale->y) +
                               " }\nsize   - { x: " + px(target->scale->x * 100) + " | y: " +
                               px(target->scale->y * 50) + " }");
}

TEST_F(TransformTool, OfTwoHandlesNearThePointerTheLaterWinsAndAPressElsewhereChangesNothing) {
  layer->clearSelection();
  // On a 4 by 4 sprite the handles lie less than 5 pixels from the centre at (502, 502), so the
  // pointer is near all four. The last marker in the list is the one that takes the cursor.
  auto* tiny = sprite(500, 500, 4, 4);
  layer->selectedItems->add(tiny);
  // The tool picks up its sprite when activated. It has to be switched off first, since choosing
  // the active tool again would just turn it off.
  layer->setActiveTool(nullptr);
  layer->setActiveTool(transform);
  moveTo(502, 502);
  step();
  EXPECT_EQ(transform->cursorInUse, "transformScaleY");

  moveTo(600, 600);
  press(600, 600);
  step();
  EXPECT_EQ(transform->state.kind, State::SELECTED);
  EXPECT_EQ(transform->cursorInUse, "");
}

TEST_F(TransformTool, AStateSwitchReturnsToIdleAndHidesTheTooltip) {
  grab(298, 199, 376, 173);
  ASSERT_TRUE(transform->tooltip->visible);
  // The signal arrives in the middle of a drag, when the tool still refers to a sprite of the
  // state that is about to go.
  FlxG::signals->preStateSwitch.dispatch();
  EXPECT_EQ(transform->state.kind, State::IDLE);
  EXPECT_FALSE(transform->tooltip->visible);
}

TEST_F(TransformTool, StartingADragOutsideSelectedIsRefused) {
  transform->state = {};
  try {
    transform->startAction("transformRotate");
    // Without this line the test would pass if startAction() returned normally.
    FAIL() << "no error";
  } catch (const runtime::Error& e) {
    EXPECT_EQ(e.value().toString(), "Unexpected state: IDLE");
  }
  EXPECT_EQ(transform->state.kind, State::IDLE);
}

TEST_F(TransformTool, AScaleDragStartedOnTheOtherAxisLeavesTheScale) {
  moveTo(350, 100);  // straight above the pivot: no offset along the x axis
  // The drag is started directly, as no handle lies here. The starting x offset is 350 - 350 = 0,
  // so the later offset of 70 has nothing to be divided by, and the scale must stay at 1.
  transform->startAction("transformScaleX");
  moveTo(420, 100);
  step();
  EXPECT_EQ(target->scale->x, 1);
}

TEST_F(TransformTool, ADestroyedToolIsNoLongerToldOfStateSwitches) {
  auto lone = runtime::make<tools::Transform>();
  lone->init(layer.get());
  // The state is set by hand to one that a state switch would reset to IDLE. If it is still
  // SELECTED after the signal, the destroyed tool was not called.
  lone->state = State::selected(Ref<flixel::FlxSprite>(target));
  lone->destroy();
  FlxG::signals->preStateSwitch.dispatch();
  EXPECT_EQ(lone->state.kind, State::SELECTED);
}

TEST(TransformNumberText, DigitsAreCutNotRounded) {
  struct Case {
    double n;
    int digits;
    const char* text;
  };
  // Rounding would turn 1.999 into 2.00. The other rows fix the edge cases: -0.5 keeps its sign
  // although its whole part is zero, 0.05 keeps the zero after the point, and with no digits the
  // point itself remains.
  const Case cases[] = {{3.14159, 2, "3.14"}, {-0.5, 2, "-0.50"}, {0, 1, "0.0"}, {0.05, 2, "0.05"},
                        {45, 1, "45.0"},      {-1.5, 2, "-1.50"}, {1.999, 2, "1.99"}, {123.456, 0, "123."}};
  for (const Case& c : cases) EXPECT_EQ(tools::Transform::numberText(c.n, c.digits), c.text) << c.n;
}

}  // namespace
}  // namespace interactiontest
