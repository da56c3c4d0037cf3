/*
 * Pointer helpers set or dispatch on the stage and most then run a frame, in which widgets react
 * and call getEvent on the screen, which appends to heard. Tests read heard directly or drain it
 * with events(). key and type only dispatch, so a test calls step itself where it needs a frame.
 * The stage and the FlxUI reporter outlive a test, so TearDown puts back what would leak into the
 * next one.
 */
#pragma once
// A running game whose screen is a kit screen that writes down every widget
// event it hears; the pointer, the keys and typed text reach the widgets
// through the platform stage, as the user's would.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUIState.h"
#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/app/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"
#include "platform/input/TextEvent.h"

namespace kittest {

using flixel::FlxG;
using platform::app::Stage;
using runtime::Dynamic;
using runtime::Ref;
namespace Mod = platform::input::KeyModifier;

// sender is a bare pointer that keeps nothing alive: compare it for identity, but don't follow it
// once the widget may be gone.
struct Heard {
  std::string name;
  const runtime::Object* sender;
  std::string data;
};

class EventScreen : public flixel::addons::ui::FlxUIState {
  RUNTIME_OBJECT(EventScreen)
 public:
  void getEvent(const std::string& name, const Dynamic& sender, const Dynamic& data,
                Ref<runtime::Array>) override {
    heard.push_back({name, sender.as<runtime::Object>(), data.toString()});
    // Runs after the record is stored, so an onEvent that throws still leaves its event in heard.
    if (onEvent) onEvent(name);
  }
  std::vector<Heard> heard;
  std::function<void(const std::string&)> onEvent;
};

class KitTest : public graphicstest::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    flixel::system::FlxAssets::registerDefaultFonts();
    Stage::current().setSize(1280, 720);
    running = std::make_unique<probe::Game>(flixel::FlxGame::InitialState::fromMaker(
        [] { return Ref<flixel::FlxState>(runtime::make<EventScreen>()); }));
    // With scale 1 and offset 0 a stage position is also a game position, so clickAt(108, 108)
    // lands in a box placed at (100, 100).
    FlxG::scaleMode->scale->set(1, 1);
    FlxG::scaleMode->offset->set(0, 0);
    step();
    reporter = flixel::addons::ui::FlxUI::reporter;
    flixel::addons::ui::FlxUI::reporter = [this](const std::string& widget, const std::string& message) {
      reports.push_back(widget + ": " + message);
    };
  }
  void TearDown() override {
    // The installed lambda holds this, so it must not stay in the static after the fixture is
    // gone.
    flixel::addons::ui::FlxUI::reporter = reporter;
    running.reset();
    Stage::current().setMousePosition(0, 0);
    GraphicsTest::TearDown();
  }

  // The cast is unchecked and holds only while the running state is the one SetUp made.
  EventScreen& screen() { return *static_cast<EventScreen*>(running->state()); }
  template <class W>
  Ref<W> put(const Ref<W>& widget) {
    screen().add(widget.get());
    return widget;
  }
  // The names of the events heard since the last call.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const Heard& h : screen().heard) out.push_back(h.name);
    screen().heard.clear();
    return out;
  }

  void step(int ms = 17) { running->frame(ms); }
  void moveTo(double x, double y) { Stage::current().setMousePosition(x, y); }
  static void send(Stage::Dispatcher<platform::input::MouseEvent>& d, int delta = 0) {
    platform::input::MouseEvent e;
    e.delta = delta;
    d.dispatch(e);
  }
  void press() {
    send(Stage::current().mouseDown);
    step();
  }
  void release() {
    send(Stage::current().mouseUp);
    step();
  }
  // Takes three frames, 51 ms at the default step: the pointer arrives, then the press, then the
  // release.
  void clickAt(double x, double y) {
    moveTo(x, y);
    step();
    press();
    release();
  }
  void wheel(int delta) {
    send(Stage::current().mouseWheel, delta);
    step();
  }
  static void key(int code, int modifiers = 0) {
    platform::input::KeyboardEvent e;
    e.keyCode = code;
    e.modifiers = modifiers;
    Stage::current().keyDown.dispatch(e);
  }
  // A key pressed for a frame and let go, for what reads the keyboard's
  // state in its update.
  void tap(int code) {
    key(code);
    step();
    platform::input::KeyboardEvent e;
    e.keyCode = code;
    Stage::current().keyUp.dispatch(e);
    step();
  }
  static void type(const std::string& text) {
    platform::input::TextEvent e;
    e.text = text;
    Stage::current().textInput.dispatch(e);
  }

  std::unique_ptr<probe::Game> running;
  std::vector<std::string> reports;
  flixel::addons::ui::FlxUI::Reporter reporter;
};

}  // namespace kittest
