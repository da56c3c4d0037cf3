/*
 * Drives a clipped scroll area and its bar with routed pointer events and checks that the two stay
 * in step. A press or drag on the bar moves the handle, whose share of its free travel sets the
 * area's scroll position; a wheel turn moves the area, which moves the handle back. The bar's
 * state runs from IDLE to one of two drag states and returns on release. Most tests build a fresh
 * Scene, so no scroll position or drag carries over between cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flixel/system/debug/ScrollBar.h"
#include "flixel/system/debug/ScrollSprite.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PointerRouter.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"

namespace {

using flixel::system::debug::ScrollBar;
using flixel::system::debug::ScrollSprite;
using flixel::system::debug::ScrollState;
using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::Event;
using platform::display::PointerRouter;
using platform::display::Sprite;
using runtime::Ref;

// Opaque white, so that every pixel of the block counts as content. The height of such blocks is
// what sets the scroll range.
Ref<Bitmap> block(int w, int h, double y = 0) {
  auto bitmap = runtime::make<Bitmap>(runtime::make<BitmapData>(w, h, true, 0xFFFFFFFFu));
  bitmap->y = y;
  return bitmap;
}

// A scroll area over content `contentHeight` high seen through a 100-wide
// view, on a list on screen that real pointer events reach.
struct Scene {
  // The root is made a stage first, so that the area added at the end arrives on a stage and
  // starts hearing the wheel. A content height of 0 adds no child at all.
  explicit Scene(double contentHeight, double viewHeight, double areaX = 0, double areaY = 0) {
    root->setStageRoot(true);
    area->x = areaX;
    area->y = areaY;
    if (contentHeight > 0) area->addChild(block(100, int(contentHeight)).get());
    area->setScrollSize(100, viewHeight);
    root->addChild(area.get());
  }
  // The bar beside the area, at stage x 200, its track `length` long.
  ScrollBar& bar(double length) {
    // The returned reference outlives the local Ref because the root holds the bar as its child.
    Ref<ScrollBar> made = area->createScrollBar();
    made->x = 200;
    root->addChild(made.get());
    made->resize(length);
    return *made;
  }
  void press(double x, double y) {
    // The move comes first so that the router has the pointer at the spot before the button goes
    // down there.
    router.mouseMove(x, y);
    router.mouseDown(x, y);
  }
  void release(double x, double y) { router.mouseUp(x, y); }

  // The router is built from the root, so the root has to stay declared before it.
  Ref<Sprite> root = runtime::make<Sprite>();
  Ref<ScrollSprite> area = runtime::make<ScrollSprite>();
  PointerRouter router{root.get()};
};

TEST(ScrollSprite, TheViewStaysOnTheContent) {
  struct Case {
    double content, view, asked, expected;
  };
  // The largest position is content minus view, never below 0: with 300 seen through 100 it is
  // 200, so 500 is cut to 200 and -20 to 0.
  const Case cases[] = {
      {300, 100, 500, 200}, {300, 100, -20, 0}, {300, 100, 150, 150},
      {300, 400, 50, 0},  // a view taller than the content stays at the top
      {0, 100, 10, 0},
  };
  for (const Case& c : cases) {
    Scene scene(c.content, c.view);
    EXPECT_DOUBLE_EQ(scene.area->set_scrollY(c.asked), c.expected) << c.content << " " << c.asked;
    EXPECT_DOUBLE_EQ(scene.area->get_scrollY(), c.expected);
    ASSERT_TRUE(scene.area->scrollRect.has_value());
    EXPECT_DOUBLE_EQ(scene.area->scrollRect->y, c.expected);
    EXPECT_DOUBLE_EQ(scene.area->get_viewHeight(), c.view);
  }
  Scene scene(300, 100);
  EXPECT_DOUBLE_EQ(scene.area->get_maxScrollY(), 200);
  scene.area->set_scrollY(200);
  // Content taken away moves the view up once the area re-applies it.
  scene.area->addChild(block(100, 150).get());
  // Both blocks start at y 0, so the content is still 300 high and 200 stays valid. With the tall
  // one gone 150 remain, and updateScroll cuts the position to 150 - 100 = 50.
  EXPECT_DOUBLE_EQ(scene.area->get_scrollY(), 200);
  scene.area->removeChildAt(0);
  scene.area->updateScroll();
  EXPECT_DOUBLE_EQ(scene.area->get_scrollY(), 50);
}

TEST(ScrollSprite, OnlyTheViewIsShownAndHit) {
  Scene scene(300, 100, 10, 20);
  scene.area->set_scrollY(150);
  auto item = block(100, 10, 180);  // 30 below the view's top
  scene.area->addChild(item.get());
  // The area's own y of 20 plus the item's 180 less the scroll position of 150 puts it at stage y
  // 50.
  EXPECT_DOUBLE_EQ(item->localToGlobal({0, 0}).y, 20 + 180 - 150);
  // Stage y 55 is 35 into the view, which is content y 185, inside the item's 180 to 190.
  EXPECT_EQ(scene.router.nodeUnder(50, 20 + 35), item.get());
  EXPECT_EQ(scene.router.nodeUnder(50, 20 + 101), nullptr);  // below the view
  EXPECT_DOUBLE_EQ(scene.area->get_height(), 100);
}

TEST(ScrollSprite, TheWheelMovesTheViewOnlyStrictlyInsideIt) {
  struct Case {
    const char* what;
    double x, y;
    int delta;
    double expected;
  };
  // The area is at (20, 30) with its view 100 × 100 at scroll position 50.
  const Case cases[] = {
      {"inside, towards the user", 60, 80, -10, 60},
      {"inside, away from the user", 60, 80, 10, 40},
      {"on the left edge", 20, 80, -10, 50},
      {"on the top edge", 60, 30, -10, 50},
      {"on the right edge", 120, 80, -10, 50},
      {"on the bottom edge", 60, 130, -10, 50},
      {"past the end", 60, 80, -500, 200},
  };
  for (const Case& c : cases) {
    Scene scene(300, 100, 20, 30);
    scene.area->set_scrollY(50);
    scene.router.mouseWheel(c.x, c.y, c.delta);
    EXPECT_DOUBLE_EQ(scene.area->get_scrollY(), c.expected) << c.what;
  }
}

TEST(ScrollSprite, TheWheelIsHeardOnlyWhileOnTheStageAndOnceAfterEachReturn) {
  Scene scene(300, 100);
  scene.root->removeChild(scene.area.get());
  EXPECT_FALSE(scene.root->hasEventListener("mouseWheel"));
  scene.router.mouseWheel(50, 50, -10);
  EXPECT_DOUBLE_EQ(scene.area->get_scrollY(), 0);
  // Going on and off repeatedly must not pile up listeners: each leftover one would add another 10
  // to the single wheel turn below.
  for (int i = 0; i < 2; ++i) {
    scene.root->addChild(scene.area.get());
    scene.root->removeChild(scene.area.get());
  }
  scene.root->addChild(scene.area.get());
  scene.router.mouseWheel(50, 50, -10);
  EXPECT_DOUBLE_EQ(scene.area->get_scrollY(), 10);
}

TEST(ScrollSprite, ChildrenAreVisibleWhenTheyOverlapTheView) {
  Scene scene(300, 100);
  scene.area->set_scrollY(100);
  struct Case {
    double y, h;
    bool visible;
  };
  // The view covers content y 100 to 200, and merely touching it is not enough: a child from 50 to
  // 100 is hidden, one from 50 to 101 shows by one pixel, and one starting at 200 is hidden.
  const Case cases[] = {{50, 50, false}, {50, 51, true}, {150, 10, true}, {199, 10, true}, {200, 10, false}};
  for (const Case& c : cases) {
    auto child = block(10, int(c.h), c.y);
    scene.area->addChild(child.get());
    EXPECT_EQ(scene.area->isChildVisible(child.get()), c.visible) << c.y << " + " << c.h;
  }
  auto stranger = block(10, 10, 150);
  try {
    scene.area->isChildVisible(stranger.get());
    ADD_FAILURE() << "no error";
  } catch (const runtime::Error& e) {
    EXPECT_STREQ(e.what(), "Invalid child, not a child of this container");
  }
  EXPECT_THROW(scene.area->isChildVisible(nullptr), runtime::Error);
}

TEST(ScrollBar, PressingTheTrackBringsTheHandlesMiddleUnderThePointer) {
  Scene scene(400, 100);
  ScrollBar& bar = scene.bar(200);
  // The handle takes the view's share of the track: 200 × 100 / 400 = 50. That leaves it 150 of
  // travel for 300 of scrolling.
  EXPECT_DOUBLE_EQ(bar.handle->get_height(), 50);
  EXPECT_DOUBLE_EQ(bar.bg->get_height(), 200);
  EXPECT_TRUE(bar.visible);
  struct Case {
    double at, handleY, scrollY;
  };
  // A press at 150 puts the handle's top at 150 - 25 = 125, and 125 / 150 × 300 gives 250. At 190
  // the top would be 165 and stops at 150. The press at 10 has to come last: with the handle still
  // at the top it would land on the handle, not the track.
  for (const Case& c : {Case{150, 125, 250}, Case{190, 150, 300}, Case{10, 0, 0}}) {
    scene.press(205, c.at);
    EXPECT_EQ(bar.state->index(), ScrollState::DRAG_BG) << c.at;
    EXPECT_DOUBLE_EQ(bar.handle->y, c.handleY) << c.at;
    EXPECT_DOUBLE_EQ(scene.area->get_scrollY(), c.scrollY) << c.at;
    scene.release(205, c.at);
    EXPECT_EQ(bar.state->index(), ScrollState::IDLE);
  }
}

TEST(ScrollBar, TheHandleIsDraggedFromWhereItWasGrabbed) {
  Scene scene(400, 100);
  ScrollBar& bar = scene.bar(200);
  scene.press(205, 10);
  ASSERT_EQ(bar.state->index(), ScrollState::DRAG_HANDLE);
  // The state carries the distance from the handle's top to the grab point. Moving to 70 therefore
  // puts the top at 70 - 10 = 60, and 60 / 150 × 300 scrolls to 120.
  EXPECT_DOUBLE_EQ(bar.state->params()[0].asFloat(), 10);
  scene.router.mouseMove(300, 70);  // anywhere on the stage
  EXPECT_DOUBLE_EQ(bar.handle->y, 60);
  EXPECT_DOUBLE_EQ(scene.area->get_scrollY(), 120);
  scene.router.mouseMove(300, 900);
  EXPECT_DOUBLE_EQ(bar.handle->y, 150);
  EXPECT_DOUBLE_EQ(scene.area->get_scrollY(), 300);
  scene.release(300, 900);
  scene.router.mouseMove(300, 20);  // released: the handle stays
  EXPECT_DOUBLE_EQ(bar.handle->y, 150);

  // The wheel moves the handle with the view.
  scene.router.mouseWheel(50, 50, 60);
  // The wheel takes 60 off 300, and the handle follows to 240 / 300 × 150 = 120.
  EXPECT_DOUBLE_EQ(scene.area->get_scrollY(), 240);
  EXPECT_DOUBLE_EQ(bar.handle->y, 120);
}

TEST(ScrollBar, APressWhileNotIdleIsAnErrorThatChangesNothing) {
  Scene scene(400, 100);
  ScrollBar& bar = scene.bar(200);
  scene.press(205, 150);
  Event press("mouseDown", true);
  press.stageY = 20;
  // The handlers are called directly so that the error reaches the test; both the track's and the
  // handle's must refuse before touching the state or the handle.
  for (auto handler : {&ScrollBar::onBgMouseDown, &ScrollBar::onHandleMouse}) {
    try {
      (bar.*handler)(press);
      ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
      EXPECT_STREQ(e.what(), "expected state: IDLE");
    }
    EXPECT_EQ(bar.state->index(), ScrollState::DRAG_BG);
    EXPECT_DOUBLE_EQ(bar.handle->y, 125);
  }
  // Through the display list the error ends that press and nothing more.
  scene.router.mouseDown(205, 20);
  // Had this press been taken, the handle would have gone to the top, since 20 - 25 is below 0.
  EXPECT_DOUBLE_EQ(bar.handle->y, 125);
  scene.release(205, 20);
  EXPECT_EQ(bar.state->index(), ScrollState::IDLE);
}

TEST(ScrollBar, ItShowsOnlyWhenTheContentIsTallerThanTheView) {
  struct Case {
    double content, view;
    bool shown;
  };
  // Content exactly as tall as the view needs no bar, and neither does a view of height 0,
  // although its content is taller.
  for (const Case& c : {Case{300, 100, true}, Case{100, 100, false}, Case{50, 100, false}, Case{300, 0, false}}) {
    Scene scene(c.content, c.view);
    ScrollBar& bar = scene.bar(100);
    EXPECT_EQ(bar.visible, c.shown) << c.content << " in " << c.view;
    EXPECT_EQ(bar.mouseEnabled, c.shown);
    EXPECT_EQ(bar.mouseChildren, c.shown);
    EXPECT_DOUBLE_EQ(bar.handle->y, 0);
  }
}

TEST(ScrollBar, NothingOfNoHeightPutsTheHandleAnywhereButTheTop) {
  struct Case {
    double content, track;
  };
  // Zero content or a zero track leaves nothing to divide by, so these cases catch a NaN or
  // infinite handle position.
  for (const Case& c : {Case{0, 100}, Case{300, 0}, Case{0, 0}}) {
    Scene scene(c.content, 100);
    ScrollBar& bar = scene.bar(c.track);
    EXPECT_FALSE(std::isnan(bar.handle->get_height()));
    EXPECT_DOUBLE_EQ(bar.handle->y, 0);
    // The drag is set up by hand because a bar hidden for lack of content takes no pointer input,
    // and a track of length 0 offers nothing to press.
    bar.state = ScrollState::of(ScrollState::DRAG_BG);
    bar.mouseMoveHelper(50);
    EXPECT_DOUBLE_EQ(bar.handle->y, 0) << c.content << " " << c.track;
    EXPECT_DOUBLE_EQ(scene.area->get_scrollY(), 0);
  }
}

TEST(ScrollBar, ABarTakenOffTheStageAndPutBackStaysDeaf) {
  Scene scene(400, 100);
  ScrollBar& bar = scene.bar(200);
  // Removing the bar drops the root's hold on it; this one keeps the reference usable until it is
  // put back.
  Ref<ScrollBar> keep(&bar);
  scene.root->removeChild(&bar);
  EXPECT_FALSE(scene.root->hasEventListener("mouseMove"));
  EXPECT_FALSE(scene.root->hasEventListener("mouseUp"));
  scene.root->addChild(&bar);
  // On a working bar this press would move the handle to 125. Leaving the stage has ended the
  // bar's listening for good, and being added again does not restore it.
  scene.press(205, 150);
  EXPECT_EQ(bar.state->index(), ScrollState::IDLE);
  EXPECT_DOUBLE_EQ(bar.handle->y, 0);
  EXPECT_FALSE(scene.root->hasEventListener("mouseMove"));
}

TEST(ScrollBar, ScriptsReachTheAreaTheBarAndTheStatesByName) {
  const runtime::ClassInfo* areaClass = runtime::Registry::findClass("flixel.system.debug.ScrollSprite");
  ASSERT_NE(areaClass, nullptr);
  runtime::Dynamic area = runtime::Type::createInstance(areaClass);
  ASSERT_NE(area.as<ScrollSprite>(), nullptr);
  runtime::Dynamic bar =
      runtime::Type::createInstance(runtime::Registry::findClass("flixel.system.debug.ScrollBar"), runtime::Args(&area, 1));
  ASSERT_NE(bar.as<ScrollBar>(), nullptr);
  EXPECT_EQ(bar.as<ScrollBar>()->target(), area.as<ScrollSprite>());
  EXPECT_EQ(bar.as<ScrollBar>()->numChildren(), 2);

  const runtime::EnumInfo* states = runtime::Registry::findEnum("flixel.system.debug._ScrollSprite.ScrollState");
  // The registry must hand out the same enum description that the C++ code uses, not a copy.
  ASSERT_EQ(states, &ScrollState::info());
  // States without parameters are shared single objects, so identity can be compared; DRAG_HANDLE
  // carries its own offset and is made from the argument.
  EXPECT_EQ(states->create("IDLE").get(), states->create("IDLE").get());
  EXPECT_EQ(states->create("DRAG_BG").get(), states->value(ScrollState::DRAG_BG));
  const runtime::Dynamic offset(4.5);
  auto handle = states->create("DRAG_HANDLE", runtime::Args(&offset, 1));
  EXPECT_EQ(handle->index(), ScrollState::DRAG_HANDLE);
  EXPECT_DOUBLE_EQ(handle->params()[0].asFloat(), 4.5);
}

}  // namespace
