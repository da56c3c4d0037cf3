/*
 * Builds debug windows and checks their size limits, decoration layout, dragging, stacking and
 * teardown by reading their fields after each step. Layout tests call the window's methods
 * directly. Pointer tests add it to a stage root and send moves and presses through a router, so a
 * press takes effect according to where it lands. A new window sits at 0,0, so stage coordinates
 * equal window coordinates until it is repositioned or dragged. The final test makes its window
 * through the class registry with loosely typed arguments.
 */
#include <gtest/gtest.h>

#include "flixel/system/debug/Icon.h"
#include "flixel/system/debug/Window.h"
#include "flixel/system/ui/FlxSystemButton.h"
#include "platform/display/PointerRouter.h"
#include "platform/display/Sprite.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"

namespace {

using flixel::system::debug::Window;
using platform::display::PointerRouter;
using platform::display::Sprite;
using platform::geom::Rectangle;
using runtime::Ref;

// Closable windows: they take no number and touch no saved state.
Ref<Window> closable(double w, double h, std::optional<Rectangle> bounds = std::nullopt, bool onTop = true) {
  // The fifth argument gives the window its resize handle and the seventh its close button. A null
  // icon leaves the title unshifted.
  return runtime::make<Window>("Watch", nullptr, w, h, true, bounds, true, onTop);
}

struct Stage {
  Stage() { root->setStageRoot(true); }
  // Callers pass a temporary, so the returned reference stays usable only while the root keeps the
  // child.
  Window& add(Ref<Window> window) {
    root->addChild(window.get());
    return *window;
  }
  void move(double x, double y) { router.mouseMove(x, y); }
  // The move before the press lets the window note which part the pointer is over; the press then
  // acts on that.
  void drag(double fromX, double fromY, double toX, double toY) {
    move(fromX, fromY);
    router.mouseDown(fromX, fromY);
    move(toX, toY);
    router.mouseUp(toX, toY);
  }
  Ref<Sprite> root = runtime::make<Sprite>();
  // Declared after root, because members are initialised in declaration order and the router needs
  // root's pointer.
  PointerRouter router{root.get()};
};

TEST(Window, SizesAreWholeAndHeldBetweenTheMinimumAndTheBounds) {
  struct Case {
    std::optional<Rectangle> bounds;
    double w, h;
    int32_t expectW, expectH;
  };
  // A negative size counts by its magnitude (-200 gives 200) and fractions are cut, not rounded
  // (120.9 gives 120). The 50 x 30 minimum is applied before the bounds, so a 20 x 10 area yields
  // 20 x 10.
  const Case cases[] = {
      {std::nullopt, -200, 120.9, 200, 120},
      {std::nullopt, 10, 5, 50, 30},
      {std::nullopt, 5000, 4000, 5000, 4000},
      {Rectangle(0, 0, 300, 200), 1000, 1000, 300, 200},
      {Rectangle(0, 0, 20, 10), 100, 100, 20, 10},  // bounds below the minimum: the bounds win
  };
  for (const Case& c : cases) {
    auto window = closable(100, 100, c.bounds);
    window->resize(c.w, c.h);
    EXPECT_EQ(window->_width, c.expectW) << c.w;
    EXPECT_EQ(window->_height, c.expectH) << c.h;
  }
}

TEST(Window, AnEmptyWindowIsLaidOutOnlyAtItsFirstResize) {
  auto window = closable(0, 0);
  // A zero size skips the layout in the constructor, so the header keeps its unstretched scale of
  // 1 until resize applies the minimum.
  EXPECT_EQ(window->_width, 0);
  EXPECT_DOUBLE_EQ(window->_header->scaleX, 1);
  window->resize(0, 0);
  EXPECT_EQ(window->_width, 50);
  EXPECT_EQ(window->_height, 30);
  EXPECT_DOUBLE_EQ(window->_header->scaleX, 50);
}

TEST(Window, TheDecorationsAreOneColourStripsStretchedByScale) {
  auto window = closable(200, 120);
  struct Part {
    platform::display::Bitmap* bitmap;
    int w, h;
    uint32_t color;
    double scaleX, scaleY, y;
  };
  // For a 200 x 120 window the background starts below the 15 pixel header and is 120 - 15 = 105
  // high, while the shadow lies just outside, at y 120.
  const Part parts[] = {
      {window->_shadow.get(), 1, 2, 0xFF000000, 200, 1, 120},
      {window->_background.get(), 1, 1, Window::BG_COLOR, 200, 105, 15},
      {window->_header.get(), 1, 15, Window::HEADER_COLOR, 200, 1, 0},
  };
  for (const Part& p : parts) {
    const auto& data = *p.bitmap->bitmapData;
    EXPECT_EQ(data.width(), p.w);
    EXPECT_EQ(data.height(), p.h);
    EXPECT_TRUE(data.transparent());
    for (int i = 0; i < p.w * p.h; ++i) EXPECT_EQ(data.data()[i], p.color);
    EXPECT_DOUBLE_EQ(p.bitmap->scaleX, p.scaleX);
    EXPECT_DOUBLE_EQ(p.bitmap->scaleY, p.scaleY);
    EXPECT_DOUBLE_EQ(p.bitmap->y, p.y);
  }
  // The 11 pixel handle sits flush in the bottom right corner: 200 - 11 = 189 and 120 - 11 = 109.
  EXPECT_DOUBLE_EQ(window->_handle->x, 189);
  EXPECT_DOUBLE_EQ(window->_handle->y, 109);
  EXPECT_DOUBLE_EQ(window->_closeButton->x, 200 - 11 - 3);
  EXPECT_DOUBLE_EQ(window->_closeButton->y, 3);
  EXPECT_NEAR(window->_closeButton->alpha, 0.8, 1e-9);
  EXPECT_EQ(window->_handle->bitmapData.get(), flixel::system::debug::Icon::windowHandle.get());

  auto withIcon = runtime::make<Window>("Watch", flixel::system::debug::Icon::watch, 200, 120, false,
                                        std::nullopt, true);
  // The title starts after a margin of 5, the 11 pixel icon and a gap of 2.
  EXPECT_DOUBLE_EQ(withIcon->_title->x, 5 + 11 + 2);
  EXPECT_EQ(withIcon->_handle, nullptr);
}

TEST(Window, ReplacedBoundsMoveItBackOnlyWhenBound) {
  auto window = closable(400, 100);
  window->reposition(50, 20);
  window->updateBounds(Rectangle(0, 0, 300, 500));
  EXPECT_EQ(window->_width, 400);  // no resize
  EXPECT_DOUBLE_EQ(window->x, 50);
  window->bound();
  // The window is wider than its bounds, so the limits cross: x may be at most 300 - 400 = -100,
  // and that upper limit wins over the lower one of 0. The y of 20 fits between 0 and 400 and
  // stays.
  EXPECT_DOUBLE_EQ(window->x, -100);
  EXPECT_DOUBLE_EQ(window->y, 20);
}

TEST(Window, TheHeaderDragsItAndTheHandleResizesIt) {
  Stage stage;
  Window& window = stage.add(closable(100, 80));
  window.reposition(10, 10);
  // The press lands 10,5 inside the window, on the header, and the pointer travels 30,20, taking
  // the window from 10,10 to 40,30.
  stage.drag(20, 15, 50, 35);
  EXPECT_DOUBLE_EQ(window.x, 40);
  EXPECT_DOUBLE_EQ(window.y, 30);
  EXPECT_EQ(window._width, 100);

  // The handle covers 89 to 100 across and 69 to 80 down, so 95,75 grabs it; the same travel of
  // 30,20 grows 100 x 80 to 130 x 100.
  stage.drag(40 + 95, 30 + 75, 40 + 125, 30 + 95);
  EXPECT_EQ(window._width, 130);
  EXPECT_EQ(window._height, 100);
  EXPECT_DOUBLE_EQ(window.x, 40);

  stage.move(500, 500);  // after the release, moves change nothing
  EXPECT_EQ(window._width, 130);
  EXPECT_FALSE(window._overHeader);
}

TEST(Window, DragsStayInsideTheBounds) {
  Stage stage;
  Window& window = stage.add(closable(100, 80, Rectangle(0, 0, 300, 200)));
  // Unlimited, this would put the window at 380,395; the bounds hold it at 300 - 100 = 200 and 200
  // - 80 = 120.
  stage.drag(20, 5, 400, 400);
  EXPECT_DOUBLE_EQ(window.x, 200);
  EXPECT_DOUBLE_EQ(window.y, 120);
}

TEST(Window, OnlyAnAlwaysOnTopWindowComesToTheFrontWhenPressed) {
  for (bool onTop : {true, false}) {
    Stage stage;
    Window& back = stage.add(closable(100, 80, std::nullopt, onTop));
    Window& front = stage.add(closable(100, 80, std::nullopt, onTop));
    // Both windows start at 0,0, so the front one has to move away before the press can reach the
    // one behind.
    front.reposition(200, 0);
    stage.drag(20, 5, 30, 5);
    EXPECT_TRUE(back.x == 10);  // the drag started either way
    EXPECT_EQ(stage.root->getChildIndex(&back), onTop ? 1 : 0) << onTop;
  }
}

TEST(Window, TheCloseButtonDestroysItAndADestroyedWindowIgnoresThePointer) {
  Stage stage;
  Window& window = stage.add(closable(100, 80));
  double bx = window._closeButton->x + 5, by = window._closeButton->y + 5;
  stage.move(bx, by);
  stage.router.mouseDown(bx, by);
  stage.router.mouseUp(bx, by);
  EXPECT_TRUE(window.destroyed());
  EXPECT_EQ(window._header, nullptr);
  EXPECT_EQ(window._closeButton, nullptr);
  EXPECT_EQ(window.parent(), stage.root.get());  // it stays where it was
  // The header and close button are null by now, so the drag, resize and updateSize must each
  // return without touching them.
  stage.drag(20, 5, 60, 40);
  window.resize(300, 300);
  window.updateSize();
  EXPECT_DOUBLE_EQ(window.x, 0);
  EXPECT_FALSE(stage.root->hasEventListener("mouseMove"));
}

TEST(Window, AWindowWithoutParentIgnoresMoves) {
  Stage stage;
  Ref<Window> window = closable(100, 80);
  stage.add(window);
  stage.move(20, 5);
  stage.router.mouseDown(20, 5);
  // Removed between press and move, so a drag is already under way; without the parent check x
  // would become 40.
  stage.root->removeChild(window.get());
  stage.move(60, 40);
  EXPECT_DOUBLE_EQ(window->x, 0);
}

TEST(Window, ScriptsBuildItByNameWithDefaultsForWhatIsMissing) {
  const runtime::ClassInfo* cls = runtime::Registry::findClass("flixel.system.debug.Window");
  ASSERT_NE(cls, nullptr);
  // The 7 is no icon and reads as null. The null fifth argument falls back to resizable, which the
  // handle confirms, and the last parameter is left out altogether.
  std::vector<runtime::Dynamic> args{runtime::Dynamic(std::string("Watch")), runtime::Dynamic(7),
                                     runtime::Dynamic(200.0), runtime::Dynamic(120.0), runtime::Dynamic(),
                                     runtime::Dynamic(), runtime::Dynamic(true)};
  runtime::Dynamic made = runtime::Type::createInstance(cls, args);
  auto* window = made.as<Window>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->_icon, nullptr);
  EXPECT_NE(window->_handle, nullptr);
  EXPECT_NE(window->_closeButton, nullptr);
  EXPECT_EQ(window->_title->get_text(), "Watch");
  EXPECT_EQ(window->_width, 200);
}

}  // namespace
