// N textured quads from one texture: through the device's batch path, and as
// a raw single-buffer GL draw of the same quads (positions and texture
// coordinates already expanded, one upload, one draw). Both re-upload their
// vertices every frame and wait for the GPU; the ratio is batch / raw. And
// the untinted program variant against the full default program.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/app/Application.h"
#include "platform/gl/DrawState.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/QuadList.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/Texture.h"

namespace {

using platform::gl::GLDevice;

// Sizes in pixels: the render target, the side of a square quad and the side of the square
// texture.
constexpr int kWidth = 1280, kHeight = 720, kQuad = 16, kTexture = 64;

// What the benchmarks here share. A null `app` means that no GL context could be had, and the
// other members are then empty, so each benchmark checks `app` first.
struct Scene {
  std::unique_ptr<platform::app::Application> app;
  std::shared_ptr<platform::gl::Texture> texture;
  std::shared_ptr<platform::gl::RenderTarget> target;
  std::shared_ptr<platform::gl::ShaderProgram> raw;
  GLuint rawBuffer = 0;
};

// Built on the first call and kept for all later ones. It is never deleted, so its GL objects stay
// valid from one benchmark to the next. The pointer itself is never null, even when opening
// failed.
Scene* scene() {
  static Scene* s = [] {
    auto* sc = new Scene;
    try {
      sc->app = std::make_unique<platform::app::Application>();
      platform::app::WindowConfig c;
      // The window can be small because the quads are drawn into the separate render target.
      c.width = 64;
      c.height = 64;
      sc->app->open(c, platform::app::RunMode::Offscreen);
    } catch (const std::exception&) {
      sc->app.reset();
      return sc;
    }
    GLDevice& d = sc->app->device();
    std::vector<uint32_t> px(kTexture * kTexture);
    // Every seventh pixel differs. As 64 % 7 is 1, the pattern shifts by one pixel from row to
    // row, so wrong texture coordinates show up when pictures are compared.
    for (size_t i = 0; i < px.size(); ++i) px[i] = (i % 7 == 0) ? 0x80FF8800 : 0xFFFFFFFF;
    sc->texture = d.createTexture();
    sc->texture->upload(px.data(), kTexture, kTexture, 1);
    sc->target = d.createRenderTarget(kWidth, kHeight);
    // The vertex shader maps pixels to clip space: with a width of 1280, x = 0 gives -1, 640 gives
    // 0 and 1280 gives 1.
    sc->raw = d.createProgram(
        "attribute vec2 pos; attribute vec2 uv; varying vec2 v; uniform vec2 size;\n"
        "void main() { v = uv; gl_Position = vec4(pos / size * 2.0 - 1.0, 0.0, 1.0); }\n",
        "varying vec2 v; uniform sampler2D tex;\nvoid main() { gl_FragColor = texture2D(tex, v); }\n");
    glGenBuffers(1, &sc->rawBuffer);
    return sc;
  }();
  return s;
}

// The same quads in two forms. The batch path takes 4 rect, 6 transform and 4 alpha values per
// quad; the raw path takes `expanded`, 24 floats per quad, as 6 vertices of x, y, u, v.
struct Quads {
  std::vector<float> rects, transforms, alphas, expanded;
};

// The positions are fixed by the index, so every run draws the same scene, and the remainders keep
// each quad inside the target and its source inside the texture. Quad 100 lands at x = 3700 % 1264
// = 1172, y = 5300 % 704 = 372, with u = 800 % 48 = 32.
Quads makeQuads(int n) {
  Quads q;
  for (int i = 0; i < n; ++i) {
    const float x = static_cast<float>((i * 37) % (kWidth - kQuad));
    const float y = static_cast<float>((i * 53) % (kHeight - kQuad));
    const float u = static_cast<float>((i * 8) % (kTexture - kQuad));
    q.rects.insert(q.rects.end(), {u, 0, kQuad, kQuad});
    // An identity matrix followed by the offset, so the quad is neither scaled nor turned and
    // matches the corners computed below.
    q.transforms.insert(q.transforms.end(), {1, 0, 0, 1, x, y});
    q.alphas.insert(q.alphas.end(), {1, 1, 1, 1});
    // The rect above is in texels, whereas raw GL wants fractions of the texture: u = 32 becomes
    // 0.5 to 0.75, and v runs from 0 to 0.25.
    const float u0 = u / kTexture, u1 = (u + kQuad) / kTexture, v1 = float(kQuad) / kTexture;
    // Two triangles. The second and third corners appear in both, since `glDrawArrays` has no
    // index list to share them.
    const float corners[6][4] = {{x, y, u0, 0},           {x + kQuad, y, u1, 0},
                                 {x, y + kQuad, u0, v1},  {x + kQuad, y, u1, 0},
                                 {x, y + kQuad, u0, v1},  {x + kQuad, y + kQuad, u1, v1}};
    for (const auto& c : corners) q.expanded.insert(q.expanded.end(), c, c + 4);
  }
  return q;
}

// Null program: the device's choice for an untinted batch.
void drawBatch(Scene& s, const Quads& q, platform::gl::ShaderProgram* program = nullptr) {
  GLDevice& d = s.app->device();
  platform::gl::DrawState state;
  state.texture = s.texture.get();
  state.program = program;
  platform::gl::QuadList list;
  // The list merely points into `q`, so `q` must stay alive and unchanged during the draw.
  list.rects = q.rects.data();
  list.transforms = q.transforms.data();
  list.alphas = q.alphas.data();
  list.count = q.rects.size() / 4;
  d.drawQuads(state, list);
}

void drawRaw(Scene& s, const Quads& q) {
  const GLuint program = s.raw->glName();
  glUseProgram(program);
  // The uniform and attribute locations are looked up on every call, so that cost is part of the
  // raw time.
  glUniform2f(glGetUniformLocation(program, "size"), kWidth, kHeight);
  glUniform1i(glGetUniformLocation(program, "tex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.texture->glName());
  // Blending for colours already multiplied by alpha. It must give the same result as the batch
  // path or the pictures will differ.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindBuffer(GL_ARRAY_BUFFER, s.rawBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(q.expanded.size() * sizeof(float)), q.expanded.data(),
               GL_STREAM_DRAW);
  const GLint pos = glGetAttribLocation(program, "pos"), uv = glGetAttribLocation(program, "uv");
  glEnableVertexAttribArray(pos);
  glEnableVertexAttribArray(uv);
  // A vertex is four floats, 16 bytes: the position at offset 0 and the texture coordinates at
  // offset 8.
  glVertexAttribPointer(pos, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
  glVertexAttribPointer(uv, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(q.expanded.size() / 4));
  // The calls above changed GL bindings without going through the device, so its state is reset
  // before the next batch relies on it.
  s.app->device().resetState();
}

double timeFrame(Scene& s, const Quads& q, bool batch, platform::gl::ShaderProgram* program = nullptr) {
  GLDevice& d = s.app->device();
  d.setTarget(s.target.get());
  d.clear(0xFF000000);
  // Waits for the clear and all earlier work, so they stay out of the time. The second wait, after
  // the draw, brings the GPU's share of this frame in. The result is in seconds.
  d.finish();
  auto start = std::chrono::steady_clock::now();
  // `program` matters to the batch path only; the raw path uses its own.
  batch ? drawBatch(s, q, program) : drawRaw(s, q);
  d.finish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Alternates the two paths each iteration so both see the same machine load.
void BM_BatchVersusRaw(benchmark::State& state) {
  Scene* s = scene();
  if (!s->app) {
    state.SkipWithError("no GL context");
    return;
  }
  const Quads q = makeQuads(static_cast<int>(state.range(0)));
  // Both paths must draw the same picture, or the ratio means nothing.
  timeFrame(*s, q, true);
  // Read back before the next `timeFrame` clears the target. These two frames also take the first
  // use of both paths out of the timed loop.
  const auto batchPicture = s->app->device().readPixels();
  timeFrame(*s, q, false);
  const auto rawPicture = s->app->device().readPixels();
  size_t differing = 0;
  // A difference is only reported in the counter and does not stop the benchmark, so a ratio
  // should be read together with it.
  for (size_t i = 0; i < rawPicture.pixels.size(); ++i) differing += batchPicture.pixels[i] != rawPicture.pixels[i];
  state.counters["differing_pixels"] = static_cast<double>(differing);
  double batch = 0, raw = 0;
  int calls = 0;
  for (auto _ : state) {
    // Reset for each batch frame, so `calls` is the number for one frame, that of the last
    // iteration, and not a sum.
    s->app->device().resetDrawCalls();
    batch += timeFrame(*s, q, true);
    calls = s->app->device().drawCalls();
    raw += timeFrame(*s, q, false);
  }
  state.counters["batch_ms"] = benchmark::Counter(batch * 1e3 / state.iterations());
  state.counters["raw_ms"] = benchmark::Counter(raw * 1e3 / state.iterations());
  // Both sums cover the same number of frames, so this equals the ratio of the means. Below 1 the
  // batch path is the faster one.
  state.counters["ratio"] = batch / raw;
  state.counters["draw_calls"] = calls;
}
// Wall-clock time, because waiting for the GPU need not use processor time.
BENCHMARK(BM_BatchVersusRaw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Untinted batches through the device's untinted variant against the same
// batches through the full default program, which interpolates the colour
// transform as well; same pixels expected.
void BM_UntintedVariantVersusFullProgram(benchmark::State& state) {
  Scene* s = scene();
  if (!s->app) {
    state.SkipWithError("no GL context");
    return;
  }
  const Quads q = makeQuads(static_cast<int>(state.range(0)));
  // Naming the program explicitly overrides the device's choice; the calls without it pass null
  // and get the untinted variant.
  platform::gl::ShaderProgram* full = &s->app->device().defaultProgram();
  timeFrame(*s, q, true);
  const auto variantPicture = s->app->device().readPixels();
  timeFrame(*s, q, true, full);
  const auto fullPicture = s->app->device().readPixels();
  size_t differing = 0;
  for (size_t i = 0; i < fullPicture.pixels.size(); ++i)
    differing += variantPicture.pixels[i] != fullPicture.pixels[i];
  state.counters["differing_pixels"] = static_cast<double>(differing);
  double variant = 0, whole = 0;
  for (auto _ : state) {
    variant += timeFrame(*s, q, true);
    whole += timeFrame(*s, q, true, full);
  }
  state.counters["variant_ms"] = benchmark::Counter(variant * 1e3 / state.iterations());
  state.counters["full_ms"] = benchmark::Counter(whole * 1e3 / state.iterations());
  state.counters["ratio"] = variant / whole;
}
BENCHMARK(BM_UntintedVariantVersusFullProgram)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BatchQuads(benchmark::State& state) {
  Scene* s = scene();
  if (!s->app) {
    state.SkipWithError("no GL context");
    return;
  }
  const Quads q = makeQuads(static_cast<int>(state.range(0)));
  // Only the time returned by `timeFrame` is reported, so the clear and the wait before it are
  // left out. `UseManualTime` below relies on this being set in every iteration.
  for (auto _ : state) state.SetIterationTime(timeFrame(*s, q, true));
}
BENCHMARK(BM_BatchQuads)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The raw path alone, timed in the same way as `BM_BatchQuads`, so the two can be compared by quad
// count.
void BM_RawQuads(benchmark::State& state) {
  Scene* s = scene();
  if (!s->app) {
    state.SkipWithError("no GL context");
    return;
  }
  const Quads q = makeQuads(static_cast<int>(state.range(0)));
  for (auto _ : state) state.SetIterationTime(timeFrame(*s, q, false));
}
BENCHMARK(BM_RawQuads)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
