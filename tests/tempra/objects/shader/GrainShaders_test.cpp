// The film grain shaders: the random start of their time, the luminance
// response and alpha lock of the grain on the GPU, and the sideways split
// of the colour channels.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/math/FlxRandom.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/objects/shader/GrainChromaFuckingNightmare.h"
#include "tempra/objects/shader/GrainEffect.h"
#include "tempra/objects/shader/ShaderCanvas.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {
namespace {

using namespace shadertest;

// The shared generator's state put back after a test that seeds it.
struct SeedGuard {
  // Reads the seed at construction and writes it back when the scope ends, also when a failed
  // ASSERT returns early. It must therefore be a named local made before the first
  // set_currentSeed.
  SeedGuard() : seed(flixel::FlxG::random->get_currentSeed()) {}
  ~SeedGuard() { flixel::FlxG::random->set_currentSeed(seed); }
  int32_t seed;
};

double startTime(const Dynamic& wrapper) { return values(shaderOf(wrapper), "uTime").at(0); }

TEST(GrainShaderValues, WrappersWriteTheirArgumentsAndARandomStart) {
  for (const char* name : {"GrainEffect", "GrainChromaFuckingNightmare"}) {
    const Dynamic grain = create(name, {Dynamic(1.5), Dynamic(0.8), Dynamic(true)});
    const Dynamic s = shaderOf(grain);
    EXPECT_EQ(values(s, "grainsize"), List{1.5}) << name;
    EXPECT_EQ(values(s, "lumamount"), List{0.8}) << name;
    EXPECT_EQ(values(s, "lockAlpha"), List{1}) << name;
    const double start = startTime(grain);
    EXPECT_GE(start, 0) << name;
    EXPECT_LT(start, 8) << name;
    // Adds 0.5 and then 0, so an update that assigned its argument would lose the random start.
    // The start has arbitrary digits, hence the comparison within rounding.
    call(grain, "update", {Dynamic(0.5)});
    call(grain, "update", {Dynamic(0)});
    EXPECT_DOUBLE_EQ(startTime(grain), start + 0.5) << name;

    const Dynamic nulls = shaderOf(create(name, {Dynamic(), Dynamic(), Dynamic()}));
    EXPECT_EQ(values(nulls, "grainsize"), List{0}) << name;
    EXPECT_EQ(values(nulls, "lumamount"), List{0}) << name;
    EXPECT_EQ(values(nulls, "lockAlpha"), List{0}) << name;
  }
  for (const char* uniform : {"uTime", "grainsize", "lumamount", "lockAlpha", "coloramount"})
    EXPECT_EQ(values(create("Grain"), uniform), List{-999}) << "the shader writes nothing: " << uniform;
}

TEST(GrainShaderValues, StartTimesComeFromTheSeededGenerator) {
  SeedGuard guard;
  flixel::FlxG::random->set_currentSeed(4242);
  // Declarators are initialised from left to right, so first really holds the earlier of the two
  // starts after seeding.
  const double first = startTime(create("GrainEffect")), second = startTime(create("GrainEffect"));
  EXPECT_NE(first, second) << "two made together start apart";
  flixel::FlxG::random->set_currentSeed(4242);
  // This also ties the two wrappers together: if one drew another random number before its start
  // time, the same seed would no longer give the same start.
  EXPECT_EQ(startTime(create("GrainChromaFuckingNightmare")), first) << "the same seed, the same start";
}

TEST(GrainShaderValues, SetChromeWritesTheThreeOffsets) {
  auto chroma = make<GrainChromaFuckingNightmare>();
  const Dynamic s(chroma->shader);
  for (const char* offset : {"rOffset", "gOffset", "bOffset"})
    EXPECT_EQ(values(s, offset), List{-999}) << offset;
  // Until this call the offsets are unwritten. Green stays at 0 as the fixed middle, with red and
  // blue moved equally far to opposite sides.
  chroma->setChrome(0.01);
  EXPECT_EQ(values(s, "rOffset"), List{0.01});
  EXPECT_EQ(values(s, "gOffset"), List{0});
  EXPECT_EQ(values(s, "bOffset"), List{-0.01});
}

// Bands of black, white, two mid-tones and transparency.
Ref<BitmapData> bands(int w, int h) {
  auto bitmap = make<BitmapData>(w, h, true, 0);
  // The tests address the bands by index, so the order counts: 0 and 1 are black and white, 2 is
  // the grey 0x33 with 51 / 255 = 0.2, and 4 is fully transparent. With w = 80 each band is 16
  // columns wide.
  const uint32_t colours[5] = {0xFF000000, 0xFFFFFFFF, 0xFF333333, 0xFF8040C0, 0x00000000};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bitmap->setPixel32(x, y, colours[x * 5 / w]);
  return bitmap;
}

Ref<GrainEffect> grainAt(double size, double lum, bool lock, double time) {
  auto grain = make<GrainEffect>(size, lum, lock);
  // Overwrites the random start that the constructor drew; without this the time would differ from
  // run to run.
  writeSingle(grain->shader->uTime.get(), Dynamic(time));
  return grain;
}

TEST(GrainShaderPixels, GrainSparesBlackAndWhiteAndCoversMidTones) {
  ZINDLE_REQUIRE_GL(device);
  const int w = 80, h = 32;
  auto bitmap = bands(w, h);
  auto grain = grainAt(1.6, 1, false, 3.7);
  const Image picture = drawn(*device, bitmap, grain->shader.get());
  std::set<uint32_t> midTones;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = picture.pixels[size_t(y * w + x)];
      const int band = x * 5 / w;
      if (band < 2) {
        ASSERT_TRUE(near(p, premultiplied(bitmap->getPixel32(x, y)), 1)) << "band " << band << " at " << x;
      }
      // A flat grey band without grain would leave one value in this set, so its size shows the
      // grain.
      if (band == 2) midTones.insert(p);
      // This covers the transparent band too: with the lock off, its alpha of 0 has to come out as
      // 255.
      ASSERT_EQ(p >> 24, 255u) << "opaque without the lock";
    }
  EXPECT_GT(midTones.size(), 8u) << "grain on luminance 0.2";
}

TEST(GrainShaderPixels, NoLuminanceResponseOrNoSizeMeansNoGrain) {
  ZINDLE_REQUIRE_GL(device);
  const int w = 80, h = 16;
  auto bitmap = bands(w, h);
  struct Case {
    const char* what;
    double size, lum;
  };
  for (const Case& c :
       {Case{"luminance amount 0", 1.6, 0}, Case{"size 0", 0, 1}, Case{"size below 0", -2, 1}}) {
    for (bool lock : {false, true}) {
      auto grain = grainAt(c.size, c.lum, lock, 5.1);
      const Image picture = drawn(*device, bitmap, grain->shader.get());
      EXPECT_EQ(agreement(picture,
                          [&](int x, int y) {
                            // With the grain off the texel comes through, except that the unlocked
                            // shader sets alpha to 1: the transparent band turns into opaque
                            // black. With the lock on it stays transparent.
                            Rgba t = premultiplied(bitmap->getPixel32(x, y));
                            if (!lock) t.a = 1;
                            return t;
                          }),
                1.0)
          << c.what << (lock ? ", alpha locked" : "");
    }
  }
}

TEST(GrainShaderPixels, TheAlphaLockKeepsTheTexelsAlpha) {
  ZINDLE_REQUIRE_GL(device);
  const int w = 80, h = 16;
  auto bitmap = bands(w, h);
  // The bands hold just alpha 0 and 255. These texels in row 5 add 0x80, which a lock that merely
  // told opaque from transparent would get wrong.
  for (int x = 0; x < w; x += 3) bitmap->setPixel32(x, 5, 0x80FF8000u);
  auto grain = grainAt(2, 1, true, 1.2);
  const Image picture = drawn(*device, bitmap, grain->shader.get());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      ASSERT_EQ(picture.pixels[size_t(y * w + x)] >> 24, bitmap->getPixel32(x, y) >> 24) << x << ", " << y;
}

TEST(GrainShaderPixels, ChromaSplitsRedRightAndBlueLeft) {
  ZINDLE_REQUIRE_GL(device);
  // The width makes the offset used below a whole number of texels: 0.01 * 200 = 2.
  const int w = 200, h = 4;
  auto line = make<BitmapData>(w, h, true, 0xFF000000);
  for (int y = 0; y < h; ++y) line->setPixel32(100, y, 0xFFFFFFFF);
  auto chroma = make<GrainChromaFuckingNightmare>(1.6, 1.0, false);
  const Image plain = drawn(*device, line, chroma->shader.get());
  // The offsets are still unwritten at this draw and must act as none. Black and white are spared
  // by the grain, so the picture has to match everywhere.
  EXPECT_EQ(agreement(plain, [&](int x, int y) { return premultiplied(line->getPixel32(x, y)); }), 1.0);

  chroma->setChrome(0.01);
  const Image split = drawn(*device, line, chroma->shader.get());
  for (int x = 0; x < w; ++x) {
    // The white column comes apart into its channels: red is read 2 texels to the left and shows
    // at 102, green stays at 100, and blue is read 2 to the right and shows at 98.
    const Rgba expected{x == 102 ? 1.0 : 0.0, x == 100 ? 1.0 : 0.0, x == 98 ? 1.0 : 0.0, 1};
    for (int y = 0; y < h; ++y) ASSERT_TRUE(near(split.pixels[size_t(y * w + x)], expected)) << x;
  }

  auto faded = make<BitmapData>(8, 8, true, 0x40FFFFFF);
  auto opaque = make<GrainChromaFuckingNightmare>(1.6, 1.0, false);
  auto locked = make<GrainChromaFuckingNightmare>(1.6, 1.0, true);
  const Rgba quarter = premultiplied(0x40FFFFFF);
  // Pixel 9 is (1, 1) of the 8 x 8 picture. Both draws keep the premultiplied colour of about
  // 0.25; the lock decides whether alpha is 1 or 0.25.
  EXPECT_TRUE(
      near(drawn(*device, faded, opaque->shader.get()).pixels[9], {quarter.r, quarter.g, quarter.b, 1}));
  EXPECT_TRUE(near(drawn(*device, faded, locked->shader.get()).pixels[9], quarter));
}

TEST(GrainShaderPixels, GrainFamilyMatchesItsGolden) {
  ZINDLE_REQUIRE_GL(device);
  auto bitmap = pattern(32, 32);
  auto grain = grainAt(1.6, 1, false, 2.5);
  auto coarse = grainAt(4, 0.5, true, 6.25);
  auto chroma = make<GrainChromaFuckingNightmare>(1.6, 1.0, false);
  // For 32 texels this is a split of 2, again a whole number.
  chroma->setChrome(1.0 / 16);
  Canvas canvas(*device, 96, 32);
  canvas.draw(bitmap, grain->shader.get(), 1, 0, 0);
  canvas.draw(bitmap, coarse->shader.get(), 1, 32, 0);
  canvas.draw(bitmap, chroma->shader.get(), 1, 64, 0);
  EXPECT_TRUE(testsupport::matchesGolden(canvas.finish(), "shader_family_grain"));
}

}  // namespace
}  // namespace tempra::objects::shader
