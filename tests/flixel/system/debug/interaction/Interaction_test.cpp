/*
 * Checks the interaction layer as a whole: how it lays out its tool buttons, turns router events
 * into pointer and key flags, switches tools, shares the mouse with the game, and lets go of
 * everything when destroyed. Events sent through the router change the layer's flags at once,
 * while step() runs one update, so the tests place their steps with care to tell an edge that is
 * still pending from one that has passed. The fixture builds a fresh game, debugger and layer for
 * each test, and tests that destroy the layer themselves replace it or clear the pointer before
 * TearDown runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/system/debug/interaction/tools/Eraser.h"
#include "flixel/system/debug/interaction/tools/LogBitmap.h"
#include "flixel/system/debug/interaction/tools/Mover.h"
#include "flixel/system/debug/interaction/tools/Pointer.h"
#include "flixel/system/debug/interaction/tools/ToggleBounds.h"
#include "flixel/system/debug/interaction/tools/TrackObject.h"
#include "flixel/system/debug/interaction/tools/Transform.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/system/ui/FlxSystemButton.h"
#include "flixel/system/debug/interaction/LayerFixture.h"
#include "flixel/FlxCamera.h"
#include "runtime/ClassInfo.h"
#include "runtime/Type.h"

namespace interactiontest {
namespace {

namespace tools = flixel::system::debug::interaction::tools;

// In the expected lists tool is a bare class name, while palette() fills it with the full dotted
// name. The characters are borrowed, so a Place must not outlive the string it points into.
struct Place {
  const char* tool;
  double x, y;
};

// Tools without a button are skipped, so an index into the result is not an index into _tools.
// Positions are relative to the layer, not to the screen.
std::vector<Place> palette(Interaction& layer) {
  std::vector<Place> out;
  for (const auto& tool : layer._tools)
    if (tool->button) out.push_back({tool->getClass()->name().c_str(), tool->button->x, tool->button->y});
  return out;
}

void expectPalette(Interaction& layer, const std::vector<Place>& expected) {
  std::vector<Place> actual = palette(layer);
  // A fatal assertion leaves just this helper, not the calling test, but that is enough to keep
  // the loop below from reading past the end of actual.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(std::string(actual[i].tool), std::string("flixel.system.debug.interaction.tools.") + expected[i].tool);
    EXPECT_EQ(actual[i].x, expected[i].x) << expected[i].tool;
    EXPECT_EQ(actual[i].y, expected[i].y) << expected[i].tool;
  }
}

using InteractionPalette = LayerTest;

// Buttons fill a grid from left to right: button i, counted from 0, sits at x = 10 + 25 * (i % 2)
// and y = 20 + 20 * (i / 2). TrackObject is button 5, which gives (35, 60).
TEST_F(InteractionPalette, TheToolsWindowHoldsTheBuiltInToolsTwoButtonsARow) {
  EXPECT_EQ(layer->x, 2);
  EXPECT_EQ(layer->y, 100);
  std::vector<std::string> names;
  for (const auto& tool : layer->_tools) names.push_back(tool->getName());
  EXPECT_EQ(names, (std::vector<std::string>{"Pointer", "Mover", "Eraser", "Transform", "Toggle Debug Draw",
                                             "Log selected bitmaps", "Track object"}));
  // Seven tools give six places, because the Eraser has no button. Transform therefore follows
  // Mover directly and starts the second row.
  expectPalette(*layer, {{"Pointer", 10, 20},
                         {"Mover", 35, 20},
                         {"Transform", 10, 40},
                         {"ToggleBounds", 35, 40},
                         {"LogBitmap", 10, 60},
                         {"TrackObject", 35, 60}});
  EXPECT_EQ(layer->_width, 60);
  EXPECT_EQ(layer->_height, 85);
  for (const auto& tool : layer->_tools) {
    if (tool->button) {
      EXPECT_EQ(tool->button->parent(), layer.get()) << tool->getName();
    }
  }
}

TEST_F(InteractionPalette, RemovingAToolClosesItsGapAndRemovingOneWithoutAButtonMovesNothing) {
  // The Eraser takes no place in the grid, so the tool count drops from 7 to 6 while positions and
  // window size stay as they were.
  layer->removeTool(tool<tools::Eraser>());
  EXPECT_EQ(tool<tools::Eraser>(), nullptr);
  EXPECT_EQ(layer->_tools.size(), 6u);
  expectPalette(*layer, {{"Pointer", 10, 20},
                         {"Mover", 35, 20},
                         {"Transform", 10, 40},
                         {"ToggleBounds", 35, 40},
                         {"LogBitmap", 10, 60},
                         {"TrackObject", 35, 60}});
  EXPECT_EQ(layer->_width, 60);
  EXPECT_EQ(layer->_height, 85);

  // This reference keeps the tool alive after the layer drops it, so that its button can still be
  // inspected and the tool can be passed to removeTool a second time.
  Ref<tools::Tool> mover(tool<tools::Mover>());
  layer->removeTool(mover.get());
  EXPECT_EQ(mover->button->parent(), nullptr);
  expectPalette(*layer, {{"Pointer", 10, 20},
                         {"Transform", 35, 20},
                         {"ToggleBounds", 10, 40},
                         {"LogBitmap", 35, 40},
                         {"TrackObject", 10, 60}});
  // Five buttons still need three rows, so the window keeps its height although the last row is
  // half empty.
  EXPECT_EQ(layer->_width, 60);
  EXPECT_EQ(layer->_height, 85);

  layer->removeTool(mover.get());  // no longer registered
  EXPECT_EQ(layer->_tools.size(), 5u);
}

TEST_F(InteractionPalette, GetToolGivesTheFirstInstanceOfAClassOrNull) {
  // The lookup also accepts subclasses, so asking for the base class yields whichever tool was
  // registered first.
  EXPECT_EQ(layer->getTool(tools::Tool::staticClassSlot()), layer->_tools[0].get()) << "every tool is a Tool";
  EXPECT_EQ(layer->getTool(tools::Transform::staticClassSlot()), layer->_tools[3].get());
  auto second = runtime::make<tools::Pointer>();
  // A second tool of the same class is accepted and goes to the end of the list, so the lookup by
  // class keeps returning the one at index 0.
  layer->addTool(second);
  EXPECT_EQ(layer->getTool<tools::Pointer>(), layer->_tools[0].get());
  EXPECT_EQ(layer->getTool(flixel::FlxSprite::staticClassSlot()), nullptr);
  EXPECT_EQ(second->button->x, 10) << "the seventh button starts a fourth row";
  // Button 6 falls in column 0 of row 3, so y is 20 + 3 * 20 = 80.
  EXPECT_EQ(second->button->y, 80);
  EXPECT_EQ(layer->_height, 110);
}

using InteractionInput = LayerTest;

TEST_F(InteractionInput, AKeyReleasedBeforeAnUpdateIsReportedByTheNextUpdateOnly) {
  EXPECT_EQ(layer->_turn, 2);
  EXPECT_FALSE(layer->keyJustPressed(17)) << "a key never released";
  step();
  EXPECT_FALSE(layer->keyJustPressed(17));

  keyDown(46);
  EXPECT_TRUE(layer->keyPressed(46));
  keyUp(46);
  EXPECT_FALSE(layer->keyPressed(46));
  // What the tools see in each update (they run before the turn advances).
  std::vector<bool> seen;
  // Each value is read before its step, as a tool would see it during that update. The release
  // came after the last step, so the first read is false, the second is true once the turn has
  // advanced, and the third is false again.
  for (int i = 0; i < 3; ++i) {
    seen.push_back(layer->keyJustPressed(46));
    step();
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));

  // The release is recorded while the layer still shows. The two updates that follow with the
  // debugger hidden must not use the report up, so it appears after the first visible step.
  tap(46);
  FlxG::debugger->visible = false;
  step();
  step();
  EXPECT_FALSE(layer->keyJustPressed(46)) << "the turn stands still while the layer is hidden";
  FlxG::debugger->visible = true;
  step();
  EXPECT_TRUE(layer->keyJustPressed(46)) << "and the report waits for it";
}

TEST_F(InteractionInput, PointerEdgesFollowTheLastAcceptedEvent) {
  // The palette window sits at (2, 100): a press on it is the debugger's.
  press(20, 130);
  // The window is 60 by 85, so it spans x 2 to 62 and y 100 to 185. The press at (20, 130) falls
  // inside and sets neither flag.
  EXPECT_FALSE(layer->pointerJustPressed);
  EXPECT_FALSE(layer->pointerPressed);
  // This release lands outside the window, so it is accepted and raises its edge even though the
  // press before it was not.
  release(600, 400);
  EXPECT_TRUE(layer->pointerJustReleased);
  EXPECT_FALSE(layer->pointerPressed);
  // An edge lasts until the end of the next update, which is what clears it here.
  step();
  EXPECT_FALSE(layer->pointerJustReleased);

  press(600, 400);
  EXPECT_TRUE(layer->pointerJustPressed);
  EXPECT_TRUE(layer->pointerPressed);
  // No update runs between this press and release, so the release event itself has to clear the
  // press edge. Otherwise a tool would see both edges in one update.
  release(600, 400);
  EXPECT_FALSE(layer->pointerJustPressed) << "only the release edge is left";
  EXPECT_TRUE(layer->pointerJustReleased);
  EXPECT_FALSE(layer->pointerPressed);
  step();
  EXPECT_FALSE(layer->pointerJustPressed);
  EXPECT_FALSE(layer->pointerJustReleased);
}

TEST_F(InteractionInput, ThePointerIsTrackedInWorldCoordinatesAndCarriesTheCursorLayer) {
  moveTo(321, 123);
  EXPECT_EQ(layer->_customCursor->x, 321);
  EXPECT_EQ(layer->_customCursor->y, 123);
  FlxG::camera->scroll->set(100, 50);
  // The router is called directly because moveTo() asserts that screen and world positions are
  // equal, which no longer holds once the camera has scrolled. The scroll is added to the
  // position: 10 + 100 = 110 and 20 + 50 = 70.
  router().mouseMove(10, 20);
  EXPECT_EQ(layer->flixelPointer->x, 110);
  EXPECT_EQ(layer->flixelPointer->y, 70);
}

using InteractionSwitching = LayerTest;

TEST_F(InteractionSwitching, ATwiceChosenToolSwitchesOffAndGivesTheMouseBack) {
  auto* pointer = tool<tools::Pointer>();
  layer->setActiveTool(pointer);
  EXPECT_EQ(layer->activeTool.get(), pointer);
  EXPECT_TRUE(layer->isInUse());
  EXPECT_FALSE(FlxG::mouse->enabled) << "the game must not take the tool's clicks";
  EXPECT_FALSE(FlxG::mouse->useSystemCursor);
  EXPECT_FALSE(FlxG::mouse->visible);
  EXPECT_TRUE(layer->_customCursor->visible);
  // The toggled flag reads the other way round from what one might expect: it is false on the
  // active tool's button and true on the inactive ones.
  EXPECT_FALSE(pointer->button->toggled);
  EXPECT_EQ(pointer->button->alpha, 1);
  // The cursor layer holds a named child for each tool cursor, and just the one named after the
  // active tool may show.
  for (const auto& child : layer->_customCursor->children())
    EXPECT_EQ(child->visible, child->name == "Pointer") << child->name;

  auto* mover = tool<tools::Mover>();
  layer->setActiveTool(mover);
  EXPECT_TRUE(pointer->button->toggled);
  EXPECT_FALSE(mover->button->toggled);

  // Choosing the tool that is already active is the way to switch it off, so code that wants a
  // tool active for certain has to check activeTool first.
  layer->setActiveTool(mover);
  EXPECT_EQ(layer->activeTool, nullptr);
  EXPECT_TRUE(FlxG::mouse->useSystemCursor);
  EXPECT_TRUE(FlxG::mouse->enabled);
  EXPECT_FALSE(layer->_customCursor->visible);
  EXPECT_TRUE(mover->button->toggled);
}

TEST_F(InteractionSwitching, AClickOnAPaletteButtonMakesItsToolActive) {
  auto* pointer = tool<tools::Pointer>();
  // Button positions are relative to the layer, so its own position is added, and 3 more pixels
  // put the pointer inside the button: 2 + 10 + 3 = 15 and 100 + 20 + 3 = 123. No step is needed,
  // because the click is handled as the events arrive.
  const double x = layer->x + pointer->button->x + 3, y = layer->y + pointer->button->y + 3;
  router().mouseMove(x, y);
  press(x, y);
  release(x, y);
  EXPECT_EQ(layer->activeTool.get(), pointer);
  press(x, y);
  release(x, y);
  EXPECT_EQ(layer->activeTool, nullptr);
}

TEST_F(InteractionSwitching, WithoutTheDebuggerShownTheMouseStaysTheGames) {
  FlxG::debugger->visible = false;
  layer->setActiveTool(tool<tools::Pointer>());
  EXPECT_TRUE(FlxG::mouse->enabled);
  FlxG::debugger->visible = true;
  // The test calls the handler itself after changing the flag, since it is the handler that
  // applies or withdraws the active tool's hold on the mouse.
  layer->handleDebuggerVisibilityChanged();
  EXPECT_FALSE(FlxG::mouse->enabled) << "showing the debugger re-applies the active tool";
  FlxG::debugger->visible = false;
  layer->handleDebuggerVisibilityChanged();
  EXPECT_TRUE(FlxG::mouse->enabled);
}

TEST_F(InteractionSwitching, HidingTheWindowLeavesNoToolAndRestoresTheSavedCursor) {
  layer->destroy();
  // The layer saves the mouse settings as it is constructed, so these values have to be set after
  // the old layer is destroyed and before the new one is made.
  FlxG::mouse->set_visible(true);
  FlxG::mouse->set_useSystemCursor(false);
  // The new layer goes into the fixture's member because tool() and TearDown both work through it.
  layer = runtime::make<Interaction>(debugger);
  debugger->addChild(layer.get());
  layer->visible = true;
  layer->setActiveTool(tool<tools::Transform>());
  // Without this precondition the later check that the cursor is visible could pass with nothing
  // having been restored.
  ASSERT_FALSE(FlxG::mouse->visible);
  layer->toggleVisible();
  EXPECT_FALSE(layer->visible);
  EXPECT_EQ(layer->activeTool, nullptr);
  EXPECT_TRUE(FlxG::mouse->visible) << "saved when the layer was built";
  EXPECT_FALSE(FlxG::mouse->useSystemCursor);
  EXPECT_TRUE(FlxG::mouse->enabled);
  EXPECT_FALSE(layer->_customCursor->visible);
}

TEST_F(InteractionSwitching, OverTheDebuggerTheSystemCursorShowsAndTheToolCursorsStay) {
  layer->setActiveTool(tool<tools::Pointer>());
  step();
  router().mouseMove(20, 130);  // over the palette
  // The flag follows the move event immediately, whereas the switch to the system cursor is
  // checked after an update.
  EXPECT_TRUE(layer->_debuggerInteraction);
  step();
  EXPECT_TRUE(FlxG::mouse->useSystemCursor);
  EXPECT_TRUE(layer->_customCursor->visible);
  for (const auto& child : layer->_customCursor->children())
    EXPECT_EQ(child->visible, child->name == "Pointer") << child->name;
  router().mouseMove(600, 400);
  EXPECT_FALSE(layer->_debuggerInteraction);
}

TEST_F(InteractionSwitching, AToolWithoutAButtonCanBeMadeActive) {
  auto* eraser = tool<tools::Eraser>();
  ASSERT_EQ(eraser->button, nullptr);
  auto* target = sprite(100, 100);
  // The selection has to be filled before the tool is chosen, because the eraser works on it
  // during activation. With no button to toggle, the switch must also cope with a null button.
  layer->selectedItems->add(target);
  layer->setActiveTool(eraser);
  EXPECT_FALSE(target->alive) << "the eraser acts as it is chosen";
  EXPECT_EQ(layer->activeTool, nullptr) << "and leaves no tool active";
  EXPECT_TRUE(FlxG::mouse->enabled);
}

TEST_F(InteractionSwitching, DestroyGivesTheEngineMouseBackAndStopsListening) {
  layer->setActiveTool(tool<tools::Pointer>());
  ASSERT_FALSE(FlxG::mouse->enabled);
  layer->destroy();
  EXPECT_TRUE(FlxG::mouse->enabled);
  EXPECT_TRUE(FlxG::mouse->visible);
  EXPECT_EQ(layer->_customCursor, nullptr);
  EXPECT_TRUE(layer->_tools.empty());
  EXPECT_EQ(layer->selectedItems, nullptr);
  // The fixture still holds the destroyed layer, so a listener left behind would run on it with
  // its cursor and selection already null. Pointer, key and draw events are each sent once to show
  // that none arrives.
  press(600, 400);
  keyDown(46);
  FlxG::signals->postDraw.dispatch();
  EXPECT_FALSE(layer->pointerPressed);
  // Clearing the member makes TearDown skip its own destroy(), which would otherwise run a second
  // time on the same layer.
  layer = nullptr;
}

// The layer sits among its container's children and holds the container:
// once destroyed, neither may keep the other.
TEST_F(InteractionSwitching, ADestroyedLayerAndItsDebuggerGoWithTheirLastReferences) {
  // The weak references are taken while the objects are still held, and they turn empty once the
  // last strong reference goes.
  runtime::WeakRef<Interaction> weakLayer(layer);
  runtime::WeakRef<flixel::system::debug::FlxDebugger> weakDebugger(debugger);
  layer->destroy();
  EXPECT_EQ(layer->_container, nullptr);
  // The game's display list is another holder of the debugger, so it has to let go before dropping
  // the two members can free anything.
  FlxG::game->removeChild(debugger.get());
  layer = nullptr;
  debugger = nullptr;
  EXPECT_FALSE(weakLayer);
  EXPECT_FALSE(weakDebugger);
}

// A host may leave the destroyed layer in the game's display list and let it
// go when the game does.
TEST_F(InteractionSwitching, ADestroyedLayerLeftInTheGameGoesWithTheGame) {
  runtime::WeakRef<Interaction> weakLayer(layer);
  layer->destroy();
  layer = nullptr;
  debugger = nullptr;
  ASSERT_TRUE(weakLayer) << "the game's display list still holds it";
  game.reset();
  EXPECT_FALSE(weakLayer);
  // TearDown still writes through FlxG, so a game has to be running again before the test ends.
  game = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
}

TEST_F(InteractionSwitching, TheLayerIsMadeByNameWithItsContainer) {
  layer->destroy();
  // Constructor arguments travel as an array of dynamic values, here just the container that the
  // layer is built with.
  const runtime::Dynamic container[] = {runtime::toDynamic(debugger)};
  runtime::Dynamic made =
      runtime::Type::createInstance(runtime::Type::resolveClass("flixel.system.debug.interaction.Interaction"), container);
  layer = Ref<Interaction>(made.as<Interaction>());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->_container.get(), debugger.get());
  EXPECT_EQ(layer->_tools.size(), 7u);
  for (const char* name : {"Tool", "Pointer", "Mover", "Eraser", "Transform", "ToggleBounds", "LogBitmap",
                           "TrackObject"}) {
    const std::string full = std::string("flixel.system.debug.interaction.tools.") + name;
    // Tools are made without arguments and get their layer later, through init().
    runtime::Dynamic tool = runtime::Type::createInstance(runtime::Type::resolveClass(full));
    EXPECT_NE(tool.as<tools::Tool>(), nullptr) << full;
  }
  // The enumerations are registered under a segment named after their tool with a leading
  // underscore, and scripts have to use that full name to resolve them.
  for (const char* name : {"flixel.system.debug.interaction.tools._Pointer.State",
                           "flixel.system.debug.interaction.tools._Pointer.Selection",
                           "flixel.system.debug.interaction.tools._Transform.State",
                           "flixel.system.debug.interaction.tools._Transform.TransformAction"})
    EXPECT_NE(runtime::Type::resolveEnum(name), nullptr) << name;
}

}  // namespace
}  // namespace interactiontest
