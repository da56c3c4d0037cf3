/*
 * Drives a trail area through its own draw call and reads back the bitmap it stamps its member
 * sprites into. Most behaviour sits in one table: each case gets a new area and sprite, is
 * adjusted once, is drawn a set number of times, and is then compared pixel by pixel. Since time
 * in the area counts in draws, the number of draws decides both whether a stamp is due and how
 * often older stamps have faded. The remaining tests cover resizing, the graphics cache during a
 * tween, destruction, and a golden picture of three moving sprites.
 */
#include "flixel/addons/effects/FlxTrailArea.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "flixel/addons/effects/EffectsFixture.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "runtime/Reflect.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

namespace effectstest {
namespace {

using flixel::addons::effects::FlxTrailArea;

// Alpha 255, red 224, green and blue 64. No channel is zero and red differs from the others, so a
// fade of alpha and a fade of red can be told apart in a probe.
constexpr uint32_t kRed = 0xFFE04040;

class FlxTrailAreaTest : public EffectsTest {
 protected:
  // The defaults give the 40 x 30 area of the table; with delay 1 a single draw is enough to leave
  // a stamp.
  Ref<FlxTrailArea> area(double x = 0, double y = 0, double w = 40, double h = 30, double alpha = 0.8,
                         int delay = 1) {
    auto a = keep(make<FlxTrailArea>(x, y, w, h, alpha, delay));
    a->set_camera(camera.get());
    return a;
  }
};

// Coordinates are in the area's own bitmap, not on screen, and argb has alpha in the top byte. A
// value of 0 means that nothing was stamped there.
struct Probe {
  int x, y;
  uint32_t argb;
};

// One area of 40 x 30 at (0, 0), delay 1, fading by 0.8, tracking a 4 x 4
// red sprite at (10, 10); each case changes what it needs, draws, and reads
// pixels of the area bitmap (each channel within 1).
struct Scene {
  // Borrowed pointers: the Refs in the table loop own the area and the sprite, and they outlive
  // the scene.
  FlxTrailArea* area;
  FlxSprite* sprite;
  // Lets a case reach the fixture's helpers, as the empty slot case does to make a second sprite.
  EffectsTest* test;
};
struct Case {
  const char* name;
  // Runs once before the first draw and is called without a check, so it must hold a function;
  // cases with nothing to change pass an empty lambda.
  std::function<void(Scene&)> setUp;
  int draws;
  // Runs before each draw with the draw's index from 0. It may be null.
  std::function<void(Scene&, int)> beforeDraw;
  std::vector<Probe> probes;
  // When true, the whole bitmap must be 0, which a few probes could not prove.
  bool blank = false;
};

// Draw 0 stamps the sprite; from draw 1 on it no longer exists, so the area just fades what is
// there. A case with n draws therefore shows a stamp faded n - 1 times.
void hide(Scene& s, int draw) {
  if (draw >= 1) s.sprite->set_exists(false);
}

// The fading cases follow 8-bit alpha: 255 x 0.8 = 204 (CC), then 163.2 is stored as 163 (A3),
// 130.4 as 130 (82), and 130 x 0.8 = 104 (68). Each step starts from the stored whole number, so
// the loss adds up. The halved red goes from 224 to 112 (70) while alpha still falls to CC.
TEST_F(FlxTrailAreaTest, StampsAndFades) {
  const auto nothing = [](Scene&) {};
  const Case cases[] = {
      {"delay 1 stamps on every draw", nothing, 1, nullptr, {{11, 11, kRed}, {9, 11, 0}, {14, 11, 0}}},
      {"delay 0 stamps on every draw", [](Scene& s) { s.area->delay = 0; }, 1, nullptr, {{11, 11, kRed}}},
      {"delay 3 waits for the third draw", [](Scene& s) { s.area->delay = 3; }, 2, nullptr, {}, true},
      {"delay 3 stamps on the third draw", [](Scene& s) { s.area->delay = 3; }, 3, nullptr, {{11, 11, kRed}}},
      {"one later stamp: alpha x 0.8", nothing, 2, hide, {{11, 11, 0xCCE04040}}},
      {"two later stamps, in whole 8-bit steps", nothing, 3, hide, {{11, 11, 0xA3E04040}}},
      {"three later stamps", nothing, 4, hide, {{11, 11, 0x82E04040}}},
      {"four later stamps", nothing, 5, hide, {{11, 11, 0x68E04040}}},
      {"alpha multiplier 1 never fades",
       [](Scene& s) { s.area->alphaMultiplier = 1; },
       6,
       hide,
       {{11, 11, kRed}}},
      {"the other multipliers fade the colour",
       [](Scene& s) { s.area->redMultiplier = 0.5; },
       2,
       hide,
       {{11, 11, 0xCC704040}}},
      {"a sprite outside the area leaves no trace",
       [](Scene& s) { s.sprite->setPosition(100, 100); },
       1,
       nullptr,
       {},
       true},
      {"a sprite across the right edge leaves the part inside",
       [](Scene& s) { s.sprite->setPosition(38, 10); },
       1,
       nullptr,
       {{38, 11, kRed}, {39, 11, kRed}, {37, 11, 0}}},
      {"a sprite across the top left leaves the part inside",
       [](Scene& s) { s.sprite->setPosition(-2, -3); },
       1,
       nullptr,
       {{0, 0, kRed}, {1, 0, kRed}, {2, 0, 0}, {0, 1, 0}}},
      {"an invisible sprite that exists is stamped",
       [](Scene& s) { s.sprite->set_visible(false); },
       1,
       nullptr,
       {{11, 11, kRed}}},
      {"a sprite that does not exist is skipped",
       [](Scene& s) { s.sprite->set_exists(false); },
       1,
       nullptr,
       {},
       true},
      {"the sprite's offset moves its stamp",
       [](Scene& s) { s.sprite->offset->set(3, 2); },
       1,
       nullptr,
       {{7, 8, kRed}, {10, 11, kRed}, {11, 12, 0}}},
      {"an area away from the origin stamps in its own space",
       [](Scene& s) { s.area->setPosition(5, 4); },
       1,
       nullptr,
       {{5, 6, kRed}, {8, 9, kRed}, {9, 10, 0}}},
      {"the sprite's colour transform tints the stamp",
       [](Scene& s) { s.sprite->set_alpha(0.5); },
       1,
       nullptr,
       {{11, 11, 0x80E04040}}},
      {"a scaled sprite is scaled about its origin",
       [](Scene& s) { s.sprite->scale->set(2, 2); },
       1,
       nullptr,
       {{8, 8, kRed}, {15, 15, kRed}, {7, 8, 0}, {16, 15, 0}}},
      {"a rotated bar turns about its origin",
       [](Scene& s) {
         // The 8 x 2 bar at (10, 10) has its centre at (14, 11). A quarter turn about it covers x
         // 13 to 14 and y 7 to 14, so (14, 7) is filled and (11, 11), inside the unturned bar, is
         // clear.
         s.sprite->loadGraphic(Dynamic(EffectsTest::bitmap(8, 2, kRed)));
         s.sprite->set_angle(90);
       },
       1,
       nullptr,
       {{14, 7, kRed}, {13, 14, kRed}, {11, 11, 0}, {17, 11, 0}}},
      {"a baked rotation is not turned again",
       [](Scene& s) {
         s.sprite->loadGraphic(Dynamic(EffectsTest::bitmap(8, 2, kRed)));
         s.sprite->set_angle(90);
         // A baked angle above 0 means the graphic already holds its rotations, so the angle of 90
         // must not be applied again: the bar stays flat and reaches (17, 11).
         s.sprite->bakedRotationAngle = 10;
       },
       1,
       nullptr,
       {{17, 11, kRed}, {14, 7, 0}}},
      {"simpleRender copies a scaled, rotated, tinted sprite plainly",
       [](Scene& s) {
         // Scale, angle, alpha and blend mode are all set, yet the probes expect the plain 4 x 4
         // block from (10, 10) to (13, 13) in full red.
         s.area->simpleRender = true;
         s.sprite->scale->set(2, 2);
         s.sprite->set_angle(30);
         s.sprite->set_alpha(0.5);
         s.area->blendMode = platform::display::BlendMode::MULTIPLY;
       },
       1,
       nullptr,
       {{10, 10, kRed}, {13, 13, kRed}, {8, 8, 0}, {14, 13, 0}}},
      {"resetTrail erases at once and the next stamp starts afresh",
       nothing,
       2,
       [](Scene& s, int draw) {
         // Index 1 is the second draw, so one stamp already exists. Without the reset, (11, 11)
         // would hold that stamp faded to alpha CC instead of 0.
         if (draw != 1) return;
         s.area->resetTrail();
         s.sprite->setPosition(20, 10);
       },
       {{11, 11, 0}, {21, 11, kRed}}},
      {"an empty member slot is passed over",
       [](Scene& s) {
         auto other = s.test->solid(30, 20, 2, 2, kRed);
         s.area->add(other.get());
         // Removing without splicing leaves a null in the first slot. The area has to step over it
         // and still stamp the sprite in the second.
         s.area->group->remove(s.sprite, false);
       },
       1,
       nullptr,
       {{11, 11, 0}, {30, 20, kRed}}},
  };
  for (const Case& c : cases) {
    // Trails build up in the bitmap, so sharing an area between cases would mix their stamps.
    auto a = area();
    auto sprite = solid(10, 10, 4, 4, kRed);
    a->add(sprite.get());
    Scene scene{a.get(), sprite.get(), this};
    c.setUp(scene);
    for (int i = 0; i < c.draws; ++i) {
      if (c.beforeDraw) c.beforeDraw(scene, i);
      a->draw();
    }
    const BitmapData& pixels = *a->_areaPixels;
    for (const Probe& p : c.probes) {
      const uint32_t got = pixels.getPixel32(p.x, p.y);
      bool close = true;
      // Compares one byte at a time. The casts to int come before the subtraction because unsigned
      // values would wrap when the pixel is the smaller one.
      for (int shift = 0; shift < 32; shift += 8)
        close = close && std::abs(int((got >> shift) & 0xFF) - int((p.argb >> shift) & 0xFF)) <= 1;
      EXPECT_TRUE(close) << c.name << " at (" << p.x << ", " << p.y << "): " << std::hex << got << " not "
                         << p.argb;
    }
    if (c.blank)
      for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
          if (pixels.getPixel32(x, y) != 0) {
            ADD_FAILURE() << c.name << ": a trace at (" << x << ", " << y << ")";
            // Ends the outer loop too, so a case with many stray pixels reports just the first.
            y = pixels.height();
            break;
          }
  }
}

TEST_F(FlxTrailAreaTest, TheAreaIsItsSizeAndShowsItsBitmapFromTheFirstStamp) {
  // A width of 0 and a negative height both fall back to the full 320 x 240; the height of 0 set
  // further down does the same.
  auto whole = area(0, 0, 0, -5);
  EXPECT_DOUBLE_EQ(whole->get_width(), 320);
  EXPECT_DOUBLE_EQ(whole->get_height(), 240);
  EXPECT_EQ(whole->_areaPixels->width(), 320);
  EXPECT_EQ(whole->_areaPixels->height(), 240);

  auto a = area(0, 0, 40, 30);
  EXPECT_EQ(a->get_pixels(), a->_areaPixels);
  const Ref<BitmapData> before = a->_areaPixels;
  a->setSize(40, 30);
  EXPECT_EQ(a->_areaPixels, before) << "the same size keeps the bitmap";
  a->set_width(40);
  EXPECT_EQ(a->_areaPixels, before);

  // Writing by property name has to reach the setter, as a tween does, so that the bitmap is
  // rebuilt and not just the number changed.
  runtime::Reflect::setProperty(Dynamic(a), runtime::Symbol("width"), Dynamic(60));
  EXPECT_DOUBLE_EQ(a->get_width(), 60);
  EXPECT_EQ(a->_areaPixels->width(), 60);
  EXPECT_EQ(a->_areaPixels->height(), 30);
  EXPECT_EQ(a->get_pixels(), before) << "a new size shows from the next stamp on";
  a->set_height(0);
  EXPECT_DOUBLE_EQ(a->get_height(), 240);
  // The draw is what swaps the new bitmap in as the shown graphic and brings the frame size up to
  // date.
  a->draw();
  EXPECT_EQ(a->get_pixels(), a->_areaPixels);
  EXPECT_EQ(a->frameWidth, 60);
  EXPECT_EQ(a->frameHeight, 240);
}

// The width grows from 100 to 237.5 in 100 updates, about 1.375 a frame, so the bitmap is replaced
// again and again. A replacement that left its old graphic in the cache would make the count
// climb.
TEST_F(FlxTrailAreaTest, ATweenOfTheWidthKeepsTheGraphicsCacheCount) {
  auto a = area(0, 0, 100, 60);
  a->add(solid(10, 10, 4, 4, kRed).get());
  a->draw();
  auto tweens = make<flixel::tweens::FlxTweenManager>();
  auto target = make<runtime::Anon>();
  target->set(runtime::Symbol("width"), Dynamic(237.5));
  tweens->tween(Dynamic(a), Dynamic(target), 100.0 / 60);
  // Counted after the first draw, when the area's own graphic is already in place.
  const size_t cached = FlxG::bitmap->_cache->size();
  for (int frame = 1; frame <= 100; ++frame) {
    tweens->update(1.0 / 60);
    a->draw();
    ASSERT_EQ(FlxG::bitmap->_cache->size(), cached) << "frame " << frame;
  }
  EXPECT_NEAR(a->get_width(), 237, 1);
  tweens->destroy();
}

// Adding a sprite twice returns it and keeps a single member. The local Refs hold both objects
// past destroy, so their cleared fields can still be read.
TEST_F(FlxTrailAreaTest, DestroyDestroysTheTrackedSprites) {
  auto a = make<FlxTrailArea>(0, 0, 20, 20);
  auto sprite = make<FlxSprite>(0, 0, Dynamic(bitmap(2, 2)));
  a->add(sprite.get());
  EXPECT_EQ(a->add(sprite.get()), sprite.get());
  EXPECT_EQ(a->group->members.size(), 1u);
  a->destroy();
  EXPECT_EQ(sprite->frames, nullptr);
  EXPECT_EQ(a->group, nullptr);
  EXPECT_EQ(a->_areaPixels, nullptr);
}

TEST_F(FlxTrailAreaTest, GoldenThreeSprites) {
  ZINDLE_REQUIRE_GL(device);
  addontest::GlCanvas canvas(*device, 160, 120);
  auto view = make<FlxCamera>(0, 0, 160, 120, 1);
  auto a = keep(make<FlxTrailArea>(0, 0, 160, 120, 0.85, 1));
  a->set_camera(view.get());
  auto plain = solid(10, 20, 10, 10, frameColor(0));
  auto rotated = solid(20, 60, 16, 6, frameColor(1));
  auto scaled = solid(120, 10, 8, 8, frameColor(2));
  scaled->scale->set(2, 1.5);
  for (auto* s : {plain.get(), rotated.get(), scaled.get()}) a->add(s);
  // The sprites move before each draw, so every stamp lands in a new place. The first of the 20
  // fades 19 times, to about 0.046 of its alpha before rounding.
  for (int i = 0; i < 20; ++i) {
    plain->setPosition(10 + 5 * i, 20 + 2 * i);
    rotated->setPosition(20 + 4 * i, 90 - i);
    rotated->set_angle(12 * i);
    scaled->setPosition(130 - 3 * i, 10 + 4 * i);
    a->draw();
  }
  EXPECT_TRUE(testsupport::matchesGolden(canvas.present(*view), "flixel-addons/trail-area", 3));
}

}  // namespace
}  // namespace effectstest
