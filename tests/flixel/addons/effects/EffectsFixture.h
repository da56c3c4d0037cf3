#pragma once
// Shared set-up of the trail, cloth and chainable-effect tests: a game size
// of 320 x 240 (the areas take it for sizes of 0), a camera of that size,
// sprites whose frames each have a colour of their own, and the pixels of
// a bitmap read back as rows.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "flixel/addons/AddonFixture.h"
#include "flixel/math/FlxBasePoint.h"
#include "flixel/math/FlxRandom.h"
#include "platform/display/BitmapData.h"

namespace effectstest {

using addontest::BlitMode;
using flixel::FlxCamera;
using flixel::FlxG;
using flixel::FlxSprite;
using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

// One opaque colour per frame, told apart in every channel.
inline uint32_t frameColor(int index) {
  static const uint32_t colors[] = {0xFFE04040, 0xFF40C040, 0xFF4060E0, 0xFFE0C020,
                                    0xFFC040C0, 0xFF20C0C0, 0xFFF08020, 0xFF808080};
  return colors[index % 8];
}

class EffectsTest : public addontest::AddonTest {
 public:
  void SetUp() override {
    AddonTest::SetUp();
    random = FlxG::random;
    gameWidth = FlxG::width;
    gameHeight = FlxG::height;
    FlxG::width = 320;
    FlxG::height = 240;
    camera = make<FlxCamera>(0, 0, 320, 240, 1);
  }
  void TearDown() override {
    camera->clearDrawStack();
    for (auto& object : made) object->destroy();
    made.clear();
    FlxG::random = random;
    FlxG::width = gameWidth;
    FlxG::height = gameHeight;
    AddonTest::TearDown();
  }

  using AddonTest::bitmap;

  // The engine's generator on a fixed seed, for this test.
  static void seed(int32_t value) { FlxG::random = make<flixel::math::FlxRandom>(value); }

  // Kept for destruction at the end of the test.
  template <class T>
  Ref<T> keep(Ref<T> sprite) {
    made.push_back(sprite);
    return sprite;
  }
  // A horizontal strip of `count` square frames of `side`, frame i in
  // `frameColor(i)`.
  static Ref<BitmapData> colouredStrip(int count, int side) {
    auto strip = make<BitmapData>(count * side, side, true, 0);
    for (int i = 0; i < count; ++i)
      strip->fillRect({double(i * side), 0, double(side), double(side)}, frameColor(i));
    return strip;
  }
  // A sprite of those frames with the animation "all" over every frame.
  Ref<FlxSprite> animated(int count = 4, int side = 10, double fps = 30) {
    auto sprite = keep(make<FlxSprite>());
    sprite->loadGraphic(Dynamic(colouredStrip(count, side)), true, side, side);
    std::vector<int32_t> frames;
    for (int i = 0; i < count; ++i) frames.push_back(i);
    sprite->animation->add("all", frames, fps);
    sprite->pixelPerfectPosition = false;
    sprite->set_camera(camera.get());
    return sprite;
  }
  Ref<FlxSprite> solid(double x, double y, int w, int h, uint32_t argb) {
    auto sprite = keep(make<FlxSprite>(x, y, Dynamic(bitmap(w, h, argb))));
    sprite->pixelPerfectPosition = false;
    sprite->set_camera(camera.get());
    return sprite;
  }
  static std::vector<uint32_t> row(const BitmapData& b, int y) {
    std::vector<uint32_t> out;
    for (int x = 0; x < b.width(); ++x) out.push_back(b.getPixel32(x, y));
    return out;
  }
  static std::vector<uint32_t> column(const BitmapData& b, int x) {
    std::vector<uint32_t> out;
    for (int y = 0; y < b.height(); ++y) out.push_back(b.getPixel32(x, y));
    return out;
  }
  static uint32_t alphaAt(const BitmapData& b, int x, int y) { return b.getPixel32(x, y) >> 24; }
  // Whether the pool hands `point` out again: every parked point is taken
  // and put back.
  static bool parked(const flixel::math::FlxBasePoint* point) {
    auto& pool = flixel::math::FlxBasePoint::pool();
    std::vector<Ref<flixel::math::FlxBasePoint>> taken;
    bool found = false;
    while (pool.get_length() > 0) {
      taken.push_back(pool.get());
      found = found || taken.back().get() == point;
    }
    for (auto& p : taken) pool.put(p);
    return found;
  }

  Ref<FlxCamera> camera;
  Ref<flixel::math::FlxRandom> random;
  std::vector<Ref<flixel::FlxBasic>> made;
  int32_t gameWidth = 0;
  int32_t gameHeight = 0;
};

}  // namespace effectstest
