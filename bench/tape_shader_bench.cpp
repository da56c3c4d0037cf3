// The heaviest screen shaders against the default one in the same run: one
// 1280 x 720 sprite through the tape distortion (seven tape reads a pixel),
// the shaking glitch and the composite video signal (66 reads a fragment),
// as frame-time ratios. A software renderer spreads fragments over its
// threads, so the label names the renderer and its thread count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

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
#include "tempra/objects/shader/DistortGlitchShader.h"
#include "tempra/objects/shader/FuckVelk.h"
#include "tempra/objects/shader/ShaderValues.h"
#include "tempra/objects/shader/VCRDistortionEffect.h"

namespace {

using flixel::graphics::tile::FlxGraphicsShader;
using platform::gl::GLDevice;
using runtime::make;
using runtime::Ref;

constexpr int kWidth = 1280, kHeight = 720;

// When no context could be opened, `app` and the other fields stay null, so a benchmark has to
// pass `ready` before it touches them.
struct Scene {
  std::unique_ptr<platform::app::Application> app;
  std::shared_ptr<platform::gl::RenderTarget> target;
  Ref<flixel::graphics::frames::FlxFrame> screen;
  Ref<flixel::FlxCamera> camera;
};

// Built on the first call and shared by the benchmarks here. The object is deliberately reached
// through a static pointer that is never deleted, so its GL resources are not torn down during
// static destruction at exit.
Scene* scene() {
  static Scene* s = [] {
    auto* sc = new Scene;
    runtime::Registry::registerAll();
    try {
      sc->app = std::make_unique<platform::app::Application>();
      platform::app::WindowConfig c;
      // The window only has to provide a context: frames are drawn into the 1280 x 720 `target`
      // instead.
      c.width = 64;
      c.height = 64;
      sc->app->open(c, platform::app::RunMode::Offscreen);
    } catch (const std::exception&) {
      // A null `app` records the failure. The static keeps this result, so later calls do not try
      // to open a context again.
      sc->app.reset();
      return sc;
    }
    GLDevice& d = sc->app->device();
    flixel::graphics::FlxGraphic::setDevice(&d);
    flixel::graphics::tile::TileCanvas::setDevice(&d);
    if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
    auto bitmap = make<platform::display::BitmapData>(kWidth, kHeight, true, 0xFF204060u);
    // Dots every 13th pixel in reading order. 1280 is not a multiple of 13, so the pattern shifts
    // from row to row: row 0 starts at column 0, while i = 1287 puts the first dot of row 1 at
    // column 7.
    for (int i = 0; i < kWidth * kHeight; i += 13) bitmap->setPixel32(i % kWidth, i / kWidth, 0xFFE0A040u);
    auto graphic =
        make<flixel::graphics::FlxGraphic>(flixel::graphics::FlxGraphic::Key("bench-tape-screen"), bitmap);
    sc->screen = make<flixel::graphics::frames::FlxFrame>(graphic);
    sc->screen->set_frame(flixel::math::FlxRect::get(0, 0, kWidth, kHeight));
    sc->camera = make<flixel::FlxCamera>(0, 0, kWidth, kHeight, 1);
    sc->target = d.createRenderTarget(kWidth, kHeight);
    return sc;
  }();
  return s;
}

// What the renderer is and how many threads it draws with: a software
// renderer takes LP_NUM_THREADS, else one per processor.
std::string rendererLabel(GLDevice& device) {
  const char* configured = std::getenv("LP_NUM_THREADS");
  // The variable's text goes into the label unparsed. `hardware_concurrency` may return 0 when the
  // count is unknown, and the label then says so.
  const std::string threads = configured ? configured : std::to_string(std::thread::hardware_concurrency());
  return device.renderer() + ", threads " + threads;
}

// Wall time in seconds of one complete frame holding a single sprite; a null `shader` draws it
// with the default one.
double timeFrame(Scene& s, FlxGraphicsShader* shader) {
  GLDevice& d = s.app->device();
  d.setTarget(s.target.get());
  // Waits for work already queued, so the previous frame's drawing is not charged to this one.
  d.finish();
  const auto start = std::chrono::steady_clock::now();
  flixel::FlxCamera& camera = *s.camera;
  camera.clearDrawStack();
  camera.canvas->clear();
  camera.fill(0x000000, false, 1);
  const platform::geom::ColorTransform none;
  camera.drawPixels(s.screen.get(), nullptr, platform::geom::Matrix(), &none, {}, false, shader);
  camera.render();
  camera.presentCanvas();
  // GL calls may return before the drawing is done; without this wait the clock would measure
  // little more than submitting the commands.
  d.finish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Alternates the shader and the default each iteration so both see the
// same machine load.
void compare(benchmark::State& state, FlxGraphicsShader* shader) {
  Scene& s = *scene();
  // Two untimed frames of each kind keep first-use costs out of the sums.
  for (int warm = 0; warm < 2; ++warm) timeFrame(s, shader), timeFrame(s, nullptr);
  double shaded = 0, plain = 0;
  for (auto _ : state) {
    shaded += timeFrame(s, shader);
    plain += timeFrame(s, nullptr);
  }
  state.counters["shader_ms"] = shaded * 1e3 / double(state.iterations());
  state.counters["default_ms"] = plain * 1e3 / double(state.iterations());
  // Both sums cover the same number of frames, so the count cancels out: 0.3 s against 0.1 s over
  // 10 iterations gives 30 ms, 10 ms and a ratio of 3.
  state.counters["ratio"] = shaded / plain;
  state.SetLabel(rendererLabel(s.app->device()));
}

// Has to come before `compare`, which dereferences `app` unchecked.
bool ready(benchmark::State& state) {
  if (scene()->app) return true;
  state.SkipWithError("no GL context");
  return false;
}

void BM_VCRDistortionFullScreen(benchmark::State& state) {
  if (!ready(state)) return;
  auto vcr = make<tempra::objects::shader::VCRDistortionEffect>(1.0);
  // Advanced once, outside the timed loop, so the update's own cost is not measured. The local
  // `vcr` keeps the shader's owner alive until `compare` returns.
  vcr->update(1.3);
  compare(state, vcr->shader.get());
}
// An iteration draws a shaded and a default frame, so the reported time covers both; the counters
// separate them.
BENCHMARK(BM_VCRDistortionFullScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_DistortGlitchFullScreen(benchmark::State& state) {
  if (!ready(state)) return;
  auto glitch = make<tempra::objects::shader::DistortGlitchShader>();
  tempra::objects::shader::writeSingle(glitch->iTime.get(), runtime::Dynamic(0.4));
  compare(state, glitch.get());
}
BENCHMARK(BM_DistortGlitchFullScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_CompositeVideoFullScreen(benchmark::State& state) {
  if (!ready(state)) return;
  auto velk = make<tempra::objects::shader::FuckVelk>();
  compare(state, velk.get());
}
BENCHMARK(BM_CompositeVideoFullScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
