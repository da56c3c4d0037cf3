/*
 * Creates a checker texture and an offscreen target once, then issues the same fixed sequence of
 * draw calls on each draw(). The helpers flatten quad records into the parallel float arrays that
 * the device takes. draw() fills the offscreen target first and puts the caller's target back.
 * Every state after that is a copy of one base state, which carries the scale from scene units to
 * target pixels. The offscreen picture is sampled last, when its content is complete.
 */
#include "platform/app/TestScene.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/gl/DrawState.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/QuadList.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/Texture.h"
#include "platform/gl/TriangleList.h"

namespace platform::app {

namespace {

constexpr int kChecker = 16;

// 4 x 4 cells of orange and white, the last row half-transparent blue.
std::vector<uint32_t> checkerPixels() {
  std::vector<uint32_t> px(kChecker * kChecker);
  for (int y = 0; y < kChecker; ++y) {
    for (int x = 0; x < kChecker; ++x) {
      // Integer division groups pixels into cells of four: x 5, y 2 gives 1 + 0, an odd cell,
      // while x 5, y 6 gives 1 + 1, an even one.
      bool odd = ((x / 4) + (y / 4)) % 2 == 1;
      uint32_t c = odd ? 0xFFFF8800u : 0xFFFFFFFFu;
      // In the last row y / 4 is 3, so the cells with an even column are the odd ones: columns 0
      // and 2 turn blue and columns 1 and 3 are fully transparent.
      if (y >= 12) c = odd ? 0x800088FFu : 0x00000000u;
      px[y * kChecker + x] = c;
    }
  }
  return px;
}

struct Quad {
  float rect[4];
  float m[6];
};

// The list holds bare pointers into these vectors, so they are taken only after the loop, when the
// vectors no longer grow, and must stay valid until the device call returns. An empty optional
// array is passed as null. Array lengths are not checked here: callers supply one group of values
// per quad corner.
void drawQuads(gl::GLDevice& device, const gl::DrawState& state, const std::vector<Quad>& quads,
               const std::vector<float>& alphas = {}, const std::vector<float>& mult = {},
               const std::vector<float>& offs = {}) {
  std::vector<float> rects, transforms;
  for (const Quad& q : quads) {
    rects.insert(rects.end(), q.rect, q.rect + 4);
    transforms.insert(transforms.end(), q.m, q.m + 6);
  }
  gl::QuadList list;
  list.rects = rects.data();
  list.transforms = transforms.data();
  list.alphas = alphas.empty() ? nullptr : alphas.data();
  list.colorMultipliers = mult.empty() ? nullptr : mult.data();
  list.colorOffsets = offs.empty() ? nullptr : offs.data();
  list.count = quads.size();
  device.drawQuads(state, list);
}

// The quad starts at its own origin, so it turns about that corner and not its centre, and the
// corner lands on x, y. Scale 3 without a turn gives the matrix 3, 0, 0, 3, x, y, so a 16-unit
// quad covers 48 units.
Quad placed(double x, double y, double scale, double degrees = 0, float size = kChecker) {
  const double r = degrees * std::numbers::pi / 180;
  const double c = std::cos(r) * scale, s = std::sin(r) * scale;
  return {{0, 0, size, size},
          {static_cast<float>(c), static_cast<float>(s), static_cast<float>(-s), static_cast<float>(c),
           static_cast<float>(x), static_cast<float>(y)}};
}

std::vector<float> repeated(std::initializer_list<float> values, int times) {
  std::vector<float> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), values);
  return out;
}

}  // namespace

TestScene::TestScene(gl::GLDevice& device) : device_(device) {
  checker_ = device_.createTexture();
  std::vector<uint32_t> px = checkerPixels();
  checker_->upload(px.data(), kChecker, kChecker, 1);
  offscreen_ = device_.createRenderTarget(32, 32);
}

TestScene::~TestScene() = default;

void TestScene::draw() {
  // Remembered before the switch, since this is the target to return to.
  gl::RenderTarget* screen = device_.target();

  // A small picture drawn offscreen first, shown later as a texture: its
  // rows must come out the right way up.
  device_.setTarget(offscreen_.get());
  device_.clear(0xFF2266AA);
  gl::DrawState inner;
  inner.texture = checker_.get();
  // The two checkers fill one diagonal of the 32 x 32 target; upside down they would lie on the
  // other.
  drawQuads(device_, inner, {placed(0, 0, 1), placed(16, 16, 1)});
  device_.setTarget(screen);

  // Taken with the caller's target current again. A 640 x 360 target gives 2 and 2; other
  // proportions stretch the scene.
  const double sx = device_.targetWidth() / double(kWidth);
  const double sy = device_.targetHeight() / double(kHeight);
  gl::DrawState base;
  base.texture = checker_.get();
  base.matrix = geom::Matrix(sx, 0, 0, sy, 0, 0);

  device_.clear(0xFF1E2040);

  // Plain, turned and half-transparent quads in one batch.
  std::vector<float> fading(12, 1.0f);
  // Four alphas belong to each quad, so 8 to 11 fade the third one.
  for (int i = 8; i < 12; ++i) fading[i] = 0.5f;
  drawQuads(device_, base, {placed(12, 12, 3), placed(100, 12, 2.5, 30), placed(150, 12, 3)}, fading);

  // Tinted: red halved, blue raised by 100.
  gl::DrawState tinted = base;
  tinted.colored = true;
  drawQuads(device_, tinted, {placed(210, 12, 3)}, {}, repeated({0.5f, 1, 1, 1}, 4),
            repeated({0, 0, 100, 0}, 4));

  // Additive overlap.
  gl::DrawState add = base;
  add.blend = gl::BlendMode::Add;
  // Each quad is 32 units wide and they are 14 apart, so they share an 18 x 18 square.
  drawQuads(device_, add, {placed(262, 12, 2), placed(276, 26, 2)});

  // A clip turned by 20 degrees about its centre, over a smooth quad.
  gl::DrawState clipped = base;
  clipped.smoothing = true;
  clipped.clip.enabled = true;
  // The rectangle is centred on its own origin so that the turn keeps its centre in place. The
  // move then puts it at 60, 125, the middle of the 80-unit quad at 20, 85, and the scale to
  // target pixels comes last.
  clipped.clip.x = -25;
  clipped.clip.y = -25;
  clipped.clip.width = 50;
  clipped.clip.height = 50;
  geom::Matrix turn;
  turn.rotate(20 * std::numbers::pi / 180);
  turn.translate(60, 125);
  turn.concat(base.matrix);
  clipped.clip.transform = turn;
  drawQuads(device_, clipped, {placed(20, 85, 5)});

  // An axis-aligned clip: a scissor.
  gl::DrawState scissored = base;
  scissored.clip.enabled = true;
  scissored.clip.x = 110;
  scissored.clip.y = 100;
  scissored.clip.width = 40;
  scissored.clip.height = 30;
  scissored.clip.transform = base.matrix;
  drawQuads(device_, scissored, {placed(100, 90, 4)});

  // Repeating triangles with alpha fading across.
  gl::DrawState tiles = base;
  tiles.wrap = gl::TextureWrap::Repeat;
  const float verts[] = {170, 90, 250, 90, 170, 150, 250, 150};
  // Three repeats over 80 units and 2.25 over 60 both make a tile about 26.7 units wide, so the
  // cells stay square.
  const float uvs[] = {0, 0, 3, 0, 0, 2.25f, 3, 2.25f};
  const int indices[] = {0, 1, 2, 1, 2, 3};
  // One alpha per index, not per vertex: vertices 1 and 2 are used twice and have their value
  // repeated, which keeps the two triangles matching along the shared edge.
  const float alphas[] = {1, 0.2f, 1, 0.2f, 1, 0.2f};
  gl::TriangleList tri;
  tri.vertices = verts;
  tri.uvs = uvs;
  tri.vertexCount = 4;
  tri.indices = indices;
  tri.indexCount = 6;
  tri.alphas = alphas;
  device_.drawTriangles(tiles, tri);

  // The offscreen picture, shown at twice its size.
  gl::DrawState shown = base;
  shown.texture = offscreen_->texture().get();
  drawQuads(device_, shown, {placed(262, 100, 1.5, 0, 32)});
}

}  // namespace platform::app
