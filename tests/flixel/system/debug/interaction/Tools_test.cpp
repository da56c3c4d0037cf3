/*
 * Covers the tools that act through buttons, keys or the current selection: their tooltips and
 * button looks, moving with Control held, deleting with and without Shift, and when the selection
 * buttons are enabled. Most tests fill layer->selectedItems first, then send events and call
 * step() so that the tools see them. Button looks that depend on the selection or on debug drawing
 * are refreshed by an update, so they are read after a step.
 */
#include <gtest/gtest.h>

#include <string>

#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/debug/Icon.h"
#include "flixel/system/debug/Tooltip.h"
#include "flixel/system/debug/interaction/LayerFixture.h"
#include "flixel/system/debug/interaction/tools/Eraser.h"
#include "flixel/system/debug/interaction/tools/LogBitmap.h"
#include "flixel/system/debug/interaction/tools/Mover.h"
#include "flixel/system/debug/interaction/tools/Pointer.h"
#include "flixel/system/debug/interaction/tools/ToggleBounds.h"
#include "flixel/system/debug/interaction/tools/TrackObject.h"
#include "flixel/system/ui/FlxSystemButton.h"

namespace interactiontest {
namespace {

namespace tools = flixel::system::debug::interaction::tools;
using flixel::system::debug::Tooltip;

// Finds the tooltip by comparing its owner with the tool's button, not by text. The two bracketed
// results tell a tool without a button apart from a button without a tooltip.
std::string tooltipOf(const tools::Tool& tool) {
  if (!tool.button) return "(no button)";
  for (const auto& box : Tooltip::_tooltips)
    if (box && box->owner.get() == tool.button.get()) return box->textField->get_text();
  return "(no tooltip)";
}

using InteractionTools = LayerTest;

TEST_F(InteractionTools, ButtonsNameTheirToolsAndStartInTheInactiveLook) {
  struct Case {
    tools::Tool* tool;
    const char* tooltip;
  };
  const Case cases[] = {{tool<tools::Pointer>(), "Pointer"},
                        {tool<tools::Mover>(), "Mover (Ctrl)"},
                        {tool<tools::Eraser>(), "(no button)"},
                        {tool<tools::ToggleBounds>(), "Toggle Debug Draw"},
                        {tool<tools::LogBitmap>(), "Log selected bitmaps"},
                        {tool<tools::TrackObject>(), "Track object"}};
  for (const Case& c : cases) {
    EXPECT_EQ(tooltipOf(*c.tool), c.tooltip);
    // The inactive look applies to buttons that toggle, and for those it means toggled is true and
    // alpha is 0.3. The debug draw button is not one of them and is checked separately below.
    if (c.tool->button && c.tool->button->toggleMode) {
      EXPECT_TRUE(c.tool->button->toggled) << c.tooltip;
      EXPECT_DOUBLE_EQ(c.tool->button->alpha, 0.3) << c.tooltip;
    }
  }
  EXPECT_FALSE(tool<tools::ToggleBounds>()->button->toggleMode);

  // The flag is set before the new tool is added, so its tooltip shows the other key. The Mover
  // made along with the layer has already been checked with Ctrl.
  layer->macKeyboard = true;
  auto mac = runtime::make<tools::Mover>();
  layer->addTool(mac);
  EXPECT_EQ(tooltipOf(*mac), "Mover (\u2318)");

  auto plain = runtime::make<tools::Tool>();
  EXPECT_EQ(plain->getName(), "(Unknown tool)");
  // This tool is never added to the layer, so init() and setButton() are called by hand, in that
  // order.
  plain->init(layer.get());
  plain->setButton(runtime::toDynamic(flixel::system::debug::Icon::cross));
  EXPECT_EQ(tooltipOf(*plain), "(Unknown tool)");
}

TEST_F(InteractionTools, ControlDragsTheSelectionFromTheNextFrameInsteadOfPicking) {
  auto* target = sprite(100, 100);
  auto* other = sprite(400, 100);
  layer->selectedItems->add(target);
  auto* pointer = tool<tools::Pointer>();
  layer->setActiveTool(pointer);
  moveTo(405, 105);
  keyDown(17);
  press(405, 105);  // over the other sprite
  step();
  EXPECT_EQ(pointer->_state.kind, tools::_Pointer::State::IDLE) << "the pending pick is cancelled";
  EXPECT_EQ(target->x, 100) << "the press only starts the drag";
  keyUp(17);  // the drag goes on without the key
  // The pointer goes from (405, 105) to (415, 125), a change of (10, 20), so the target moves from
  // (100, 100) to (110, 120).
  moveTo(415, 125);
  step();
  EXPECT_EQ(target->x, 110);
  EXPECT_EQ(target->y, 120);
  // The move and the release reach the tool in the same update. The release wins, so the last 5
  // pixels are not applied.
  moveTo(420, 125);
  release(420, 125);
  step();
  EXPECT_EQ(target->x, 110) << "a release ends the drag without moving";
  EXPECT_FALSE(tool<tools::Mover>()->_dragging);
  // This press and move without Control would shift the target by 10 if the mover still took them.
  // The rectangle from (430, 135) also misses the other sprite, which ends at (420, 120).
  moveTo(430, 135);
  press(430, 135);
  step();
  moveTo(440, 145);
  step();
  EXPECT_EQ(target->x, 110) << "without the key the pointer tool owns the pointer";
  EXPECT_TRUE(selected(target));
  EXPECT_FALSE(selected(other));
}

TEST_F(InteractionTools, DeleteKillsTheSelectionAndShiftAlsoEmptiesTheirSlots) {
  struct Case {
    bool shift;
    bool slotsEmptied;
  };
  // The same scene is built twice: a sprite directly in the state, another inside a group, and the
  // group itself, all three selected.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    auto* state = FlxG::get_state();
    auto nested = runtime::make<flixel::group::FlxTypedGroup>();
    state->add(nested.get());
    // Held: the delete may take it out of the state, which then drops it.
    const runtime::Ref<flixel::FlxSprite> top(sprite(100, 100));
    auto inner = runtime::make<flixel::FlxSprite>(200, 100);
    nested->add(inner.get());
    layer->selectedItems->add(top.get());
    layer->selectedItems->add(inner.get());
    layer->selectedItems->add(nested.get());
    if (c.shift) keyDown(16);
    tap(46);
    // Two steps are needed: the first advances the turn so that the key release gets reported, and
    // the tools see the report in the second.
    step();
    step();
    if (c.shift) keyUp(16);
    EXPECT_FALSE(top->alive);
    EXPECT_FALSE(inner->exists);
    EXPECT_TRUE(nested->alive) << "a selected group is not killed";
    EXPECT_EQ(selectedCount(), 0);
    const auto& slots = state->members;
    EXPECT_EQ(std::find(slots.begin(), slots.end(), Ref<flixel::FlxBasic>(top.get())) == slots.end(),
              c.slotsEmptied);
    // With Shift the member becomes null in place and the group's length stays 1, so code that
    // walks the members has to allow for null entries.
    EXPECT_EQ(nested->members[0] == nullptr, c.slotsEmptied);
    EXPECT_EQ(nested->length, 1) << "the slot stays, empty or not";
  }
}

TEST_F(InteractionTools, SelectionButtonsWorkOnlyWithALivingSelection) {
  struct Case {
    bool drawDebug;
    bool living;
    double logAlpha, boundsAlpha;
  };
  // The log button needs just a living selection, whereas the bounds button also needs debug
  // drawing to be on. An alpha of 0.1 marks a disabled button and 0.3 an enabled one that is not
  // active.
  const Case cases[] = {
      {false, false, 0.1, 0.1}, {false, true, 0.3, 0.1}, {true, true, 0.3, 0.3}, {true, false, 0.1, 0.1}};
  auto* target = sprite(100, 100);
  for (const Case& c : cases) {
    layer->clearSelection();
    if (c.living) layer->selectedItems->add(target);
    FlxG::debugger->drawDebug = c.drawDebug;
    step();
    auto* log = tool<tools::LogBitmap>()->button.get();
    auto* bounds = tool<tools::ToggleBounds>()->button.get();
    EXPECT_DOUBLE_EQ(log->alpha, c.logAlpha);
    // The value 0.2 lies between the two alphas, so the comparison turns the expected look into
    // the expected enabled flag.
    EXPECT_EQ(log->enabled, c.logAlpha > 0.2);
    EXPECT_EQ(log->mouseEnabled && log->mouseChildren, c.logAlpha > 0.2);
    EXPECT_DOUBLE_EQ(bounds->alpha, c.boundsAlpha);
    EXPECT_EQ(bounds->enabled, c.boundsAlpha > 0.2);
  }
  // The last case left the selection empty, so it is filled again and a step lets the button
  // become enabled before it is clicked.
  layer->selectedItems->add(target);
  step();
  tool<tools::LogBitmap>()->onButtonClicked();
  EXPECT_EQ(layer->activeTool, nullptr) << "these buttons never make their tool active";
}

}  // namespace
}  // namespace interactiontest
