#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/text/FlxInputText.h"
#include "platform/app/Stage.h"
#include "platform/text/TextField.h"

namespace flixel::text {
namespace {

using platform::app::Stage;
using runtime::Ref;

// A field in a running game, reached by the pointer through the stage.
struct InputPointerFixture : graphicstest::GraphicsTest {
  std::unique_ptr<probe::Game> running;
  Ref<FlxInputTextManager> manager = runtime::make<FlxInputTextManager>();

  void SetUp() override {
    GraphicsTest::SetUp();
    system::FlxAssets::registerDefaultFonts();
    Stage::current().setSize(1280, 720);
    running = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    FlxG::scaleMode->scale->set(1, 1);
    FlxG::scaleMode->offset->set(0, 0);
  }
  void TearDown() override {
    running.reset();
    Stage::current().setMousePosition(0, 0);
    GraphicsTest::TearDown();
  }
  probe::Game& game() { return *running; }

  Ref<FlxInputText> field(const std::string& text, double width = 150) {
    auto f = runtime::make<FlxInputText>(100, 100, width, text, 16, 0xFF000000u, 0xFFFFFFFFu, true, manager);
    game().state()->add(f.get());
    return f;
  }
  void moveTo(double x, double y) { Stage::current().setMousePosition(x, y); }
  static void send(Stage::Dispatcher<platform::input::MouseEvent>& d) {
    platform::input::MouseEvent e;
    d.dispatch(e);
  }
  void step(int ms = 17) { game().frame(ms); }
  void click() {
    send(Stage::current().mouseDown);
    step();
    send(Stage::current().mouseUp);
    step();
  }
  // The stage point over the character at `index` of the field.
  void pointAt(FlxInputText& f, int index) {
    const auto b = f.textField->getCharBoundaries(index);
    moveTo(f.x + b.x + b.width / 4, f.y + b.y + b.height / 2);
  }
};

TEST_F(InputPointerFixture, APressFocusesAndAPressElsewhereEndsFocus) {
  auto f = field("hello world");
  step();
  pointAt(*f, 3);
  click();
  EXPECT_TRUE(f->hasFocus);
  EXPECT_EQ(f->get_caretIndex(), 3);  // one press early in the run is no double press
  moveTo(10, 10);
  click();
  EXPECT_FALSE(f->hasFocus);
}

TEST_F(InputPointerFixture, TheCaretBlinksEverySixTenths) {
  auto f = field("blink");
  step();
  pointAt(*f, 2);
  click();
  EXPECT_TRUE(f->_caret->visible);
  auto stepUntil = [&](double seconds) {
    for (int i = 0; i < 200 && f->_caretTimer < seconds; ++i) step();
  };
  stepUntil(0.62);
  EXPECT_FALSE(f->_caret->visible);
  stepUntil(1.15);
  EXPECT_FALSE(f->_caret->visible);
  stepUntil(1.22);  // a new period: on again
  EXPECT_TRUE(f->_caret->visible);
  f->setSelection(0, 2);
  f->_caretTimer = 0;
  step();
  EXPECT_FALSE(f->_caret->visible);  // hidden while text is selected
}

TEST_F(InputPointerFixture, ADoublePressSelectsTheWord) {
  auto f = field("hello world, again");
  step();
  pointAt(*f, 8);
  click();
  click();
  EXPECT_EQ(f->get_selectionBeginIndex(), 6);
  EXPECT_EQ(f->get_selectionEndIndex(), 11);
}

TEST_F(InputPointerFixture, DraggingPastTheEdgeScrolls) {
  const std::pair<double, int> cases[] = {{50, 5}, {200, 10}};
  for (const auto& [beyond, perFrame] : cases) {
    auto f = field(std::string(200, 'w'), 150);
    step();
    pointAt(*f, 1);
    send(Stage::current().mouseDown);
    step();
    const int before = f->get_scrollH();
    moveTo(f->x + f->get_fieldWidth() + beyond, f->y + 5);
    step();
    EXPECT_EQ(f->get_scrollH() - before, perFrame) << beyond;
    send(Stage::current().mouseUp);
    step();
    f->destroy();
  }
}

// A multi-line field showing only its first lines.
static Ref<FlxInputText> tallText(InputPointerFixture& fx) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + (i < 29 ? "\n" : "");
  auto f = fx.field(text);
  f->set_multiline(true);
  f->set_fieldHeight(60);
  return f;
}

TEST_F(InputPointerFixture, TheWheelScrollsLinesUpToTheLast) {
  auto f = tallText(*this);
  std::vector<std::pair<int, int>> scrolls;
  f->onScrollChange.add([&](int32_t h, int32_t v) { scrolls.emplace_back(h, v); });
  step();
  moveTo(f->x + 10, f->y + 10);
  step();
  auto wheel = [&](int delta) {
    platform::input::MouseEvent e;
    e.delta = delta;
    Stage::current().mouseWheel.dispatch(e);
    step();
  };
  wheel(-3);  // towards the user: down the text
  EXPECT_EQ(f->get_scrollV(), 4);
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(scrolls[0].second, 4);
  wheel(-100);
  EXPECT_EQ(f->get_scrollV(), f->get_maxScrollV());
  wheel(-1);  // already at the end: no change, no signal
  EXPECT_EQ(scrolls.size(), 2u);
  f->mouseWheelEnabled = false;
  wheel(5);
  EXPECT_EQ(f->get_scrollV(), f->get_maxScrollV());
  f->mouseWheelEnabled = true;
  moveTo(f->x + 10, f->y + 200);  // off the field
  step();
  wheel(5);
  EXPECT_EQ(f->get_scrollV(), f->get_maxScrollV());
}

TEST_F(InputPointerFixture, DraggingBelowAndAboveScrollsLinesAtATenthOfASecond) {
  auto f = tallText(*this);
  step();
  moveTo(f->x + 10, f->y + 10);
  send(Stage::current().mouseDown);
  step();
  // 100 pixels below: 3 lines each time the tenth of a second passes.
  moveTo(f->x + 10, f->y + f->get_fieldHeight() + 100);
  std::vector<int> seen;
  for (int i = 0; i < 14; ++i) {
    step(17);
    seen.push_back(f->get_scrollV());
  }
  EXPECT_EQ(seen.front(), 1);  // not before the tenth has passed
  EXPECT_EQ(seen.back(), 7);   // two paced steps of 3 lines
  // Far above: at most 5 lines a step, never above the first line.
  moveTo(f->x + 10, f->y - 1000);
  for (int i = 0; i < 7; ++i) step(17);
  EXPECT_EQ(f->get_scrollV(), 2);
  for (int i = 0; i < 7; ++i) step(17);
  EXPECT_EQ(f->get_scrollV(), 1);
  send(Stage::current().mouseUp);
  step();
}

}  // namespace
}  // namespace flixel::text
