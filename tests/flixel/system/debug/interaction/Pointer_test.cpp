/*
 * Tests how the pointer tool picks objects by click and by drag, how modifier keys change the
 * outcome, and how its state moves from IDLE through PRESS to DRAG and back. The tool reads the
 * pointer flags during an update, so a gesture is a sequence of router events with a step() after
 * each stage. Two sprites at fixed places serve as targets, and the result is read from the
 * layer's selectedItems. The last test reaches the same state and selection code through
 * reflection, as a script would.
 */
#include <gtest/gtest.h>

#include <string>

#include "flixel/math/FlxRect.h"
#include "flixel/system/debug/interaction/LayerFixture.h"
#include "flixel/system/debug/interaction/tools/Pointer.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace interactiontest {
namespace {

namespace tools = flixel::system::debug::interaction::tools;
using tools::_Pointer::State;

// The sprites are 20 by 20, so a covers x 100 to 120 and b covers x 200 to 220, both at y 100 to
// 120. The pointers do not own them; the current state holds the sprites.
class PointerTool : public LayerTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since sprite() needs the running game and tool() needs
    // the layer.
    LayerTest::SetUp();
    a = sprite(100, 100);
    b = sprite(200, 100);
    pointer = tool<tools::Pointer>();
    layer->setActiveTool(pointer);
  }
  void click(double x, double y) {
    moveTo(x, y);
    press(x, y);
    // The tool must get an update between press and release, or the release wipes out the press
    // edge before it is seen.
    step();
    release(x, y);
    step();
  }
  void drag(double fromX, double fromY, double toX, double toY) {
    moveTo(fromX, fromY);
    press(fromX, fromY);
    step();
    // The move with its own step is what turns the press into a drag; without it the release would
    // end a plain click.
    moveTo(toX, toY);
    step();
    release(toX, toY);
    step();
  }
  flixel::FlxSprite* a = nullptr;
  flixel::FlxSprite* b = nullptr;
  tools::Pointer* pointer = nullptr;
};

TEST_F(PointerTool, ShiftAddsAltRemovesOverClicksAndDrags) {
  enum Action { CLICK_A, CLICK_B, CLICK_EMPTY, DRAG_BOTH, DRAG_BOTH_BACKWARDS, DRAG_A };
  struct Case {
    const char* name;
    bool shift, alt;
    bool beforeA, beforeB;
    Action action;
    bool afterA, afterB;
  };
  // The before flags give the selection at the start and the after flags the one expected once the
  // gesture is over. For example, with a selected, a plain click on b leaves just b, while Shift
  // keeps a as well.
  const Case cases[] = {
      {"a click on nothing clears", false, false, true, true, CLICK_EMPTY, false, false},
      {"unless Shift is held", true, false, true, false, CLICK_EMPTY, true, false},
      {"or Alt", false, true, true, false, CLICK_EMPTY, true, false},
      {"a click picks one", false, false, true, false, CLICK_B, false, true},
      {"Shift-click adds", true, false, true, false, CLICK_B, true, true},
      {"Shift-click on a selected one removes it", true, false, true, true, CLICK_A, false, true},
      {"Alt-click removes", false, true, true, true, CLICK_A, false, true},
      {"Alt-click on an unselected one does nothing", false, true, true, false, CLICK_B, true, false},
      {"Alt wins over Shift", true, true, true, false, CLICK_B, true, false},
      {"a drag picks all inside", false, false, false, false, DRAG_BOTH, true, true},
      {"a plain drag replaces", false, false, false, true, DRAG_A, true, false},
      {"Shift-drag adds what is missing", true, false, true, false, DRAG_BOTH, true, true},
      {"Alt-drag removes what is selected", false, true, true, false, DRAG_BOTH, false, false},
      {"and leaves what is outside", false, true, true, true, DRAG_A, false, true},
      {"a drag backwards is the same rectangle", false, false, false, false, DRAG_BOTH_BACKWARDS, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one layer, so the selection is emptied and rebuilt for each of them.
    layer->clearSelection();
    if (c.beforeA) layer->selectedItems->add(a);
    if (c.beforeB) layer->selectedItems->add(b);
    // The keys stay down for the whole gesture and are let go afterwards, so that the next case
    // starts without them.
    if (c.shift) keyDown(16);
    if (c.alt) keyDown(18);
    switch (c.action) {
      case CLICK_A: click(110, 110); break;
      case CLICK_B: click(210, 110); break;
      case CLICK_EMPTY: click(600, 400); break;
      // The rectangle from (90, 90) to (230, 130) encloses both sprites, while the one ending at
      // (130, 130) encloses just a.
      case DRAG_BOTH: drag(90, 90, 230, 130); break;
      case DRAG_BOTH_BACKWARDS: drag(230, 130, 90, 90); break;
      case DRAG_A: drag(90, 90, 130, 130); break;
    }
    if (c.shift) keyUp(16);
    if (c.alt) keyUp(18);
    EXPECT_EQ(selected(a), c.afterA);
    EXPECT_EQ(selected(b), c.afterB);
    EXPECT_EQ(pointer->_state.kind, State::IDLE);
  }
}

TEST_F(PointerTool, APressBecomesADragOnAOnePixelMove) {
  moveTo(110, 110);
  press(110, 110);
  step();
  EXPECT_EQ(pointer->_state.kind, State::PRESS);
  EXPECT_EQ(pointer->_state.x, 110);
  step();
  EXPECT_EQ(pointer->_state.kind, State::PRESS) << "holding still";
  moveTo(111, 110);
  step();
  EXPECT_EQ(pointer->_state.kind, State::DRAG);
  EXPECT_EQ(pointer->_state.x, 110) << "from where the press was";
}

TEST_F(PointerTool, APressAndReleaseBetweenTwoUpdatesSelectsNothing) {
  layer->selectedItems->add(b);
  moveTo(110, 110);
  press(110, 110);
  // The release clears the press edge before an update runs, so the tool never leaves IDLE. A
  // plain click seen by the tool would have replaced b with a.
  release(110, 110);
  step();
  step();
  EXPECT_FALSE(selected(a));
  EXPECT_TRUE(selected(b));
}

TEST_F(PointerTool, AnInactiveToolKeepsItsStateAndSetAbsRectOrdersCorners) {
  moveTo(110, 110);
  press(110, 110);
  step();
  // Switching the tool off does not reset it, and the release that follows goes unseen, so the
  // state stays at PRESS.
  layer->setActiveTool(nullptr);
  release(110, 110);
  step();
  EXPECT_EQ(pointer->_state.kind, State::PRESS);

  auto rect = flixel::math::FlxRect::get();
  // The corners (30, 40) and (10, 5) come in the wrong order. The smaller coordinates become the
  // position, and the differences 30 - 10 and 40 - 5 become the size.
  tools::Pointer::setAbsRect(rect.get(), 30, 40, 10, 5);
  EXPECT_EQ(rect->x, 10);
  EXPECT_EQ(rect->y, 5);
  EXPECT_EQ(rect->width, 20);
  EXPECT_EQ(rect->height, 35);
}

TEST_F(PointerTool, StatesAndSelectionsCrossToScriptsAsEnumerationValues) {
  pointer->_state = {State::PRESS, 3, 4};
  runtime::Dynamic value = runtime::Reflect::field(runtime::toDynamic(pointer), runtime::Symbol("_state"));
  EXPECT_EQ(value.toString(), "PRESS(3,4)");
  // The arguments fill the value's fields in order, so 7 becomes x and 8 becomes y once it is
  // stored in the tool.
  const runtime::Dynamic args[] = {runtime::Dynamic(7), runtime::Dynamic(8)};
  runtime::Dynamic drag = runtime::Type::createEnum(
      runtime::Type::resolveEnum("flixel.system.debug.interaction.tools._Pointer.State"), "DRAG", args);
  runtime::Reflect::setField(runtime::toDynamic(pointer), runtime::Symbol("_state"), drag);
  EXPECT_EQ(pointer->_state.kind, State::DRAG);
  EXPECT_EQ(pointer->_state.y, 8);

  const runtime::Dynamic item[] = {runtime::toDynamic(a)};
  runtime::Dynamic top = runtime::Type::createEnum(
      runtime::Type::resolveEnum("flixel.system.debug.interaction.tools._Pointer.Selection"), "TOP", item);
  const runtime::Dynamic pick[] = {top};
  const runtime::Dynamic self = runtime::toDynamic(pointer);
  // No modifier is held and nothing is selected, so a TOP value that carries a sprite selects that
  // sprite.
  runtime::Reflect::callMethod(self, runtime::Reflect::field(self, runtime::Symbol("updateSelected")), pick);
  EXPECT_TRUE(selected(a));
}

}  // namespace
}  // namespace interactiontest
