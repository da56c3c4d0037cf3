/*
 * Checks where a camera looks, using plain numbers and no drawing: how zoom, size and scroll
 * bounds decide the visible area, and how following a target moves the scroll. The follow tests
 * pick a style with follow(), which sets up the dead zone, then move the target and call update()
 * by hand, so a single step can be compared with arithmetic. Size and default zoom come from
 * engine-wide statics, which a small guard saves and puts back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/math/FlxRect.h"
#include "runtime/Error.h"

namespace flixel {
namespace {

using runtime::make;

// Game pixels are window pixels, as in a window of the game's own size.
void unitScaleMode() {
  if (FlxG::scaleMode && FlxG::scaleMode->scale) FlxG::scaleMode->scale->set(1, 1);
}

// Sets the game size for one scope. The initializer list copies the old statics before the body
// overwrites them, and the destructor restores them on every way out of a test. The default zoom
// is saved too, although the caller changes it later.
struct GameSize {
  GameSize(int32_t w, int32_t h) : width(FlxG::width), height(FlxG::height), zoom(FlxCamera::defaultZoom) {
    FlxG::width = w;
    FlxG::height = h;
  }
  ~GameSize() {
    FlxG::width = width;
    FlxG::height = height;
    FlxCamera::defaultZoom = zoom;
  }
  int32_t width, height;
  double zoom;
};

TEST(FlxCameraView, DefaultZoomDecidesTheSizeOfAnUnsizedCamera) {
  GameSize game(1280, 720);
  struct Case {
    double defaultZoom;
    int32_t width, height;
    double zoom;
  };
  for (const Case& c : {Case{1, 1280, 720, 1}, Case{2, 640, 360, 2}}) {
    FlxCamera::defaultZoom = c.defaultZoom;
    // Built without a size, the camera takes the game's size divided by the zoom: 1280 / 2 = 640
    // and 720 / 2 = 360. The margins stay 0 because it is still at its initial zoom.
    auto camera = make<FlxCamera>();
    EXPECT_EQ(camera->width, c.width);
    EXPECT_EQ(camera->height, c.height);
    EXPECT_EQ(camera->zoom, c.zoom);
    EXPECT_EQ(camera->initialZoom, c.zoom);
    EXPECT_EQ(camera->viewMarginX, 0);
    EXPECT_EQ(camera->viewMarginY, 0);
  }
}

TEST(FlxCameraView, ZoomTwoShowsTheMiddleQuarter) {
  unitScaleMode();
  auto camera = make<FlxCamera>(0, 0, 1280, 720, 1);
  camera->set_zoom(2);
  camera->scroll->set(100, 50);
  EXPECT_EQ(camera->viewMarginX, 320);
  EXPECT_EQ(camera->viewMarginY, 180);
  EXPECT_EQ(camera->get_viewWidth(), 640);
  EXPECT_EQ(camera->get_viewHeight(), 360);
  // The margin is half of what the zoom hides, (1280 - 1280 / 2) / 2 = 320, and the view starts
  // that far past the scroll: 100 + 320 = 420.
  EXPECT_EQ(camera->get_viewLeft(), 420);
  EXPECT_EQ(camera->totalScaleX, 2);
}

TEST(FlxCameraView, ScrollBoundsKeepTheViewInside) {
  auto camera = make<FlxCamera>(0, 0, 1280, 720, 1);
  // An empty bound leaves that side open, so -9999 survives without a minimum. The maximum limits
  // the view's right edge: 2000 - 1280 = 720 is the furthest scroll, and 1000 - 1280 = -280 is
  // taken even though the minimum is 0.
  struct Case {
    double scrollX;
    std::optional<double> minX, maxX;
    double expected;
  };
  // When the bounds are narrower than the view, the maximum wins.
  for (const Case& c : {Case{500, 0, 1000, -280}, Case{-50, 0, 2000, 0}, Case{900, 0, 2000, 720},
                        Case{-9999, {}, 2000, -9999}, Case{9999, 0, {}, 9999}}) {
    camera->scroll->set(c.scrollX, 0);
    camera->setScrollBounds(c.minX, c.maxX, {}, {});
    EXPECT_EQ(camera->scroll->x, c.expected) << c.scrollX;
  }
  camera->setScrollBounds({}, {}, {}, {});
  camera->set_zoom(2);
  camera->scroll->set(-1000, 0);
  camera->setScrollBounds(0, {}, {}, {});
  EXPECT_EQ(camera->get_viewLeft(), 0);  // the visible edge, not the scroll, meets the bound
}

TEST(FlxCameraFollow, LerpMovesAFractionPerSixtiethOfASecond) {
  struct Case {
    double lerp, elapsed, expected;
  };
  // The lerp compounds over time. At 0.5, two sixtieths cover half the way and then half of the
  // rest, 50 + 25 = 75. A lerp of 3 acts as 1, so the scroll never overshoots its target.
  for (const Case& c : {Case{0.5, 1.0 / 60, 50}, Case{0.5, 1.0 / 30, 75}, Case{0, 1.0 / 60, 0}, Case{1, 1.0 / 60, 100},
                        Case{3, 1.0 / 60, 100}}) {
    auto camera = make<FlxCamera>(0, 0, 100, 100, 1);
    camera->followLerp = c.lerp;
    camera->_scrollTarget->set(100, 0);
    camera->updateLerp(c.elapsed);
    EXPECT_NEAR(camera->scroll->x, c.expected, 1e-9) << c.lerp << " " << c.elapsed;
  }
}

TEST(FlxCameraFollow, DeadZonesOfTheSixStyles) {
  auto target = make<FlxObject>(0, 0, 40, 80);
  struct Case {
    FlxCameraFollowStyle style;
    double x, y, w, h;
  };
  // The top-down zones are squares cut from the camera's longer side, 1280, so their height does
  // not depend on 720: 320 for the normal style and 160 for the tight one.
  const double s4 = 1280 * 0.25, s8 = 1280 * 0.125, dh = 720.0 / 3;
  for (const Case& c : {Case{FlxCameraFollowStyle::LOCKON, 620, 320 - 20, 40, 80},
                        Case{FlxCameraFollowStyle::PLATFORMER, (1280 - 160) / 2.0, (720 - dh) / 2 - dh / 4, 160, dh},
                        Case{FlxCameraFollowStyle::TOPDOWN, (1280 - s4) / 2, (720 - s4) / 2, s4, s4},
                        Case{FlxCameraFollowStyle::TOPDOWN_TIGHT, (1280 - s8) / 2, (720 - s8) / 2, s8, s8},
                        Case{FlxCameraFollowStyle::SCREEN_BY_SCREEN, 0, 0, 1280, 720}}) {
    auto camera = make<FlxCamera>(0, 0, 1280, 720, 1);
    camera->follow(target.get(), c.style);
    ASSERT_TRUE(camera->deadzone);
    EXPECT_DOUBLE_EQ(camera->deadzone->x, c.x) << int(c.style);
    EXPECT_DOUBLE_EQ(camera->deadzone->y, c.y) << int(c.style);
    EXPECT_DOUBLE_EQ(camera->deadzone->width, c.w) << int(c.style);
    EXPECT_DOUBLE_EQ(camera->deadzone->height, c.h) << int(c.style);
  }
  auto camera = make<FlxCamera>(0, 0, 1280, 720, 1);
  camera->follow(target.get(), FlxCameraFollowStyle::NO_DEAD_ZONE);
  EXPECT_FALSE(camera->deadzone);
  // A later resize keeps the dead zone of the follow call.
  camera->follow(target.get(), FlxCameraFollowStyle::LOCKON);
  // A zone worked out again for the new width would start at (640 - 40) / 2 = 300.
  camera->setSize(640, 360);
  EXPECT_DOUBLE_EQ(camera->deadzone->x, 620);
}

TEST(FlxCameraFollow, LockOnAndNoDeadZonePlaceTheTarget) {
  auto target = make<FlxObject>(1000, 500, 40, 80);
  auto camera = make<FlxCamera>(0, 0, 1280, 720, 1);
  camera->follow(target.get(), FlxCameraFollowStyle::LOCKON);
  camera->update(1.0 / 60);
  // Top-left at ((w - tw) / 2, (h - th) / 2 - th / 4) on the camera.
  EXPECT_DOUBLE_EQ(target->x - camera->scroll->x, 620);
  EXPECT_DOUBLE_EQ(target->y - camera->scroll->y, 300);

  camera->follow(target.get(), FlxCameraFollowStyle::NO_DEAD_ZONE);
  camera->targetOffset->set(10, -5);
  camera->update(1.0 / 60);
  // The target's centre plus the offset lands in the middle of the view: 1000 + 20 + 10 - 640 =
  // 390.
  EXPECT_DOUBLE_EQ(camera->scroll->x, 1000 + 20 + 10 - 640);
  EXPECT_DOUBLE_EQ(camera->scroll->y, 500 + 40 - 5 - 360);
}

TEST(FlxCameraFollow, ScreenByScreenStepsOneViewAtATime) {
  auto target = make<FlxObject>(100, 100, 10, 10);
  auto camera = make<FlxCamera>(0, 0, 200, 100, 1);
  camera->follow(target.get(), FlxCameraFollowStyle::SCREEN_BY_SCREEN);
  struct Case {
    double x, y, scrollX, scrollY;
  };
  // The cases share one camera, so each starts from the scroll the last one left. Going right, a
  // left edge at 200 is already outside a view of 0 to 200. Going back, the whole target must have
  // left: 189 + 10 = 199 is short of 200.
  for (const Case& c : {Case{200, 50, 200, 0}, Case{250, 100, 200, 100}, Case{189, 100, 0, 100}}) {
    target->x = c.x;
    target->y = c.y;
    camera->update(1.0 / 60);
    EXPECT_EQ(camera->scroll->x, c.scrollX) << c.x;
    EXPECT_EQ(camera->scroll->y, c.scrollY) << c.y;
  }
}

TEST(FlxCameraFollow, LeadOnlyForSprites) {
  auto sprite = make<FlxSprite>(0, 0);
  auto object = make<FlxObject>(0, 0, 0, 0);
  for (FlxObject* target : {static_cast<FlxObject*>(sprite.get()), object.get()}) {
    auto camera = make<FlxCamera>(0, 0, 100, 100, 1);
    camera->follow(target, FlxCameraFollowStyle::TOPDOWN);
    camera->followLead->set(2, 0);
    target->x = 0;
    // The first update gives the lead a known last position, so the next one sees a movement of
    // exactly 3.
    camera->update(1.0 / 60);
    const double before = camera->scroll->x;
    target->x = 3;
    camera->update(1.0 / 60);
    const double dead = camera->deadzone->x;
    // The dead zone alone keeps the scroll between two limits. For the object, with a zone of 25
    // starting at 37.5, they are 3 - 37.5 = -34.5 and 3 + 0 - 37.5 - 25 = -59.5. The lead then
    // adds 3 * 2 = 6, for the sprite only.
    const double withoutLead = std::max(std::min(before, 3 - dead), 3 + target->width - dead - camera->deadzone->width);
    const double expected = withoutLead + (target == sprite.get() ? 6 : 0);
    EXPECT_DOUBLE_EQ(camera->scroll->x, expected) << (target == sprite.get() ? "sprite" : "object");
  }
}

TEST(FlxCameraView, ContainsPointIsStrict) {
  auto camera = make<FlxCamera>(0, 0, 100, 100, 1);
  EXPECT_FALSE(camera->containsPoint(math::FlxPoint::get(100, 50)));
  // The extra argument is the point's width: -0.5 + 1 reaches past the left edge, while -1 + 1
  // only touches it, and touching does not count.
  EXPECT_TRUE(camera->containsPoint(math::FlxPoint::get(-0.5, 50), 1));
  EXPECT_FALSE(camera->containsPoint(math::FlxPoint::get(-1, 50), 1));
  EXPECT_FALSE(camera->containsRect(math::FlxRect::get(100, 0, 5, 5).get()));
  EXPECT_TRUE(camera->containsRect(math::FlxRect::get(99, 0, 5, 5).get()));
}

TEST(FlxCameraView, CameraAndCamerasThrow) {
  auto camera = make<FlxCamera>(0, 0, 10, 10);
  const auto message = [&](auto&& f) -> std::string {
    try {
      f();
    } catch (const runtime::Error& e) {
      return e.what();
    }
    // A call that does not throw gives an empty text, which then fails the comparison with the
    // expected message.
    return "";
  };
  EXPECT_EQ(message([&] { camera->get_camera(); }), "don't reference camera.camera");
  EXPECT_EQ(message([&] { camera->set_camera(nullptr); }), "don't reference camera.camera");
  EXPECT_EQ(message([&] { camera->get_cameras(); }), "don't reference camera.cameras");
  EXPECT_EQ(message([&] { camera->set_cameras(nullptr); }), "don't reference camera.cameras");
}

}  // namespace
}  // namespace flixel
