/*
 * Draws small scenes through the GL device and checks the pixels read back, along with draw
 * counts, program handling and error texts. Most tests build a Canvas, which makes its own render
 * target current, fills it with one textured quad and reads single pixels. Colours are written as
 * 0xAARRGGBB with straight alpha. The order is the same throughout: set the target, clear it,
 * draw, then read back, and release the target before it is destroyed. Device counters are reset
 * or read as a difference, so the numbers do not depend on earlier drawing.
 */
#include "platform/gl/GLDevice.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/TestScene.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/gl/DrawState.h"
#include "platform/gl/QuadList.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/ShaderSource.h"
#include "platform/gl/Texture.h"
#include "platform/gl/TriangleList.h"
#include "platform/system/Log.h"
#include "runtime/Error.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

namespace platform::gl {
namespace {

// A target, a one-colour texture and a quad covering the target.
struct Canvas {
  GLDevice* device;
  std::shared_ptr<RenderTarget> target;
  std::shared_ptr<Texture> texture;

  // Leaves the new target current, so a test can clear and draw at once. The single texel is
  // uploaded as version 1, which matters to tests that upload to this texture again: they need
  // another version, or none, to replace it.
  Canvas(GLDevice* d, int size, uint32_t texel) : device(d) {
    target = d->createRenderTarget(size, size);
    texture = d->createTexture();
    texture->upload(&texel, 1, 1, 1);
    d->setTarget(target.get());
  }
  // The body runs before the members are destroyed, so the device lets go of the raw target
  // pointer while the target still exists. Two canvases alive at once would therefore disturb each
  // other: the end of either one unsets the current target.
  ~Canvas() { device->setTarget(nullptr); }

  // Works on a copy of the given state, so a caller can reuse one DrawState for several fills; a
  // texture set in it is replaced by the canvas's own. The optional mult and offs each point to
  // four floats in the order red, green, blue, alpha.
  void fill(const DrawState& base, float alpha = 1, const float* mult = nullptr, const float* offs = nullptr) {
    DrawState state = base;
    state.texture = texture.get();
    // The quad is one texel wide and high, so scaling by the target's width covers the whole
    // target. Only the width is read, which is enough because the constructor makes the target
    // square.
    const float size = static_cast<float>(target->width());
    const float rect[4] = {0, 0, 1, 1};
    const float m[6] = {size, 0, 0, size, 0, 0};
    const float alphas[4] = {alpha, alpha, alpha, alpha};
    std::vector<float> mults, offsets;
    // Tints are given per corner, so the four values are repeated four times, 16 floats in all.
    // With a null pointer the loop ends at once and the vector stays empty.
    for (int i = 0; i < 4 && mult; ++i) mults.insert(mults.end(), mult, mult + 4);
    for (int i = 0; i < 4 && offs; ++i) offsets.insert(offsets.end(), offs, offs + 4);
    QuadList q;
    q.rects = rect;
    q.transforms = m;
    q.alphas = alphas;
    // An empty vector's data() need not be null, so a missing tint is passed on as an explicit
    // null pointer.
    q.colorMultipliers = mult ? mults.data() : nullptr;
    q.colorOffsets = offs ? offsets.data() : nullptr;
    q.count = 1;
    // The quad list only points into the local arrays above, so they have to live until this call
    // returns.
    device->drawQuads(state, q);
  }
  // Reads back from the device's current target, not from this canvas's target as such; the two
  // agree as long as nobody has set another one.
  uint32_t at(int x, int y) { return device->readPixels(x, y, 1, 1).pixels[0]; }
};

// A vertex stage that passes the texture coordinates on.
const char* const kTexturedVertex = R"(attribute vec4 openfl_Position;
attribute vec2 openfl_TextureCoord;
varying vec2 openfl_TextureCoordv;
uniform mat4 openfl_Matrix;
void main() { openfl_TextureCoordv = openfl_TextureCoord; gl_Position = openfl_Matrix * openfl_Position; }
)";

// Compares channel by channel, because a rounding step of one in a low channel and a real
// difference in a high one look alike when whole words are subtracted. With the default tolerance
// 0x80 matches anything from 0x7E to 0x82.
void expectNear(uint32_t actual, uint32_t expected, int tolerance = 2) {
  for (int shift = 0; shift < 32; shift += 8) {
    int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
    EXPECT_NEAR(a, e, tolerance) << std::hex << "0x" << actual << " vs 0x" << expected;
  }
}

TEST(GLDeviceTest, TestSceneMatchesItsReference) {
  ZINDLE_REQUIRE_GL(device);
  auto target = device->createRenderTarget(app::TestScene::kWidth, app::TestScene::kHeight);
  device->setTarget(target.get());
  app::TestScene scene(*device);
  scene.draw();
  EXPECT_TRUE(testsupport::matchesGolden(device->readPixels(), "test-scene"));
  // The target is a local, so it is taken off the device before it goes out of scope.
  device->setTarget(nullptr);
}

// The batch shader's colour arithmetic on premultiplied texels, read back as
// straight alpha.
TEST(GLDeviceTest, BatchShaderAppliesVertexAlphaAndTint) {
  ZINDLE_REQUIRE_GL(device);
  struct Case {
    const char* what;
    uint32_t texel;
    float alpha;
    std::vector<float> mult, offs;
    uint32_t expected;
  };
  // Rows follow straight-alpha arithmetic. Texel alpha 0x80 at vertex alpha 0.5 gives 0x40 and
  // leaves red at 0xFF; the red multiplier then halves red alone, to 0x80. An offset is on the 0
  // to 255 scale, so 0x33 + 255 clamps to 0xFF and a blue offset of 100 reads back as 0x64. A
  // fully transparent texel stays empty even with an alpha offset of 255.
  const std::vector<Case> cases = {
      {"half red at vertex alpha 0.5", 0x80FF0000, 0.5f, {}, {}, 0x40FF0000},
      {"red multiplier 0.5", 0x80FF0000, 0.5f, {0.5f, 1, 1, 1}, {0, 0, 0, 0}, 0x40800000},
      {"alpha offset leaves transparent texels alone", 0x00000000, 1, {1, 1, 1, 1}, {0, 0, 0, 255}, 0x00000000},
      {"alpha offset makes a faint texel opaque", 0x33FF0000, 1, {1, 1, 1, 1}, {0, 0, 0, 255}, 0xFFFF0000},
      {"blue offset on opaque black", 0xFF000000, 1, {1, 1, 1, 1}, {0, 0, 100, 0}, 0xFF000064},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas(device, 4, c.texel);
    device->clear(0);
    DrawState state;
    // Tinting has to be switched on in the state as well as supplied in the quad list. A row with
    // no multipliers therefore runs the untinted path.
    state.colored = !c.mult.empty();
    canvas.fill(state, c.alpha, c.mult.empty() ? nullptr : c.mult.data(), c.offs.empty() ? nullptr : c.offs.data());
    expectNear(canvas.at(1, 1), c.expected);
  }
}

// Untinted batches without a program of their own draw through a variant of
// the default program without the colour-transform path; it must give the
// same pixels as the full program.
TEST(GLDeviceTest, UntintedBatchesMatchTheFullProgramExactly) {
  ZINDLE_REQUIRE_GL(device);
  // The texels mix opaque, faint and fully transparent values, including 0x00FFFFFF, which has
  // colour but no alpha, so that rounding differences between the two programs have a chance to
  // show.
  const uint32_t texels[16] = {0xFFFF0000, 0x80FF8000, 0x00000000, 0x3300FF00, 0xFF0000FF, 0x01FFFFFF,
                               0xFE123456, 0x7F7F7F7F, 0xFFFFFFFF, 0x40102030, 0xC0C0C0C0, 0x00FFFFFF,
                               0x80000000, 0xFF00FFFF, 0x10FF00FF, 0xFF808080};
  struct Case {
    float alpha, objectAlpha;
    BlendMode blend;
    bool smoothing;
  } cases[] = {{1, 1, BlendMode::Normal, false},
               {0.5f, 1, BlendMode::Normal, true},
               {0.3f, 0.7f, BlendMode::Add, true},
               {1, 0.25f, BlendMode::Multiply, false},
               {0.9f, 1, BlendMode::Screen, true}};
  auto target = device->createRenderTarget(37, 29);
  auto texture = device->createTexture();
  texture->upload(texels, 4, 4, 4);
  device->setTarget(target.get());
  const float rect[4] = {0, 0, 4, 4};
  // A slanted quad that runs past the edges of the 37 by 29 target, so texels are sampled at
  // uneven positions and some of the background stays visible.
  const float m[6] = {9, 1, -2, 7, 3, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    // Unequal corner alphas make the value vary across the quad; at alpha 1 the corners are 1,
    // 0.5, 1 and 0.25.
    const float alphas[4] = {c.alpha, c.alpha * 0.5f, c.alpha, c.alpha * 0.25f};
    const QuadList quads{rect, m, alphas, nullptr, nullptr, 1};
    DrawState state;
    state.texture = texture.get();
    state.blend = c.blend;
    state.smoothing = c.smoothing;
    state.objectAlpha = c.objectAlpha;
    std::vector<uint32_t> pictures[2];
    // The first pass leaves the program null and gets the variant; the second names the default
    // program outright, which forces the full one. Both start from the same half-transparent clear
    // colour, so blending with a target that is not opaque is compared as well.
    for (int full = 0; full < 2; ++full) {
      state.program = full ? &device->defaultProgram() : nullptr;
      device->clear(0x80406080);
      device->drawQuads(state, quads);
      pictures[full] = device->readPixels().pixels;
    }
    // No tolerance here: the choice of program must not change a single bit of the picture.
    EXPECT_EQ(pictures[0], pictures[1]);
  }
  device->setTarget(nullptr);
}

// As fractions of 255, Add gives 0x80 + 0x40 = 0xC0, Multiply 128 * 64 / 255 = 32 = 0x20, and
// Screen 128 + 64 - 32 = 160 = 0xA0. Lighten and Darken pick the larger and the smaller value. The
// Difference row expects the plain source colour, the same as Normal.
TEST(GLDeviceTest, BlendModesCombineWithTheTarget) {
  ZINDLE_REQUIRE_GL(device);
  struct Case {
    BlendMode mode;
    uint32_t expected;
  };
  // 0x80 drawn over 0x40.
  const std::vector<Case> cases = {
      {BlendMode::Normal, 0xFF808080},  {BlendMode::Add, 0xFFC0C0C0},     {BlendMode::Multiply, 0xFF202020},
      {BlendMode::Screen, 0xFFA0A0A0},  {BlendMode::Lighten, 0xFF808080}, {BlendMode::Darken, 0xFF404040},
      {BlendMode::Difference, 0xFF808080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Canvas canvas(device, 4, 0xFF808080);
    device->clear(0xFF404040);
    DrawState state;
    state.blend = c.mode;
    canvas.fill(state);
    expectNear(canvas.at(2, 2), c.expected);
  }
}

// A clip is a rectangle in its own space plus a transform. Here it spans -10 to 10 around its
// origin, and moving that to (32, 32) makes it cover 22 to 42 on both axes.
TEST(GLDeviceTest, ClipsCutAsScissorOrTurnedStencil) {
  ZINDLE_REQUIRE_GL(device);
  Canvas canvas(device, 64, 0xFFFFFFFF);
  DrawState state;
  state.clip.enabled = true;
  state.clip.x = -10;
  state.clip.y = -10;
  state.clip.width = 20;
  state.clip.height = 20;

  state.clip.transform = geom::Matrix(1, 0, 0, 1, 32, 32);
  device->clear(0xFF000000);
  canvas.fill(state);
  EXPECT_EQ(canvas.at(32, 32), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.at(40, 40), 0xFFFFFFFFu) << "inside the square";
  EXPECT_EQ(canvas.at(45, 32), 0xFF000000u) << "outside the square";

  // Turned by 45 degrees: a diamond whose corners reach 14 pixels out.
  geom::Matrix turned;
  // Turning comes before moving, so the square turns about its own centre. The corners then lie 10
  // * sqrt(2), about 14.1, from the centre, and a point is inside when its two distances from the
  // centre add up to less than that: (44, 32) gives 12, (40, 40) gives 16.
  turned.rotate(3.14159265358979 / 4);
  turned.translate(32, 32);
  state.clip.transform = turned;
  // The square drawn before left (40, 40) white, so without a fresh clear the last check would see
  // old pixels.
  device->clear(0xFF000000);
  canvas.fill(state);
  EXPECT_EQ(canvas.at(32, 32), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.at(44, 32), 0xFFFFFFFFu) << "the diamond's right corner";
  EXPECT_EQ(canvas.at(40, 40), 0xFF000000u) << "inside the unturned square, outside the diamond";
}

// The box starts at (4, 6) with size 10 by 8 and is doubled by its transform, so it covers x from
// 8 up to 28 and y from 12 up to 28. That explains the probes: (8, 12) and (27, 27) are its first
// and last pixels. The last one also lies inside the diamond, 5 + 5 from its centre, which lets
// the final fill show whether the stencil survived.
TEST(GLDeviceTest, ClearingAClipFillsItsBoxAndKeepsTheStencil) {
  ZINDLE_REQUIRE_GL(device);
  Canvas canvas(device, 64, 0xFFFFFFFF);
  DrawState turned;
  turned.clip.enabled = true;
  turned.clip.x = turned.clip.y = -10;
  turned.clip.width = turned.clip.height = 20;
  turned.clip.transform.rotate(3.14159265358979 / 4);
  turned.clip.transform.translate(32, 32);
  Clip box;
  box.enabled = true;
  box.x = 4, box.y = 6, box.width = 10, box.height = 8;
  box.transform = geom::Matrix(2, 0, 0, 2, 0, 0);

  device->clear(0xFF000000);
  EXPECT_FALSE(device->clearClip(0x336699, turned.clip)) << "a turned clip has no box";
  EXPECT_FALSE(device->clearClip(0x336699, Clip{})) << "nor does no clip";
  canvas.fill(turned);  // writes the turned clip's stencil
  // The colour is given without alpha, yet the box comes out opaque. An ASSERT is used because the
  // pixel checks below mean nothing if the box was not filled.
  ASSERT_TRUE(device->clearClip(0x336699, box));
  EXPECT_EQ(canvas.at(8, 12), 0xFF336699u) << "the box's top-left pixel";
  EXPECT_EQ(canvas.at(27, 27), 0xFF336699u) << "its bottom-right pixel";
  EXPECT_EQ(canvas.at(30, 30), 0xFFFFFFFFu) << "right of the box, inside the diamond";
  EXPECT_EQ(canvas.at(7, 12), 0xFF000000u) << "left of the box";
  // The stencil still holds the diamond: drawing with the same clip again
  // paints over the box's part of it and nowhere else.
  canvas.fill(turned);
  EXPECT_EQ(canvas.at(27, 27), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.at(8, 12), 0xFF336699u);
}

// With a half side of 6 the diamonds reach about 8.5 from their centres: the left one spans x from
// 7.5 to 24.5, the right one from 39.5 to 56.5. They never overlap, so paint from one showing up
// in the other means a stale mask was used.
TEST(GLDeviceTest, TwoTurnedClipsTakingTurnsEachMaskTheirOwnDiamond) {
  ZINDLE_REQUIRE_GL(device);
  Canvas canvas(device, 64, 0xFFFFFFFF);
  // Diamonds reaching 8.5 pixels out, one left and one right, as two turned
  // cameras would draw in one frame with no clear between them.
  auto turnedAt = [](double cx) {
    DrawState state;
    state.clip.enabled = true;
    state.clip.x = state.clip.y = -6;
    state.clip.width = state.clip.height = 12;
    state.clip.transform.rotate(3.14159265358979 / 4);
    state.clip.transform.translate(cx, 32);
    return state;
  };
  const DrawState left = turnedAt(16), right = turnedAt(48);
  // The canvas texel is white, so multiplying by these values gives pure red and pure blue and
  // tells the second round of fills from the first.
  const float red[4] = {1, 0, 0, 1}, blue[4] = {0, 0, 1, 1};
  device->clear(0xFF000000);
  canvas.fill(left);
  canvas.fill(right);
  EXPECT_EQ(canvas.at(16, 32), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.at(48, 32), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.at(32, 32), 0xFF000000u) << "between the diamonds";
  // Back to the first clip: the mask follows it, not the one drawn last.
  canvas.fill(left, 1, red);
  EXPECT_EQ(canvas.at(16, 32), 0xFFFF0000u);
  EXPECT_EQ(canvas.at(48, 32), 0xFFFFFFFFu) << "the right diamond keeps its white";
  canvas.fill(right, 1, blue);
  EXPECT_EQ(canvas.at(48, 32), 0xFF0000FFu);
  EXPECT_EQ(canvas.at(16, 32), 0xFFFF0000u) << "the left diamond keeps its red";
  EXPECT_EQ(canvas.at(32, 32), 0xFF000000u);
}

TEST(GLDeviceTest, TextureUploadsAgainOnlyWhenItsVersionChanges) {
  ZINDLE_REQUIRE_GL(device);
  Canvas canvas(device, 4, 0xFFFF0000);
  const uint32_t blue = 0xFF0000FF;
  // The canvas uploaded red as version 1. Offering blue under the same version is ignored, because
  // the version decides and not the content; the fill that follows still shows red.
  EXPECT_FALSE(canvas.texture->upload(&blue, 1, 1, 1)) << "same version: kept";
  canvas.fill({});
  EXPECT_EQ(canvas.at(0, 0), 0xFFFF0000u);
  EXPECT_TRUE(canvas.texture->upload(&blue, 1, 1, 2));
  EXPECT_TRUE(canvas.texture->isCurrent(2));
  canvas.fill({});
  EXPECT_EQ(canvas.at(0, 0), 0xFF0000FFu);
  EXPECT_TRUE(canvas.texture->upload(&blue, 1, 1)) << "no version: always uploads";
}

TEST(GLDeviceTest, TextureFollowsABitmapRepaintedAtTheSameSize) {
  ZINDLE_REQUIRE_GL(device);
  Canvas canvas(device, 4, 0xFF000000);
  auto bitmap = runtime::make<display::BitmapData>(1, 1, false, 0xFFFF0000u);
  // Passes the bitmap's own version along, so repainting the bitmap is all it takes to make the
  // next call upload again.
  auto sync = [&] { return canvas.texture->upload(bitmap->data(), bitmap->width(), bitmap->height(), bitmap->version()); };
  // The canvas has already stored its own texel as version 1 at the same size, so this expects a
  // new bitmap to carry a different version.
  EXPECT_TRUE(sync());
  canvas.fill({});
  EXPECT_EQ(canvas.at(1, 1), 0xFFFF0000u);
  EXPECT_FALSE(sync()) << "unchanged bitmap: no upload";
  bitmap->fillRect(geom::Rectangle(0, 0, 1, 1), 0xFF00FF00u);
  EXPECT_TRUE(sync());
  canvas.fill({});
  EXPECT_EQ(canvas.at(1, 1), 0xFF00FF00u);
}

TEST(GLDeviceTest, TextureBeyondTheLargestSizeIsRefused) {
  ZINDLE_REQUIRE_GL(device);
  EXPECT_GE(device->maxTextureSize(), 2048);
  auto texture = device->createTexture();
  std::vector<uint32_t> row(1, 0);
  // The buffer holds a single texel while the claimed width is past the limit, so the size has to
  // be rejected before any texel is read.
  EXPECT_THROW(texture->upload(row.data(), device->maxTextureSize() + 1, 1), runtime::Error);
  EXPECT_THROW(texture->upload(row.data(), 0, 1), runtime::Error);
  // A refused upload must not leave the texture marked as filled.
  EXPECT_FALSE(texture->uploaded());
}

// GL itself counts rows from the bottom. The quad covers only the pixels from 0 to 3 on each axis,
// in the top-left corner, so a picture read upside down would show black at (0, 0).
TEST(GLDeviceTest, ReadBackIsTopRowFirstOnTargets) {
  ZINDLE_REQUIRE_GL(device);
  Canvas canvas(device, 8, 0xFF00FF00);
  device->clear(0xFF000000);
  DrawState state;
  state.matrix = geom::Matrix(0.5, 0, 0, 0.5, 0, 0);  // the top-left quarter only
  canvas.fill(state);
  EXPECT_EQ(canvas.at(0, 0), 0xFF00FF00u);
  EXPECT_EQ(canvas.at(7, 7), 0xFF000000u);
}

TEST(GLDeviceTest, ContentShaderDialectCompiles) {
  ZINDLE_REQUIRE_GL(device);
  // Uniform initialisers and array constructors need GLSL 1.20; a bare
  // precision statement is not 1.20 and must not break the build.
  const std::string fragment = R"(precision mediump float;
varying vec2 openfl_TextureCoordv;
uniform sampler2D bitmap;
uniform float amount = 0.5;
void main() {
  float w[3] = float[3](0.2, 0.3, 0.5);
  gl_FragColor = texture2D(bitmap, openfl_TextureCoordv) * (w[0] + w[1] + w[2]) * amount;
}
)";
  const std::string vertex = kTexturedVertex;
  // The three weights add up to 1, so the shader's output is the texel times amount. White at the
  // declared 0.5 is half of every premultiplied channel, which reads back in straight alpha as
  // 0x80FFFFFF.
  auto program = device->createProgram(vertex, fragment);
  EXPECT_TRUE(program->hasUniform("amount"));
  EXPECT_TRUE(program->hasAttribute("openfl_Position"));

  Canvas canvas(device, 4, 0xFFFFFFFF);
  device->clear(0);
  DrawState state;
  state.program = program.get();
  canvas.fill(state);
  expectNear(canvas.at(1, 1), 0x80FFFFFF, 3);
  // A value set on the program stays with it for later draws. At 1.0 the output is opaque and
  // covers the first fill, so no clear is needed in between.
  ASSERT_TRUE(program->setFloat("amount", 1.0f));
  canvas.fill(state);
  expectNear(canvas.at(1, 1), 0xFFFFFFFF, 3);
  EXPECT_FALSE(program->setFloat("nothing", 1.0f));
}

// GLSL 1.20 reserves the precision words that mod shaders written for
// embedded GL put on their uniforms; the device defines them away.
TEST(GLDeviceTest, PrecisionWordsCompileAsGlsl120) {
  ZINDLE_REQUIRE_GL(device);
  const std::string fragment = "uniform highp float x;\nvoid main() { gl_FragColor = vec4(x); }\n";
  // Compiles with plain GL calls, bypassing the device, so the driver's own verdict on a text can
  // be compared with its verdict on the prepared text.
  auto compiles = [](const std::string& text) {
    const char* ptr = text.c_str();
    GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    glDeleteShader(shader);
    return ok != 0;
  };
  // The control for this test: if the driver accepted the raw text, the next check would pass
  // without showing that the preparation does anything.
  EXPECT_FALSE(compiles("#version 120\n" + fragment)) << "the driver takes highp in 1.20 after all";
  EXPECT_TRUE(compiles(ShaderSource::prepare(fragment)));
  const std::string all = "uniform lowp float a;\nuniform mediump vec2 b;\nuniform highp vec3 c;\n"
                          "void main() { gl_FragColor = vec4(a, b, c.x); }\n";
  const std::string vertex = "attribute vec4 openfl_Position;\nvoid main() { gl_Position = openfl_Position; }\n";
  EXPECT_NO_THROW(device->createProgram(vertex, all));
}

// Sharing lasts only as long as somebody holds the program. Two requests for the same texts build
// once; after both holders let go, a third request has to build again, which brings the count to
// 2.
TEST(GLDeviceTest, ProgramsOfTheSameTextsAreSharedWhileHeld) {
  ZINDLE_REQUIRE_GL(device);
  const std::string vertex = "attribute vec4 openfl_Position;\nvoid main() { gl_Position = openfl_Position; }\n";
  const std::string fragment = "uniform float level;\nvoid main() { gl_FragColor = vec4(level); }\n";
  const int built = device->programsBuilt();
  auto first = device->sharedProgram(vertex, fragment);
  auto second = device->sharedProgram(vertex, fragment);
  EXPECT_EQ(first, second);
  EXPECT_EQ(device->programsBuilt() - built, 1);
  first.reset();
  second.reset();
  device->sharedProgram(vertex, fragment);
  EXPECT_EQ(device->programsBuilt() - built, 2) << "a program nobody holds is not kept";
  // Asking for the default texts hands back the device's existing default program and not a copy.
  EXPECT_EQ(device->sharedProgram(ShaderSource::defaultVertex(), ShaderSource::defaultFragment()).get(),
            &device->defaultProgram());
}

TEST(GLDeviceTest, UniformsResetToTheirDeclaredValues) {
  ZINDLE_REQUIRE_GL(device);
  const std::string vertex = "attribute vec4 openfl_Position;\nuniform mat4 openfl_Matrix;\n"
                              "void main() { gl_Position = openfl_Matrix * openfl_Position; }\n";
  const std::string fragment = "uniform float amount = 0.5;\nuniform vec2 pair[2];\n"
                               "void main() { gl_FragColor = vec4(amount, pair[0].x, pair[1].y, 1.0); }\n";
  auto program = device->createProgram(vertex, fragment);
  EXPECT_EQ(program->valueCount("amount"), 1);
  // Counts are in floats and cover the whole array: two vec2 elements make 4. A name the program
  // lacks gives -1, which keeps it apart from a real count.
  EXPECT_EQ(program->valueCount("pair"), 4);
  EXPECT_EQ(program->valueCount("missing"), -1);
  Canvas canvas(device, 4, 0xFFFFFFFF);
  DrawState state;
  state.program = program.get();
  program->setFloat("amount", 1.0f);
  canvas.fill(state);
  // Takes the red channel, which carries amount; the shader writes alpha 1.0, so red reads back
  // unscaled: 255 for 1.0, then 128 once the declared 0.5 is restored.
  EXPECT_NEAR(int(canvas.at(1, 1) >> 16 & 0xFF), 255, 2);
  ASSERT_TRUE(program->resetUniform("amount"));
  canvas.fill(state);
  EXPECT_NEAR(int(canvas.at(1, 1) >> 16 & 0xFF), 128, 2);
  EXPECT_FALSE(program->resetUniform("missing"));
}

// Both naming styles have to be present in the one program: the names starting with openfl_ and
// the plain ones such as alpha and bitmap.
TEST(GLDeviceTest, DefaultProgramFindsTheBatchNames) {
  ZINDLE_REQUIRE_GL(device);
  ShaderProgram& p = device->defaultProgram();
  for (const char* name : {"openfl_Position", "openfl_TextureCoord", "openfl_Alpha", "alpha", "colorMultiplier",
                           "colorOffset"}) {
    EXPECT_TRUE(p.hasAttribute(name)) << name;
  }
  for (const char* name : {"openfl_Matrix", "openfl_HasColorTransform", "bitmap", "hasTransform",
                           "hasColorTransform"}) {
    EXPECT_TRUE(p.hasUniform(name)) << name;
  }
}

// Each row breaks a different step. The first lacks a semicolon, the second uses an undeclared
// name, and the third compiles in both stages but reads a varying that the vertex stage never
// writes, so it fails only at linking.
TEST(GLDeviceTest, BrokenShadersGiveClearErrors) {
  ZINDLE_REQUIRE_GL(device);
  const std::string vertex = "attribute vec4 openfl_Position;\nvoid main() { gl_Position = openfl_Position; }\n";
  struct Case {
    const char* what;
    std::string vertex, fragment, expected;
  };
  const std::vector<Case> cases = {
      {"fragment syntax", vertex, "void main() { gl_FragColor = vec4(1.0) }\n", "compile error in the fragment stage"},
      {"vertex syntax", "void main() { gl_Position = nope; }\n", "void main() { gl_FragColor = vec4(1.0); }\n",
       "compile error in the vertex stage"},
      {"unmatched varying", vertex, "varying vec2 missing;\nvoid main() { gl_FragColor = vec4(missing, 0.0, 1.0); }\n",
       "link error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      device->createProgram(c.vertex, c.fragment);
      ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
      // The message has to be clearly longer than the fixed phrase, which shows that the driver's
      // own text was added to it.
      EXPECT_GT(std::string(e.what()).size(), c.expected.size() + 10) << "carries the compiler's log";
    }
  }
}

// The four vertices are the target's corners, and the first two triangles share the diagonal
// between vertices 1 and 2. Alphas go with the nine index entries, not with the vertices, so those
// two vertices are opaque in the first triangle and half transparent in the second. Index 99 is
// beyond the four vertices; its triangle is dropped and the other two are still drawn in one call.
TEST(GLDeviceTest, TrianglesUsePerCornerAlphaAndSkipBadIndices) {
  ZINDLE_REQUIRE_GL(device);
  Canvas canvas(device, 8, 0xFFFFFFFF);
  device->clear(0);
  const float verts[] = {0, 0, 8, 0, 0, 8, 8, 8};
  const float uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
  const int indices[] = {0, 1, 2, 1, 2, 3, 0, 1, 99};
  const float alphas[] = {1, 1, 1, 0.5f, 0.5f, 0.5f, 1, 1, 1};
  TriangleList list;
  list.vertices = verts;
  list.uvs = uvs;
  list.vertexCount = 4;
  list.indices = indices;
  list.indexCount = 9;
  list.alphas = alphas;
  DrawState state;
  state.texture = canvas.texture.get();
  device->resetDrawCalls();
  device->drawTriangles(state, list);
  EXPECT_EQ(device->drawCalls(), 1);
  expectNear(canvas.at(1, 1), 0xFFFFFFFF);
  expectNear(canvas.at(6, 6), 0x80FFFFFF);
}

TEST(GLDeviceTest, OneDrawCallPerBatchAndNoneWhenEmpty) {
  ZINDLE_REQUIRE_GL(device);
  Canvas canvas(device, 4, 0xFFFFFFFF);
  device->resetDrawCalls();
  canvas.fill({});
  canvas.fill({});
  QuadList empty;
  DrawState state;
  state.texture = canvas.texture.get();
  // The list was never given any quads, so this call must return without reaching the GPU and the
  // count stays at the two fills.
  device->drawQuads(state, empty);
  EXPECT_EQ(device->drawCalls(), 2);
}

// A shader's program whose sampled draws keep taking longer than the bound
// is switched off, named in one warning, and its batches draw with the
// default program; one within the bound stays on. The bound is set to the
// two ends here, so that the outcome does not hang on this machine's speed.
TEST(GLDeviceTest, AProgramTooSlowToDrawIsSwitchedOffWithAWarningNamingIt) {
  ZINDLE_REQUIRE_GL(device);
  const std::string vertex = kTexturedVertex;
  const std::string fragment = "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";
  std::vector<std::string> warnings;
  // The sink refers to the local list of warnings, so it must not stay installed after this test
  // has ended.
  system::Log::setSink([&](system::Log::Level level, const std::string& text) {
    if (level == system::Log::Level::Warning) warnings.push_back(text);
  });
  // The bound is a static shared by all code that uses the device class, so its value is kept here
  // and put back after the loop.
  const double bound = GLDevice::slowDrawSeconds;
  struct Case {
    const char* what;
    double boundSeconds;
    bool switchedOff;
  };
  // With -1 even a draw measured as taking no time is past the bound; with 1e6 seconds no real
  // draw comes near it.
  const Case cases[] = {{"every draw past the bound", -1, true}, {"every draw within it", 1e6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    warnings.clear();
    GLDevice::slowDrawSeconds = c.boundSeconds;
    // A new program for each case, since being switched off is a state of the program and would
    // carry over to the next row.
    auto program = device->createProgram(vertex, fragment);
    program->setLabel("\"shaders/red.frag\"");
    Canvas canvas(device, 4, 0xFFFFFFFF);
    DrawState state;
    state.program = program.get();
    // Each frame: one draw, and the GPU done with it so a timer's answer is in.
    for (int frame = 0; frame < 40; ++frame) {
      canvas.fill(state);
      device->finish();
      device->endFrame();
    }
    EXPECT_EQ(program->switchedOff(), c.switchedOff);
    device->clear(0);
    canvas.fill(state);
    // The state still names the program. Once that is switched off, the default program shows the
    // white texel; otherwise the shader's red appears.
    expectNear(canvas.at(1, 1), c.switchedOff ? 0xFFFFFFFF : 0xFFFF0000);
    if (c.switchedOff) {
      // Forty frames past the bound must still give a single warning. The ASSERT also guards the
      // indexing below.
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find("shaders/red.frag"), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find("switched off"), std::string::npos) << warnings[0];
    } else {
      EXPECT_TRUE(warnings.empty());
    }
  }
  GLDevice::slowDrawSeconds = bound;
  system::Log::setSink(nullptr);
}

}  // namespace
}  // namespace platform::gl
