// The composite video shader: its switch and phase, the texts its programs
// are built from, and its picture against a CPU form of the signal, its
// filters and the gamma, draw after draw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/GlTestContext.h"
#include "tempra/objects/shader/FuckVelk.h"
#include "tempra/objects/shader/ShaderCanvas.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {
namespace {

using namespace shadertest;

TEST(CompositeVideoValues, StartsInterlacedAtPhaseZero) {
  const Dynamic velk = create("FuckVelk");
  EXPECT_EQ(runtime::Reflect::field(velk, Symbol("topPrefix")).toString(), "#version 120\n\n");
  EXPECT_EQ(values(velk, "uFrame"), List{0});
  // The number alone would not show whether the list holds an integer or a double, so the stored
  // item and the parameter's own flag are checked too.
  EXPECT_TRUE(parameter(velk, "uFrame")->value->get(0).isInt()) << "an integer list";
  EXPECT_TRUE(parameter(velk, "uFrame")->_isInt);
  EXPECT_EQ(values(velk, "uInterlace"), List{1});
  EXPECT_TRUE(runtime::Reflect::getProperty(velk, Symbol("interlace")).asBool());
}

TEST(CompositeVideoValues, InterlaceReadsExactlyOne) {
  auto velk = make<FuckVelk>();
  const Dynamic s(velk);
  // Goes through the property as a script would. The setter stores the switch as 0 or 1 in
  // uInterlace, and the getter reads it from there, so the uniform is the one place where the
  // state lives.
  runtime::Reflect::setProperty(s, Symbol("interlace"), Dynamic(false));
  EXPECT_EQ(values(s, "uInterlace"), List{0});
  EXPECT_FALSE(velk->get_interlace());
  struct Case {
    std::vector<Dynamic> list;
    bool reads;
  };
  for (const Case& c : {Case{{Dynamic(0.5)}, false}, Case{{Dynamic(1)}, true},
                        Case{{Dynamic(1.0), Dynamic(0)}, true}, Case{{}, false}, Case{{Dynamic(2)}, false}}) {
    // Replaces the uniform's list behind the property's back. Only the first entry counts and it
    // has to equal 1: {1.0, 0} reads true, while 0.5, 2 and an empty list read false.
    velk->uInterlace->value = runtime::makeArray(c.list);
    EXPECT_EQ(velk->get_interlace(), c.reads) << c.list.size();
  }
  velk->uInterlace->value = runtime::makeArray();
  velk->set_interlace(true);
  EXPECT_EQ(values(s, "uInterlace"), List{1}) << "an empty list grows";
}

TEST(CompositeVideoValues, ProgramTextsLeadWithThePrefixes) {
  auto velk = make<FuckVelk>();
  const std::string precision =
      "#ifdef GL_ES\n#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump "
      "float;\n"
      "#endif\n#endif\n\n";
  // The order is the top prefix, the precision block, then the source. A GLSL #version line has to
  // come before the other statements, so the precision block can't be put ahead of it.
  EXPECT_EQ(velk->programText("void main() {}"), "#version 120\n\n" + precision + "void main() {}");
  velk->topPrefix = "";
  EXPECT_EQ(velk->programText("x"), precision + "x");
}

// One half of a symmetric low-pass filter, with the centre weight last. Counting the first 32
// twice and the centre once gives about 1 for both tables, so flat areas keep their brightness and
// colour. The chroma weights fall off much more slowly, which blurs colour wider than brightness.
const double kLuma[33] = {-0.000174844, -0.000205844, -0.000149453, -0.000051693, 0.000000000,  -0.000066171,
                          -0.000245058, -0.000432928, -0.000472644, -0.000252236, 0.000198929,  0.000687058,
                          0.000944112,  0.000803467,  0.000363199,  0.000013422,  0.000253402,  0.001339461,
                          0.002932972,  0.003983485,  0.003026683,  -0.001102056, -0.008373026, -0.016897700,
                          -0.022914480, -0.021642347, -0.008863273, 0.017271957,  0.054921920,  0.098342579,
                          0.139044281,  0.168055832,  0.178571429};
const double kChroma[33] = {0.001384762, 0.001678312, 0.002021715, 0.002420562, 0.002880460, 0.003406879,
                            0.004004985, 0.004679445, 0.005434218, 0.006272332, 0.007195654, 0.008204665,
                            0.009298238, 0.010473450, 0.011725413, 0.013047155, 0.014429548, 0.015861306,
                            0.017329037, 0.018817382, 0.020309220, 0.021785952, 0.023227857, 0.024614500,
                            0.025925203, 0.027139546, 0.028237893, 0.029201910, 0.030015081, 0.030663170,
                            0.031134640, 0.031420995, 0.031517031};

struct Yiq {
  double y, i, q;
};

Yiq signal(const BitmapData& bitmap, double u, double v, int frame, bool modulated) {
  const Rgba c = texel(bitmap, u, v);
  Yiq s{0.2989 * c.r + 0.5870 * c.g + 0.1140 * c.b, 0.5959 * c.r - 0.2744 * c.g - 0.3216 * c.b,
        0.2115 * c.r - 0.5229 * c.g + 0.3114 * c.b};
  if (!modulated) return s;
  // The carrier turns by 4π/15 for each texel across, a full period in 7.5 texels, and by π from
  // one row to the next. A frame of 1 adds another π, which flips the sign of both cosine and
  // sine, so the fringes swap between the two phases.
  const double phase = M_PI * (glslMod(v * bitmap.height(), 2) + frame) + u * bitmap.width() * 4 * M_PI / 15;
  const double cs = std::cos(phase), sn = std::sin(phase);
  s.i *= cs, s.q *= sn;
  // The right side is worked out in full before the assignment, so the three entries use the same
  // old y, i and q. The last two carry twice the chroma because the second multiplication below
  // leaves cos² or sin², which averages one half; the low pass then brings back the original size.
  s = {s.y + s.i + s.q, s.y + 2 * s.i, s.y + 2 * s.q};
  s.i *= cs, s.q *= sn;
  return s;
}

Rgba compositeReference(const BitmapData& bitmap, double u, double v, int frame, bool modulated,
                        double alpha = 1) {
  const double one = 1.0 / bitmap.width();
  Yiq sum{0, 0, 0};
  auto add = [&](double du, double luma, double chroma) {
    const Yiq s = signal(bitmap, u + du, v, frame, modulated);
    sum.y += s.y * luma, sum.i += s.i * chroma, sum.q += s.q * chroma;
  };
  for (int i = 0; i < 32; ++i) {
    // Each pass adds a mirrored pair around -0.5 texel: i = 0 gives -32.5 and 31.5, i = 31 gives
    // -1.5 and 0.5. With the centre added after the loop, there are 65 taps one texel apart.
    add((i - 32.5) * one, kLuma[i], kChroma[i]);
    add((31.5 - i) * one, kLuma[i], kChroma[i]);
  }
  add(-0.5 * one, kLuma[32], kChroma[32]);
  // The filters have negative weights, so a channel can fall below zero, and pow of a negative
  // number with exponent 1.25 is not a number. Hence the clamp first.
  auto gamma = [](double c) { return std::pow(std::max(c, 0.0), 1.25); };
  // The alpha comes from the one texel at the sample point and is not filtered.
  return {gamma(sum.y + 0.956 * sum.i + 0.6210 * sum.q), gamma(sum.y - 0.2720 * sum.i - 0.6474 * sum.q),
          gamma(sum.y - 1.1060 * sum.i + 1.7046 * sum.q), texel(bitmap, u, v).a * alpha};
}

// Colour bars with a soft edge and a half-transparent strip, which the
// chroma carrier turns into fringes. Drawn at twice its size, so that the
// taps, half a texel apart from the texel centres, never sit on an edge.
Ref<BitmapData> bars() {
  auto bitmap = make<BitmapData>(40, 6, true, 0);
  const uint32_t colours[5] = {0xFFFFFFFF, 0xFFE0E000, 0xFF00C0C0, 0xFFD020D0, 0x80FF3010};
  // Bars are 8 texels wide, and the lower three rows start one colour later: (0, 0) is colour 0
  // and (0, 3) is colour 1. Rows therefore differ as well as columns.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 40; ++x) bitmap->setPixel32(x, y, colours[(x / 8 + y / 3) % 5]);
  return bitmap;
}

::testing::AssertionResult matches(const Image& picture, int left, const BitmapData& bitmap, int frame,
                                   bool modulated, double alpha = 1) {
  const int w = bitmap.width() * 2, h = bitmap.height() * 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Samples at pixel centres of the doubled picture. Pixel 0 lies at 0.25 texel, so its taps
      // fall at quarter positions such as -0.25; at single size they would fall on whole numbers,
      // right on the texel edges.
      const Rgba expected = compositeReference(bitmap, (x + 0.5) / w, (y + 0.5) / h, frame, modulated, alpha);
      auto result = near(picture.pixels[size_t(y * picture.width + left + x)], expected);
      if (!result) return result << " at " << x << ", " << y << ", phase " << frame;
    }
  return ::testing::AssertionSuccess();
}

TEST(CompositeVideoPixels, DrawsAlternatePhasesThroughTheFilters) {
  ZINDLE_REQUIRE_GL(device);
  auto bitmap = bars();
  auto velk = make<FuckVelk>();
  // The phase flips before the picture is made: uFrame starts at 0, the first draw uses 1 and the
  // second uses 0 again.
  EXPECT_TRUE(matches(drawn(*device, bitmap, velk.get(), 2), 0, *bitmap, 1, true))
      << "the first draw flips to 1";
  EXPECT_EQ(values(Dynamic(velk), "uFrame"), List{1});
  EXPECT_TRUE(matches(drawn(*device, bitmap, velk.get(), 2), 0, *bitmap, 0, true));
  EXPECT_EQ(values(Dynamic(velk), "uFrame"), List{0});
  EXPECT_FALSE(velk->programFailed());
}

TEST(CompositeVideoPixels, WithoutInterlaceOnlyTheLowPassAndTheGammaRemain) {
  ZINDLE_REQUIRE_GL(device);
  auto bitmap = bars();
  auto velk = make<FuckVelk>();
  velk->set_interlace(false);
  const Image off = drawn(*device, bitmap, velk.get(), 2);
  // The frame passed here has no effect, since signal returns before it reads the phase when there
  // is no modulation. That is also why the second draw below can be compared pixel for pixel with
  // the first.
  EXPECT_TRUE(matches(off, 0, *bitmap, 0, false));
  velk->uInterlace->value = runtime::makeArray({Dynamic(0.5)});
  EXPECT_EQ(drawn(*device, bitmap, velk.get(), 2).pixels, off.pixels) << "0.5 is not on";
}

TEST(CompositeVideoPixels, TwoSpritesSharingOneInstanceAdvanceItTwiceAFrame) {
  ZINDLE_REQUIRE_GL(device);
  auto left = bars(), right = bars();
  auto velk = make<FuckVelk>();
  Canvas canvas(*device, 160, 12);
  canvas.draw(left, velk.get(), 2, 0, 0);
  canvas.draw(right, velk.get(), 2, 80, 0);
  // Both draws are issued before finish, yet each half has to show the phase of its own draw: 1 on
  // the left, 0 on the right. A uniform read only at the end would give both halves the last
  // value.
  const Image picture = canvas.finish();
  EXPECT_TRUE(matches(picture, 0, *left, 1, true));
  EXPECT_TRUE(matches(picture, 80, *right, 0, true));
  EXPECT_EQ(values(Dynamic(velk), "uFrame"), List{0});
}

TEST(CompositeVideoPixels, TheAlphaIsTheSpritesOwn) {
  ZINDLE_REQUIRE_GL(device);
  auto bitmap = bars();
  auto velk = make<FuckVelk>();
  ColorTransform half;
  half.alphaMultiplier = 0.5;
  Canvas canvas(*device, 80, 12);
  canvas.draw(bitmap, velk.get(), 2, 0, 0, half);
  const Image picture = canvas.finish();
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 80; ++x) {
      const double a = texel(*bitmap, (x + 0.5) / 80, (y + 0.5) / 12).a * 0.5;
      // The top byte of a pixel is its alpha. In the half-transparent strip, 0x80 is 128 and the
      // multiplier makes it 64, within a tolerance of 1.5 steps.
      ASSERT_NEAR(double(picture.pixels[size_t(y * 80 + x)] >> 24), a * 255, 1.5) << x << ", " << y;
    }
}

TEST(CompositeVideoPixels, ProgramsComeFromTheTextsWithThePrefixes) {
  ZINDLE_REQUIRE_GL(device);
  auto bitmap = bars();
  struct Case {
    const char* what;
    const char* prefix;
  };
  std::vector<uint32_t> first;
  for (const Case& c : {Case{"the version line", nullptr},
                        Case{"a script's own line", "#version 120\n// tape\n\n"}, Case{"no prefix", ""}}) {
    auto velk = make<FuckVelk>();
    // A null prefix keeps the one the constructor set. Another one is put in before the first
    // draw, so that the program is built from it.
    if (c.prefix) velk->topPrefix = c.prefix;
    const Image picture = drawn(*device, bitmap, velk.get(), 2);
    ASSERT_FALSE(velk->programFailed()) << c.what;
    const int built = device->programsBuilt();
    // Asking the device for the same two texts must return the program the shader already uses and
    // leave the build count as it was, which shows that programs are shared by their full text,
    // prefixes included.
    const auto cached = device->sharedProgram(velk->programText(*velk->glVertexSource),
                                              velk->programText(*velk->glFragmentSource));
    EXPECT_EQ(cached, velk->glProgram()) << c.what;
    EXPECT_EQ(device->programsBuilt(), built) << c.what;
    if (first.empty()) first = picture.pixels;
    // A new instance is made for each case, so they all draw at phase 1 and their pictures can be
    // compared exactly.
    EXPECT_EQ(picture.pixels, first) << c.what;
  }
}

}  // namespace
}  // namespace tempra::objects::shader
