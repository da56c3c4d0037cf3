// A frame of the 920-tile transition (every tile updated and drawn through
// a camera) against 920 plain sprites of the same sheet in the same run,
// with the heap allocations per frame once it has started (zero expected);
// 100 runtime shaders of one source and the programs they build (one); and
// 1,000 sprites through one runtime shader against the default shader.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/addons/display/FlxRuntimeShader.h"
#include "flixel/addons/transition/GraphicTransTileDiamond.h"
#include "flixel/addons/transition/TransitionTiles.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "runtime/Registry.h"
#include "support/AllocationCounter.h"

namespace {

using bench::allocations;
using flixel::addons::transition::TransitionPhase;
using platform::gl::GLDevice;
using runtime::make;
using runtime::Ref;

// In 32-pixel tiles this is 40 columns by 23 rows (720 / 32 = 22.5, rounded up), which makes the
// 920 sprites used below.
constexpr int kWidth = 1280, kHeight = 720;

// A null app means no GL context could be opened. The target and camera are then null too, so a
// benchmark must test app before it touches anything else here.
struct Scene {
  std::unique_ptr<platform::app::Application> app;
  std::shared_ptr<platform::gl::RenderTarget> target;
  Ref<flixel::FlxCamera> camera;
};

// Built on the first call and shared by the benchmarks below for the rest of the process, so
// whatever one of them leaves on the camera is there for the next.
Scene* scene() {
  static Scene* s = [] {
    auto* sc = new Scene;
    runtime::Registry::registerAll();
    try {
      sc->app = std::make_unique<platform::app::Application>();
      platform::app::WindowConfig c;
      // The window can stay small because timed frames are drawn with the 1280 x 720 render target
      // set, not at the window's size.
      c.width = 64;
      c.height = 64;
      sc->app->open(c, platform::app::RunMode::Offscreen);
    } catch (const std::exception&) {
      // The application may exist although opening it threw, so it is dropped to mark the failure.
      // The scene is still returned and kept, so later calls see the same null app and do not try
      // again.
      sc->app.reset();
      return sc;
    }
    GLDevice& d = sc->app->device();
    flixel::graphics::FlxGraphic::setDevice(&d);
    flixel::graphics::tile::TileCanvas::setDevice(&d);
    if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
    sc->camera = make<flixel::FlxCamera>(0, 0, kWidth, kHeight, 1);
    sc->target = d.createRenderTarget(kWidth, kHeight);
    return sc;
  }();
  return s;
}

// Seconds of wall time for one whole camera frame drawn into the shared target. Whatever the
// callback does is timed along with the rendering, so callers that update sprites in it have that
// counted too.
template <class Draw>
double timeFrame(Scene& s, Draw&& draw) {
  GLDevice& d = s.app->device();
  d.setTarget(s.target.get());
  // Waits for work still pending from the previous frame, which would otherwise be charged to this
  // one.
  d.finish();
  const auto start = std::chrono::steady_clock::now();
  flixel::FlxCamera& camera = *s.camera;
  camera.clearDrawStack();
  camera.canvas->clear();
  camera.fill(0x000000, false, 1);
  draw();
  camera.render();
  camera.presentCanvas();
  // Drawing calls may return before the device has carried them out; waiting here brings that work
  // inside the measured time.
  d.finish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A transition over the full camera area, already running. The camera is set before the start, and
// the EMPTY then IN pair is the same one the benchmark uses to start it over.
Ref<flixel::addons::transition::TransitionTiles> startedTiles(flixel::FlxCamera& camera) {
  using namespace flixel::addons::transition;
  auto data = make<TransitionData>(std::string("tiles"), std::nullopt, 1.0, flixel::math::FlxPoint::get(1, 0),
                                   runtime::Dynamic(), make<flixel::math::FlxRect>(0, 0, kWidth, kHeight),
                                   TransitionCameraMode::DEFAULT);
  auto tiles = make<TransitionTiles>(data);
  tiles->set_camera(&camera);
  tiles->setStatus(TransitionPhase::EMPTY);
  tiles->start(TransitionPhase::IN);
  return tiles;
}

// Alternates the two each iteration so both see the same machine load; the
// transition starts over every second so its tiles keep animating.
void BM_TransitionTilesVersusPlainSprites(benchmark::State& state) {
  Scene* s = scene();
  if (!s->app) {
    state.SkipWithError("no GL context");
    return;
  }
  auto tiles = startedTiles(*s->camera);
  auto sheet = flixel::graphics::FlxGraphic::fromClass(
      flixel::addons::transition::GraphicTransTileDiamond::staticClassSlot());
  std::vector<Ref<flixel::FlxSprite>> plain;
  for (int i = 0; i < 920; ++i) {
    // Fills the grid row by row: sprite 45 lands at column 5, row 1, so (160, 32). The last row
    // starts at y = 704 and hangs 16 pixels over the bottom edge.
    auto sprite = make<flixel::FlxSprite>((i % 40) * 32, (i / 40) * 32);
    sprite->loadGraphic(runtime::Dynamic(sheet), true, 32, 32);
    // Fifteen frames at 40 a second last 0.375 s, and they loop, so these sprites keep changing
    // frames without the restart the transition needs.
    sprite->animation->add("in", std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 40, true);
    sprite->animation->play(std::string("in"));
    sprite->set_camera(s->camera.get());
    plain.push_back(sprite);
  }
  const double dt = 1.0 / 60;
  double transition = 0, sprites = 0;
  long allocated = 0, measured = 0;
  int frame = 0;
  for (auto _ : state) {
    // Sixty steps of 1/60 s make one second. The counter is raised first, so the first restart
    // falls on frame 60 and not on the opening frame.
    const bool restart = ++frame % 60 == 0;
    if (restart) {
      tiles->setStatus(TransitionPhase::EMPTY);
      tiles->start(TransitionPhase::IN);
    }
    // Read after any restart and compared before the plain sprites run, so neither of those adds
    // to the count.
    const long before = allocations.load();
    transition += timeFrame(*s, [&] {
      tiles->update(dt);
      tiles->draw();
    });
    // The first two frames and each restart frame are left out as not steady: 120 iterations skip
    // frames 1, 2, 60 and 120 and measure 116. The comma keeps both updates under the one
    // condition.
    if (!restart && frame > 2) allocated += allocations.load() - before, ++measured;
    sprites += timeFrame(*s, [&] {
      for (auto& sprite : plain) sprite->update(dt);
      for (auto& sprite : plain) sprite->draw();
    });
  }
  state.counters["transition_ms"] = transition * 1e3 / double(state.iterations());
  state.counters["sprites_ms"] = sprites * 1e3 / double(state.iterations());
  state.counters["ratio"] = transition / sprites;
  // A run of one or two iterations measures no frame at all, and reports 0 instead of dividing by
  // zero.
  state.counters["allocations_per_frame"] = measured ? double(allocated) / double(measured) : 0;
  tiles->destroy();
  for (auto& sprite : plain) sprite->destroy();
}
BENCHMARK(BM_TransitionTilesVersusPlainSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

const char* kShader = R"(#pragma header
uniform float iTime;
void main() {
  vec4 color = flixel_texture2D(bitmap, openfl_TextureCoordv);
  gl_FragColor = vec4(color.rgb * (0.5 + 0.5 * sin(iTime)), color.a);
}
)";

void BM_RuntimeShadersOfOneSource(benchmark::State& state) {
  Scene* s = scene();
  if (!s->app) {
    state.SkipWithError("no GL context");
    return;
  }
  GLDevice& d = s->app->device();
  int programs = 0;
  for (auto _ : state) {
    // The device's count is a running total that other benchmarks add to, so only the difference
    // over this batch is used. The result is overwritten each time round, and the counter shows
    // the last iteration alone.
    const int before = d.programsBuilt();
    std::vector<Ref<flixel::addons::display::FlxRuntimeShader>> shaders;
    for (int i = 0; i < 100; ++i) {
      shaders.push_back(make<flixel::addons::display::FlxRuntimeShader>(std::string(kShader)));
      // Nothing is drawn in this benchmark, so each shader's program is asked for directly.
      shaders.back()->program(d);
    }
    programs = d.programsBuilt() - before;
  }
  state.counters["programs_built"] = programs;
}
BENCHMARK(BM_RuntimeShadersOfOneSource)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RuntimeShaderVersusDefault(benchmark::State& state) {
  Scene* s = scene();
  if (!s->app) {
    state.SkipWithError("no GL context");
    return;
  }
  auto bitmap = make<platform::display::BitmapData>(16, 16, true, 0xFFFF8800u);
  auto graphic = make<flixel::graphics::FlxGraphic>(flixel::graphics::FlxGraphic::Key("bench-shader"), bitmap);
  auto frame = make<flixel::graphics::frames::FlxFrame>(graphic);
  frame->set_frame(flixel::math::FlxRect::get(0, 0, 16, 16));
  auto shader = make<flixel::addons::display::FlxRuntimeShader>(std::string(kShader));
  std::vector<platform::geom::Matrix> places;
  // Spreads the quads while keeping each 16-pixel square wholly inside the camera: number 40 goes
  // to x = 1480 % 1264 = 216 and y = 2120 % 704 = 8.
  for (int i = 0; i < 1000; ++i) places.emplace_back(1, 0, 0, 1, (i * 37) % (kWidth - 16), (i * 53) % (kHeight - 16));
  // Both sides draw the same frame at the same places; the shader argument is the only difference,
  // and null selects the default.
  auto draw = [&](flixel::graphics::tile::FlxGraphicsShader* with) {
    const platform::geom::ColorTransform none;
    for (const auto& m : places) s->camera->drawPixels(frame.get(), nullptr, m, &none, {}, false, with);
  };
  double custom = 0, plain = 0;
  int i = 0;
  for (auto _ : state) {
    // A new value every iteration (0.016, 0.032 and so on), so the custom side includes the cost
    // of a changing uniform.
    shader->setFloat("iTime", ++i * 0.016);
    custom += timeFrame(*s, [&] { draw(shader.get()); });
    plain += timeFrame(*s, [&] { draw(nullptr); });
  }
  state.counters["runtime_shader_ms"] = custom * 1e3 / double(state.iterations());
  state.counters["default_ms"] = plain * 1e3 / double(state.iterations());
  state.counters["ratio"] = custom / plain;
  // The camera outlives this function but the frame, graphic and shader do not, so the queued
  // draws are dropped before those go.
  s->camera->clearDrawStack();
}
BENCHMARK(BM_RuntimeShaderVersusDefault)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
