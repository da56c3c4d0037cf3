// The television and tape shaders: what construction, the setters and
// `update` leave in the uniforms, and their pictures on the GPU against
// the per-pixel formulas where those are deterministic, by their stated
// properties where noise drives them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "platform/app/Stage.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/objects/shader/NTSCGlitch.h"
#include "tempra/objects/shader/NTSCSFilter.h"
#include "tempra/objects/shader/ScanlineEffect.h"
#include "tempra/objects/shader/ShaderCanvas.h"
#include "tempra/objects/shader/ShaderValues.h"
#include "tempra/objects/shader/TVStatic.h"
#include "tempra/objects/shader/VCRDistortionEffect.h"

namespace tempra::objects::shader {
namespace {

using namespace shadertest;

// The stage size put back after a test that changes it.
struct StageSize {
  // The old size is read in the initialiser list, before the body overwrites it. The stage is
  // shared by the tests, so the destructor has to put it back, and it does so on an early return
  // from a failed ASSERT too.
  StageSize(int w, int h)
      : width(platform::app::Stage::current().stageWidth()),
        height(platform::app::Stage::current().stageHeight()) {
    platform::app::Stage::current().setSize(w, h);
  }
  ~StageSize() { platform::app::Stage::current().setSize(width, height); }
  int width, height;
};

TEST(ScreenShaderValues, VCRDistortionEffectWritesItsFlagsAndTheStageSize) {
  // The stage is resized before the effect is made, because the constructor already writes
  // iResolution.
  StageSize stage(800, 600);
  // The arguments are glitch, distortion, perspective and moving vignette, in that order.
  // vignetteOn and scanlinesOn have no argument here and are expected to start at 1.
  auto vcr = make<VCRDistortionEffect>(0.5, false, true, false);
  const Dynamic s(vcr->shader);
  struct Case {
    const char* name;
    List list;
  };
  for (const Case& c : {Case{"iTime", {0}},
                        {"vignetteOn", {1}},
                        {"perspectiveOn", {1}},
                        {"distortionOn", {0}},
                        {"scanlinesOn", {1}},
                        {"vignetteMoving", {0}},
                        {"glitchModifier", {0.5}},
                        {"iResolution", {800, 600}}})
    EXPECT_EQ(values(s, c.name), c.list) << c.name;

  platform::app::Stage::current().setSize(1024, 768);
  vcr->update(0.25);
  EXPECT_EQ(values(s, "iTime"), List{0.25});
  EXPECT_EQ(values(s, "iResolution"), (List{1024, 768})) << "read again at every update";
  // A zero step must leave 0.25 standing: update adds to the time, whereas plain assignment would
  // put it back to 0.
  vcr->update(0);
  EXPECT_EQ(values(s, "iTime"), List{0.25});
}

TEST(ScreenShaderValues, VCRDistortionSettersWriteElementZero) {
  auto vcr = make<VCRDistortionEffect>(1.0);
  const Dynamic s(vcr->shader);
  vcr->setVignette(false);
  vcr->setPerspective(false);
  vcr->setDistortion(false);
  vcr->setScanlines(false);
  vcr->setVignetteMoving(false);
  vcr->setGlitchModifier(0.25);
  for (const char* flag : {"vignetteOn", "perspectiveOn", "distortionOn", "scanlinesOn", "vignetteMoving"})
    EXPECT_EQ(values(s, flag), List{0}) << flag;
  EXPECT_EQ(values(s, "glitchModifier"), List{0.25});

  // A list a script emptied grows back to one element; a longer one keeps
  // its tail.
  parameter(s, "vignetteOn")->value = runtime::makeArray();
  // Element 0 goes from 1.5 to 3 through the setter below, while the 7 behind it must survive.
  parameter(s, "glitchModifier")->value = runtime::makeArray({Dynamic(1.5), Dynamic(7)});
  vcr->setVignette(true);
  vcr->setGlitchModifier(3);
  EXPECT_EQ(values(s, "vignetteOn"), List{1});
  EXPECT_EQ(values(s, "glitchModifier"), (List{3, 7}));
}

TEST(ScreenShaderValues, ShadersWithTheirOwnTimeStartAndAdvance) {
  struct Case {
    const char* what;
    Dynamic shader;
    std::vector<std::pair<const char*, List>> written;
    const char* time;
  };
  // For NTSCSFilter a null argument counts as left out and gives 1, whereas an explicit 0 is kept.
  // The shaders are created while the table is built, so the rows share no state.
  const std::vector<Case> cases = {
      {"NTSCSFilter()", create("NTSCSFilter"), {{"uFrame", {0}}, {"uScanlineEffect", {1}}}, "uFrame"},
      {"NTSCSFilter(null)", create("NTSCSFilter", {Dynamic()}), {{"uScanlineEffect", {1}}}, "uFrame"},
      {"NTSCSFilter(0)", create("NTSCSFilter", {Dynamic(0)}), {{"uScanlineEffect", {0}}}, "uFrame"},
      {"NTSCGlitch()",
       create("NTSCGlitch"),
       {{"time", {0}},
        {"resolution", {double(flixel::FlxG::width), double(flixel::FlxG::height)}},
        {"glitchAmount", {2}}},
       "time"},
      {"NTSCGlitch(7)", create("NTSCGlitch", {Dynamic(7)}), {{"glitchAmount", {7}}}, "time"},
      {"TVStatic",
       create("TVStatic"),
       {{"iTime", {0}}, {"strengthMulti", {1}}, {"imtoolazytonamethis", {0}}},
       "iTime"},
  };
  for (const Case& c : cases) {
    // The starting values are compared first, since the updates below overwrite the time uniform.
    for (const auto& [name, list] : c.written)
      EXPECT_EQ(values(c.shader, name), list) << c.what << " " << name;
    // 0.5 + 0.25 + 0 gives 0.75, and these steps are exact in binary, so the sum can be compared
    // with plain equality.
    call(c.shader, "update", {Dynamic(0.5)});
    call(c.shader, "update", {Dynamic(0.25)});
    call(c.shader, "update", {Dynamic(0)});
    EXPECT_EQ(values(c.shader, c.time), List{0.75}) << c.what;
  }
}

TEST(ScreenShaderValues, NTSCGlitchSetGlitchAndScanlineEffectLock) {
  const Dynamic glitch = create("NTSCGlitch");
  call(glitch, "setGlitch", {Dynamic(3.5)});
  EXPECT_EQ(values(glitch, "glitchAmount"), List{3.5});
  call(glitch, "setGlitch", {Dynamic()});
  EXPECT_EQ(values(glitch, "glitchAmount"), List{0}) << "null counts as 0";

  // ScanlineEffect wraps its shader, hence shaderOf; NTSCGlitch above is the shader itself and is
  // read directly. A null lock counts as false.
  EXPECT_EQ(values(shaderOf(create("ScanlineEffect", {Dynamic(true)})), "lockAlpha"), List{1});
  EXPECT_EQ(values(shaderOf(create("ScanlineEffect", {Dynamic()})), "lockAlpha"), List{0});
  // -999 is what `values` returns for a uniform that exists but has no value list, so lockAlpha is
  // first written by the wrapper.
  EXPECT_EQ(values(create("ScanlineShader"), "lockAlpha"), List{-999}) << "the shader writes nothing itself";
  // A null glitch becomes 0 here, unlike the null of NTSCSFilter, which selects the default of 1.
  // The flags left out of the call default to on.
  const Dynamic vcr = create("VCRDistortionEffect", {Dynamic()});
  EXPECT_EQ(values(shaderOf(vcr), "glitchModifier"), List{0});
  EXPECT_EQ(values(shaderOf(vcr), "distortionOn"), List{1});
  EXPECT_EQ(values(shaderOf(vcr), "vignetteMoving"), List{1});
}

// CPU forms of the per-pixel formulas; texture reads are unfiltered and
// clamp at the edges, as the sprite draws do.
struct VcrSettings {
  // The field order matters, because the test tables fill this struct by position: time, glitch,
  // vignette, perspective, distortion, moving. The effect's constructor takes distortion before
  // perspective.
  double time = 0;
  double glitch = 1;
  bool vignette = true, perspective = true, distortion = true, moving = true;
};

// Exact at time 0, where the noise term vanishes.
Rgba vcrAtTimeZero(const BitmapData& bitmap, double u, double v, const VcrSettings& s) {
  // A switch that is 1 while its sine reaches the threshold t. At time 0 the wobble's sin(4) =
  // -0.76 is below 0.3, so it is off, while the roll's sin(2) = 0.909 passes 0.9, so it is on.
  auto onOff = [&](double a, double b, double t) {
    return std::sin(s.time + a * std::cos(s.time * b)) >= t ? 1.0 : 0.0;
  };
  auto video = [&](double px, double py) {
    if (s.distortion) {
      // m is the height of a band that sweeps down the picture once every 4 seconds. The wobble is
      // strongest there, with window 1, and falls to 1/6 at a distance of 0.5.
      const double m = glslMod(s.time / 4, 1);
      const double window = 1 / (1 + 20 * (py - m) * (py - m));
      px += std::sin(py * 10 + s.time) / 50 * onOff(4, 4, 0.3) * (1 + std::cos(s.time * 80)) * window * 2 *
            s.glitch;
      // At time 0 this is 0.4 * 1 * 0.5 = 0.2, so glitch 1 rolls the picture by a fifth of its
      // height and glitch 0.5 by a tenth.
      const double shift =
          0.4 * onOff(2, 3, 0.9) *
          (std::sin(s.time) * std::sin(s.time * 20) + 0.5 + 0.1 * std::sin(s.time * 200) * std::cos(s.time));
      // The roll wraps: 0.9 + 0.2 becomes 0.1. With distortion off nothing wraps, and `texel`
      // clamps at the edge instead.
      py = glslMod(py + shift * s.glitch, 1);
    }
    return texel(bitmap, px, py);
  };
  double cx = u, cy = v;
  // Bends the picture like a tube. qy is scaled by the qx that is already bent, so the two lines
  // can't be swapped. The corner u = v = 0 ends near (-0.030, -0.048), outside the picture, and is
  // cleared by the range check at the end.
  if (s.perspective) {
    double qx = (u - 0.5) * 2.2, qy = (v - 0.5) * 2.2;
    qx *= 1 + qy * qy / 25;
    qy *= 1 + qx * qx / 16;
    cx = (qx / 2 + 0.5) * 0.92 + 0.04;
    cy = (qy / 2 + 0.5) * 0.92 + 0.04;
  }
  // Just the alpha of this read survives; the next lines replace red, green and blue with reads at
  // slightly shifted positions, plus a lift of 0.05 and a faint echo.
  Rgba c = video(cx, cy);
  c.r = video(cx + 0.001, cy + 0.001).r + 0.05 +
        0.08 * video(0.75 * 0.025 + cx + 0.001, 0.75 * -0.027 + cy + 0.001).r;
  c.g = video(cx, cy - 0.002).g + 0.05 + 0.05 * video(0.75 * -0.022 + cx, 0.75 * -0.02 + cy - 0.002).g;
  c.b = video(cx - 0.002, cy).b + 0.05 + 0.08 * video(0.75 * -0.02 + cx - 0.002, 0.75 * -0.018 + cy).b;
  // The tone curve runs over alpha as well. It maps 0 to 0 and 1 to 1, so opaque pixels stay
  // opaque at this step.
  for (double* ch : {&c.r, &c.g, &c.b, &c.a}) *ch = std::min(1.0, std::max(0.0, 0.6 * *ch + 0.4 * *ch * *ch));
  // k sets how fast the vignette darkens towards the edges. At time 0 the moving one has 3 + 0.3
  // sin(5) = 2.71; the still one has 1, which leaves 0.75 at the middle of an edge.
  const double k = s.moving ? 3 + 0.3 * std::sin(s.time + 5 * std::cos(s.time * 5)) : 1;
  const double vig = (1 - k * (cy - 0.5) * (cy - 0.5)) * (1 - k * (cx - 0.5) * (cx - 0.5));
  // 0.95 is the picture's share once 5 % noise is mixed in. The noise adds nothing at time 0, but
  // the picture is still scaled.
  for (double* ch : {&c.r, &c.g, &c.b, &c.a}) *ch = (s.vignette ? *ch * vig : *ch) * 0.95;
  // The bent position decides, before any roll or wobble. With perspective off it equals (u, v),
  // which lies inside for pixel centres, so nothing is cleared.
  if (cx < 0 || cx > 1 || cy < 0 || cy > 1) return {0, 0, 0, 0};
  return c;
}

Ref<VCRDistortionEffect> vcrWith(const VcrSettings& s) {
  // The arguments follow the constructor's order, not that of VcrSettings. The vignette flag needs
  // the setter, and since time starts at 0 a single update lands exactly on s.time.
  auto vcr = make<VCRDistortionEffect>(s.glitch, s.distortion, s.perspective, s.moving);
  vcr->setVignette(s.vignette);
  vcr->update(s.time);
  return vcr;
}

TEST(ScreenShaderPixels, VCRDistortionFollowsTheFormulasAtTimeZero) {
  ZINDLE_REQUIRE_GL(device);
  const int n = 48;
  auto bitmap = pattern(n, n);
  struct Case {
    const char* what;
    VcrSettings settings;
  };
  const std::vector<Case> cases = {
      {"defaults: tube, roll, moving vignette", {}},
      {"perspective off", {0, 1, true, false, true, true}},
      {"distortion off, still vignette", {0, 1, true, true, false, false}},
      {"glitch 0.5, vignette off", {0, 0.5, false, true, true, true}},
  };
  for (const Case& c : cases) {
    auto vcr = vcrWith(c.settings);
    const Image picture = drawn(*device, bitmap, vcr->shader.get());
    // The reference is computed in doubles, so a coordinate close to a texel border can fall on
    // the other side than on the GPU. Neighbouring texels of the pattern differ, so such a pixel
    // fails outright; the 3 % leaves room for that.
    EXPECT_GT(agreement(picture,
                        [&](int x, int y) {
                          return vcrAtTimeZero(*bitmap, (x + 0.5) / n, (y + 0.5) / n, c.settings);
                        }),
              0.97)
        << c.what;
  }
}

TEST(ScreenShaderPixels, VCRDistortionTubeClearsTheCornersOnly) {
  ZINDLE_REQUIRE_GL(device);
  const int n = 32;
  auto bitmap = pattern(n, n);
  VcrSettings s;
  s.time = 1.3;
  auto vcr = vcrWith(s);
  const Image tube = drawn(*device, bitmap, vcr->shader.get());
  // In the 32 by 32 picture these are pixels 0, 31, 992 and 1023. The shift by 24 leaves the alpha
  // byte.
  for (size_t corner : {size_t(0), size_t(n - 1), size_t(n * (n - 1)), size_t(n * n - 1)})
    EXPECT_EQ(tube.pixels[corner] >> 24, 0u) << corner;
  EXPECT_GT(tube.pixels[size_t(n / 2 * n + n / 2)] >> 24, 200u);

  vcr->setPerspective(false);
  int cleared = 0;
  // Looping over the member of the returned Image keeps that temporary alive until the loop ends.
  for (uint32_t p : drawn(*device, bitmap, vcr->shader.get()).pixels) cleared += (p >> 24) == 0;
  EXPECT_EQ(cleared, 0) << "no pixel cleared without the tube";
}

TEST(ScreenShaderPixels, VCRDistortionWithoutGlitchNeitherWobblesNorRolls) {
  ZINDLE_REQUIRE_GL(device);
  const int n = 64;
  auto bitmap = pattern(n, n);
  // At 0.314 s both the wobble and the roll are switched on.
  VcrSettings still;
  // At this time the roll is about 0.198 of the height, some 12.7 of the 64 rows, so a working
  // glitch can't be missed. The three pictures share the time, leaving the settings as their one
  // difference.
  still.time = 0.314;
  still.perspective = false;
  still.distortion = false;
  VcrSettings unglitched = still;
  unglitched.distortion = true;
  unglitched.glitch = 0;
  VcrSettings glitched = unglitched;
  glitched.glitch = 1;
  const Image expected = drawn(*device, bitmap, vcrWith(still)->shader.get());
  const Image calm = drawn(*device, bitmap, vcrWith(unglitched)->shader.get());
  const Image moved = drawn(*device, bitmap, vcrWith(glitched)->shader.get());
  // The echo reads above the top rows wrap around the tape with distortion
  // on and clamp without; below them the two must agree exactly.
  int differs = 0;
  // The highest echo read lies 0.75 * 0.027 - 0.001 = 0.01925 above its pixel, about 1.2 rows of
  // 64, so from row 2 down the reads stay inside the picture.
  for (int y = 2; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const size_t i = size_t(y * n + x);
      EXPECT_EQ(calm.pixels[i], expected.pixels[i]) << x << ", " << y;
      differs += moved.pixels[i] != expected.pixels[i];
    }
  EXPECT_GT(differs, n * n / 2) << "with glitch 1 the tape moves";
}

TEST(ScreenShaderPixels, VCRDistortionScanlineSwitchChangesNothing) {
  ZINDLE_REQUIRE_GL(device);
  auto bitmap = pattern(32, 32);
  VcrSettings s;
  s.time = 2.2;
  auto vcr = vcrWith(s);
  const Image on = drawn(*device, bitmap, vcr->shader.get());
  // vcrWith leaves the scanline flag at its starting value of 1, so the first picture had it on.
  // Time doesn't advance between the two draws, which keeps the noise equal.
  vcr->setScanlines(false);
  const Image off = drawn(*device, bitmap, vcr->shader.get());
  EXPECT_EQ(on.pixels, off.pixels);
}

TEST(ScreenShaderPixels, VCRDistortionLiftsBlackToDarkGrey) {
  ZINDLE_REQUIRE_GL(device);
  // Lift 0.05 before the tone curve (0.6 x + 0.4 x^2); the noise then mixes
  // 5 % of one grey value into all four channels alike, so each colour
  // channel stays the toned lift above what the noise gave the alpha.
  const double toned = (0.6 * 0.05 + 0.4 * 0.05 * 0.05) * 0.95;
  // The echoes read black too and add nothing, so toned is 0.031 * 0.95 = 0.02945.
  for (double time : {0.0, 0.8, 2.6}) {
    VcrSettings s;
    s.time = time;
    // Vignette and tube both change alpha, and the noise is worked out from alpha below, so they
    // have to be off.
    s.vignette = false;
    s.perspective = false;
    const Image picture = drawn(*device, solid(0xFF000000, 16, 16), vcrWith(s)->shader.get());
    for (uint32_t p : picture.pixels) {
      const double a = double(p >> 24) / 255;
      // Opaque black leaves alpha at 0.95 + 0.05 * noise, which is solved for noise here. An alpha
      // byte of 247 gives 0.9686 and noise 0.37, so each colour channel should be about 0.048.
      const double noise = (a - 0.95) / 0.05;
      // Rounding alpha to a byte can push the result slightly below 0: 0.95 is stored as 242,
      // which reads back as -0.02.
      ASSERT_GE(noise, -0.1) << time;
      ASSERT_TRUE(near(p, {toned + 0.05 * noise, toned + 0.05 * noise, toned + 0.05 * noise, a})) << time;
    }
    if (time == 0) {
      EXPECT_TRUE(near(picture.pixels[0], {toned, toned, toned, 0.95}));
    }
  }
}

// The interference hash in the GPU's single precision.
float hash12(float px, float py) {
  auto fr = [](float v) { return v - std::floor(v); };
  float tx = fr(px * 0.1031f), ty = fr(py * 0.1031f), tz = fr(px * 0.1031f);
  // d is taken from the three untouched fractions before it is added to them. Small rounding
  // differences grow through these products, so computing in double would give other values than
  // the shader's.
  const float d = tx * (ty + 33.33f) + ty * (tz + 33.33f) + tz * (tx + 33.33f);
  tx += d, ty += d, tz += d;
  return fr((tx + ty) * tz);
}

Rgba ntscsReference(const BitmapData& bitmap, double u, double v, double frame, double scanlineEffect) {
  // The noise is drawn once per scan row, so pixels on the same row move sideways together. v =
  // 0.5 gives row 132.
  const double scanRow = std::floor(264 * v + 0.5);
  const double qx = u - 0.5, qy = v - 0.5;
  const double bx = qx * (1 + 0.1 * qy * qy), by = qy * (1 + 0.24 * qx * qx);
  // The power of 160 makes this a mask with a sharp edge: at |2 bx| = 0.9 the root is about
  // 0.0002, while at 1.025 it exceeds 1 and the result is 0.
  const double vig =
      smoothstep(0, 1, 1 - std::sqrt(std::pow(std::abs(2 * bx), 160) + std::pow(std::abs(2 * by), 160)));
  double cx = bx + 0.5;
  const double cy = by + 0.5 + 0.2 / 264;
  // Frame 0 gives 50 and frame 0.37 gives 59.25, so another time draws another set of row offsets.
  const float k = float(frame / 60 * 1500 + 50);
  double r = hash12(k, float(scanRow * 0.152) + k);
  // The rare rows above 0.99 jump three times as far: 0.995 becomes 2.985.
  if (r > 0.99) r *= 3;
  // The logarithm grows without bound as cy nears 0.2, and the clamp turns that into 1. Below the
  // picture, where cy exceeds 1, the clamp holds the peak at 0. At cy = 0.3 it is about 0.32.
  const double peak = std::min(1.0, std::max(0.0, (1 - cy) * 0.2 * std::log(1 / std::abs(cy - 0.2))));
  cx += 2 * r / bitmap.width() - 0.01 * r * peak;
  const Rgba col = texel(bitmap, cx, cy);
  const double scan = 0.5 + 0.5 * std::abs(std::sin(M_PI * 264 * cy));
  // The effect blends between no scan lines and full ones. Where scan is 0.5, effect 0 keeps the
  // colour, 0.5 leaves 0.75 of it and 1 leaves half. Alpha isn't scaled.
  const double f = vig * (1 + scanlineEffect * (scan - 1));
  return {col.r * f, col.g * f, col.b * f, col.a};
}

TEST(ScreenShaderPixels, NTSCSFilterFollowsTheFormulas) {
  ZINDLE_REQUIRE_GL(device);
  const int n = 64;
  auto bitmap = pattern(n, n);
  struct Case {
    const char* what;
    Dynamic argument;
    double effect;
    double frame;
  };
  // `effect` is the strength the argument should produce and goes into the reference alone, so it
  // must be kept in step with `argument`; null stands for 1.
  for (const Case& c :
       {Case{"default: full scan lines", Dynamic(), 1, 0}, Case{"no scan lines", Dynamic(0), 0, 0},
        Case{"half, later frame", Dynamic(0.5), 0.5, 0.37}}) {
    const Dynamic filter = create("NTSCSFilter", {c.argument});
    call(filter, "update", {Dynamic(c.frame)});
    const Image picture = drawn(*device, bitmap, asShader(filter));
    EXPECT_GT(agreement(picture,
                        [&](int x, int y) {
                          return ntscsReference(*bitmap, (x + 0.5) / n, (y + 0.5) / n, c.frame, c.effect);
                        }),
              0.97)
        << c.what;
  }
  // Both filters stay at frame 0 and so share their row offsets, which leaves the scan lines as
  // the difference.
  const Image full = drawn(*device, bitmap, asShader(create("NTSCSFilter")));
  const Image none = drawn(*device, bitmap, asShader(create("NTSCSFilter", {Dynamic(0)})));
  double darker = 0;
  // The red bytes become doubles before the subtraction, because an unsigned difference would wrap
  // wherever the second picture is brighter.
  for (size_t i = 0; i < full.pixels.size(); ++i)
    darker += double((none.pixels[i] >> 16) & 0xFF) - double((full.pixels[i] >> 16) & 0xFF);
  EXPECT_GT(darker / double(full.pixels.size()), 10) << "scan lines darken the picture";
}

TEST(ScreenShaderPixels, NTSCGlitchShowsDimGreyPastTheEdges) {
  ZINDLE_REQUIRE_GL(device);
  const int n = 64;
  // A large amount pushes many rows far past the side edges.
  const Dynamic glitch = create("NTSCGlitch", {Dynamic(150)});
  call(glitch, "update", {Dynamic(1.7)});
  // One flat colour makes the sideways shift invisible inside the picture, so a pixel shows either
  // this colour or what lies past the edge.
  const Image picture = drawn(*device, solid(0xFF994DE6, n, n), asShader(glitch));
  const Rgba colour = premultiplied(0xFF994DE6);
  int grey = 0, inside = 0;
  for (uint32_t p : picture.pixels) {
    bool matched = false;
    // Tries brightness factors from 1 to 1.1; the 1e-9 keeps the last step despite rounding. The
    // expected grey is premultiplied, so it reads back as white with an alpha byte of about 26 to
    // 28.
    for (double f = 1; f <= 1.1 + 1e-9 && !matched; f += 0.005) {
      matched = near(p, {0.1 * f, 0.1 * f, 0.1 * f, 0.1 * f}, 1);
      if (matched) ++grey;
    }
    // This loop is skipped once the grey has matched, so no pixel is counted twice.
    for (double f = 1; f <= 1.1 + 1e-9 && !matched; f += 0.005) {
      matched = near(p, {colour.r * f, colour.g * f, colour.b * f, 1}, 1);
      if (matched) ++inside;
    }
    EXPECT_TRUE(matched) << std::hex << p;
  }
  EXPECT_GT(grey, n);
  EXPECT_GT(inside, n);
}

TEST(ScreenShaderPixels, ScanlinesBlackenEvenRows) {
  ZINDLE_REQUIRE_GL(device);
  // The left column is opaque with a different red per row, the right one fully transparent, so
  // the lock's effect on alpha can be seen.
  auto bitmap = make<BitmapData>(2, 4, true, 0);
  for (int y = 0; y < 4; ++y) {
    bitmap->setPixel32(0, y, 0xFF000000u | uint32_t(40 + 50 * y) << 16 | 0x60C0);
    bitmap->setPixel32(1, y, 0x00000000u);
  }
  for (bool lock : {false, true}) {
    auto scan = make<ScanlineEffect>(lock);
    const Image picture = drawn(*device, bitmap, scan->shader.get(), 4);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) {
        const Rgba source = premultiplied(bitmap->getPixel32(x / 4, y / 4));
        // y / 4 is the texture row: at scale 4 the screen rows 0 to 3 and 8 to 11 turn black.
        // Without the lock they are opaque black even over transparent texels; with it they keep
        // the source alpha.
        const Rgba expected = (y / 4) % 2 == 0 ? Rgba{0, 0, 0, lock ? source.a : 1} : source;
        EXPECT_TRUE(near(picture.pixels[size_t(y * 8 + x)], expected)) << lock << " " << x << ", " << y;
      }
  }
}

TEST(ScreenShaderPixels, TVStaticIsOpaqueAndItsStrengthScales) {
  ZINDLE_REQUIRE_GL(device);
  auto bitmap = pattern(24, 24);
  // Row 3 becomes transparent and row 4 half transparent, so the opaque result doesn't merely come
  // from an opaque source.
  for (int x = 0; x < 24; ++x) bitmap->setPixel32(x, 3, 0x00000000u), bitmap->setPixel32(x, 4, 0x80FF8000u);
  auto tv = make<TVStatic>();
  tv->update(1.3);
  for (uint32_t p : drawn(*device, bitmap, tv.get()).pixels) ASSERT_EQ(p >> 24, 255u);

  writeSingle(tv->strengthMulti.get(), Dynamic(0));
  const Image unchanged = drawn(*device, bitmap, tv.get());
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      // The premultiplied colour stays and only alpha is raised, so 0x80FF8000 is expected as
      // 0xFF804000.
      Rgba expected = premultiplied(bitmap->getPixel32(x, y));
      expected.a = 1;
      ASSERT_TRUE(near(unchanged.pixels[size_t(y * 24 + x)], expected)) << x << ", " << y;
    }
}

TEST(ScreenShaderPixels, TVStaticFloorAboveTheCeilingStaysAtTheCeiling) {
  ZINDLE_REQUIRE_GL(device);
  auto bitmap = pattern(24, 24);
  // At 0.2 s the swell is low: floor 0.3 and floor 0.8 differ, and every
  // floor above 0.8 draws as 0.8 does.
  auto withFloor = [&](double extra) {
    // A new shader per call at the same time repeats the same noise, which allows the exact
    // comparisons below. The extras 0, 0.5, 0.9 and 4 stand for floors of 0.3, 0.8, 1.2 and 4.3.
    auto tv = make<TVStatic>();
    tv->update(0.2);
    writeSingle(tv->imtoolazytonamethis.get(), Dynamic(extra));
    return drawn(*device, bitmap, tv.get()).pixels;
  };
  const std::vector<uint32_t> ceiling = withFloor(0.5);
  EXPECT_EQ(withFloor(0.9), ceiling);
  EXPECT_EQ(withFloor(4), ceiling);
  EXPECT_NE(withFloor(0), ceiling);
}

TEST(ScreenShaderPixels, NoisyScreenShadersMatchTheirGoldensAtFixedTimes) {
  ZINDLE_REQUIRE_GL(device);
  auto bitmap = pattern(32, 32);
  VcrSettings s;
  s.time = 1.9;
  auto vcr = vcrWith(s);
  const Dynamic glitch = create("NTSCGlitch", {Dynamic(6)});
  call(glitch, "update", {Dynamic(0.9)});
  auto tv = make<TVStatic>();
  tv->update(3.1);
  // Three 32-pixel cells side by side, finished as one picture, so a single golden covers the
  // three shaders. The fixed times make their noise repeatable.
  Canvas canvas(*device, 96, 32);
  canvas.draw(bitmap, vcr->shader.get(), 1, 0, 0);
  canvas.draw(bitmap, asShader(glitch), 1, 32, 0);
  canvas.draw(bitmap, tv.get(), 1, 64, 0);
  EXPECT_TRUE(testsupport::matchesGolden(canvas.finish(), "shader_family_screen"));
}

}  // namespace
}  // namespace tempra::objects::shader
