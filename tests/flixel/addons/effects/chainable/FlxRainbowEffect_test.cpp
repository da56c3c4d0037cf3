/*
 * Checks the rainbow effect's hue clock and the tint it lays over opaque pixels. The clock tests
 * call only update; the tint tests fix the hue through the constructor and call apply without an
 * update, so the colour is known. Nothing here collects the effects, so each test has to destroy
 * its own.
 */
#include "flixel/addons/effects/chainable/FlxRainbowEffect.h"

#include <gtest/gtest.h>

#include "flixel/addons/effects/EffectsFixture.h"
#include "flixel/util/FlxColor.h"
#include "runtime/Reflect.h"

namespace effectstest {
namespace {

using flixel::addons::effects::chainable::FlxRainbowEffect;
using flixel::util::FlxColor;

TEST(FlxRainbowEffectClock, TheHueWrapsOncePast360) {
  struct Case {
    double startHue, speed;
    int updates;
    int32_t hue;
    double clock;
  };
  // The start is limited to 0 to 360 and the hue drops fractions. From 360 a step of 5 reaches
  // 365, so the clock goes on from 5 while the hue reads 0 for that update. Reaching exactly 360
  // does not wrap yet.
  const Case cases[] = {{400, 5, 0, 360, 360},   {400, 5, 1, 0, 5},     {-20, 5, 0, 0, 0},
                        {100.9, 5, 0, 100, 100}, {355, 5, 1, 360, 360}, {355, 2.5, 3, 0, 2.5},
                        {0, 5, 3, 15, 15}};
  for (const Case& c : cases) {
    auto r = make<FlxRainbowEffect>(1.0, 1.0, c.speed, c.startHue);
    for (int i = 0; i < c.updates; ++i) r->update(10);  // the elapsed time plays no part
    EXPECT_EQ(r->_hue, c.hue) << c.startHue << " after " << c.updates;
    EXPECT_DOUBLE_EQ(r->_time, c.clock) << c.startHue << " after " << c.updates;
    r->destroy();
  }
}

class FlxRainbowEffectTest : public EffectsTest {};

TEST_F(FlxRainbowEffectTest, OpaquePixelsTakeTheTintAndTransparentOnesStayClear) {
  struct Case {
    const char* name;
    double alpha, brightness;
    uint32_t opaque;
  };
  const Case cases[] = {{"full tint", 1, 1, 0xFF00FF00},
                        {"no tint", 0, 1, 0xFF804020},
                        {"dark tint", 1, 0.5, uint32_t(FlxColor::fromHSB(120, 1, 0.5, 1))}};
  for (const Case& c : cases) {
    auto r = make<FlxRainbowEffect>(c.alpha, c.brightness, 5.0, 120.0);
    auto input = make<BitmapData>(4, 2, true, 0);
    // Only the left half is opaque, so x = 1 probes the tint and x = 3 the clear part.
    input->fillRect({0, 0, 2, 2}, 0xFF804020);
    auto out = r->apply(input);
    EXPECT_EQ(out, input) << c.name << ": changed in place";
    EXPECT_EQ(out->getPixel32(1, 1), c.opaque) << c.name;
    EXPECT_EQ(out->getPixel32(3, 1), 0u) << c.name;
    // The field is looked up by name at run time, since this effect is expected to have no offset.
    EXPECT_TRUE(runtime::Reflect::field(Dynamic(r), runtime::Symbol("offset")).isNull()) << c.name;
    r->destroy();
  }
}

TEST_F(FlxRainbowEffectTest, HalfATintMixesTheColourIn) {
  auto r = make<FlxRainbowEffect>(0.5, 1.0, 5.0, 240.0);
  auto input = make<BitmapData>(2, 2, true, 0xFFFF0000);
  r->apply(input);
  const uint32_t p = input->getPixel32(0, 0);
  EXPECT_EQ(p >> 24, 0xFFu);
  // Half of the red input remains and half of the blue at hue 240 is added, about 0x80 each.
  EXPECT_NEAR(int((p >> 16) & 0xFF), 0x80, 1);
  EXPECT_NEAR(int(p & 0xFF), 0x80, 1);
  r->destroy();
}

TEST_F(FlxRainbowEffectTest, TheColourBitmapIsReusedWhileLargeEnough) {
  auto r = make<FlxRainbowEffect>();
  r->apply(make<BitmapData>(8, 8, true, 0xFF000000));
  const Ref<BitmapData> kept = r->_pixels;
  r->apply(make<BitmapData>(3, 5, true, 0xFF000000));
  EXPECT_EQ(r->_pixels, kept);
  // 9 x 2 has fewer pixels than 8 x 8 but is wider, so the kept bitmap cannot hold it.
  r->apply(make<BitmapData>(9, 2, true, 0xFF000000));
  EXPECT_NE(r->_pixels, kept);
  Ref<BitmapData> work = r->_pixels;
  r->destroy();
  EXPECT_TRUE(work->disposed());
}

}  // namespace
}  // namespace effectstest
