#pragma once
// A running probe game with the interaction layer built over it inside a
// debugger overlay, shown, and helpers that send pointer and key events
// through the game's display list as the platform would.

#include <gtest/gtest.h>

#include <memory>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/GameProbe.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/debug/FlxDebugger.h"
#include "flixel/system/debug/interaction/Interaction.h"
#include "flixel/system/frontEnds/DebuggerFrontEnd.h"

namespace interactiontest {

using flixel::FlxG;
using flixel::system::debug::interaction::Interaction;
using runtime::Ref;

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    debugger = runtime::make<flixel::system::debug::FlxDebugger>();
    FlxG::game->addChild(debugger.get());
    FlxG::debugger->visible = true;
    layer = runtime::make<Interaction>(debugger);
    debugger->addChild(layer.get());
    layer->visible = true;
  }

  void TearDown() override {
    if (layer) layer->destroy();
    layer = nullptr;
    if (debugger && debugger->parent()) debugger->parent()->removeChild(debugger.get());
    FlxG::debugger->visible = false;
    FlxG::debugger->drawDebug = false;
    if (FlxG::mouse) {
      FlxG::mouse->enabled = true;
      FlxG::mouse->set_visible(true);
      FlxG::mouse->set_useSystemCursor(false);
    }
    game.reset();
  }

  platform::display::PointerRouter& router() { return FlxG::game->pointerRouter(); }
  // Game pixels equal world pixels while the camera has not scrolled.
  void moveTo(double x, double y) {
    router().mouseMove(x, y);
    ASSERT_EQ(layer->flixelPointer->x, x);
    ASSERT_EQ(layer->flixelPointer->y, y);
  }
  void press(double x, double y) { router().mouseDown(x, y); }
  void release(double x, double y) { router().mouseUp(x, y); }
  void keyDown(uint32_t code) { router().keyDown(code, 0); }
  void keyUp(uint32_t code) { router().keyUp(code, 0); }
  void tap(uint32_t code) {
    keyDown(code);
    keyUp(code);
  }
  void step() { layer->update(); }

  // An opaque sprite of w × h at (x, y) in the current state.
  flixel::FlxSprite* sprite(double x, double y, int w = 20, int h = 20, uint32_t color = 0xFFFFFFFF) {
    auto made = runtime::make<flixel::FlxSprite>(x, y);
    made->makeGraphic(w, h, color, true);
    FlxG::get_state()->add(made.get());
    return made.get();
  }
  bool selected(const flixel::FlxBasic* object) const {
    for (const auto& m : layer->selectedItems->members)
      if (m.get() == object) return true;
    return false;
  }
  int selectedCount() const {
    int n = 0;
    for (const auto& m : layer->selectedItems->members) n += m != nullptr;
    return n;
  }
  template <class T>
  T* tool() {
    return layer->getTool<T>();
  }

  std::unique_ptr<probe::Game> game;
  Ref<flixel::system::debug::FlxDebugger> debugger;
  Ref<Interaction> layer;
};

}  // namespace interactiontest
