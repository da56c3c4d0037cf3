// The glitch and distortion shaders: their uniforms and properties, the
// sine displacements and the flip against the per-pixel formulas, and the
// noisy glitches by what they promise (where they stay still, how their
// slices move, when they are calm) and by golden pictures at fixed times.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/objects/shader/DistortBGEffect.h"
#include "tempra/objects/shader/DistortGlitchShader.h"
#include "tempra/objects/shader/FlipShader.h"
#include "tempra/objects/shader/Fuck.h"
#include "tempra/objects/shader/GlitchEffect.h"
#include "tempra/objects/shader/GlitchShaderA.h"
#include "tempra/objects/shader/GlitchShaderB.h"
#include "tempra/objects/shader/ShaderCanvas.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {
namespace {

using namespace shadertest;

TEST(GlitchShaderValues, WaveWrappersStoreAndMirrorTheirProperties) {
  for (const char* name : {"GlitchEffect", "DistortBGEffect"}) {
    const Dynamic wrapper = create(name, {Dynamic(2), Dynamic(10), Dynamic(0.05)});
    const Dynamic s = shaderOf(wrapper);
    EXPECT_EQ(values(s, "uTime"), List{0}) << name;
    EXPECT_EQ(values(s, "uSpeed"), List{2}) << name;
    EXPECT_EQ(values(s, "uFrequency"), List{10}) << name;
    EXPECT_EQ(values(s, "uWaveAmplitude"), List{0.05}) << name;
    // The properties are set by name, and the write must reach the uniform at once, with no update
    // between. 0.125 and -1.5 are exact in binary, which lets the reads below compare with
    // equality.
    runtime::Reflect::setProperty(wrapper, Symbol("waveAmplitude"), Dynamic(0.125));
    runtime::Reflect::setProperty(wrapper, Symbol("waveSpeed"), Dynamic(-1.5));
    EXPECT_EQ(values(s, "uWaveAmplitude"), List{0.125}) << name;
    EXPECT_EQ(values(s, "uSpeed"), List{-1.5}) << name;
    EXPECT_EQ(runtime::Reflect::field(wrapper, Symbol("waveAmplitude")).asFloat(), 0.125) << name;
    // The second call with 0 tells adding from assigning: 0 + 0.5 + 0 leaves 0.5, while an update
    // that stored its argument would leave 0.
    call(wrapper, "update", {Dynamic(0.5)});
    call(wrapper, "update", {Dynamic(0)});
    EXPECT_EQ(values(s, "uTime"), List{0.5}) << name;

    const Dynamic nulls = create(name, {Dynamic(), Dynamic(), Dynamic()});
    for (const char* uniform : {"uSpeed", "uFrequency", "uWaveAmplitude"})
      EXPECT_EQ(values(shaderOf(nulls), uniform), List{0}) << name << " " << uniform;
  }
}

TEST(GlitchShaderValues, StandAloneGlitchesStartWithTheirZeros) {
  struct Case {
    const char* shader;
    std::vector<std::pair<const char*, List>> written;
  };
  // The shaders are made bare here, without a wrapper. Those that write their own starting values
  // show them; a list of -999 is what comes back for a uniform the shader has not written. A
  // resolution that starts at zero must have two entries, one for each direction.
  const std::vector<Case> cases = {
      {"GlitchShaderA", {{"iResolution", {0, 0}}, {"GlitchAmount", {0}}, {"iTime", {0}}}},
      {"GlitchShaderB", {{"iTime", {0}}, {"iResolution", {0, 0}}, {"Amount", {0}}}},
      {"Fuck", {{"AMT", {0}}, {"SPEED", {0.6}}, {"iTime", {0}}}},
      {"DistortGlitchShader", {{"iTime", {-999}}, {"enabled", {-999}}, {"iResolution", {-999}}}},
      {"GlitchShader",
       {{"uTime", {-999}}, {"uSpeed", {-999}}, {"uFrequency", {-999}}, {"uWaveAmplitude", {-999}}}},
      {"DistortBGShader", {{"uTime", {-999}}, {"uWaveAmplitude", {-999}}}},
  };
  for (const Case& c : cases) {
    const Dynamic s = create(c.shader);
    for (const auto& [name, list] : c.written) EXPECT_EQ(values(s, name), list) << c.shader << " " << name;
  }
  EXPECT_NO_THROW(create("FlipShader"));
}

TEST(GlitchShaderValues, AmountAndSpeedPropertiesReadAndGrowTheirUniform) {
  struct Case {
    const char* shader;
    const char* property;
    const char* uniform;
  };
  for (const Case& c :
       {Case{"GlitchShaderA", "amount", "GlitchAmount"}, Case{"GlitchShaderB", "amount", "Amount"},
        Case{"Fuck", "amount", "AMT"}, Case{"Fuck", "speed", "SPEED"}}) {
    const Dynamic s = create(c.shader);
    const Symbol property(c.property);
    runtime::Reflect::setProperty(s, property, Dynamic(0.75));
    EXPECT_EQ(values(s, c.uniform), List{0.75}) << c.shader << "." << c.property;
    EXPECT_EQ(runtime::Reflect::getProperty(s, property).asFloat(), 0.75);
    // From here the list is changed from outside, first emptied and then removed. The getter must
    // look at the list before its first entry, and the setter must be able to build the list again
    // from null.
    parameter(s, c.uniform)->value = runtime::makeArray();
    EXPECT_EQ(runtime::Reflect::getProperty(s, property).asFloat(), 0) << "an emptied list reads 0";
    parameter(s, c.uniform)->value = nullptr;
    EXPECT_EQ(runtime::Reflect::getProperty(s, property).asFloat(), 0) << "a missing list reads 0";
    runtime::Reflect::setProperty(s, property, Dynamic(0.5));
    EXPECT_EQ(values(s, c.uniform), List{0.5}) << "a write grows it";
  }
}

// CPU forms of the displacements: unfiltered reads clamped at the edges.
struct Wave {
  // Initialisers rely on this order: time comes first here, while the wrappers' constructors take
  // speed, frequency and amplitude and get their time through update.
  double time, speed, frequency, amplitude;
};

// u and v run from 0 to 1. Each offset is scaled by the other coordinate over its own: at u =
// 0.25, v = 0.5 and amplitude 0.02 the sideways reach is 0.02 / 0.25 * 0.5 = 0.04 and the vertical
// one 0.02 / 0.5 * 0.25 = 0.01.
Rgba glitchReference(const BitmapData& bitmap, double u, double v, const Wave& w) {
  // Both coordinates are divisors below, so this return has to come first.
  if (u == 0 || v == 0) return texel(bitmap, u, v);
  const double ox = std::sin(v * w.frequency + w.time * w.speed) * (w.amplitude / u * v);
  const double oy = std::sin(u * w.frequency - w.time * w.speed) * (w.amplitude / v * u);
  return texel(bitmap, u + ox, v + oy);
}

// Unlike glitchReference it divides by u alone, so v = 0 needs no guard: the sideways offset is
// then 0 and the vertical one is a plain sine times the amplitude.
Rgba distortBGReference(const BitmapData& bitmap, double u, double v, const Wave& w) {
  // At u = 0 both offsets stay 0, the two reads hit the same texel and the alpha doubles; the edge
  // test below counts on that.
  double ox = 0, oy = 0;
  if (u != 0) {
    ox = std::sin(u * w.frequency + w.time * w.speed) * (w.amplitude / u * v);
    oy = std::sin(v * w.frequency - w.time * w.speed) * w.amplitude;
  }
  Rgba c = texel(bitmap, u, v);
  c.a += texel(bitmap, u + ox, v + oy).a;
  return c;
}

// A picture with half-transparent rings, so that added alpha shows.
Ref<BitmapData> rings(int n) {
  auto bitmap = make<BitmapData>(n, n, true, 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double r = std::hypot(x - n / 2.0, y - n / 2.0);
      // The whole part of the radius picks the ring: 0 to 2 is visible, 3 to 5 clear, 6 to 8
      // visible again. Alpha 0x60 is 96, so two visible texels add up to 192 and stay below 255,
      // where the sum would be cut off.
      const uint32_t alpha = int(r) % 6 < 3 ? 0x60 : 0x00;
      // Red grows with x and green with y, so a read displaced in either direction changes the
      // colour. For n = 48 the last column gets 47 * 255 / 48 = 249.
      bitmap->setPixel32(x, y, alpha << 24 | uint32_t(x * 255 / n) << 16 | uint32_t(y * 255 / n) << 8 | 0x80);
    }
  return bitmap;
}

TEST(GlitchShaderPixels, SineDisplacementsFollowTheFormulas) {
  ZINDLE_REQUIRE_GL(device);
  const int n = 48;
  auto bitmap = rings(n);
  for (const Wave& w : {Wave{0.7, 2, 10, 0.02}, Wave{3.1, -1, 25, 0.004}, Wave{0, 1, 5, 0}}) {
    auto glitch = make<GlitchEffect>(w.speed, w.frequency, w.amplitude);
    // A fresh wrapper starts at time 0, so one update puts w.time itself in the uniform; a second
    // one would add to it.
    glitch->update(w.time);
    auto distort = make<DistortBGEffect>(w.speed, w.frequency, w.amplitude);
    distort->update(w.time);
    const Image glitched = drawn(*device, bitmap, glitch->shader.get());
    const Image outlined = drawn(*device, bitmap, distort->shader.get());
    // Moved reads may fall next to a texel border, where the GPU's floats and the doubles used
    // here can pick different neighbours; the 3 percent leaves room for that. Without displacement
    // the reads sit on texel centres and need no room.
    const double minimum = w.amplitude == 0 ? 1.0 : 0.97;
    EXPECT_GE(
        agreement(glitched,
                  [&](int x, int y) { return glitchReference(*bitmap, (x + 0.5) / n, (y + 0.5) / n, w); }),
        minimum)
        << "GlitchShader, amplitude " << w.amplitude;
    EXPECT_GE(
        agreement(outlined,
                  [&](int x, int y) { return distortBGReference(*bitmap, (x + 0.5) / n, (y + 0.5) / n, w); }),
        minimum)
        << "DistortBGShader, amplitude " << w.amplitude;
  }
}

TEST(GlitchShaderPixels, AmplitudeAssignedOnTheWrapperShowsAtTheNextDraw) {
  ZINDLE_REQUIRE_GL(device);
  const int n = 32;
  auto bitmap = rings(n);
  // The same wrapper and shader serve both draws, so the second picture changes only if the draw
  // takes up the new uniform value.
  auto glitch = make<GlitchEffect>(1.0, 12.0, 0.0);
  glitch->update(0.4);
  const Image still = drawn(*device, bitmap, glitch->shader.get());
  EXPECT_EQ(agreement(still, [&](int x, int y) { return premultiplied(bitmap->getPixel32(x, y)); }), 1.0);
  runtime::Reflect::setProperty(Dynamic(glitch), Symbol("waveAmplitude"), Dynamic(0.03));
  const Image moved = drawn(*device, bitmap, glitch->shader.get());
  const Wave w{0.4, 1, 12, 0.03};
  EXPECT_GT(
      agreement(moved,
                [&](int x, int y) { return glitchReference(*bitmap, (x + 0.5) / n, (y + 0.5) / n, w); }),
      0.97);
  // If the displaced picture were still close to the unmoved one, the comparison with the formula
  // would prove little.
  EXPECT_LT(agreement(moved, [&](int x, int y) { return premultiplied(bitmap->getPixel32(x, y)); }), 0.9);
}

TEST(GlitchShaderPixels, TheEdgesWhereTheAmplitudeDividesByZeroStayInPlace) {
  ZINDLE_REQUIRE_GL(device);
  const int n = 16;
  auto bitmap = rings(n);
  auto glitch = make<GlitchEffect>(1.0, 7.0, 0.05);
  auto distort = make<DistortBGEffect>(1.0, 7.0, 0.05);
  struct Case {
    const char* what;
    FlxGraphicsShader* shader;
    std::array<double, 2> from, to;
    bool doubled;
  };
  // Drawing the whole sprite does not reach the zero edge: the pixel centres of a 16 texel picture
  // start at 0.5 / 16 = 0.03125. Explicit texture coordinates put the whole canvas on u = 0 or v =
  // 0 instead.
  const std::vector<Case> cases = {
      {"GlitchShader, column u = 0", glitch->shader.get(), {0, 0.1}, {0, 0.9}, false},
      {"GlitchShader, row v = 0", glitch->shader.get(), {0.1, 0}, {0.9, 0}, false},
      {"DistortBGShader, column u = 0", distort->shader.get(), {0, 0.1}, {0, 0.9}, true},
  };
  for (const Case& c : cases) {
    Canvas canvas(*device, n, n);
    canvas.drawTriangles(bitmap, c.shader, c.from, c.to);
    const Image picture = canvas.finish();
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // The coordinates are interpolated at pixel centres. In the first case u stays 0 and row 1
        // has v = 0.1 + 0.8 * 1.5 / 16 = 0.175.
        const double u = c.from[0] + (c.to[0] - c.from[0]) * (x + 0.5) / n;
        const double v = c.from[1] + (c.to[1] - c.from[1]) * (y + 0.5) / n;
        Rgba expected = texel(*bitmap, u, v);
        if (c.doubled) expected.a *= 2;
        ASSERT_TRUE(near(picture.pixels[size_t(y * n + x)], expected)) << c.what << " at " << x << ", " << y;
      }
  }
}

TEST(GlitchShaderPixels, GlitchesAtRestDrawTheSpriteUnchanged) {
  ZINDLE_REQUIRE_GL(device);
  const int n = 32;
  auto bitmap = rings(n);
  struct Case {
    const char* what;
    // Each shader is built when its case runs, and the Ref that is returned owns it during the
    // draw.
    std::function<Ref<FlxGraphicsShader>()> shader;
  };
  const std::vector<Case> cases = {
      {"GlitchShaderA amount 0",
       [] {
         auto s = make<GlitchShaderA>();
         // Time is given a value other than 0, so that the stillness comes from the amount and not
         // from a clock at its start.
         writeSingle(s->iTime.get(), Dynamic(1.7));
         return Ref<FlxGraphicsShader>(s);
       }},
      {"GlitchShaderA amount sqrt(0.5)",
       [] {
         auto s = make<GlitchShaderA>();
         // This is larger than the 0.5 that glitches at the end of the test, so rest does not mean
         // a small amount. Its square is 0.5, against 0.25 for the moving one.
         s->set_amount(std::sqrt(0.5));
         writeSingle(s->iTime.get(), Dynamic(1.7));
         return Ref<FlxGraphicsShader>(s);
       }},
      {"GlitchShaderB amount 0",
       [] {
         auto s = make<GlitchShaderB>();
         writeSingle(s->iTime.get(), Dynamic(2.5));
         return Ref<FlxGraphicsShader>(s);
       }},
      {"Fuck amount 0",
       [] {
         auto s = make<Fuck>();
         writeSingle(s->iTime.get(), Dynamic(0.8));
         return Ref<FlxGraphicsShader>(s);
       }},
  };
  for (const Case& c : cases) {
    Ref<FlxGraphicsShader> shader = c.shader();
    const Image picture = drawn(*device, bitmap, shader.get());
    EXPECT_EQ(agreement(picture, [&](int x, int y) { return premultiplied(bitmap->getPixel32(x, y)); }), 1.0)
        << c.what;
  }
  // The counterpart, at the time used for the still cases of GlitchShaderA: a shader that ignored
  // its amount and drew the sprite plainly would fail here.
  auto moving = make<GlitchShaderA>();
  moving->set_amount(0.5);
  writeSingle(moving->iTime.get(), Dynamic(1.7));
  EXPECT_LT(agreement(drawn(*device, bitmap, moving.get()),
                      [&](int x, int y) { return premultiplied(bitmap->getPixel32(x, y)); }),
            0.9)
      << "beside the zeros of its modulus it glitches";
}

TEST(GlitchShaderPixels, AZeroResolutionCountsAsTheTextureSize) {
  ZINDLE_REQUIRE_GL(device);
  const int w = 40, h = 24;
  auto bitmap = pattern(w, h);
  auto a = make<GlitchShaderA>();
  a->set_amount(0.4);
  auto b = make<GlitchShaderB>();
  b->set_amount(0.6);
  auto d = make<DistortGlitchShader>();
  struct Case {
    const char* what;
    FlxGraphicsShader* shader;
    ShaderParameter* time;
    ShaderParameter* resolution;
  };
  for (const Case& c : {Case{"GlitchShaderA", a.get(), a->iTime.get(), a->iResolution.get()},
                        Case{"GlitchShaderB", b.get(), b->iTime.get(), b->iResolution.get()},
                        Case{"DistortGlitchShader", d.get(), d->iTime.get(), d->iResolution.get()}}) {
    writeSingle(c.time, Dynamic(1.35));
    // The two draws differ in this list alone, with the same time and amount, so the pictures are
    // compared bit for bit.
    c.resolution->value = runtime::makeArray({Dynamic(0), Dynamic(0)});
    const Image zero = drawn(*device, bitmap, c.shader);
    c.resolution->value = runtime::makeArray({Dynamic(double(w)), Dynamic(double(h))});
    const Image sized = drawn(*device, bitmap, c.shader);
    EXPECT_EQ(zero.pixels, sized.pixels) << c.what;
  }
}

// A grey ramp along x, the same on every row: a row read shifted sideways
// by k texels shows the ramp moved by k.
Ref<BitmapData> ramp(int w, int h) {
  auto bitmap = make<BitmapData>(w, h, true, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The factor 4 lets a channel value be turned back into its column. It also limits the width
      // to 64: column 63 gives 252, while column 64 would give 256 and run into the next channel.
      const uint32_t g = uint32_t(x * 4);
      bitmap->setPixel32(x, y, 0xFF000000u | g << 16 | g << 8 | g);
    }
  return bitmap;
}

TEST(GlitchShaderPixels, FuckShiftsAtMostTenShortSlicesByAtMostHalfTheWidth) {
  ZINDLE_REQUIRE_GL(device);
  const int w = 64, h = 64;
  auto bitmap = ramp(w, h);
  for (double time : {0.1, 0.45, 1.2, 2.75}) {
    auto fuck = make<Fuck>();
    fuck->set_amount(1);
    writeSingle(fuck->iTime.get(), Dynamic(time));
    const Image picture = drawn(*device, bitmap, fuck.get());
    auto channel = [&](int x, int y, int c) {
      return int(picture.pixels[size_t(y * w + x)] >> (16 - 8 * c) & 0xFF);
    };
    // One channel (the same everywhere) comes from the shifted read; the
    // other two agree on every pixel and carry the slice.
    int kept = -1;
    // c is the channel tried as the odd one out, a and b are the two others. For c = 1 these are
    // blue and red; if they match on every pixel, a is kept as the channel to measure the slices
    // in. When all three agree, the first try succeeds.
    for (int c = 0; c < 3 && kept < 0; ++c) {
      const int a = (c + 1) % 3, b = (c + 2) % 3;
      bool agree = true;
      for (int y = 0; y < h && agree; ++y)
        for (int x = 0; x < w && agree; ++x) agree = channel(x, y, a) == channel(x, y, b);
      if (agree) kept = a;
    }
    ASSERT_GE(kept, 0) << time;
    std::vector<int> shift(h);
    for (int y = 0; y < h; ++y) {
      // Measured in the middle because clamping hides shifts near the edges. A value of 160 there
      // came from column 160 / 4 = 40, so the row moved by 40 - 32 = 8.
      shift[size_t(y)] = channel(w / 2, y, kept) / 4 - w / 2;
      EXPECT_LE(std::abs(shift[size_t(y)]), w / 2) << time << " row " << y;
      // The one measured shift must explain the whole row, edges included: with a shift of 8,
      // column 60 asks for 68, is clamped to 63 and shows 252.
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(channel(x, y, kept), std::min(w - 1, std::max(0, x + shift[size_t(y)])) * 4)
            << "row " << y << " moves as one, at " << time;
    }
    std::set<int> shifts;
    int run = 0;
    for (int y = 0; y < h; ++y) {
      // Length of the current run of rows with equal shift. Row 0 starts at 1 without a look at
      // the row above, which does not exist.
      run = y > 0 && shift[size_t(y)] == shift[size_t(y - 1)] ? run + 1 : 1;
      // Rows at shift 0 are not counted as slices and may run on without limit. The set holds
      // distinct shifts, so two slices moved equally count once.
      if (shift[size_t(y)] != 0) {
        shifts.insert(shift[size_t(y)]);
        EXPECT_LE(run, h / 4) << "a slice is at most a quarter high, at " << time;
      }
    }
    EXPECT_LE(shifts.size(), 10u) << time;
    // At least one slice has to move, or an undistorted picture would pass the upper limits above.
    EXPECT_GE(shifts.size(), 1u) << time;
  }
}

TEST(GlitchShaderPixels, FuckChangesItsPattern36TimesASecond) {
  ZINDLE_REQUIRE_GL(device);
  auto bitmap = pattern(32, 32);
  auto fuck = make<Fuck>();
  fuck->set_amount(1);
  // Changes just the time of the one shader. SPEED stays at the 0.6 it starts with, so the rate is
  // tested for that setting.
  auto at = [&](double time) {
    writeSingle(fuck->iTime.get(), Dynamic(time));
    return drawn(*device, bitmap, fuck.get()).pixels;
  };
  // One pattern through each 1/36 s; the patterns of the steps vary.
  std::set<std::vector<uint32_t>> patterns;
  for (int step = 0; step < 12; ++step) {
    // The three samples keep clear of the ends of a step, where rounding could land in its
    // neighbour. Step 3 runs from 0.0833 to 0.1111 s and is sampled at 0.0889, 0.0972 and 0.1056.
    const std::vector<uint32_t> early = at((step + 0.2) / 36);
    EXPECT_EQ(early, at((step + 0.5) / 36)) << "step " << step;
    EXPECT_EQ(early, at((step + 0.8) / 36)) << "step " << step;
    patterns.insert(early);
  }
  // Half of the 12 are enough: patterns may repeat, but a frozen picture would give 1.
  EXPECT_GE(patterns.size(), 6u);
}

TEST(GlitchShaderPixels, FlipTurnsThePicture) {
  ZINDLE_REQUIRE_GL(device);
  const int w = 12, h = 8;
  auto source = pattern(w, h);
  auto flip = make<FlipShader>();
  const Image picture = drawn(*device, source, flip.get());
  // Both axes are reversed, which is a half turn and not a mirror image: pixel (0, 0) must show
  // texel (11, 7).
  EXPECT_EQ(agreement(picture,
                      [&](int x, int y) { return premultiplied(source->getPixel32(w - 1 - x, h - 1 - y)); }),
            1.0);
  EXPECT_TRUE(near(picture.pixels[size_t(h * w - 1)], premultiplied(source->getPixel32(0, 0))));
}

// How far a flat grey is moved, on average over the picture (premultiplied
// channels and alpha).
double disturbance(const Image& picture) {
  // Untouched grey does not give exactly 0, since 0x80 is 128 / 255 = 0.50196: such a pixel adds 3
  // * 0.00196, about 0.006. A fully transparent one adds 3 * 0.5 + 1 = 2.5. The picture must have
  // pixels, as the sum is divided by their number.
  double sum = 0;
  for (uint32_t p : picture.pixels) {
    const double a = double(p >> 24) / 255;
    for (int shift : {16, 8, 0}) sum += std::abs(double((p >> shift) & 0xFF) / 255 * a - 0.5);
    sum += std::abs(a - 1);
  }
  return sum / double(picture.pixels.size());
}

TEST(GlitchShaderPixels, DistortGlitchIsCalmInTheSecondHalfOfEveryThreeSeconds) {
  ZINDLE_REQUIRE_GL(device);
  auto grey = solid(0xFF808080, 32, 32);
  auto shader = make<DistortGlitchShader>();
  auto at = [&](double time) {
    writeSingle(shader->iTime.get(), Dynamic(time));
    return disturbance(drawn(*device, grey, shader.get()));
  };
  // The most disturbed calm picture against the least disturbed strong one.
  double calm = 0, strong = 1e9;
  // Within their three seconds these times are 1.55, 2.2, 2.95, 1.6, 2.4 and 1.7, all past the
  // half at 1.5. The strong ones lie just after a start, at 0.02, 0.05, 0.1 and 0.15.
  for (double t : {1.55, 2.2, 2.95, 4.6, 5.4, 7.7}) calm = std::max(calm, at(t));
  for (double t : {0.02, 3.05, 6.1, 9.15}) strong = std::min(strong, at(t));
  // The calm half need not be perfectly still, so the limit is relative: 1.3 times the worst calm
  // value must stay below the weakest strong one.
  EXPECT_LT(calm * 1.3, strong) << "calm " << calm << ", strong " << strong;
}

TEST(GlitchShaderPixels, GlitchFamilyMatchesItsGoldenAtFixedTimes) {
  ZINDLE_REQUIRE_GL(device);
  auto bitmap = rings(32);
  auto glitch = make<GlitchEffect>(2.0, 10.0, 0.02);
  glitch->update(0.6);
  auto distort = make<DistortBGEffect>(1.0, 8.0, 0.03);
  distort->update(1.1);
  auto a = make<GlitchShaderA>();
  a->set_amount(0.4);
  writeSingle(a->iTime.get(), Dynamic(1.3));
  auto b = make<GlitchShaderB>();
  b->set_amount(0.5);
  writeSingle(b->iTime.get(), Dynamic(0.7));
  auto fuck = make<Fuck>();
  fuck->set_amount(0.6);
  writeSingle(fuck->iTime.get(), Dynamic(0.5));
  auto storm = make<DistortGlitchShader>();
  writeSingle(storm->iTime.get(), Dynamic(0.4));
  // This is the order of the tiles from left to right in the stored picture, so an entry added or
  // moved changes the result. The null at the end draws the bitmap with none of these shaders. The
  // pointers are borrowed from the Refs above, which have to outlive the draws.
  const std::vector<FlxGraphicsShader*> shaders = {
      glitch->shader.get(), distort->shader.get(), a.get(), b.get(), fuck.get(), storm.get(), nullptr};
  Canvas canvas(*device, int(shaders.size()) * 32, 32);
  for (size_t i = 0; i < shaders.size(); ++i) canvas.draw(bitmap, shaders[i], 1, double(i) * 32, 0);
  EXPECT_TRUE(testsupport::matchesGolden(canvas.finish(), "shader_family_glitch"));
}

}  // namespace
}  // namespace tempra::objects::shader
