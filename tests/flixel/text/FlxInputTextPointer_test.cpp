#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/text/FlxInputText.h"
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "platform/input/TouchEvent.h"
#include "platform/text/TextField.h"
#include "support/GlTestContext.h"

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
  static std::pair<double, double> charPoint(FlxInputText& f, int index) {
    const auto b = f.textField->getCharBoundaries(index);
    return {f.x + b.x + b.width / 4, f.y + b.y + b.height / 2};
  }
  void pointAt(FlxInputText& f, int index) {
    const auto [x, y] = charPoint(f, index);
    moveTo(x, y);
  }
  // One finger event through the stage, then a step.
  void touch(Stage::Dispatcher<platform::input::TouchEvent>& d, std::pair<double, double> at, int id = 1) {
    platform::input::TouchEvent e;
    e.touchPointID = id;
    e.stageX = at.first;
    e.stageY = at.second;
    d.dispatch(e);
    step();
  }
  void tap(std::pair<double, double> at, int id = 1) {
    touch(Stage::current().touchBegin, at, id);
    touch(Stage::current().touchEnd, at, id);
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

TEST_F(InputPointerFixture, ATouchFocusesDragsASelectionAndATouchElsewhereEndsFocus) {
  auto f = field("hello world");
  step();
  auto& stage = Stage::current();
  touch(stage.touchBegin, charPoint(*f, 2));
  EXPECT_TRUE(f->hasFocus);
  EXPECT_EQ(f->get_caretIndex(), 2);
  touch(stage.touchMove, charPoint(*f, 8));
  EXPECT_EQ(f->get_selectionBeginIndex(), 2);
  EXPECT_EQ(f->get_selectionEndIndex(), 8);
  touch(stage.touchEnd, charPoint(*f, 8));
  EXPECT_EQ(f->_currentTouch, nullptr);
  EXPECT_TRUE(f->hasFocus);
  // A second finger elsewhere, once the first has left the list, ends the
  // focus.
  step();
  tap({10, 10}, 2);
  EXPECT_FALSE(f->hasFocus);
}

TEST_F(InputPointerFixture, ADoubleTapSelectsTheWordAndATapOutsideBreaksIt) {
  auto f = field("hello world, again");
  step();
  tap(charPoint(*f, 8));
  tap(charPoint(*f, 8));
  EXPECT_EQ(f->get_selectionBeginIndex(), 6);
  EXPECT_EQ(f->get_selectionEndIndex(), 11);

  auto g = field("alpha beta");
  g->y = 300;
  step();
  tap(charPoint(*g, 7));
  // The field's focus ends, and the tap in between is no second press.
  tap({10, 10});
  tap(charPoint(*g, 7));
  EXPECT_EQ(g->get_selectionBeginIndex(), g->get_selectionEndIndex());
  EXPECT_EQ(g->get_caretIndex(), 7);
}

TEST_F(InputPointerFixture, TheMouseTakesPrecedenceOverTouches) {
  auto f = field("hello world");
  step();
  pointAt(*f, 3);
  step();
  // The mouse is over the field: the touch somewhere else is not read.
  tap({10, 10});
  EXPECT_FALSE(f->hasFocus);
  click();
  EXPECT_TRUE(f->hasFocus);
  tap({10, 10});
  EXPECT_TRUE(f->hasFocus) << "a touch outside while the mouse is over the field";
}

// Where the platform's input-method window goes: the field's bounds after the
// camera's zoom about its centre, the scale mode and the game's offset.
TEST_F(InputPointerFixture, TheInputRectangleFollowsZoomScaleAndGameOffset) {
  auto f = field("hello", 100);
  f->x = 700;
  f->y = 400;
  step();
  const double w = f->get_width(), h = f->get_height();
  struct Case {
    double zoom, gameX, gameY, x, y, width, height;
  };
  const Case cases[] = {
      {1, 0, 0, 700, 400, w, h},
      {2, 0, 0, 640 + 60 * 2, 360 + 40 * 2, w * 2, h * 2},
      {2, 10, 20, 640 + 60 * 2 + 10, 360 + 40 * 2 + 20, w * 2, h * 2},
  };
  for (const Case& c : cases) {
    FlxG::camera->set_zoom(c.zoom);
    FlxG::game->x = c.gameX;
    FlxG::game->y = c.gameY;
    const auto r = f->getLimeBounds();
    EXPECT_NEAR(r.x, c.x, 1e-6) << c.zoom << " " << c.gameX;
    EXPECT_NEAR(r.y, c.y, 1e-6) << c.zoom << " " << c.gameY;
    EXPECT_NEAR(r.width, c.width, 1e-6) << c.zoom;
    EXPECT_NEAR(r.height, c.height, 1e-6) << c.zoom;
  }
  FlxG::camera->set_zoom(1);
  FlxG::game->x = FlxG::game->y = 0;

  // The shared offscreen application stands in for the window.
  if (!testsupport::GlTestContext::device()) GTEST_SKIP() << "no application can be opened here";
  platform::app::Application* app = platform::app::Application::current();
  ASSERT_NE(app, nullptr);
  pointAt(*f, 1);
  click();
  ASSERT_TRUE(f->hasFocus);
  EXPECT_NEAR(app->textInputRect().x, 700, 1e-6);
  EXPECT_NEAR(app->textInputRect().y, 400, 1e-6);
  EXPECT_NEAR(app->textInputRect().width, w, 1e-6);
}

}  // namespace
}  // namespace flixel::text
