// The game's shaders against the default one in the same run: 2,000 small
// sprites through one colour swap, and one full-screen sprite through the
// ring bloom (frame-time ratios), and the programs built for a hundred
// instances of one class (a count).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/app/Application.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "runtime/Registry.h"
#include "tempra/objects/shader/BloomShaderB.h"
#include "tempra/objects/shader/ColorSwap.h"

namespace {

using platform::gl::GLDevice;
using runtime::make;
using runtime::Ref;
using tempra::objects::shader::BloomShaderB;
using tempra::objects::shader::ColorSwap;

// With these sizes the sprite positions below stay at or under x 1263 and y 703, so a 16-pixel
// quad never crosses the edge of the target.
constexpr int kWidth = 1280, kHeight = 720, kQuad = 16;

// The one set of GL objects that every benchmark here draws with. A null app means that no window
// could be opened, and then the other members are null too.
struct Scene {
  std::unique_ptr<platform::app::Application> app;
  std::shared_ptr<platform::gl::RenderTarget> target;
  Ref<flixel::graphics::frames::FlxFrame> small, screen;
  Ref<flixel::FlxCamera> camera;
};

// Wraps a generated bitmap in a frame that covers all of it. Every seventh pixel in row order gets
// a second colour: with w = 16, i = 21 lands on column 5 of row 1.
Ref<flixel::graphics::frames::FlxFrame> frameOf(int w, int h, const char* key) {
  auto bitmap = make<platform::display::BitmapData>(w, h, true, 0xFFFFFFFFu);
  for (int i = 0; i < w * h; i += 7) bitmap->setPixel32(i % w, i / w, 0x80FF8800);
  auto graphic = make<flixel::graphics::FlxGraphic>(flixel::graphics::FlxGraphic::Key(key), bitmap);
  auto frame = make<flixel::graphics::frames::FlxFrame>(graphic);
  frame->set_frame(flixel::math::FlxRect::get(0, 0, w, h));
  return frame;
}

// Built on the first call and kept until the process ends, since nothing deletes it. Callers must
// test app before they use anything else in it.
Scene* scene() {
  static Scene* s = [] {
    auto* sc = new Scene;
    runtime::Registry::registerAll();
    try {
      sc->app = std::make_unique<platform::app::Application>();
      platform::app::WindowConfig c;
      c.width = 64;
      c.height = 64;
      // The window can be tiny because timeFrame draws into the render target made below, not into
      // the window.
      sc->app->open(c, platform::app::RunMode::Offscreen);
    } catch (const std::exception&) {
      // Dropping a half-opened application is what tells the benchmarks to skip themselves instead
      // of failing.
      sc->app.reset();
      return sc;
    }
    // The device is handed to the graphic and canvas classes before the first frame is made from
    // them.
    GLDevice& d = sc->app->device();
    flixel::graphics::FlxGraphic::setDevice(&d);
    flixel::graphics::tile::TileCanvas::setDevice(&d);
    if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
    sc->small = frameOf(kQuad, kQuad, "bench-shader-small");
    sc->screen = frameOf(kWidth, kHeight, "bench-shader-screen");
    sc->camera = make<flixel::FlxCamera>(0, 0, kWidth, kHeight, 1);
    sc->target = d.createRenderTarget(kWidth, kHeight);
    return sc;
  }();
  return s;
}

// Returns the seconds for one whole frame: clearing, queueing one draw per placement, rendering
// and presenting. A null shader selects the default one. The scene must have an app.
double timeFrame(Scene& s, const std::vector<platform::geom::Matrix>& placements,
                 flixel::graphics::frames::FlxFrame* frame, flixel::graphics::tile::FlxGraphicsShader* shader) {
  GLDevice& d = s.app->device();
  d.setTarget(s.target.get());
  // Drains work left by the previous frame before the clock starts. The matching call before the
  // return keeps this frame's own GPU work inside the measured time.
  d.finish();
  const auto start = std::chrono::steady_clock::now();
  flixel::FlxCamera& camera = *s.camera;
  // The camera is shared by all frames, so draws queued earlier have to go first or they would be
  // counted again.
  camera.clearDrawStack();
  camera.canvas->clear();
  camera.fill(0x000000, false, 1);
  const platform::geom::ColorTransform none;
  for (const platform::geom::Matrix& m : placements) camera.drawPixels(frame, nullptr, m, &none, {}, false, shader);
  camera.render();
  camera.presentCanvas();
  d.finish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Alternates the shader and the default each iteration so both see the
// same machine load.
void compare(benchmark::State& state, const std::vector<platform::geom::Matrix>& placements,
             flixel::graphics::frames::FlxFrame* frame, flixel::graphics::tile::FlxGraphicsShader* shader) {
  Scene& s = *scene();
  // Three untimed rounds of both variants keep first-use costs, such as building a program, out of
  // the sums.
  for (int warm = 0; warm < 3; ++warm) timeFrame(s, placements, frame, shader), timeFrame(s, placements, frame, nullptr);
  double shaded = 0, plain = 0;
  for (auto _ : state) {
    shaded += timeFrame(s, placements, frame, shader);
    plain += timeFrame(s, placements, frame, nullptr);
  }
  state.counters["shader_ms"] = shaded * 1e3 / double(state.iterations());
  state.counters["default_ms"] = plain * 1e3 / double(state.iterations());
  // Both sums cover the same number of frames, so the iteration count cancels out of the ratio.
  state.counters["ratio"] = shaded / plain;
}

void BM_ColorSwapSprites(benchmark::State& state) {
  Scene* s = scene();
  if (!s->app) {
    state.SkipWithError("no GL context");
    return;
  }
  std::vector<platform::geom::Matrix> placements;
  // Scatters the sprites in a fixed pattern that is the same in every run: i = 35 gives x = 1295 %
  // 1264 = 31 and y = 1855 % 704 = 447.
  for (int i = 0; i < 2000; ++i)
    placements.emplace_back(1, 0, 0, 1, (i * 37) % (kWidth - kQuad), (i * 53) % (kHeight - kQuad));
  auto swap = make<ColorSwap>();
  swap->set_hue(0.3);
  // All 2,000 sprites share this one shader instance, so the shader does not change between draws.
  compare(state, placements, s->small.get(), swap->shader.get());
}
// The iteration count follows wall time, because waiting for the GPU may use little CPU time.
BENCHMARK(BM_ColorSwapSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RingBloomFullScreen(benchmark::State& state) {
  Scene* s = scene();
  if (!s->app) {
    state.SkipWithError("no GL context");
    return;
  }
  auto bloom = make<BloomShaderB>();
  // A single identity placement puts the 1280 by 720 frame exactly over the target, so the cost is
  // per pixel and hardly per sprite.
  compare(state, {platform::geom::Matrix()}, s->screen.get(), bloom.get());
}
BENCHMARK(BM_RingBloomFullScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HundredInstancesOneProgram(benchmark::State& state) {
  Scene* s = scene();
  if (!s->app) {
    state.SkipWithError("no GL context");
    return;
  }
  // Holds all hundred instances alive until the count is taken, so none can be replaced by a later
  // one.
  std::vector<Ref<ColorSwap>> swaps;
  int built = 0;
  for (auto _ : state) {
    swaps.clear();
    // Only the difference counts. A program that an earlier benchmark in this process built, and
    // that is still shared, adds nothing.
    const int before = s->app->device().programsBuilt();
    for (int i = 0; i < 100; ++i) {
      swaps.push_back(make<ColorSwap>());
      swaps.back()->set_hue(i / 100.0);
      // Each instance has its own hue, from 0 to 0.99, and draws one frame, so a program that is
      // built only on first use is counted as well.
      timeFrame(*s, {platform::geom::Matrix()}, s->small.get(), swaps.back()->shader.get());
    }
    built = s->app->device().programsBuilt() - before;
  }
  state.counters["programs_built"] = built;
}
BENCHMARK(BM_HundredInstancesOneProgram)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
