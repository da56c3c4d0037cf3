// Sprites' frames from one atlas through a camera: the frame cycle (stack
// cleared, background, N draw requests, render, canvas replayed onto the
// device) against a raw single-buffer GL draw of the same quads in the same
// run. Reports the ratio, the draw calls (one batch for one atlas) and the
// heap allocations per frame once the batches are warm (zero expected).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/tile/FlxDrawBaseItem.h"
#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/app/Application.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ShaderFilter.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/Texture.h"
#include "runtime/Array.h"
#include "runtime/Registry.h"
#include "support/AllocationCounter.h"

namespace {

using bench::allocations;

using platform::gl::GLDevice;
using runtime::make;
using runtime::Ref;

// Four 16-pixel frames side by side fill the 64-pixel atlas exactly. More or wider frames need a
// larger kAtlas, or the texture coordinates worked out in place() pass 1.
constexpr int kWidth = 1280, kHeight = 720, kQuad = 16, kAtlas = 64, kFrames = 4;

// State shared by the benchmarks here. A null app means that no GL context could be opened and
// that the members below it are unset, so test app before using the rest.
struct Scene {
  std::unique_ptr<platform::app::Application> app;
  std::shared_ptr<platform::gl::RenderTarget> target;
  Ref<flixel::graphics::FlxGraphic> atlas;
  std::vector<Ref<flixel::graphics::frames::FlxFrame>> frames;
  Ref<flixel::FlxCamera> camera;
  std::shared_ptr<platform::gl::ShaderProgram> raw;
  GLuint rawBuffer = 0;
};

// Built on the first call and deliberately reusable: later calls return the same pointer, so a
// benchmark that changes the camera has to put it back. The object is not deleted, which keeps its
// GL members out of static destruction at exit.
Scene* scene() {
  static Scene* s = [] {
    auto* sc = new Scene;
    runtime::Registry::registerAll();
    try {
      sc->app = std::make_unique<platform::app::Application>();
      platform::app::WindowConfig c;
      // The window can stay tiny because timeFrame() directs both paths into the 1280 x 720 target
      // instead.
      c.width = 64;
      c.height = 64;
      sc->app->open(c, platform::app::RunMode::Offscreen);
    } catch (const std::exception&) {
      sc->app.reset();
      return sc;
    }
    GLDevice& d = sc->app->device();
    // The graphic and canvas classes take their device through static setters, so this comes
    // before the atlas and the camera are made.
    flixel::graphics::FlxGraphic::setDevice(&d);
    flixel::graphics::tile::TileCanvas::setDevice(&d);
    if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
    auto bitmap = make<platform::display::BitmapData>(kAtlas, kAtlas, true, 0xFFFFFFFFu);
    // Every seventh pixel becomes half-transparent orange, so both paths have translucent texels
    // to blend. Index 70, for example, is column 6 of row 1.
    for (int i = 0; i < kAtlas * kAtlas; i += 7) bitmap->setPixel32(i % kAtlas, i / kAtlas, 0x80FF8800);
    sc->atlas = make<flixel::graphics::FlxGraphic>(flixel::graphics::FlxGraphic::Key("bench-atlas"), bitmap);
    for (int f = 0; f < kFrames; ++f) {
      auto frame = make<flixel::graphics::frames::FlxFrame>(sc->atlas);
      // The frames start at x = 0, 16, 32 and 48 in the top row. place() computes its texture
      // coordinates from the same layout.
      frame->set_frame(flixel::math::FlxRect::get(f * kQuad, 0, kQuad, kQuad));
      sc->frames.push_back(frame);
    }
    sc->camera = make<flixel::FlxCamera>(0, 0, kWidth, kHeight, 1);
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

// The same quads in two forms: a matrix each for the camera, ready-made vertices for the raw draw.
// Both are computed before timing starts.
struct Placement {
  std::vector<platform::geom::Matrix> matrices;
  std::vector<float> expanded;
};

// Positions follow from the index alone, so runs are repeatable. The modulo keeps a whole quad
// inside the picture: for i = 40, x = 1480 % 1264 = 216 and y = 2120 % 704 = 8.
Placement place(int n) {
  Placement p;
  for (int i = 0; i < n; ++i) {
    const float x = float((i * 37) % (kWidth - kQuad)), y = float((i * 53) % (kHeight - kQuad));
    // Has to match the frame choice in drawCamera(), or the two paths would draw different
    // pictures.
    const int f = i % kFrames;
    p.matrices.emplace_back(1, 0, 0, 1, x, y);
    // Frame 1 spans u from 0.25 to 0.5, and v runs from 0 to 0.25 for all frames.
    const float u0 = float(f * kQuad) / kAtlas, u1 = float(f * kQuad + kQuad) / kAtlas, v1 = float(kQuad) / kAtlas;
    // Two triangles without an index buffer, so two corners appear twice. Each quad takes 6
    // vertices of 4 floats; 500 quads make 12,000 floats.
    const float corners[6][4] = {{x, y, u0, 0},          {x + kQuad, y, u1, 0},
                                 {x, y + kQuad, u0, v1}, {x + kQuad, y, u1, 0},
                                 {x, y + kQuad, u0, v1}, {x + kQuad, y + kQuad, u1, v1}};
    for (const auto& c : corners) p.expanded.insert(p.expanded.end(), c, c + 4);
  }
  return p;
}

// Allocations while the canvas is replayed, i.e. inside the GL device.
long deviceAllocations = 0;

// One complete camera frame. Last frame's requests and recorded canvas are dropped first, then the
// new ones are queued, rendered and presented; without the clearing, work would pile up from frame
// to frame.
void drawCamera(Scene& s, const Placement& p) {
  flixel::FlxCamera& camera = *s.camera;
  // The counter is static, so zeroing it here makes the value read after timeFrame() belong to
  // this frame alone.
  flixel::graphics::tile::FlxDrawBaseItem::drawCalls = 0;
  camera.clearDrawStack();
  camera.canvas->clear();
  camera.fill(0x000000, false, 1);
  for (size_t i = 0; i < p.matrices.size(); ++i)
    camera.drawPixels(s.frames[i % kFrames].get(), nullptr, p.matrices[i]);
  camera.render();
  camera.drawFX();
  // Brackets presentCanvas() alone, which separates the replay's allocations from those of queuing
  // and rendering.
  const long before = allocations.load();
  camera.presentCanvas();
  deviceAllocations += allocations.load() - before;
}

// The baseline: plain GL calls with one upload and one draw for all quads. The uniform and
// attribute lookups by name are repeated each frame and count towards its time.
void drawRaw(Scene& s, const Placement& p) {
  GLDevice& d = s.app->device();
  d.clear(0xFF000000);
  const GLuint program = s.raw->glName();
  glUseProgram(program);
  glUniform2f(glGetUniformLocation(program, "size"), kWidth, kHeight);
  glUniform1i(glGetUniformLocation(program, "tex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.atlas->texture()->glName());
  glEnable(GL_BLEND);
  // This blend function suits colours already multiplied by their alpha: the source is added as it
  // is.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindBuffer(GL_ARRAY_BUFFER, s.rawBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(p.expanded.size() * sizeof(float)), p.expanded.data(), GL_STREAM_DRAW);
  const GLint pos = glGetAttribLocation(program, "pos"), uv = glGetAttribLocation(program, "uv");
  glEnableVertexAttribArray(pos);
  glEnableVertexAttribArray(uv);
  // A vertex is 16 bytes: position at offset 0, texture coordinates at 8. These calls capture the
  // buffer bound to GL_ARRAY_BUFFER, so the bind above has to come first.
  glVertexAttribPointer(pos, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
  glVertexAttribPointer(uv, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(p.expanded.size() / 4));
  // The GL calls above bypassed the device, and the next camera frame draws through it again.
  d.resetState();
}

// Returns the seconds for one frame by either path. The first finish keeps earlier GPU work out of
// the measurement; the second includes this frame's own work, not just its submission.
double timeFrame(Scene& s, const Placement& p, bool camera) {
  GLDevice& d = s.app->device();
  d.setTarget(s.target.get());
  d.finish();
  auto start = std::chrono::steady_clock::now();
  camera ? drawCamera(s, p) : drawRaw(s, p);
  d.finish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Alternates the two paths each iteration so both see the same machine load.
void BM_CameraVersusRaw(benchmark::State& state) {
  Scene* s = scene();
  if (!s->app) {
    // SkipWithError does not leave the function, so the return is needed before app is
    // dereferenced.
    state.SkipWithError("no GL context");
    return;
  }
  const Placement p = place(int(state.range(0)));
  // Warm-up comes before the counters are zeroed, so allocations made while buffers first grow are
  // not charged to the measured frames.
  for (int warm = 0; warm < 3; ++warm) timeFrame(*s, p, true);
  double camera = 0, raw = 0;
  long allocated = 0;
  int calls = 0;
  deviceAllocations = 0;
  for (auto _ : state) {
    // The span closes before the raw frame runs, so the baseline's allocations stay out of the
    // count.
    const long before = allocations.load();
    camera += timeFrame(*s, p, true);
    allocated += allocations.load() - before;
    calls = flixel::graphics::tile::FlxDrawBaseItem::drawCalls;
    raw += timeFrame(*s, p, false);
  }
  state.counters["camera_ms"] = camera * 1e3 / double(state.iterations());
  state.counters["raw_ms"] = raw * 1e3 / double(state.iterations());
  // Both totals cover the same number of frames, so this equals the ratio of the means: 3 ms
  // against 2 ms gives 1.5.
  state.counters["ratio"] = camera / raw;
  state.counters["draw_calls"] = calls;
  state.counters["allocations_per_frame"] = double(allocated) / double(state.iterations());
  // The share of those made by the GL device while it draws the batches.
  state.counters["device_allocations_per_frame"] = double(deviceAllocations) / double(state.iterations());
}
// The library's own time for an iteration covers both paths together; the separate figures are in
// the counters.
BENCHMARK(BM_CameraVersusRaw)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Draws three frames to warm the caches, then one a benchmark iteration;
// gives the heap allocations per measured frame.
double countWarmFrames(Scene& s, const Placement& p, benchmark::State& state) {
  // Callers set up the camera before calling, so these frames also warm whatever the turned or
  // filtered path needs.
  for (int warm = 0; warm < 3; ++warm) timeFrame(s, p, true);
  long allocated = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    timeFrame(s, p, true);
    allocated += allocations.load() - before;
  }
  return double(allocated) / double(state.iterations());
}

// A turned camera clips through the stencil buffer, which is masked again
// on every new target: the frame stays free of heap allocations.
void BM_TurnedCameraFrame(benchmark::State& state) {
  Scene* s = scene();
  if (!s->app) {
    state.SkipWithError("no GL context");
    return;
  }
  const Placement p = place(500);
  // Set before countWarmFrames() so that the warm-up frames are turned as well.
  s->camera->set_angle(15);
  const double perFrame = countWarmFrames(*s, p, state);
  // The camera is shared through scene(); an angle left here would carry over into later
  // benchmarks.
  s->camera->set_angle(0);
  state.counters["allocations_per_frame"] = perFrame;
}
BENCHMARK(BM_TurnedCameraFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A camera drawn through a shader filter: the picture goes through the
// filter passes every frame, with no heap allocation once warm.
void BM_FilteredCameraFrame(benchmark::State& state) {
  Scene* s = scene();
  if (!s->app) {
    state.SkipWithError("no GL context");
    return;
  }
  const Placement p = place(500);
  auto filters = make<runtime::Array>();
  filters->items.emplace_back(
      make<platform::display::ShaderFilter>(make<flixel::graphics::tile::FlxGraphicsShader>()));
  // Attached before the warm-up, so first-use work of the filter falls outside the measured
  // frames.
  s->camera->filters = filters;
  const double perFrame = countWarmFrames(*s, p, state);
  // Detaches the filter from the shared camera, so later benchmarks draw unfiltered.
  s->camera->filters = nullptr;
  state.counters["allocations_per_frame"] = perFrame;
}
BENCHMARK(BM_FilteredCameraFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
